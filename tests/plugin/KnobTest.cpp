/*
 * Checks how a knob shares its drawing with a canvas behind it, and which repaints each asks for
 * when the value, style, light, hover or layout changes. The fixture puts canvas and knob in one
 * panel and attaches recorders as cached component images, so that repaint requests pass through
 * counters before they travel on. A typical test brings both components up to date by painting,
 * clears the recorders, makes one change and then reads the counts or compares pixels. Theme and
 * light are shared instances, so a design or lamp set on them reaches the knob without being
 * passed to it. The other tests build a knob without the fixture, for its text box, parameter
 * attachment and design loading.
 */
#include "../kvshading/RenderTestSupport.h"
#include "../vesk/MouseEventSupport.h"
#include "../vesk/PointerSupport.h"
#include "GuiTestSupport.h"
#include "IncrementalPainter.h"
#include "PluginProcessor.h"
#include "gui/Knob.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace juce
{
// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// Rectangle. Failed comparisons of repaint areas then print coordinates instead of raw bytes.
inline void PrintTo (const Rectangle<int>& r, std::ostream* os) { *os << r.toString(); }
} // namespace juce

using namespace kvshading;
using kvshading::testing::opaqueBounds;
using kvshading::testing::rawPixel;

namespace
{
using R = juce::Rectangle<int>;

/** Records the repaint requests that reach a component, whole or by area; Base decides what
    reaches further. */
template <typename Base>
struct Recording : Base
{
    // The first argument is the component to paint; the rest go to Base by reference. The knob's
    // recorder is therefore built with the knob twice, once as owner and once for ValueRepaints.
    template <typename... Args>
    explicit Recording (juce::Component& c, Args&... args) : Base (args...), owner (c)
    {
    }

    // JUCE hands the painting of a component over to its cached image, so this has to draw the
    // owner itself or it would vanish. paintEntireComponent does not come back through the cached
    // image, so there is no recursion. Snapshots call it directly and so leave the paint count
    // alone.
    void paint (juce::Graphics& g) override
    {
        ++paints;
        owner.paintEntireComponent (g, false);
    }

    // The result tells JUCE whether the request goes on to the parent: true passes it up, false
    // ends it here. The request is counted before Base decides, so one that Base stops is recorded
    // too.
    bool invalidateAll() override
    {
        ++wholeCount;
        return Base::invalidateAll();
    }
    bool invalidate (const R& area) override
    {
        // Areas are in the owner's own coordinates and kept in order of arrival, repeats included,
        // so tests can count requests as well as compare them.
        areas.push_back (area);
        return Base::invalidate (area);
    }
    // Nothing is cached here, so there is nothing to release.
    void releaseResources() override {}

    void clear()
    {
        wholeCount = 0;
        paints = 0;
        areas.clear();
    }

    // Held by reference: the owner also owns this object once it is attached, so it outlives it.
    juce::Component& owner;
    int wholeCount = 0;
    int paints = 0;
    std::vector<R> areas;
};

/** Lets every request through. */
struct PassAll : juce::CachedComponentImage
{
    // Replaced by Recording, which does the actual painting.
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate (const R&) override { return true; }
    void releaseResources() override {}
};

using RepaintRecorder = Recording<PassAll>;
/** Keeps the knob's own narrowing of its repaints for a new value. */
using KnobRepaintRecorder = Recording<Knob::ValueRepaints>;

// Parses the design afresh on each call, so callers may edit their copy. EXPECT rather than
// ASSERT, because a fatal assertion cannot return from a function with a result.
KnobDesign embeddedDesign()
{
    KnobDesign design;
    EXPECT_TRUE (parseKnobDesign (juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize),
                                  design));
    return design;
}

/** The embedded design with the face's texture turned off: nothing in its shadow part turns. */
KnobDesign steadyDesign()
{
    auto design = embeddedDesign();
    auto& look = design.styles[0].look;
    // The index is used unchecked, so the first style needs a layer named "face".
    look.layers[(size_t) look.findLayerIndex ("face")].texture = 0.0f;
    return design;
}

/** A panel with a canvas behind one knob, laid out as in the plug-in's panel. */
struct KnobPanel : ::testing::Test
{
    // The canvas is added before the knob and so lies behind it. The recorders are attached last,
    // and attaching repaints the component, so tests that count call clearRepaints first.
    KnobPanel()
    {
        panel.setBounds (0, 0, 300, 300);
        panel.addAndMakeVisible (canvas);
        canvas.setBounds (panel.getLocalBounds());
        panel.addAndMakeVisible (knob);
        knob.setBounds (100, 80, 84, 127);
        useDesign (embeddedDesign());

        canvas.setCachedComponentImage (canvasRepaints);
        knob.setCachedComponentImage (knobRepaints);
    }

    // Detaching deletes the recorders while both components are still whole. The knob goes before
    // the canvas, and a dying knob asks the canvas to repaint; by then no recorder is left to
    // receive it.
    ~KnobPanel() override
    {
        canvas.setCachedComponentImage (nullptr);
        knob.setCachedComponentImage (nullptr);
    }

    void useDesign (KnobDesign design)
    {
        theme->setDesign (std::move (design));
        // A ChangeBroadcaster delivers its messages later, from the message loop. Dispatching here
        // makes the knob react before the next line, so its repaints are not counted in a later
        // step.
        theme->dispatchPendingMessages();
    }

    /** The area updateShadow (false) asks the canvas to repaint. */
    R expectedShadowArea()
    {
        // Follows the knob's present state, so a test has to call it on the side of the change
        // whose shadow it means. The result is rounded outwards to whole pixels and then widened
        // by one on each side, and is not clipped to the canvas.
        return canvas.getLocalArea (&knob, knob.getShadowBounds()).getSmallestIntegerContainer().expanded (1);
    }

    void clearRepaints()
    {
        canvasRepaints->clear();
        knobRepaints->clear();
    }

    /** An opaque window around the panel, painted as its peer paints it. */
    struct Window : juce::Component
    {
        // The content becomes a child of the window, which has no peer: nothing appears on the
        // desktop, and painting happens when a test asks for it.
        explicit Window (juce::Component& content)
        {
            setOpaque (true);
            setBounds (content.getBounds());
            addAndMakeVisible (content);
            setVisible (true);
        }

        // An opaque component must fill its bounds. This colour shows wherever panel, canvas and
        // knob leave pixels transparent, so a stale shadow stands out in a comparison.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2a3440)); }

        /** Painted whole, as a fresh window shows it (RGB, as the painter's). */
        juce::Image paintWhole()
        {
            juce::Image image (juce::Image::RGB, getWidth(), getHeight(), true);
            juce::Graphics g (image);
            paintEntireComponent (g, true);
            return image;
        }
    };

    /** Paints the canvas, as the window would after a repaint; the knob learns what it drew. */
    juce::Image paintCanvas() { return canvas.createComponentSnapshot (canvas.getLocalBounds()); }
    // A snapshot runs the knob's real paint, with its side effect: the knob may ask the canvas for
    // a repaint here. Several tests call this for that effect and drop the image.
    juce::Image paintKnob() { return knob.createComponentSnapshot (knob.getLocalBounds()); }

    // Holding the pointer keeps the shared theme, and the design set on it, alive for the whole
    // test.
    std::shared_ptr<KnobTheme> theme = KnobTheme::getSharedInstance();
    juce::Component panel;
    KnobCanvas canvas;
    Knob knob;
    // Ownership passes to the component in setCachedComponentImage; these pointers only observe.
    // They come after canvas and knob because the recorders bind references to them.
    RepaintRecorder* canvasRepaints = new RepaintRecorder (canvas);
    KnobRepaintRecorder* knobRepaints = new KnobRepaintRecorder (knob, knob);
};

/** True when two pictures of any pixel format show the same colours everywhere. */
bool samePicture (const juce::Image& a, const juce::Image& b)
{
    // Differing sizes count as a mismatch, which also keeps the loops inside both images.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** Pixels of the image inside the area (image coordinates) that have any alpha. */
int countOpaque (const juce::Image& image, R area)
{
    int n = 0;

    // The area has to lie inside the image; it is not clipped here.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += rawPixel (image, x, y).getAlpha() > 0 ? 1 : 0;

    return n;
}

// Knob (100, 80, 84, 127) with its 14-pixel text box below: the knob's square is
// (0, 14.5, 84, 84) in its own coordinates, its centre (42, 56.5).
constexpr int centreX = 42, centreY = 56;
// The square spans y 14.5 to 98.5: above the text box 127 - 14 = 113 pixels remain, and (113 - 84)
// / 2 = 14.5. The rows fully inside it are 15 to 97, hence a height of 83.
const R knobSquareInKnob { 0, 15, 84, 83 };
} // namespace

//==============================================================================
TEST_F (KnobPanel, FindsItsCanvasAndDrawsTheSplitKnob)
{
    EXPECT_EQ (knob.getCanvas(), &canvas);
    EXPECT_EQ (knob.getDrawMode(), drawBodyPart);

    // The canvas draws the shadow part: the cast shadow and ticks reach past the knob's sides.
    const auto canvasImage = paintCanvas();
    // In canvas coordinates the square runs from y 94.5 to 178.5, so rows 94 to 178 cover it. The
    // two strips are the ten columns before x = 100 and the ten from x = 100 + 84 = 184.
    EXPECT_GT (countOpaque (canvasImage, { 90, 94, 10, 85 }), 0) << "left of the knob";
    EXPECT_GT (countOpaque (canvasImage, { 184, 94, 10, 85 }), 0) << "right of the knob";
    EXPECT_EQ (rawPixel (canvasImage, 100 + centreX, 80 + centreY).getAlpha(), 255) << "the face";
    // The point (33, 68) lies 9 pixels left of and 12 below the centre, on the pointer at
    // proportion 0. The canvas must show the bare face there, and the knob's own picture the
    // pointer.
    EXPECT_LT (canvasImage.getPixelAt (100 + 33, 80 + 68).getGreen(), 100) << "the pink face, no pointer";
    EXPECT_TRUE (expectedShadowArea().contains (opaqueBounds (canvasImage)));

    // The knob draws only the pointer (the gauge is disabled), at proportion 0: down to the left.
    const auto body = paintKnob();
    EXPECT_EQ (rawPixel (body, centreX, centreY).getAlpha(), 0) << "no face in the body part";
    EXPECT_GT (rawPixel (body, 33, 68).getAlpha(), 200) << "the pointer";
}

TEST_F (KnobPanel, ShadowBoundsAreWhatTheCanvasDrawsAtEachValueAndLight)
{
    const auto light = PanelLight::getSharedInstance();
    // The lamp is shared and the loop overwrites its angle, so it is kept here and put back before
    // the checks that depend on the normal light.
    const auto lamp = light->lamp;
    knob.setRange (0.0, 1.0);

    for (const auto degrees : { 120.0f, 300.0f, 30.0f })
        for (const auto value : { 0.0, 0.5, 1.0 })
            for (const auto enabled : { true, false })
                for (const auto scale : { 1.0f, 2.0f })
                {
                    SCOPED_TRACE (juce::String (degrees) + " degrees, value " + juce::String (value)
                                  + (enabled ? "" : ", disabled") + ", scale " + juce::String (scale));
                    light->lamp.degrees = degrees;
                    knob.setValue (value);
                    knob.setEnabled (enabled);

                    // At scale 2 the snapshot has twice the pixels each way, so the calculated
                    // bounds are scaled before they are compared. The slack grows with them, from
                    // 8 pixels to 16.
                    const auto drawn = opaqueBounds (canvas.createComponentSnapshot (canvas.getLocalBounds(), true, scale));
                    const auto bounds = canvas.getLocalArea (&knob, knob.getShadowBounds());
                    EXPECT_TRUE (kvshading::testing::holdsTightly ((bounds * scale).getSmallestIntegerContainer(), drawn,
                                                                   juce::roundToInt (8.0f * scale)));
                }

    // Lit from the upper left, the body's shadow falls down to the right: the bounds reach
    // further there, and stay far inside the widest layer's reach on every side.
    light->lamp = lamp;
    // The loop ends with the knob disabled and its value at 1.0; the following checks are about an
    // enabled knob.
    knob.setEnabled (true);
    const auto area = knob.getKnobArea();
    const auto bounds = knob.getShadowBounds();
    // Compares how far the bounds stick out on opposite sides: the overhang on the right must beat
    // the one on the left by more than 5 pixels, and likewise bottom against top.
    EXPECT_GT (bounds.getRight() - area.getRight(), area.getX() - bounds.getX() + 5.0f);
    EXPECT_GT (bounds.getBottom() - area.getBottom(), area.getY() - bounds.getY() + 5.0f);

    const auto reach = theme->getStyle (knob.getStyleName()).getMaxLayerExtent (lamp, knob.getLabels(), knob.getRotaryParameters().startAngleRadians,
                                                                              knob.getRotaryParameters().endAngleRadians);
    // The reach is a multiple of the knob's radius, so the margin is what exceeds 1, times half
    // the width. A reach of 1.5 on a knob 84 wide would give 0.5 * 84 * 0.5 = 21 pixels on every
    // side.
    const auto symmetric = area.expanded ((reach - 1.0f) * area.getWidth() * 0.5f);
    EXPECT_LT (bounds.getWidth() * bounds.getHeight(), 0.5f * symmetric.getWidth() * symmetric.getHeight())
        << bounds.toString() << " against " << symmetric.toString();
}

TEST_F (KnobPanel, AValueChangeRepaintsWhereTheCanvasDrewTheKnobBefore)
{
    // A disabled knob is drawn by the canvas, here with a pointer that reaches past the knob.
    auto design = embeddedDesign();
    auto& look = design.styles[0].look;
    look.layers[(size_t) look.findLayerIndex ("pointer")].outer = 1.5f;
    useDesign (design);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5);
    knob.setEnabled (false);

    // Straight up, where nothing else reaches; the shadows fall down to the right.
    const auto before = opaqueBounds (paintCanvas());
    ASSERT_LT (before.getY(), knob.getY()) << "the pointer stands out of the knob";
    clearRepaints();

    knob.setValue (1.0);
    // Requests may come from the value change or from the knob's paint, so both run before the
    // areas are read.
    paintKnob();
    // The list tests coverage by the union, so the old and new pictures may be covered by several
    // overlapping requests together.
    juce::RectangleList<int> asked;
    for (const auto& area : canvasRepaints->areas)
        asked.add (area);

    EXPECT_TRUE (asked.containsRectangle (before)) << "the old pointer goes";
    EXPECT_TRUE (asked.containsRectangle (opaqueBounds (paintCanvas()))) << "the new one comes";
}

TEST_F (KnobPanel, CanvasAndKnobTogetherLookLikeAKnobDrawnWhole)
{
    // Must be taken first, while the knob still sits in front of the canvas; adding it to another
    // parent below removes it from the panel.
    const auto split = nivo_test::render (panel).getClippedImage (knob.getBounds());

    juce::Component alone;
    alone.setBounds (panel.getLocalBounds());
    alone.addAndMakeVisible (knob);
    ASSERT_EQ (knob.getCanvas(), nullptr);
    EXPECT_EQ (knob.getDrawMode(), drawWholeKnob);
    const auto whole = paintKnob();

    // The knob's own drawing is clipped to its bounds, the canvas's is not: edge pixels differ.
    const auto inside = knobSquareInKnob.reduced (1);
    int differing = 0;

    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        for (int x = inside.getX(); x < inside.getRight(); ++x)
        {
            // Premultiplied, so that nearly transparent edge pixels compare as nearly equal.
            const auto a = rawPixel (split, x, y), b = rawPixel (whole, x, y);
            // Allows 8 of 255 steps per channel, since blending in two passes rounds differently
            // from blending in one.
            const auto near = [] (int u, int v) { return std::abs (u - v) <= 8; };
            differing += near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen())
                                 && near (a.getBlue(), b.getBlue()) && near (a.getAlpha(), b.getAlpha())
                             ? 0
                             : 1;
        }

    EXPECT_EQ (differing, 0);
}

TEST_F (KnobPanel, DisabledKnobIsDrawnWholeByTheCanvasAtReducedOpacity)
{
    knob.setEnabled (false);

    const auto own = paintKnob();
    // Only the square is counted, as the text box below it is a child component and still draws.
    EXPECT_EQ (countOpaque (own, knobSquareInKnob), 0) << "the knob itself draws nothing";

    const auto canvasImage = paintCanvas();
    // 0.55 * 255 is about 140; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR (rawPixel (canvasImage, 100 + centreX, 80 + centreY).getAlpha(), 140, 2) << "55 % of the opaque face";
    EXPECT_GT (canvasImage.getPixelAt (100 + 33, 80 + 68).getGreen(), 150) << "the grey pointer, drawn by the canvas";
}

// With no canvas to be found, the knob has to draw shadow part and body part itself. Disabling
// must not hand the drawing to a canvas that is not there, so both states are checked for face and
// ticks.
TEST (KnobWithoutCanvas, DrawsAllLayersItselfAlsoWhenDisabled)
{
    juce::Component panel;
    panel.setBounds (0, 0, 300, 300);
    Knob knob;
    panel.addAndMakeVisible (knob);
    knob.setBounds (100, 80, 84, 127);

    for (const bool enabled : { true, false })
    {
        SCOPED_TRACE (enabled);
        knob.setEnabled (enabled);
        const auto image = knob.createComponentSnapshot (knob.getLocalBounds());
        EXPECT_NEAR (rawPixel (image, centreX, centreY).getAlpha(), enabled ? 255 : 140, 2);
        EXPECT_GT (rawPixel (image, 2, centreY).getAlpha(), 0) << "the ticks, in the shadow part";
    }
}

TEST (KnobLookAndFeel, OtherSlidersDrawNoRotaryGraphics)
{
    Knob::KnobLookAndFeel lookAndFeel;
    // A plain slider, not a Knob: the look-and-feel must cope with one and leave its rotary area
    // empty.
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 80, 80);

    EXPECT_TRUE (opaqueBounds (slider.createComponentSnapshot (slider.getLocalBounds())).isEmpty());
    // The look-and-feel must not be destroyed while a component still uses it, so it is taken off
    // first.
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (KnobPanel, ANewValueRepaintsOnlyWhatItTurns)
{
    // Both designs go through the same steps; they differ in whether the shadow part turns with
    // the value, and so in whether the canvas must be asked at all.
    const struct
    {
        const char* name;
        std::function<KnobDesign()> design;
        bool canvasFollows;
    } cases[] {
        { "rotating face texture", embeddedDesign, true },
        { "nothing turns", steadyDesign, false },
    };

    Window window (panel);
    nivo_test::IncrementalPainter painter (window);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        useDesign (c.design());
        EXPECT_EQ (Knob::shadowDependsOnValue (PanelLight::getSharedInstance()->lamp, theme->getStyle ("")),
                   c.canvasFollows);
        knob.setValue (0.0);
        // Brings the painter's picture up to date, so that the next paintDirty returns just the
        // areas caused by the new value.
        painter.paintDirty();
        clearRepaints();

        knob.setValue (7.0);
        // The slider asks for a whole repaint of itself. The recorder sees that request before
        // ValueRepaints narrows it, which is why the count is 1 although the area painted is
        // small.
        EXPECT_EQ (knobRepaints->wholeCount, 1) << "the slider asked";
        const auto asked = painter.paintDirty();
        // A request that is too small leaves old pixels in the painter's picture, and they differ
        // from a fresh, full paint.
        EXPECT_TRUE (samePicture (painter.getImage(), window.paintWhole()));

        // The face's grain and the pointer, not the knob's bounds and all that lies under them.
        auto askedArea = 0;
        for (const auto& area : asked)
            askedArea += area.getWidth() * area.getHeight();
        // The limit is 84 * 127 / 2 = 5334 pixels. Overlapping areas count twice, so the sum is
        // never less than the area really painted.
        EXPECT_LT (askedArea, knob.getWidth() * knob.getHeight() / 2);
        EXPECT_EQ (canvasRepaints->areas.empty(), ! c.canvasFollows);
        EXPECT_TRUE (painter.settled()) << "nothing owed after the first paint";
    }
}

// Narrowing a value's repaint is right only if nothing else changed. Each case mixes a new value
// with another change, in either order, before one paint, and the picture must still equal a full
// repaint.
TEST_F (KnobPanel, AValueChangeWithAnythingElseStillRepaintsAllThatChanged)
{
    using Step = std::function<void (Knob&, KnobTheme&)>;
    const Step newValue = [] (Knob& k, KnobTheme&) { k.setValue (5.0); };
    const Step newDesign = [] (Knob&, KnobTheme& t) { t.setDesign (steadyDesign()); t.dispatchPendingMessages(); };
    const Step accent = [] (Knob& k, KnobTheme&) { k.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::green); };
    const Step move = [] (Knob& k, KnobTheme&) { k.setTopLeftPosition (110, 90); };
    const Step textBox = [] (Knob& k, KnobTheme&) { k.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 50, 14); };
    // A public colour changed with no repaint asked for: the next value change shows it.
    const Step panelColour = [] (Knob& k, KnobTheme&) { k.panelColour = juce::Colours::darkred; };
    // Hiding and showing enclose the value change, so the case ends with the knob visible again
    // for whatever follows.
    const Step hide = [] (Knob& k, KnobTheme&) { k.setVisible (false); };
    const Step show = [] (Knob& k, KnobTheme&) { k.setVisible (true); };

    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] {
        { "value alone", { newValue } },
        { "theme, then value", { newDesign, newValue } },
        { "value, then theme", { newValue, newDesign } },
        { "accent colour, then value", { accent, newValue } },
        { "value, then accent colour", { newValue, accent } },
        { "move, then value", { move, newValue } },
        { "value, then move", { newValue, move } },
        { "text box, then value", { textBox, newValue } },
        { "value, then text box", { newValue, textBox } },
        { "panel colour, then value", { panelColour, newValue } },
        { "value while hidden", { hide, newValue, show } },
    };

    Window window (panel);
    nivo_test::IncrementalPainter painter (window);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cases share one knob, so everything a step can alter is set back first. The value
        // returns to 2.0 because setting 5.0 again would be no change and cause no repaint.
        useDesign (embeddedDesign());
        knob.setTopLeftPosition (100, 80);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 14);
        knob.setColour (juce::Slider::rotarySliderFillColourId, knobAccentColour);
        knob.panelColour = paletteGrey25;
        knob.setValue (2.0);
        // Pays off the repaints of the reset, so the next paint depends on the requests of the
        // steps alone.
        painter.paintDirty();

        for (const auto& step : c.steps)
            step (knob, *theme);

        // One paint for all steps together: a later request must not replace or shrink an earlier
        // one that is still waiting.
        painter.paintDirty();
        EXPECT_TRUE (samePicture (painter.getImage(), window.paintWhole()));
    }
}

TEST_F (KnobPanel, TheCanvasIsAskedAgainUntilItHasDrawnWhatTheKnobNeeds)
{
    // A curve function may change with anything, so its knob repaints whole on a new value and
    // leaves its canvas to its paint.
    knob.curveFunction = [] (float) { return 0.0f; };
    knob.setValue (0.0);
    // Without this the canvas would still be stale from the setup, and requests could not be
    // traced to the new value.
    paintCanvas();
    clearRepaints();

    knob.setValue (7.0);
    EXPECT_TRUE (canvasRepaints->areas.empty()) << "only the knob's paint decides";

    paintKnob();
    EXPECT_EQ (canvasRepaints->wholeCount, 0);
    // The knob asks for exactly the shadow area, not for the whole canvas.
    EXPECT_EQ (canvasRepaints->areas, std::vector<R> { expectedShadowArea() });

    // The canvas has not painted in between, so it is still stale and the knob must ask again. A
    // single request could otherwise be lost for good.
    paintKnob();
    EXPECT_EQ (canvasRepaints->areas.size(), 2u);

    // The canvas painted under the knob's bounds only: the shadow beyond them is still stale.
    canvas.createComponentSnapshot (knob.getBounds());
    paintKnob();
    EXPECT_EQ (canvasRepaints->areas.size(), 3u);

    // Now the canvas has drawn the whole shadow, so the knob's next paint has nothing to ask for
    // and the count stays at 3.
    paintCanvas();
    paintKnob();
    EXPECT_EQ (canvasRepaints->areas.size(), 3u);
}

// With the steady design an enabled knob would leave its canvas alone. Disabled, its pointer is
// drawn by the canvas too, so a new value must reach it.
TEST_F (KnobPanel, DisabledKnobsCanvasFollowsEveryValueChange)
{
    useDesign (steadyDesign());
    knob.setEnabled (false);
    // Settles the request made by disabling, so that the single area expected below comes from the
    // new value.
    paintCanvas();
    clearRepaints();

    knob.setValue (3.0);
    paintKnob();
    EXPECT_EQ (canvasRepaints->areas, std::vector<R> { expectedShadowArea() });
}

TEST_F (KnobPanel, EventsRepaintTheCanvasWholeOrUnderTheShadow)
{
    enum class Expect
    {
        nothing,
        area,
        whole
    };

    // The cases run in order on one knob and build on each other: "same style name" repeats the
    // name set just before it, the knob stays disabled after the first case, and "hide" comes last
    // because it leaves the knob invisible.
    const struct
    {
        const char* name;
        std::function<void (Knob&, KnobTheme&)> action;
        Expect canvas;
    } cases[] {
        { "disable", [] (Knob& k, KnobTheme&) { k.setEnabled (false); }, Expect::area },
        { "accent colour", [] (Knob& k, KnobTheme&) { k.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::green); }, Expect::area },
        { "move", [] (Knob& k, KnobTheme&) { k.setTopLeftPosition (110, 90); }, Expect::whole },
        { "new style name", [] (Knob& k, KnobTheme&) { k.setStyleName ("master"); }, Expect::whole },
        { "same style name", [] (Knob& k, KnobTheme&) { k.setStyleName ("master"); }, Expect::nothing },
        { "theme change", [] (Knob&, KnobTheme& t) { t.setDesign (steadyDesign()); t.dispatchPendingMessages(); }, Expect::whole },
        { "hide", [] (Knob& k, KnobTheme&) { k.setVisible (false); }, Expect::whole },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Taken anew for each case, as earlier ones move the knob or change its style, and before
        // the action, whose request must cover what the canvas shows now.
        const auto areaBefore = expectedShadowArea();
        clearRepaints();

        c.action (knob, *theme);

        // Exactly one request is expected, so an event that repaints the canvas twice fails as
        // well.
        EXPECT_EQ (canvasRepaints->wholeCount, c.canvas == Expect::whole ? 1 : 0);

        if (c.canvas == Expect::area)
        {
            EXPECT_EQ (canvasRepaints->areas, std::vector<R> { areaBefore });
        }
        else
        {
            EXPECT_TRUE (canvasRepaints->areas.empty());
        }

        // A hidden knob has nothing to repaint, so after "hide" neither branch applies and the
        // canvas alone is checked.
        if (c.canvas != Expect::nothing && knob.isVisible())
        {
            EXPECT_GT (knobRepaints->wholeCount, 0) << "the knob repaints too";
        }
        else if (c.canvas == Expect::nothing)
        {
            EXPECT_EQ (knobRepaints->wholeCount, 0);
        }
    }
}

TEST_F (KnobPanel, SettingTheSameStyleNameTwiceRepaintsOnce)
{
    clearRepaints();
    knob.setStyleName ("noise");
    knob.setStyleName ("noise");
    EXPECT_EQ (canvasRepaints->wholeCount, 1);
    EXPECT_EQ (knobRepaints->wholeCount, 1);
}

TEST_F (KnobPanel, LeavingThePanelClearsItsShadowFromTheCanvas)
{
    juce::Component elsewhere;
    clearRepaints();

    // Adding the knob to a new parent removes it from the panel, so the old canvas has to be told
    // before the knob forgets it.
    elsewhere.addAndMakeVisible (knob);

    EXPECT_EQ (knob.getCanvas(), nullptr);
    EXPECT_EQ (canvasRepaints->wholeCount, 1);
}

TEST (KnobCanvasLookup, FollowsTheParentHierarchy)
{
    // The canvas is a sibling of the group, not of the knob, so the search has to go past the
    // direct parent. The second parent has no canvas, and the earlier one must not be kept.
    juce::Component panel, group, loose;
    KnobCanvas canvas;
    panel.addAndMakeVisible (canvas);
    panel.addAndMakeVisible (group);
    Knob knob;

    group.addAndMakeVisible (knob);
    EXPECT_EQ (knob.getCanvas(), &canvas) << "the grandparent's canvas";

    loose.addAndMakeVisible (knob);
    EXPECT_EQ (knob.getCanvas(), nullptr);
}

//==============================================================================
TEST_F (KnobPanel, StyleNamesAreLookedUpInTheThemeAndFallBack)
{
    auto design = embeddedDesign();
    Variant labelled;
    labelled.name = "labelled";
    labelled.base = "default";
    labelled.labels = { "lo", "hi" };
    VariantOp dim;
    // This operation switches off one layer of the base style by name, so pixels can tell the
    // variant from the default it would fall back to.
    dim.kind = VariantOpKind::disable;
    dim.layerName = "pointer";
    labelled.ops.push_back (dim);
    design.variants.push_back (labelled);
    useDesign (design);

    knob.setStyleName ("master");
    const auto fallback = paintKnob();
    // The design has no style called "master": the theme notes the name and the knob still draws,
    // with the default style and no labels.
    EXPECT_TRUE (theme->missingStyleNames.contains ("master"));
    EXPECT_EQ (knob.getLabels(), nullptr);
    EXPECT_GT (rawPixel (fallback, 33, 68).getAlpha(), 200) << "the default style's pointer";

    knob.setStyleName ("labelled");
    const auto variant = paintKnob();
    EXPECT_EQ (rawPixel (variant, 33, 68).getAlpha(), 0) << "the variant has no pointer";
    ASSERT_NE (knob.getLabels(), nullptr);
    EXPECT_EQ (*knob.getLabels(), juce::StringArray ({ "lo", "hi" }));
    // Compares addresses: the drawing state must refer to the same list that getLabels returns.
    EXPECT_EQ (knob.getKnobState().labels, knob.getLabels());

    knob.labels = { "own" };
    // Again by address, so equal text from the style would not pass.
    EXPECT_EQ (knob.getLabels(), &knob.labels) << "the knob's own labels win";
}

TEST (KnobShadowDependsOnValue, OnlyTurningPartsBeforeTheSplitCount)
{
    const Lamp lamp;

    Layer ticks;
    ticks.type = LayerType::ticks;
    ticks.name = "ticks";
    ticks.outer = 1.2f;
    ticks.inner = 1.05f;

    Layer circle;
    // The rotate flags alone turn nothing: without lobes or texture the plain circle must not
    // count. The cases switch on one of these at a time.
    circle.lobesRotate = true;
    circle.textureRotates = true;

    const struct
    {
        const char* name;
        std::function<void (Layer& circle, Layer& ticks)> change;
        bool circleAfterTicks;
        bool depends;
    } cases[] {
        { "plain circle", [] (Layer&, Layer&) {}, false, false },
        { "rotating lobes", [] (Layer& c, Layer&) { c.lobed = true; }, false, true },
        { "lobes that stay", [] (Layer& c, Layer&) { c.lobed = true; c.lobesRotate = false; }, false, false },
        { "rotating texture", [] (Layer& c, Layer&) { c.texture = 0.1f; }, false, true },
        { "texture that stays", [] (Layer& c, Layer&) { c.texture = 0.1f; c.textureRotates = false; }, false, false },
        { "disabled rotating lobes", [] (Layer& c, Layer&) { c.lobed = true; c.enabled = false; }, false, false },
        { "rotating lobes in the body part", [] (Layer& c, Layer&) { c.lobed = true; }, true, false },
        { "lit ticks", [] (Layer&, Layer& t) { t.lit = true; }, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto testCircle = circle;
        auto testTicks = ticks;
        c.change (testCircle, testTicks);

        ResolvedStyle style;
        // The order decides the part. A circle before the ticks belongs to the shadow part; one
        // after them falls into the body part, where its turning does not concern the canvas.
        style.layers = c.circleAfterTicks ? std::vector<Layer> { testTicks, testCircle }
                                          : std::vector<Layer> { testCircle, testTicks };
        EXPECT_EQ (Knob::shadowDependsOnValue (lamp, style), c.depends);
    }
}

//==============================================================================
TEST (KnobTextBox, CentredSmallLightGreyAndDeafToTheWheel)
{
    Knob knob;
    knob.setBounds (0, 0, 84, 127);
    knob.setValue (5.0);

    juce::Label* box = nullptr;

    // The text box is a child the slider creates through its look-and-feel, so it has to be found
    // by type.
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<Knob::KnobLookAndFeel::KnobTextBox*> (child))
            box = label;

    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (box->getFont().getHeight(), 12.0f);
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::lightgrey);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId), juce::Colour (46, 46, 46));
    EXPECT_EQ (box->findColour (juce::TextEditor::outlineColourId), juce::Colour (80, 80, 80));

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    const auto wheelOver = [&] (juce::Component& target)
    {
        // Calls the handler directly, without a window. A component that does not handle the wheel
        // passes it to its parent, so the box must override this to keep it from the knob.
        target.mouseWheelMove (vesk_test::mouseAt (target, {}, {}, {}), wheel);
    };

    wheelOver (*box);
    EXPECT_EQ (knob.getValue(), 5.0) << "swallowed by the value box";

    // The same movement on the knob shows that the wheel event is a working one and the previous
    // check did not pass for lack of effect.
    wheelOver (knob);
    EXPECT_NE (knob.getValue(), 5.0) << "the knob itself turns";
}

//==============================================================================
TEST (KnobAttachment, FollowsAndMovesTheProcessorsParameter)
{
    NivoAudioProcessor processor;
    Knob knob;
    knob.setBounds (0, 0, 84, 127);
    auto* param = processor.parameters.getParameter ("master");
    ASSERT_NE (param, nullptr);

    // Declared last and so destroyed first: the attachment refers to both the knob and the
    // processor's parameters.
    const juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "master", knob);

    EXPECT_EQ (knob.getValue(), 1.0);
    // A gain of 1.0 is 20 * log10 (1) = 0 dB.
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "0.0db");
    // The attachment gives the knob the parameter's range, so both must map a value to the same
    // proportion, here for 0.5.
    EXPECT_DOUBLE_EQ (knob.valueToProportionOfLength (0.5), (double) param->convertTo0to1 (0.5f));

    // Synchronous, so the parameter has moved before the next line; the default notification would
    // arrive later.
    knob.setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("master")->load(), 0.5f);

    // The host side speaks in normalised values from 0 to 1, so the real value 0.25 is converted
    // first.
    param->setValueNotifyingHost (param->convertTo0to1 (0.25f));
    EXPECT_FLOAT_EQ ((float) knob.getValue(), 0.25f);
    EXPECT_FLOAT_EQ (knob.getKnobState().proportion, param->convertTo0to1 (0.25f));
}

//==============================================================================
TEST (LoadEmbeddedKnobDesign, GivesTheThemeTheDesignAndTheLightItsLamp)
{
    auto theme = KnobTheme::getSharedInstance();
    auto light = PanelLight::getSharedInstance();
    // A lamp unlike the embedded one, so that the comparison below shows it was really replaced.
    light->lamp = { 90.0f, 0.5f, 10.0f };

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } themeChanges, lightChanges;

    theme->addChangeListener (&themeChanges);
    light->addChangeListener (&lightChanges);

    loadEmbeddedKnobDesign (theme.get(), light.get());
    // Delivers the pending messages now. Changes made before a delivery are merged into one, so
    // each listener expects a count of exactly 1.
    theme->dispatchPendingMessages();
    light->dispatchPendingMessages();

    EXPECT_TRUE (theme->design == embeddedDesign());
    EXPECT_TRUE (light->lamp == embeddedDesign().lamp);
    EXPECT_EQ (themeChanges.count, 1);
    EXPECT_EQ (lightChanges.count, 1);

    // The counters live on the stack, while the broadcasters are shared and may outlive this test,
    // so they are unregistered before they go.
    theme->removeChangeListener (&themeChanges);
    light->removeChangeListener (&lightChanges);
}

TEST (LoadEmbeddedKnobDesign, UnreadableDesignChangesNothing)
{
    auto theme = KnobTheme::getSharedInstance();
    auto light = PanelLight::getSharedInstance();
    // The later checks compare with the default design, so they mean something only if the theme
    // starts out with it.
    ASSERT_TRUE (theme->design == createDefaultDesign()) << "a fresh theme";
    const Lamp customLamp { 45.0f, 0.3f, 5.0f };
    light->lamp = customLamp;

    // The last text is well-formed XML with a foreign root element, so it has to be refused for
    // its content and not for its syntax.
    for (const char* text : { "", "not a design", "<Other/>" })
    {
        SCOPED_TRACE (text);
        EXPECT_FALSE (loadKnobDesignText (text, *theme, *light));
        EXPECT_TRUE (theme->design == createDefaultDesign());
        EXPECT_TRUE (light->lamp == customLamp);
    }

    // The same call with a good design succeeds after the refusals and replaces the custom lamp.
    EXPECT_TRUE (loadKnobDesignText (juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize),
                                    *theme, *light));
    EXPECT_TRUE (light->lamp == Lamp {});
}

//==============================================================================
using KnobPanelOnDesktop = KnobPanel;

TEST_F (KnobPanelOnDesktop, HoverRepaintsTheCanvasOnlyWhenItsPartTurns)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "under Wine a moved pointer reaches the window only now and then";
   #endif

    panel.setOpaque (true);
    // Hover needs real mouse events, and those reach only a component that has a window.
    panel.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    panel.setVisible (true);
    // The point (5, 5) is in the panel's corner, clear of the knob that starts at (100, 80); both
    // targets are turned into screen coordinates for the pointer.
    const auto away = panel.localPointToGlobal (juce::Point<int> (5, 5));
    const auto over = knob.localPointToGlobal (juce::Point<int> (centreX, centreY));

    for (const bool rotating : { true, false })
    {
        SCOPED_TRACE (rotating);
        useDesign (rotating ? embeddedDesign() : steadyDesign());
        // isMouseOver reads the live pointer; isMouseOverOrDragging waits for the window's event.
        ASSERT_TRUE (vesk_test::movePointerTo (away));
        ASSERT_TRUE (nivo_test::pumpUntil ([&] { return ! knob.isMouseOverOrDragging(); }));
        // Flushes the repaints of the new design and of the pointer leaving, before the recorders
        // are cleared; otherwise they would be taken for effects of the hover.
        panel.getPeer()->performAnyPendingRepaintsNow();
        clearRepaints();

        ASSERT_TRUE (vesk_test::movePointerTo (over));
        ASSERT_TRUE (nivo_test::pumpUntil ([&] { return knob.isMouseOverOrDragging(); }));

        // The window paints in its own time (slower under Wine): wait for the canvas request,
        // or, for a steady style, long enough to be sure none comes.
        if (rotating)
            nivo_test::pumpUntil ([&] { return ! canvasRepaints->areas.empty() || canvasRepaints->paints > 0; });
        else
            nivo_test::pumpUntil ([] { return false; }, 300);

        // Hover enters the shadow's state only when that part turns. For a steady style it stays
        // false with the pointer over the knob, so the canvas has no reason to repaint.
        EXPECT_EQ (knob.getShadowState().hover, rotating);

        if (rotating)
        {
            // Either the knob asked for the shadow, or the window repainted the canvas already
            // (Wine repaints more than the knob's bounds), which leaves nothing to ask for.
            EXPECT_TRUE (! canvasRepaints->areas.empty() || canvasRepaints->paints > 0);
        }
        else
        {
            EXPECT_TRUE (canvasRepaints->areas.empty()) << "a steady style never asks";
        }

        const auto settled = canvasRepaints->areas.size();
        // The predicate never holds, so this runs to its timeout. Canvas and knob could keep each
        // other repainting if a request were not settled by the paint it causes.
        nivo_test::pumpUntil ([] { return false; }, 200);
        EXPECT_EQ (canvasRepaints->areas.size(), settled) << "the window's canvas and knob stop repainting";
    }

    panel.removeFromDesktop();
}

TEST_F (KnobPanel, DeletingAKnobClearsItsShadowFromTheCanvas)
{
    // Uninstalling the knob's own look-and-feel on the way out repaints the shadow too, so
    // also delete a knob whose look-and-feel was already taken away.
    for (bool ownLookAndFeel : { true, false })
    {
        SCOPED_TRACE (ownLookAndFeel);
        auto doomed = std::make_unique<Knob>();
        panel.addAndMakeVisible (*doomed);
        doomed->setBounds (10, 150, 84, 127);
        ASSERT_EQ (doomed->getCanvas(), &canvas);

        if (! ownLookAndFeel)
            doomed->setLookAndFeel (nullptr);

        // Worked out before the knob is deleted, as its bounds cannot be asked for afterwards.
        const auto shadowArea = canvas.getLocalArea (doomed.get(), doomed->getShadowBounds()).getSmallestIntegerContainer().expanded (1);
        clearRepaints();

        doomed.reset();

        // The canvas outlives the knob: what it drew of it must be painted over (repaints are
        // clipped to the canvas).
        ASSERT_FALSE (canvasRepaints->areas.empty());
        for (const auto& area : canvasRepaints->areas)
            EXPECT_EQ (area, shadowArea.getIntersection (canvas.getLocalBounds()));
    }
}
