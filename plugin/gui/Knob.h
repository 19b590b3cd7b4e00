#pragma once

#include "gui/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <kvshading/kvshading.h>

#include <functional>
#include <memory>
#include <optional>

/** The plug-in's rotary control, drawn by the knob shading renderer in a named style of the
    shared knob theme under the shared panel light. With a KnobCanvas behind it, the canvas
    draws the knob's shadow part and the knob only its body; the knob asks the canvas to
    repaint whenever what the canvas drew of it may be stale. Message thread only.
*/
class Knob : public juce::Slider,
             public kvshading::ShadowCaster,
             private juce::ChangeListener
{
public:
    //==============================================================================
    /** Routes the slider's rotary drawing to the renderer and makes the value box. */
    class KnobLookAndFeel : public juce::LookAndFeel_V2
    {
    public:
        /** The value box: a label that swallows wheel movements, so they do not turn the knob. */
        class KnobTextBox : public juce::Label
        {
        public:
            KnobTextBox() = default;

            void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobTextBox)
        };

        KnobLookAndFeel();

        /** Draws a Knob with its own area, style and state; other sliders draw nothing. */
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

        /** A new KnobTextBox, owned by the slider. */
        juce::Label* createSliderTextBox (juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel)
    };

    //==============================================================================
    /** What the canvas's drawing of the knob depends on; compared field by field. */
    struct ShadowState
    {
        /** The knob's drawing area in the canvas's coordinates. */
        juce::Rectangle<float> bounds;
        kvshading::KnobColours colours {};
        bool enabled = true;
        juce::String styleName;
        /** The value and hover state, only when the shadow part depends on them. */
        float proportion = 0.0f;
        bool hover = false;

        bool operator== (const ShadowState& other) const noexcept;
        bool operator!= (const ShadowState& other) const noexcept { return ! operator== (other); }
    };

    //==============================================================================
    /** The knob's cached-image hook, which paints it as usual; a repaint of the whole knob for
        a new value alone becomes a repaint of what the value changed.
    */
    class ValueRepaints : public juce::CachedComponentImage
    {
    public:
        explicit ValueRepaints (Knob& k) : knob (k) {}

        void paint (juce::Graphics& g) override { knob.paintEntireComponent (g, false); }
        bool invalidateAll() override { return ! knob.repaintWhatTheValueChanged(); }
        bool invalidate (const juce::Rectangle<int>&) override { return true; }
        void releaseResources() override {}

    private:
        Knob& knob;
    };

    //==============================================================================
    Knob();
    ~Knob() override;

    /** Picks the theme's style of that name (the theme's fallback when it has none). */
    void setStyleName (const juce::String& name);
    const juce::String& getStyleName() const noexcept { return styleName; }

    /** Asks the canvas to repaint all of itself (whole) or the area under this knob's
        shadow, then repaints the knob.
    */
    void updateShadow (bool whole);

    /** The largest square centred in the slider area, in local coordinates. */
    juce::Rectangle<float> getKnobArea();
    /** getKnobArea rounded to integers. */
    juce::Rectangle<int> getKnobBounds();

    kvshading::KnobColours getColours() const;
    kvshading::KnobState getKnobState();
    /** The knob's own labels when it has any, else its style's variant labels, or null. */
    const juce::StringArray* getLabels() const;
    /** Body part when a canvas draws the shadow part, else the whole knob. */
    int getDrawMode() const;
    kvshading::KnobCanvas* getCanvas() const noexcept { return canvas.getComponent(); }

    ShadowState getShadowState();

    /** True when the layers the canvas draws change with the knob's value or hover state:
        rotating lobes or texture, or lit ticks.
    */
    static bool shadowDependsOnValue (const kvshading::Lamp& lamp, const kvshading::ResolvedStyle& style);

    //==============================================================================
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void moved() override;
    void colourChanged() override;

    /** What the canvas draws of this knob at its value: each layer's own reach, the shadow's
        cast toward where it falls. */
    juce::Rectangle<float> getShadowBounds() override;
    void drawShadow (juce::Graphics& g, kvshading::KnobCanvas& targetCanvas) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The shadow bounds in the canvas's coordinates, on whole pixels with a pixel to spare. */
    juce::Rectangle<int> getCurrentShadowArea();
    /** getCurrentShadowArea and the area the canvas last drew of this knob: what a repaint covers. */
    juce::Rectangle<int> getCanvasShadowArea();
    /** What the canvas draws of this knob: the shadow part, or all of a disabled knob. */
    int getCanvasDrawMode() const;

    /** What a whole repaint was last asked for: the picture that is, or is about to be, shown. */
    struct Asked
    {
        kvshading::KnobState state;
        ShadowState shadow;
        juce::Rectangle<int> boundsInParent;
        juce::Rectangle<float> area;
        kvshading::Lamp lamp;
        juce::StringArray labels;
        kvshading::KnobCanvas* canvas = nullptr;

        bool sameButTheValue (const Asked& other) const noexcept;
    };

    Asked getAsked();
    /** When all that changed since the last whole repaint is the value, asks for repaints of
        what the knob and its canvas draw differently and returns true. */
    bool repaintWhatTheValueChanged();

    juce::Component::SafePointer<kvshading::KnobCanvas> canvas;
    ShadowState lastShadowState;
    juce::Rectangle<int> lastShadowArea;
    std::optional<Asked> lastAsked;

public:
    /** The gauge's value arc starts at the middle of the travel. */
    bool fromCentre = false;

private:
    juce::String styleName;

public:
    /** The knob's own words for Labels layers; when empty, its variant's. */
    juce::StringArray labels;
    /** When set, replaces the waveform of Curve layers. */
    std::function<float (float)> curveFunction;
    juce::Colour faceColour { paletteGrey6D };
    juce::Colour pointerColour { paletteGreyD3 };
    juce::Colour panelColour { paletteGrey25 };

private:
    std::shared_ptr<kvshading::KnobTheme> theme;
    std::shared_ptr<kvshading::PanelLight> panelLight;
    std::unique_ptr<KnobLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

/** Makes the embedded knob design the theme's design and its lamp the light's lamp; when the
    design cannot be read, both are left as they are. Both pointers must be valid.
*/
void loadEmbeddedKnobDesign (kvshading::KnobTheme* theme, kvshading::PanelLight* light);

/** loadEmbeddedKnobDesign with the design text given; true when it was read. */
bool loadKnobDesignText (const juce::String& text, kvshading::KnobTheme& theme, kvshading::PanelLight& light);
