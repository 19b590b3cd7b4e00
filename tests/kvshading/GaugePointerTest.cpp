/*
 * Checks the shape and the painted pixels of a knob's pointer and gauge layers. The path tests
 * build a layer with a small helper, pass it with a KnobState to the path or stroke maker, then
 * read the path's elements or ask whether points at a given radius and angle lie inside it. The
 * gauge tests share a fixture: each changes its layer, style or state fields, then calls paint(),
 * which reads them afresh, and samples pixels by proportion of the travel. Layer sizes are
 * fractions of the knob radius, and angles run clockwise from 12 o'clock.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
juce::Point<float> pathStart (const juce::Path& path)
{
    // The first element of a path opens its first sub-path, so its x1, y1 is the start point. The
    // path must not be empty.
    juce::Path::Iterator it (path);
    it.next();
    return { it.x1, it.y1 };
}

juce::Point<float> pathEnd (const juce::Path& path)
{
    juce::Path::Iterator it (path);
    // Stays at (0, 0) when the path has no line element; curves and closing elements are skipped.
    juce::Point<float> last;

    while (it.next())
        if (it.elementType == juce::Path::Iterator::lineTo)
            last = { it.x1, it.y1 };

    return last;
}

// The sizes are fractions of the radius given later to the path or stroke maker: inner 0.2 at
// radius 50 means 10 units from the centre.
Layer pointerLayer (float inner, float outer, float width, bool rounded)
{
    Layer layer;
    layer.type = LayerType::pointer;
    layer.inner = inner;
    layer.outer = outer;
    layer.width = width;
    layer.rounded = rounded;
    return layer;
}
} // namespace

TEST (Pointer, PathRunsFromOuterToInnerRadiusAtTheKnobsAngle)
{
    const juce::Point<float> centre (50, 50);
    KnobState straightUp;
    // A full turn from 0 makes the angle simply proportion x 2 pi, so 0.25 points to 3 o'clock.
    straightUp.rotaryStart = 0.0f;
    straightUp.rotaryEnd = juce::MathConstants<float>::twoPi;

    // Radii 10 and 40. Default travel: proportion 0 points to the lower left, 1 to the lower right.
    const struct
    {
        const char* name;
        KnobState state;
        float proportion;
        // The diagonal cases use radius x sin 45 degrees: 40 gives 28.2843 and 10 gives 7.0711. Y
        // grows downward, so the lower half has the larger y.
        juce::Point<float> outer, inner;
    } cases[] = {
        { "middle of the default travel points up", {}, 0.5f, { 50, 10 }, { 50, 40 } },
        { "start", {}, 0.0f, { 50 - 28.2843f, 50 + 28.2843f }, { 50 - 7.0711f, 50 + 7.0711f } },
        { "end", {}, 1.0f, { 50 + 28.2843f, 50 + 28.2843f }, { 50 + 7.0711f, 50 + 7.0711f } },
        { "beyond the end counts as the end", {}, 1.7f, { 50 + 28.2843f, 50 + 28.2843f }, { 50 + 7.0711f, 50 + 7.0711f } },
        { "quarter turn clockwise from 12 o'clock", straightUp, 0.25f, { 90, 50 }, { 60, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The table is const, so the proportion goes into a copy.
        auto state = c.state;
        state.proportion = c.proportion;
        const auto path = makePointerPath (centre, 50.0f, pointerLayer (0.2f, 0.8f, 0.1f, true), state);
        // The path starts at the outer end; swapping its direction would fail here even though the
        // stroke would look alike.
        EXPECT_NEAR (pathStart (path).x, c.outer.x, 1e-3f);
        EXPECT_NEAR (pathStart (path).y, c.outer.y, 1e-3f);
        EXPECT_NEAR (pathEnd (path).x, c.inner.x, 1e-3f);
        EXPECT_NEAR (pathEnd (path).y, c.inner.y, 1e-3f);
    }
}

// The thickness is radius x width with a floor of 0.25: 50 x 0.1 gives 5, while 2 x 0.05 = 0.1 is
// raised to 0.25. A negative width ends at the same floor.
TEST (Pointer, StrokeWidthHasAFloorAndEndsFollowRounded)
{
    const struct
    {
        float radius, width;
        bool rounded;
        float thickness;
        juce::PathStrokeType::EndCapStyle ends;
    } cases[] = {
        { 50.0f, 0.1f, true, 5.0f, juce::PathStrokeType::rounded },
        { 50.0f, 0.1f, false, 5.0f, juce::PathStrokeType::butt },
        { 50.0f, 0.0f, true, 0.25f, juce::PathStrokeType::rounded },
        { 2.0f, 0.05f, false, 0.25f, juce::PathStrokeType::butt },
        { 50.0f, -1.0f, false, 0.25f, juce::PathStrokeType::butt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.radius) + " x " + juce::String (c.width));
        const auto stroke = makePointerStroke (c.radius, pointerLayer (0.2f, 0.8f, c.width, c.rounded));
        EXPECT_FLOAT_EQ (stroke.getStrokeThickness(), c.thickness);
        EXPECT_EQ (stroke.getEndStyle(), c.ends);
        // The joint style does not depend on rounded.
        EXPECT_EQ (stroke.getJointStyle(), juce::PathStrokeType::curved);
    }
}

TEST (Pointer, ZeroWidthPointerStillShows)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        // The inner scope ends the drawing context before the pixels are read.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        // Butt ends keep the line from reaching past its two radii, so the vertical bounds are
        // exact: 20 - 0.8 x 20 = 4 at the top and the centre, 20, at the bottom.
        const auto layer = pointerLayer (0.0f, 0.8f, 0.0f, false);
        g.strokePath (makePointerPath ({ 20, 20 }, 20.0f, layer, {}), makePointerStroke (20.0f, layer));
    }

    // The line covers x 19.875 to 20.125, an eighth of each column, so the bounds have to count
    // faint pixels as well.
    const auto drawn = opaqueBounds (image);
    EXPECT_EQ (drawn.getX(), 19);
    EXPECT_EQ (drawn.getWidth(), 2) << "a quarter-unit line straddles the pixel boundary at x = 20";
    EXPECT_EQ (drawn.getY(), 4);
    EXPECT_EQ (drawn.getBottom(), 20);
}

//==============================================================================
namespace
{
// The arcs made around {} are probed from here.
const juce::Point<float> origin {};

Layer taperedLayer (float inner, float outer, float taper)
{
    Layer layer;
    layer.type = LayerType::gauge;
    layer.inner = inner;
    layer.outer = outer;
    layer.taper = taper;
    return layer;
}
} // namespace

// The expected outer edge is 50 + 20 x (1 + taper x fraction of the travel), held at 50 or more.
// Taper 1 gives 50 + 20 x 1.5 = 80 halfway; taper -2 reaches 50 there and stays.
TEST (TaperedArc, OuterEdgeFollowsTheTaperAlongTheTravelInnerEdgeStays)
{
    // Radius 100, inner edge at 50, band 20 at the start of the travel.
    const juce::Point<float> centre (0, 0);
    const KnobState state;
    const auto span = state.rotaryEnd - state.rotaryStart;

    const struct
    {
        const char* name;
        float taper;
        float outerAtStart, outerAtMiddle, outerAtEnd;
    } cases[] = {
        { "taper 1 doubles the band at the end", 1.0f, 70, 80, 90 },
        { "no taper", 0.0f, 70, 70, 70 },
        { "taper -1 narrows to the inner edge", -1.0f, 70, 60, 50 },
        { "taper -2 stops at the inner edge", -2.0f, 70, 50, 50 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = makeTaperedArc (centre, 100.0f, taperedLayer (0.5f, 0.7f, c.taper), state, state.rotaryStart, state.rotaryEnd);

        // The end probes sit 1% inside the travel, off the arc's straight end edges. The taper has
        // moved the edge by at most 0.4 units there (20 x 2 x 0.01), less than the 0.6 margin used
        // below.
        const struct { float frac, outer; } probes[] = { { 0.01f, c.outerAtStart }, { 0.5f, c.outerAtMiddle }, { 0.99f, c.outerAtEnd } };

        for (const auto& probe : probes)
        {
            SCOPED_TRACE (probe.frac);
            const auto angle = state.rotaryStart + probe.frac * span;
            // An expected outer edge of 50 lies on the inner one and leaves no band; the other
            // cases have 60 or more.
            const bool hasBand = probe.outer > 51.0f;
            EXPECT_FALSE (path.contains (centre.getPointOnCircumference (49.0f, angle))) << "inside the inner edge";
            EXPECT_EQ (path.contains (centre.getPointOnCircumference (50.5f, angle)), hasBand);
            EXPECT_EQ (path.contains (centre.getPointOnCircumference (probe.outer - 0.6f, angle)), hasBand);
            EXPECT_FALSE (path.contains (centre.getPointOnCircumference (probe.outer + 0.6f, angle)));
        }

        // Pi points straight down, into the gap between the end and the start of the default
        // travel.
        EXPECT_FALSE (path.contains (centre.getPointOnCircumference (60.0f, juce::MathConstants<float>::pi))) << "outside the travel";
    }
}

TEST (TaperedArc, PartOfTheTravelKeepsTheWholeTravelsTaper)
{
    const KnobState state;
    // At the middle the band is 20 x 1.5 = 30 wide, so the outer edge is at 80. Were the taper
    // counted from fromAngle instead, it would be at 70 and the first probe would miss.
    const auto mid = knobAngle (state, 0.5f);
    const auto path = makeTaperedArc ({}, 100.0f, taperedLayer (0.5f, 0.7f, 1.0f), state, mid, state.rotaryEnd);

    EXPECT_TRUE (path.contains (origin.getPointOnCircumference (79.0f, mid + 0.01f)));
    EXPECT_FALSE (path.contains (origin.getPointOnCircumference (81.0f, mid + 0.01f)));
    EXPECT_FALSE (path.contains (origin.getPointOnCircumference (60.0f, mid - 0.05f))) << "starts at fromAngle";
}

// The segment count follows the absolute angle times 50, kept between 2 and 320: the default
// travel gives 4.712 x 50 = 235.6, hence 236, and 100 radians would give 5000.
TEST (TaperedArc, SegmentsAndDegenerateRadii)
{
    const KnobState state;

    const struct
    {
        const char* name;
        float from, to;
        int segments;
    } cases[] = {
        { "no span: two segments", 1.0f, 1.0f, 2 },
        { "default travel: 4.71 x 50", state.rotaryStart, state.rotaryEnd, 236 },
        { "backwards counts the same", state.rotaryEnd, state.rotaryStart, 236 },
        { "at most 320", 0.0f, 100.0f, 320 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = makeTaperedArc ({}, 100.0f, taperedLayer (0.5f, 0.7f, 1.0f), state, c.from, c.to);
        // The first outer point opens the sub-path and is no lineTo, so 236 segments make 473
        // lines and 2 make 5.
        EXPECT_EQ (countElements (path, juce::Path::Iterator::lineTo), 2 * c.segments + 1) << "n outer steps, then n + 1 inner points";
    }

    // An inner edge at or past the outer one stays at 0.99 of it.
    const auto thin = makeTaperedArc ({}, 100.0f, taperedLayer (0.9f, 0.7f, 0.0f), state, state.rotaryStart, state.rotaryEnd);
    // Inner 90 against outer 70 becomes 0.99 x 70 = 69.3. The probe at 69.65 is in the middle of
    // the remaining band, at 12 o'clock.
    EXPECT_TRUE (thin.contains (origin.getPointOnCircumference (69.65f, juce::MathConstants<float>::twoPi)));
    EXPECT_FALSE (thin.contains (origin.getPointOnCircumference (69.0f, juce::MathConstants<float>::twoPi)));

    // No outer radius: nothing to draw, and no inverted limits.
    EXPECT_TRUE (makeTaperedArc ({}, 100.0f, taperedLayer (0.5f, -0.7f, 1.0f), state, 0.0f, 1.0f).isEmpty());
    EXPECT_TRUE (makeTaperedArc ({}, 0.0f, taperedLayer (0.5f, 0.7f, 1.0f), state, 0.0f, 1.0f).isEmpty());

    // With start and end equal there is no travel to measure the taper along. The edge stays at 70
    // in spite of taper 1, even near the arc's far end.
    KnobState noTravel;
    noTravel.rotaryEnd = noTravel.rotaryStart;
    const auto flat = makeTaperedArc ({}, 100.0f, taperedLayer (0.5f, 0.7f, 1.0f), noTravel, 0.0f, 3.0f);
    EXPECT_TRUE (flat.contains (origin.getPointOnCircumference (69.0f, 2.9f))) << "no travel: the band keeps its width";
    EXPECT_FALSE (flat.contains (origin.getPointOnCircumference (71.0f, 2.9f)));
}

//==============================================================================
namespace
{
// A gauge of radius 40 (inner 28) around (60, 60) on a 120 x 120 image; track grey, value
// opaque red, outline black.
struct GaugeFixture : ::testing::Test
{
    Layer layer;
    ResolvedStyle style;
    KnobState state;
    const KnobColours colours { juce::Colour (0xffff0000), juce::Colour (0xff000000), juce::Colour (0xff808080),
                                juce::Colour (0xffffffff) };
    const juce::Colour skyGround[2] { juce::Colour (0xff8494a4), juce::Colour (0xff302010) };
    // Not the same grey as the 808080 in colours, so a match shows that the track argument was
    // used.
    const juce::Colour track { 0xff606060 };
    const juce::Point<float> centre { 60, 60 };
    const float radius = 50.0f;

    GaugeFixture()
    {
        layer.type = LayerType::gauge;
        layer.outer = 0.8f;
        layer.inner = 0.56f;
        // Without an outline the band's own edges can be probed; tests that need one set a width.
        layer.width = 0.0f;
        layer.value = { ColourKind::accent };
        layer.outline = { ColourKind::black };
    }

    juce::Image paint()
    {
        // Cleared to transparent, so alpha 0 in a test means that nothing was painted there.
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (image);
        paintGaugeLayer (g, centre, radius, layer, style, colours, state, track, skyGround);
        return image;
    }

    /** The pixel on the middle of the band at proportion p of the travel. */
    juce::Colour at (const juce::Image& image, float p, float distance = 34.0f) const
    {
        // Rounding can shift the probe by half a pixel in x and in y, so proportions and distances
        // have to keep clear of the edges.
        const auto point = centre.getPointOnCircumference (distance, knobAngle (state, p)).roundToInt();
        return image.getPixelAt (point.x, point.y);
    }
};
} // namespace

TEST_F (GaugeFixture, ValuePartRunsFromTheStartOrFromTheCentre)
{
    const juce::Colour red (0xffff0000);

    const struct
    {
        const char* name;
        bool fromCentre;
        float proportion;
        // Proportions to probe. They stay at least 0.02 from a boundary, about 3 pixels along the
        // band (0.02 x 4.71 x 34), which avoids blended edge pixels.
        std::vector<float> valueAt, trackAt;
    } cases[] = {
        { "from the start", false, 0.25f, { 0.02f, 0.1f, 0.23f }, { 0.27f, 0.4f, 0.6f, 0.98f } },
        { "from the centre, left of it", true, 0.25f, { 0.27f, 0.4f, 0.48f }, { 0.02f, 0.23f, 0.52f, 0.9f } },
        { "from the centre, right of it", true, 0.75f, { 0.52f, 0.6f, 0.73f }, { 0.1f, 0.48f, 0.77f, 0.98f } },
        { "from the centre, at it", true, 0.5f, {}, { 0.1f, 0.45f, 0.55f, 0.9f } },
        { "full travel", false, 1.0f, { 0.02f, 0.5f, 0.98f }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The value part spans 0 to proportion, or the stretch between 0.5 and proportion on
        // whichever side that lies. At exactly 0.5 it is empty and the whole band shows the track.
        state.fromCentre = c.fromCentre;
        state.proportion = c.proportion;
        const auto image = paint();

        for (auto p : c.valueAt)
            EXPECT_EQ (at (image, p), red) << p;

        for (auto p : c.trackAt)
            EXPECT_EQ (at (image, p), track) << p;

        EXPECT_EQ (image.getPixelAt (60, 100).getAlpha(), 0) << "below the travel";
        EXPECT_EQ (image.getPixelAt (60, 60).getAlpha(), 0) << "in the hole";
        EXPECT_EQ (at (image, 0.5f, 20.0f).getAlpha(), 0) << "inside the inner radius";
    }
}

TEST_F (GaugeFixture, HoverMakesTheValueOpaqueAndDisabledDrawsInTheTrackColour)
{
    layer.value = { ColourKind::accent, 0, 1.0f, 0.5f };
    // Gives the gauge an outline, which the last check of this test needs.
    layer.width = 0.05f;
    state.proportion = 0.5f;

    const auto plain = paint();
    const auto half = at (plain, 0.2f);
    // Red 255 at half strength over the track's 96 comes to about 176, between the two limits.
    EXPECT_GT (half.getRed(), track.getRed()) << "half-transparent red over the track";
    EXPECT_LT (half.getRed(), 255);

    state.hover = true;
    EXPECT_EQ (at (paint(), 0.2f), juce::Colour (0xffff0000));

    // Hover is cleared first, so the disabled look is tested by itself.
    state.hover = false;
    state.enabled = false;
    const auto disabled = paint();
    EXPECT_EQ (at (disabled, 0.2f), track);
    // Distance 40 is the outer edge, the middle of the 2.5 unit wide outline.
    EXPECT_EQ (at (disabled, 0.2f, 40.0f), track) << "outline in the track colour too";
}

TEST_F (GaugeFixture, OutlineIsWiderWhileHovered)
{
    layer.width = 0.2f;

    // Pixels above the outer edge (y 20) in the middle column that the outline covers.
    const auto outlineAbove = [this]
    {
        const auto image = paint();
        int count = 0;

        // The stroke is centred on the edge at y 20. Stopping there counts its outer half: 10 / 2
        // = 5 rows, or 14 / 2 = 7 while hovered.
        for (int y = 0; y < 20; ++y)
            count += image.getPixelAt (60, y).getAlpha() > 128 ? 1 : 0;

        EXPECT_EQ (image.getPixelAt (60, 18).getBrightness(), 0.0f) << "outline colour";
        return count;
    };

    EXPECT_EQ (outlineAbove(), 5) << "half of 50 x 0.2";
    state.hover = true;
    EXPECT_EQ (outlineAbove(), 7) << "1.4 times as wide";

    layer.width = 0.0f;
    state.hover = false;
    EXPECT_EQ (paint().getPixelAt (60, 18).getAlpha(), 0) << "no width, no outline";
}

// The inner edge is at 28, so the outer one is at 28 + 12 x 1.03 = 40.4 for the probes near the
// start and 28 + 12 x 1.97 = 51.6 near the end. The probes lie more than a unit to either side.
TEST_F (GaugeFixture, TaperedGaugeWidensTowardTheEnd)
{
    layer.taper = 1.0f;
    state.proportion = 0.5f;
    const auto image = paint();

    // Band 12 at the start, 24 at the end.
    EXPECT_EQ (at (image, 0.03f, 38.5f), juce::Colour (0xffff0000));
    EXPECT_EQ (at (image, 0.03f, 41.5f).getAlpha(), 0);
    EXPECT_EQ (at (image, 0.97f, 50.5f), track);
    EXPECT_EQ (at (image, 0.97f, 53.5f).getAlpha(), 0);
    EXPECT_EQ (at (image, 0.97f, 26.5f).getAlpha(), 0) << "inner edge unchanged";
}

TEST_F (GaugeFixture, BrightnessAndContrastApplyToTrackAndValue)
{
    // Zero contrast pulls brightness to the middle: the track's 0.38 rises to 0.5 and the red's
    // 1.0 falls to it.
    style.contrast = 0.0f;
    state.proportion = 0.5f;
    const auto image = paint();
    EXPECT_NEAR (at (image, 0.2f).getBrightness(), 0.5f, 0.01f);
    EXPECT_NEAR (at (image, 0.8f).getBrightness(), 0.5f, 0.01f);
    EXPECT_GT (at (image, 0.2f).getSaturation(), 0.9f) << "the value keeps its hue";
}

TEST_F (GaugeFixture, NoOuterRadiusDrawsNothing)
{
    for (auto outer : { 0.0f, -0.5f })
    {
        layer.outer = outer;
        // A width is set so that a stray outline would be noticed too.
        layer.width = 0.1f;
        EXPECT_TRUE (opaqueBounds (paint()).isEmpty()) << outer;
    }
}
