/*
 * Draws a rotary slider in two parts: a canvas behind it paints the shadow, and the component
 * paints the body on top. Without a canvas the component draws the whole knob; when disabled on a
 * canvas, the canvas does. lastShadowState and lastShadowArea record what the canvas last drew,
 * and paint compares against them to ask for a fresh shadow. General changes go through
 * updateShadow, while a mere change of value can go through repaintWhatTheValueChanged, which asks
 * only for the area that differs. The functions at the end load a design into a theme and a light.
 */
#include "gui/Knob.h"

#include <BinaryData.h>

namespace
{
// Both the shadow comparison and sameButTheValue rest on this, so a colour that affects the
// drawing must be compared here or its change goes unnoticed.
bool sameColours (const kvshading::KnobColours& a, const kvshading::KnobColours& b) noexcept
{
    return a.accent == b.accent && a.panel == b.panel && a.face == b.face && a.pointer == b.pointer;
}
} // namespace

//==============================================================================
bool Knob::ShadowState::operator== (const ShadowState& other) const noexcept
{
    // getShadowState leaves proportion and hover at their defaults when the shadow does not depend
    // on them, so turning such a knob still compares equal.
    return bounds == other.bounds && sameColours (colours, other.colours) && enabled == other.enabled
           && styleName == other.styleName && proportion == other.proportion
           && hover == other.hover;
}

//==============================================================================
Knob::KnobLookAndFeel::KnobLookAndFeel()
{
    const juce::Colour boxBackground (46, 46, 46);
    const juce::Colour boxOutline (80, 80, 80);

    setColour (juce::Slider::rotarySliderFillColourId, knobAccentColour);
    setColour (juce::TextEditor::backgroundColourId, boxBackground);
    setColour (juce::TextEditor::textColourId, juce::Colours::lightgrey);
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::lightgrey);
    setColour (juce::TextEditor::highlightColourId, juce::Colour (136, 76, 79));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::lightgrey);
    setColour (juce::TextEditor::outlineColourId, boxOutline);
    // createSliderTextBox reads these three through the slider, so a colour set on the slider
    // itself comes before them.
    setColour (juce::Slider::textBoxTextColourId, juce::Colours::lightgrey);
    setColour (juce::Slider::textBoxBackgroundColourId, boxBackground);
    setColour (juce::Slider::textBoxOutlineColourId, boxOutline);
}

void Knob::KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                              juce::Slider& slider)
{
    // The knob lays itself out; the slider's own rectangle and angles are not used.
    if (auto* knob = dynamic_cast<Knob*> (&slider))
        kvshading::drawKnob (g, knob->getKnobArea(), knob->panelLight->lamp, knob->theme->getStyle (knob->styleName),
                             knob->getColours(), knob->getKnobState(), knob->theme->renderCaches,
                             knob->getDrawMode());
}

juce::Label* Knob::KnobLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the box. The label itself is transparent; the editor's colours
    // are copied from the slider here, at creation.
    auto* box = new KnobTextBox();
    box->setJustificationType (juce::Justification::centred);
    box->setFont (juce::Font (12.0f));
    box->setColour (juce::Label::textColourId, juce::Colours::lightgrey);
    box->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    box->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    box->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setColour (juce::TextEditor::backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    box->setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    return box;
}

//==============================================================================
Knob::Knob()
    : theme (kvshading::KnobTheme::getSharedInstance()),
      panelLight (kvshading::PanelLight::getSharedInstance()),
      lookAndFeel (std::make_unique<KnobLookAndFeel>())
{
    setLookAndFeel (lookAndFeel.get());
    setSliderStyle (RotaryHorizontalVerticalDrag);
    setTextBoxStyle (TextBoxBelow, false, 50, 14);
    setColour (rotarySliderFillColourId, knobAccentColour);
    // The component takes ownership of this object.
    setCachedComponentImage (new ValueRepaints (*this));
    theme->addChangeListener (this);
}

Knob::~Knob()
{
    // The canvas outlives its knobs in a panel; what it drew of this one must go.
    if (canvas != nullptr)
        canvas->repaint (getCanvasShadowArea());

    // Comes after the canvas repaint above, whose area is worked out from the theme's style and
    // the look-and-feel's layout. The look-and-feel must also be detached before it is deleted, or
    // the slider would be left pointing to it.
    theme->removeChangeListener (this);
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void Knob::setStyleName (const juce::String& name)
{
    if (name == styleName)
        return;

    styleName = name;
    updateShadow (true);
}

// With whole set, the entire canvas is repainted, for changes after which the shadow may lie
// elsewhere or look different altogether; otherwise only the area of the current and the last
// drawn shadow. The knob itself is repainted in both cases.
void Knob::updateShadow (bool whole)
{
    if (canvas != nullptr)
    {
        if (whole)
            canvas->repaint();
        else
            canvas->repaint (getCanvasShadowArea());
    }

    repaint();
}

juce::Rectangle<int> Knob::getCurrentShadowArea()
{
    jassert (canvas != nullptr);
    // Rounded outwards with a pixel to spare: 10.3 to 50.2 becomes 10 to 51, then 9 to 52.
    return canvas->getLocalArea (this, getShadowBounds()).getSmallestIntegerContainer().expanded (1);
}

juce::Rectangle<int> Knob::getCanvasShadowArea()
{
    // What the shadow covers follows the value (a pointer drawn by the canvas), so what was
    // drawn last goes too.
    return getCurrentShadowArea().getUnion (lastShadowArea);
}

// The largest square centred in the slider's area: 60 by 46 gives a side of 46, starting at x = 7.
// The layout is asked only when there is a text box to leave room for.
juce::Rectangle<float> Knob::getKnobArea()
{
    const auto sliderArea = getTextBoxPosition() == NoTextBox ? getLocalBounds()
                                                               : getLookAndFeel().getSliderLayout (*this).sliderBounds;
    const auto side = (float) juce::jmin (sliderArea.getWidth(), sliderArea.getHeight());
    return sliderArea.toFloat().withSizeKeepingCentre (side, side);
}

juce::Rectangle<int> Knob::getKnobBounds()
{
    return getKnobArea().toNearestInt();
}

kvshading::KnobColours Knob::getColours() const
{
    return { findColour (rotarySliderFillColourId), panelColour, faceColour, pointerColour };
}

kvshading::KnobState Knob::getKnobState()
{
    kvshading::KnobState state;
    state.proportion = (float) valueToProportionOfLength (getValue());
    state.fromCentre = fromCentre;
    state.enabled = isEnabled();
    // A disabled knob never counts as hovered, so the mouse passing over it does not make its
    // shadow state stale.
    state.hover = isMouseOverOrDragging() && state.enabled;
    const auto rotary = getRotaryParameters();
    state.rotaryStart = rotary.startAngleRadians;
    state.rotaryEnd = rotary.endAngleRadians;
    // The labels and the curve function are pointers, not copies, so a state is for immediate use;
    // getAsked clears the labels pointer before its state is kept.
    state.labels = getLabels();
    state.curveFunction = curveFunction ? &curveFunction : nullptr;
    state.renderScale = 1.0f;
    return state;
}

const juce::StringArray* Knob::getLabels() const
{
    // The knob's own labels win over those the design gives for the style. The result can be null,
    // and getAsked checks for that.
    if (! labels.isEmpty())
        return &labels;

    return theme->design.getVariantLabels (styleName);
}

int Knob::getDrawMode() const
{
    return canvas != nullptr ? kvshading::drawBodyPart : kvshading::drawWholeKnob;
}

Knob::ShadowState Knob::getShadowState()
{
    const auto& style = theme->getStyle (styleName);
    const auto state = getKnobState();

    ShadowState result;
    // In the canvas's coordinates, so a move relative to the canvas makes the state differ even if
    // the knob's size is unchanged.
    result.bounds = canvas != nullptr ? canvas->getLocalArea (this, getKnobArea()) : juce::Rectangle<float>();
    result.colours = getColours();
    result.enabled = state.enabled;
    result.styleName = styleName;

    // A disabled knob is drawn whole by the canvas, so then the value always matters.
    if (! state.enabled || shadowDependsOnValue (panelLight->lamp, style))
    {
        result.proportion = state.proportion;
        result.hover = state.hover;
    }

    return result;
}

// True when one of the enabled layers in the shadow part turns or lights up with the value: a
// circle with rotating lobes or texture, or lit ticks. getShadowState then includes the value, so
// that turning the knob redraws its shadow.
bool Knob::shadowDependsOnValue (const kvshading::Lamp& lamp, const kvshading::ResolvedStyle& style)
{
    // The count is raised to 0 before the cast, as -1 would become a huge size_t and select every
    // layer. A count of 5 with 3 layers gives 3.
    const auto count = juce::jmin ((size_t) juce::jmax (0, style.getShadowLayerCount (lamp)), style.layers.size());

    for (size_t i = 0; i < count; ++i)
    {
        const auto& layer = style.layers[i];

        if (! layer.enabled)
            continue;

        if (layer.type == kvshading::LayerType::circle
            && ((layer.lobed && layer.lobesRotate) || (layer.texture > 0.0f && layer.textureRotates)))
            return true;

        if (layer.type == kvshading::LayerType::ticks && layer.lit)
            return true;
    }

    return false;
}

//==============================================================================
void Knob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    // Only the body is asked for here; paint then finds out whether the hover changed the shadow
    // as well.
    repaint();
}

void Knob::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    repaint();
}

void Knob::visibilityChanged()
{
    juce::Slider::visibilityChanged();
    updateShadow (true);
}

void Knob::parentHierarchyChanged()
{
    juce::Slider::parentHierarchyChanged();

    // A canvas this knob leaves would otherwise keep showing its shadow.
    auto* newCanvas = kvshading::KnobCanvas::findFor (*this);

    if (canvas != nullptr && canvas.getComponent() != newCanvas)
        canvas->repaint();

    canvas = newCanvas;
    // The old records describe another canvas, and the area is in that canvas's coordinates, so
    // neither may be compared or joined with what the new one draws.
    lastShadowState = {};
    lastShadowArea = {};
    updateShadow (true);
}

void Knob::enablementChanged()
{
    juce::Slider::enablementChanged();
    // Enablement changes what the canvas draws, the shadow or the whole knob. The area joins the
    // bounds for the new mode with those last drawn, so nothing of the old picture remains.
    updateShadow (false);
}

void Knob::paint (juce::Graphics& g)
{
    // Only the canvas updates lastShadowState, so a stale picture is asked for until it is redrawn.
    if (canvas != nullptr && getShadowState() != lastShadowState)
        canvas->repaint (getCanvasShadowArea());

    // On a canvas a disabled knob paints nothing here, or its body would be drawn twice.
    if (canvas == nullptr || isEnabled())
        juce::Slider::paint (g);
}

void Knob::moved()
{
    juce::Slider::moved();
    updateShadow (true);
}

void Knob::colourChanged()
{
    juce::Slider::colourChanged();
    updateShadow (false);
}

int Knob::getCanvasDrawMode() const
{
    // A disabled knob is drawn whole by the canvas, so that it fades with its shadow as one.
    return isEnabled() ? kvshading::drawShadowPart : kvshading::drawWholeKnob;
}

juce::Rectangle<float> Knob::getShadowBounds()
{
    return kvshading::getKnobDrawnBounds (getKnobArea(), panelLight->lamp, theme->getStyle (styleName), getKnobState(),
                                          getCanvasDrawMode());
}

// The canvas member must be set and be targetCanvas: getCurrentShadowArea works in its
// coordinates, and the result is compared with the clip of targetCanvas.
void Knob::drawShadow (juce::Graphics& g, kvshading::KnobCanvas& targetCanvas)
{
    kvshading::drawKnob (g, targetCanvas.getLocalArea (this, getKnobArea()), panelLight->lamp,
                         theme->getStyle (styleName), getColours(), getKnobState(), theme->renderCaches,
                         getCanvasDrawMode());

    // A repaint of the knob's own bounds paints the canvas first but only there; counting that
    // as drawn would leave the rest of the shadow stale, as paint would see nothing to ask for.
    const auto area = getCurrentShadowArea();

    // Only the part within the canvas has to be in the clip. A shadow starting at x = -4 could
    // otherwise never count as drawn, and paint would keep asking for it.
    if (g.getClipBounds().contains (area.getIntersection (targetCanvas.getLocalBounds())))
    {
        lastShadowState = getShadowState();
        lastShadowArea = area;
    }
}

void Knob::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateShadow (true);
}

// The shadow's bounds are compared as well as boundsInParent, since a parent that moves within the
// canvas changes only the former.
bool Knob::Asked::sameButTheValue (const Asked& other) const noexcept
{
    // The state's other fields are compared where the changed area is worked out.
    return boundsInParent == other.boundsInParent && area == other.area && canvas == other.canvas
           && lamp.degrees == other.lamp.degrees && lamp.height == other.lamp.height
           && lamp.sizeDegrees == other.lamp.sizeDegrees && labels == other.labels
           && shadow.bounds == other.shadow.bounds && sameColours (shadow.colours, other.shadow.colours)
           && shadow.styleName == other.shadow.styleName;
}

Knob::Asked Knob::getAsked()
{
    Asked asked;
    asked.state = getKnobState();
    asked.shadow = getShadowState();
    asked.boundsInParent = getBoundsInParent();
    asked.area = getKnobArea();
    asked.lamp = panelLight->lamp;

    // The words are copied because a list can change in place behind the same pointer.
    if (auto* words = getLabels())
        asked.labels = *words;

    // Only compared: the words themselves are kept above.
    asked.state.labels = nullptr;
    asked.canvas = canvas.getComponent();
    return asked;
}

// Returns true when it has asked for the repaints itself. On false it has asked for nothing, and
// the caller has to repaint the whole knob.
bool Knob::repaintWhatTheValueChanged()
{
    auto now = getAsked();
    // Replaced on every call, also when the result is false, so the next call compares with this
    // request and not an older one.
    const auto before = std::exchange (lastAsked, now);

    // Anything but a new value, and any repaint asked for with the value unchanged, repaints whole.
    if (! before.has_value() || curveFunction
        || before->state.proportion == now.state.proportion || ! before->sameButTheValue (now)
        // The canvas may still owe a picture of an older state; its own repaint covers that.
        || (canvas != nullptr && lastShadowState != before->shadow))
        return false;

    const auto& lamp = now.lamp;
    const auto& style = theme->getStyle (styleName);
    auto from = before->state;
    // Both states get the live list back, as getAsked cleared the pointers; sameButTheValue has
    // already found the words equal.
    from.labels = now.state.labels = getLabels();

    if (canvas != nullptr)
    {
        const auto changed = kvshading::getKnobChangedBounds (canvas->getLocalArea (this, getKnobArea()), lamp, style, from,
                                                              now.state, getCanvasDrawMode());

        if (! changed.isEmpty())
            canvas->repaint (changed.getSmallestIntegerContainer().expanded (1));

        // Recorded ahead of the drawing: drawShadow would not record it when the clip holds just
        // the changed part, and paint would then ask for the full shadow area after all.
        lastShadowState = now.shadow;
        lastShadowArea = getCurrentShadowArea();
    }

    // The same for the part this component draws, now in its own coordinates and draw mode.
    const auto changed = kvshading::getKnobChangedBounds (getKnobArea(), lamp, style, from, now.state, getDrawMode());

    if (! changed.isEmpty())
        repaint (changed.getSmallestIntegerContainer().expanded (1));

    // Also true when both areas were empty, as then nothing has to be drawn again.
    return true;
}

//==============================================================================
bool loadKnobDesignText (const juce::String& text, kvshading::KnobTheme& theme, kvshading::PanelLight& light)
{
    // Parsed into a local design first, so text that fails to parse leaves the theme and the light
    // as they were.
    kvshading::KnobDesign design;

    if (! kvshading::parseKnobDesign (text, design))
        return false;

    // The lamp is taken before the design is moved into the theme, and is in place by the time the
    // theme changes.
    light.lamp = design.lamp;
    light.sendChangeMessage();
    theme.setDesign (std::move (design));
    return true;
}

void loadEmbeddedKnobDesign (kvshading::KnobTheme* theme, kvshading::PanelLight* light)
{
    // Both pointers are required: they are dereferenced below, and the check exists in debug
    // builds only.
    jassert (theme != nullptr && light != nullptr);
    loadKnobDesignText (juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize), *theme,
                        *light);
}
