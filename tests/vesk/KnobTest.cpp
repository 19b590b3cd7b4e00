/*
 * Exercises vesk::Knob and the KnobLaf it owns in two ways. Geometry tests call drawRotarySlider
 * directly through draw() and read the rectangles, paths and shadow cache that the look-and-feel
 * keeps in its fields; appearance tests render a whole knob and sample pixels on circles around
 * its centre. PlainKnob serves both: its default side gives a painted square of 100, so expected
 * lengths read as percentages of that square. Settings that affect the geometry have to be made
 * before a draw at a new size, because the geometry is kept until the size changes.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include <array>

#include "RenderSupport.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

/** Draws through the look-and-feel directly, for positions a component layout would not give. */
void draw (vesk::KnobLaf& laf, juce::Slider& slider, int x, int y, int width, int height, float position = 0.5f)
{
    // The image reaches from the origin to the far corner of the area, so an offset area such as
    // (5, 7, 102, 122) still lies wholly inside it.
    juce::Image image (juce::Image::ARGB, x + width, y + height, true);
    juce::Graphics g (image);
    // The angles come from the slider, so a direct call sweeps the same travel as a painted knob
    // would.
    const auto rotary = slider.getRotaryParameters();
    laf.drawRotarySlider (g, x, y, width, height, position, rotary.startAngleRadians, rotary.endAngleRadians, slider);
}

// Tells the lit yellow from the other greys of a knob: dark grey fails on red and green (85), and
// the light pointer fails on blue (211). The margins leave room for yellow that is slightly dimmed
// by smoothed edges.
bool isYellowish (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() < 60; }

// A knob whose whole component is the rotary area. The look-and-feel paints in a square 2 pixels
// smaller than the side, so the default of 102 gives a square of 100 centred on (52, 52).
struct PlainKnob : vesk::Knob
{
    explicit PlainKnob (int side = 102)
    {
        setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // With this range the value equals the proportion of the travel: 0.25 is a quarter of the
        // way round.
        setRange (0.0, 1.0);
        setSize (side, side);
    }
};

// Compares each coordinate by itself with a tolerance of a thousandth of a pixel, since the layout
// is float arithmetic. The checks are non-fatal, so a wrong rectangle reports every side that
// differs.
void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-3f) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-3f) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-3f) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-3f) << actual.toString();
}
} // namespace

TEST (Knob, StartsWithItsStyleAndItsOwnLookAndFeel)
{
    PlainKnob knob;
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE (knob.knobLaf, nullptr);
    EXPECT_EQ (&knob.getLookAndFeel(), knob.knobLaf.get());
    EXPECT_EQ (knob.bodyColour, juce::Colour (51, 51, 51));
    EXPECT_EQ (knob.tickColour, juce::Colour (0xff808080));
    EXPECT_TRUE (knob.modernStyle && knob.showValueRing && knob.showPointer);
    EXPECT_FALSE (knob.knurled);
    EXPECT_FLOAT_EQ (knob.ringThickness, 0.12f);
    EXPECT_FLOAT_EQ (knob.ringGapFactor, 1.2f);

    const auto& laf = *knob.knobLaf;
    // A size of -1 marks geometry that has not been computed yet. No real component has that size,
    // so it cannot be mistaken for a kept layout.
    EXPECT_EQ (laf.lastWidth, -1);
    EXPECT_EQ (laf.lastHeight, -1);
    EXPECT_EQ (laf.pointerColour, juce::Colour (0xffd3d3d3));
    EXPECT_FALSE (laf.drawDebugOutlines);
    EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), juce::Colours::yellow);
    EXPECT_TRUE (knob.getPaintedKnobBounds().isEmpty());
}

TEST (Knob, LaysItselfOutInItsSquare)
{
    struct Case
    {
        const char* what;
        int x, y, width, height;
        bool ring;
        float inset;
        juce::Rectangle<float> area, ringRect, bodyRect;
        float unit, thickness;
    };
    // With s = min(width, height) - 2, the square is centred one pixel right of and below the
    // middle of the area: for (5, 7, 102, 122) s is 100 and the centre (57, 69), hence (7, 19).
    // The ring is inset by 0.08 s plus the extra inset, 8 for s = 100. The body goes in by a
    // further 0.5 * 1.2 * 0.12 * s, here 7.2, unless the ring is off. The unit is s / 30 and the
    // outline is the unit capped at 3, so s = 60 gives 2 and s = 300 gives 3.
    const Case cases[] = {
        { "102 square", 0, 0, 102, 102, true, 0.0f, { 2, 2, 100, 100 }, { 10, 10, 84, 84 },
          { 17.2f, 17.2f, 69.6f, 69.6f }, 100.0f / 30.0f, 3.0f },
        { "302 square caps the outline", 0, 0, 302, 302, true, 0.0f, { 2, 2, 300, 300 }, { 26, 26, 252, 252 },
          { 47.6f, 47.6f, 208.8f, 208.8f }, 10.0f, 3.0f },
        { "thin outline", 0, 0, 62, 62, true, 0.0f, { 2, 2, 60, 60 }, { 6.8f, 6.8f, 50.4f, 50.4f },
          { 11.12f, 11.12f, 41.76f, 41.76f }, 2.0f, 2.0f },
        { "no ring leaves no gap", 0, 0, 102, 102, false, 0.0f, { 2, 2, 100, 100 }, { 10, 10, 84, 84 },
          { 10, 10, 84, 84 }, 100.0f / 30.0f, 3.0f },
        { "extra inset", 0, 0, 102, 102, true, 4.0f, { 2, 2, 100, 100 }, { 14, 14, 76, 76 },
          { 21.2f, 21.2f, 61.6f, 61.6f }, 100.0f / 30.0f, 3.0f },
        { "tall and offset", 5, 7, 102, 122, true, 0.0f, { 7, 19, 100, 100 }, { 15, 27, 84, 84 },
          { 22.2f, 34.2f, 69.6f, 69.6f }, 100.0f / 30.0f, 3.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new knob for each case: two of the cases share the size 102 by 102 with others, and a
        // reused look-and-feel would keep the earlier geometry for them.
        PlainKnob knob;
        knob.showValueRing = c.ring;
        knob.extraInset = c.inset;
        auto& laf = *knob.knobLaf;
        draw (laf, knob, c.x, c.y, c.width, c.height);

        expectRect (laf.area, c.area);
        expectRect (laf.areaRect, c.area);
        expectRect (laf.ringRect, c.ringRect);
        expectRect (laf.bodyRect, c.bodyRect);
        EXPECT_NEAR (laf.radius, c.bodyRect.getWidth() * 0.5f, 1.0e-3f);
        EXPECT_NEAR (laf.unit, c.unit, 1.0e-5f);
        EXPECT_NEAR (laf.outlineThickness, c.thickness, 1.0e-5f);
        EXPECT_NEAR (laf.pointerThickness, c.unit * 1.2f, 1.0e-5f);
        EXPECT_EQ (laf.centre, c.area.getCentre());
        EXPECT_EQ (laf.lastWidth, c.width);
        EXPECT_EQ (laf.lastHeight, c.height);
        EXPECT_EQ (laf.knob, &knob);
    }
}

TEST (Knob, KeepsItsGeometryUntilTheSizeChanges)
{
    PlainKnob knob;
    auto& laf = *knob.knobLaf;
    // The sides differ by one, so the square of 100 starts at y = 2.5 and ends at 102.5. Rounding
    // outwards to whole pixels gives 2 to 103, a height of 101.
    draw (laf, knob, 0, 0, 102, 103);
    EXPECT_EQ (knob.getPaintedKnobBounds(), juce::Rectangle<int> (2, 2, 100, 101)) << "rounded outwards";
    const auto body = laf.bodyRect;
    const auto shadow = laf.shadowPath.getBounds();

    // The change alone has no effect on the stored body: the next draw has the same width and
    // height, so the old geometry is reused. Whoever changes the thickness of a visible knob sees
    // it only after a resize.
    knob.ringThickness = 0.3f;
    draw (laf, knob, 20, 30, 102, 103);
    EXPECT_EQ (laf.bodyRect, body) << "moved, not resized";
    EXPECT_EQ (laf.shadowPath.getBounds(), shadow);
    EXPECT_EQ (knob.getPaintedKnobBounds(), juce::Rectangle<int> (22, 32, 100, 101)) << "the square itself follows";

    // One pixel more in width makes s = 101, which forces a new layout. The ring is 0.84 * 101 =
    // 84.84 wide and the gap takes 36.36 off it with the new thickness of 0.3, leaving a body of
    // 48.48.
    draw (laf, knob, 0, 0, 103, 103);
    EXPECT_NE (laf.bodyRect, body) << "the new thickness shows after the size change";
    EXPECT_NEAR (laf.bodyRect.getWidth(), 84.84f - 2.0f * 0.5f * 1.2f * 0.3f * 101.0f, 1.0e-3f);
}

TEST (Knob, ItsShapesAreFiniteAtEverySize)
{
    // Sides 1 and 2 are the critical ones: taking 2 off leaves -1 and 0, so the radius has to be
    // held at zero or above and the paths must not divide by it.
    for (bool knurled : { false, true })
        for (bool modern : { false, true })
            for (int side : { 1, 2, 3, 4, 7, 30, 160 })
            {
                SCOPED_TRACE (juce::String (side) + (knurled ? " knurled" : "") + (modern ? " modern" : " classic"));
                PlainKnob knob (side);
                knob.knurled = knurled;
                knob.modernStyle = modern;
                juce::ignoreUnused (vesk_test::render (knob, juce::Colours::black)); // every branch of the drawing runs

                const auto& laf = *knob.knobLaf;
                EXPECT_TRUE (std::isfinite (laf.radius));
                EXPECT_GE (laf.radius, 0.0f);
                EXPECT_TRUE (laf.shadowPath.getBounds().isFinite());
                EXPECT_TRUE (laf.crescentPath.getBounds().isFinite());
                EXPECT_TRUE (laf.knurlPath.getBounds().isFinite());
                // Of the sides tried, 30 and 160 are large enough for a knurl. At 7 and below the
                // path has to stay empty even when the knurled style is on.
                EXPECT_EQ (! laf.knurlPath.isEmpty(), knurled && side >= 30) << "a knurl where a star fits";
            }
}

TEST (Knob, LightsItsDotsAndValueSegment)
{
    // The two end dots and the middle dot are sampled outside the ring, the value segment on the
    // ring itself. An angle above 2 pi is simply past twelve o'clock on the same clockwise sweep.
    struct Case
    {
        const char* what;
        bool centred, enabled, modern;
        double value;
        bool startLit, endLit, middleLit;
        std::vector<float> yellowAt, greyAt; // ring angles as multiples of pi
    };
    // The value v points to (1.2 + 1.6 v) pi. A plain knob fills from 1.2 pi up to there; a
    // centred one fills between 2 pi and there, so 0.25 lights 1.6 pi to 2 pi: 1.8 is yellow while
    // 1.4 and 2.2 stay grey. At 0.999 the ring looks full but the end dot must still be dark,
    // since it belongs to the exact maximum.
    const Case cases[] = {
        { "bottom", false, true, true, 0.0, true, false, false, {}, { 1.4f, 2.0f, 2.6f } },
        { "middle", false, true, true, 0.5, true, false, false, { 1.4f, 1.8f }, { 2.2f, 2.6f } },
        { "top", false, true, true, 1.0, true, true, false, { 1.4f, 2.0f, 2.6f }, {} },
        { "almost top", false, true, true, 0.999, true, false, false, { 1.4f, 2.6f }, {} },
        { "centred at the bottom", true, true, true, 0.0, true, false, true, { 1.4f, 1.8f }, { 2.2f } },
        { "centred, lower half", true, true, true, 0.25, false, false, true, { 1.8f }, { 1.4f, 2.2f } },
        { "centred, upper half", true, true, true, 0.75, false, false, true, { 2.2f }, { 1.8f, 2.6f } },
        { "disabled", false, false, true, 1.0, false, false, false, {}, { 1.4f, 2.0f, 2.6f } },
        { "classic", false, true, false, 1.0, false, false, false, { 1.4f, 2.6f }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PlainKnob knob;
        knob.centred = c.centred;
        knob.modernStyle = c.modern;
        knob.setEnabled (c.enabled);
        knob.setValue (c.value, juce::dontSendNotification);
        const auto image = vesk_test::render (knob, juce::Colours::black); // as a panel shows it

        // s = 100 around (52, 52); JUCE's default travel runs from 1.2 pi to 2.8 pi.
        const juce::Point<float> centre (52.0f, 52.0f);
        // Turns an angle into the nearest pixel. The start dot, at radius 51.28 and 1.2 pi, falls
        // on (21.86, 93.49) and is read at (22, 93).
        const auto lit = [&] (float radius, float turns)
        {
            const auto p = centre.getPointOnCircumference (radius, turns * pi).roundToInt();
            return isYellowish (image.getPixelAt (p.x, p.y));
        };

        EXPECT_EQ (lit (51.28205f, 1.2f), c.startLit);
        EXPECT_EQ (lit (51.28205f, 2.8f), c.endLit);
        EXPECT_EQ (lit (49.0f, 2.0f), c.middleLit);

        // Radius 39.5 lies between the body's edge at 34.8 and the ring's outer edge at 42.
        for (auto turns : c.yellowAt)
            EXPECT_TRUE (lit (39.5f, turns)) << turns;

        for (auto turns : c.greyAt)
        {
            const auto p = centre.getPointOnCircumference (39.5f, turns * pi).roundToInt();
            // An exact match works here because the sample sits inside the unlit ring, where no
            // smoothed edge mixes in another colour.
            EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colours::darkgrey) << turns;
        }
    }
}

TEST (Knob, TheClassicPointerRunsFromTheCentreToTheRim)
{
    // Compared with the same knob pointing elsewhere, so only the pointer differs in the body
    // (under the sheen and the drop shadow, which darken it towards the lower right).
    const auto render = [] (double value)
    {
        PlainKnob knob;
        knob.modernStyle = false;
        knob.setValue (value, juce::dontSendNotification);
        return vesk_test::render (knob, juce::Colours::black);
    };

    // The reference points to 1.2 pi. The values compared with it point to 1.6, 2.0, 2.4 and 2.8
    // pi, so the two pointers do not share a sample point.
    const auto away = render (0.0); // pointing down to the left
    const juce::Point<float> centre (52.0f, 52.0f);

    for (auto value : { 0.25, 0.5, 0.75, 1.0 })
    {
        SCOPED_TRACE (value);
        const auto image = render (value);
        // For 0.5 this is 2 pi, straight up, and the sample at radius 20 is the pixel (52, 32).
        const auto angle = (1.2f + 1.6f * (float) value) * pi;

        for (auto radius : { 8.0f, 20.0f, 31.0f }) // r = 34.8
        {
            const auto p = centre.getPointOnCircumference (radius, angle).roundToInt();
            EXPECT_GT (image.getPixelAt (p.x, p.y).getBrightness(), away.getPixelAt (p.x, p.y).getBrightness() + 0.1f)
                << radius << " from the centre";
        }
    }
}

TEST (Knob, TheSheenLightsTheUpperLeftOfTheBodyAndDarkensTheLowerRight)
{
    // The sheen's centre is the top-left of the inner body reduced by 30 % at (39.3, 39.3).
    for (bool modern : { true, false })
    {
        SCOPED_TRACE (modern ? "modern" : "classic");
        std::array<juce::Image, 3> images;
        const float opacities[] = { 0.0f, 0.5f, 1.0f };

        for (size_t i = 0; i < 3; ++i)
        {
            PlainKnob knob;
            knob.modernStyle = modern;
            knob.sheenOpacity = opacities[i];
            images[i] = vesk_test::render (knob, juce::Colours::black);
        }

        // Both sample points lie within the body's radius of 34.8 and away from the pointer, which
        // at value 0 points down to the left. A difference between the images therefore comes from
        // the sheen alone.
        const auto brightness = [&] (size_t i, int x, int y) { return images[i].getPixelAt (x, y).getBrightness(); };

        EXPECT_GT (brightness (1, 40, 40), brightness (0, 40, 40) + 0.05f) << "lit";
        EXPECT_GT (brightness (2, 40, 40), brightness (1, 40, 40) + 0.05f) << "more with more opacity";
        EXPECT_LT (brightness (2, 70, 70), brightness (0, 70, 70) - 0.05f) << "darkened";
    }
}

TEST (Knob, LightsTheEndDotAtTheMaximumOfAnyTravel)
{
    // pi + (2.4 pi - pi) comes out one step short of 2.4 pi in floats.
    const auto start = pi, end = pi * 2.4f;
    // Guards the premise: if these angles did not lose a step in floats, the knob could light its
    // dot with a plain comparison of angles and the test would prove nothing.
    ASSERT_NE (start + 1.0f * (end - start), end);

    PlainKnob knob;
    knob.setRotaryParameters (start, end, true);
    knob.setValue (1.0, juce::dontSendNotification);
    const auto image = vesk_test::render (knob, juce::Colours::black);
    const auto p = juce::Point<float> (52.0f, 52.0f).getPointOnCircumference (51.28205f, end).roundToInt();
    EXPECT_TRUE (isYellowish (image.getPixelAt (p.x, p.y))) << image.getPixelAt (p.x, p.y).toDisplayString (true);
}

TEST (Knob, ItsLookAndFeelDrawsOnlyKnobs)
{
    vesk::KnobLaf laf;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&laf);
    slider.setSize (102, 102);

    const auto image = vesk_test::render (slider);

    // The image starts transparent, so a single pixel with any alpha means that something was
    // painted for a slider that is not a knob.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    EXPECT_EQ (laf.knob, nullptr);
    EXPECT_EQ (laf.lastWidth, -1);
    slider.setLookAndFeel (nullptr);
}

TEST (Knob, KeepsAtMostFortyShadowImages)
{
    PlainKnob knob;
    knob.modernStyle = false;
    auto& laf = *knob.knobLaf;

    for (int side = 20; side < 61; ++side)
        draw (laf, knob, 0, 0, side, side);

    // Sides 20 to 60 make 41 different images, each 2 pixels narrower than its side. Dropping
    // sides 20 to 24 leaves 41 - 5 = 36, from width 23 to width 58.
    ASSERT_EQ (laf.shadowImages.size(), 36) << "41 sizes: the five oldest went at the 41st";
    EXPECT_EQ (laf.shadowImages.getFirst()->width, 25 - 2);
    EXPECT_EQ (laf.shadowImages.getLast()->width, 60 - 2);
    EXPECT_EQ (laf.shadowImages.getLast()->image.getWidth(), 58);

    // Entry 10 has the width 33, from side 35. Adding the 2 pixels back asks for the same size
    // again, which must neither add an entry nor push one out.
    const auto* image = laf.shadowImages[10];
    draw (laf, knob, 0, 0, image->width + 2, image->width + 2);
    EXPECT_EQ (laf.shadowImages.size(), 36) << "a size it has is drawn from the cache";

    knob.modernStyle = true;
    draw (laf, knob, 0, 0, 200, 200);
    EXPECT_EQ (laf.shadowImages.size(), 36) << "the modern style has no drop shadow";
}

TEST (Knob, ItsLookAndFeelIsNotTheSharedOne)
{
    const auto shared = vesk::LookAndFeelVK::getSharedInstance();
    {
        PlainKnob knob;
        EXPECT_NE (knob.knobLaf.get(), shared.get());
        EXPECT_EQ (knob.knobLaf->sharedResources, shared->sharedResources);
    }
    EXPECT_EQ (vesk::LookAndFeelVK::getSharedInstance(), shared) << "destroying a knob leaves the shared one alone";
}

TEST (Knob, RendersEachStyle)
{
    // Not compared with a reference; written for a look by eye when VESK_KNOB_PNG names a folder.
    struct Style { const char* name; bool modern, knurled, centred; float value; };
    const Style styles[] = {
        { "modern", true, false, false, 0.65f },
        { "classic", false, false, false, 0.3f },
        { "knurled", true, true, true, 0.2f },
    };

    juce::Image sheet (juce::Image::ARGB, 3 * 122, 122, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (46, 45, 44));

    for (int i = 0; i < 3; ++i)
    {
        PlainKnob knob (122);
        knob.modernStyle = styles[i].modern;
        knob.knurled = styles[i].knurled;
        knob.centred = styles[i].centred;
        knob.setValue (styles[i].value, juce::dontSendNotification);

        // setOrigin is relative to the current origin. Without restoring the state after each knob
        // the offsets would add up, and the third would land at 366 instead of 244.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (i * 122, 0);
        knob.paintEntireComponent (g, false);

        // The body's centre shows the body colour lit by the sheen, not the background.
        const auto middle = sheet.getPixelAt (i * 122 + 61, 61);
        EXPECT_NE (middle, juce::Colour (46, 45, 44)) << styles[i].name;
    }

    if (const auto* folder = std::getenv ("VESK_KNOB_PNG"))
    {
        // JUCE opens an existing file for appending, so the position is reset and the old contents
        // are cut off before the new picture is written.
        juce::FileOutputStream out (juce::File (folder).getChildFile ("knobs.png"));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (sheet, out);
    }
}
