/*
 * Checks the ticks around a knob, first as numbers and then as painted pixels. getLayerPositions
 * turns a text or a count into positions from 0 to 1, getTicksRadialRange gives the radii the
 * ticks can reach, and makeTickWedge builds one wedge. The fixture then paints whole layers with
 * paintTicksLayer and probes the canvas by angle and by distance in knob radii. Its members are
 * the painter's inputs, so a test changes them, calls paint again and reads the new pixels.
 */
#include "LayerPainterTestSupport.h"

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// An empty text leaves the spacing to the count; the default of 11 gives ticks at 0, 0.1 and so on
// up to 1.
Layer ticksLayer (const juce::String& positions = {}, int count = 11)
{
    auto layer = createDefaultLayer (LayerType::ticks);
    layer.positions = positions;
    layer.count = count;
    return layer;
}

/** count positions written out, "0.5, 0.5, ..." */
juce::String writtenPositions (int count)
{
    juce::StringArray tokens;
    for (int i = 0; i < count; ++i)
        tokens.add ("0.5");
    return tokens.joinIntoString (", ");
}

// Needs a count of at least 2, since 1 would divide 0 by 0; the table therefore writes out the
// single position, 0.5, itself.
std::vector<float> evenlySpaced (int count)
{
    std::vector<float> result;
    for (int i = 0; i < count; ++i)
        result.push_back (static_cast<float> (i) / static_cast<float> (count - 1));
    return result;
}
} // namespace

TEST (TicksLayer, PositionsFromTextOrEvenlySpaced)
{
    // The text wins over the count as soon as one number can be read from it. Text without any
    // number, such as "none, here", falls back to even spacing.
    const struct
    {
        juce::String positions;
        int count;
        std::vector<float> expected;
    } cases[] = {
        { "0, 0.5, 1", 11, { 0.0f, 0.5f, 1.0f } },
        { "none, here", 11, evenlySpaced (11) },
        { "1.5 -2", 11, { 1.0f, 0.0f } },                          // limited, order kept
        { "0.7\t0.2,,  0.4", 3, { 0.7f, 0.2f, 0.4f } },            // tabs, blanks, empty tokens
        { "x, 0.3", 0, { 0.3f } },                                 // given positions ignore the count
        { "1e39", 2, { 1.0f } },                                   // an overflow is still a number
        { "nan5, 0.25", 4, { 0.25f } },                            // a digit but no number: skipped
        { "", 1, { 0.5f } },
        { "", 2, { 0.0f, 1.0f } },
        { "", 0, {} },
        { "", -3, {} },
        { "", Layer::maxCount, evenlySpaced (Layer::maxCount) },
        { "", Layer::maxCount + 1, evenlySpaced (Layer::maxCount) }, // a count set in code is bounded
        { "", 2'000'000'000, evenlySpaced (Layer::maxCount) },
        // A written list is bounded as a count is.
        { writtenPositions (Layer::maxCount), 3, std::vector<float> ((size_t) Layer::maxCount, 0.5f) },
        { writtenPositions (100'000), 3, std::vector<float> ((size_t) Layer::maxCount, 0.5f) },
    };

    for (const auto& c : cases)
    {
        // Cut short because the longest list has 100'000 entries.
        SCOPED_TRACE (c.positions.substring (0, 40) + " count " + juce::String (c.count));
        // The count under test is the argument. The layer keeps its own count of 11, so mixing the
        // two up would show in the number of positions.
        const auto positions = getLayerPositions (ticksLayer (c.positions), c.count);
        ASSERT_EQ (positions.size(), c.expected.size());
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_FLOAT_EQ (positions[i], c.expected[i]) << "at " << i;
    }
}

TEST (TicksLayer, RadialRangePerTickShape)
{
    // The range covers the first tick and the last, tapered one. A lengthTaper of 1 doubles the
    // length of 0.2 to 0.4, and the anchor says which point of the tick stays put: at 0.5 that is
    // radius 1.1, so the last tick runs from 0.9 to 1.3. A negative taper only shortens the ticks,
    // so the first one sets the range.
    const struct
    {
        const char* name;
        TickShape shape;
        // Dots ignore inner and lengthTaper. They reach half their widest width to either side of
        // outer: a widthTaper of 1 turns 0.1 into 0.2, hence 1.1 to 1.3.
        float inner, outer, width, widthTaper, lengthTaper, anchor;
        float min, max;
    } cases[] = {
        { "plain bar", TickShape::bar, 1.05f, 1.15f, 0.04f, 0.0f, 0.0f, 0.0f, 1.05f, 1.15f },
        { "bar growing outward", TickShape::bar, 1.0f, 1.2f, 0.04f, 0.0f, 1.0f, 0.0f, 1.0f, 1.4f },
        { "bar growing both ways", TickShape::bar, 1.0f, 1.2f, 0.04f, 0.0f, 1.0f, 0.5f, 0.9f, 1.3f },
        { "bar growing inward", TickShape::bar, 1.0f, 1.2f, 0.04f, 0.0f, 1.0f, 1.0f, 0.8f, 1.2f },
        { "anchor beyond 1 counts as 1", TickShape::bar, 1.0f, 1.2f, 0.04f, 0.0f, 1.0f, 4.0f, 0.8f, 1.2f },
        { "shrinking stays within", TickShape::bar, 1.0f, 1.2f, 0.04f, 0.0f, -0.5f, 0.5f, 1.0f, 1.2f },
        { "inner above outer", TickShape::bar, 1.2f, 1.0f, 0.04f, 0.0f, 0.0f, 0.0f, 1.0f, 1.2f },
        { "wedge as bar", TickShape::wedge, 1.0f, 1.2f, 0.3f, 2.0f, 1.0f, 0.5f, 0.9f, 1.3f },
        { "unknown shape as bar", static_cast<TickShape> (9), 1.0f, 1.2f, 0.04f, 0.0f, 1.0f, 0.0f, 1.0f, 1.4f },
        { "dot on the outer radius", TickShape::dot, 0.2f, 1.2f, 0.1f, 0.0f, 3.0f, 0.0f, 1.15f, 1.25f },
        { "dot widening", TickShape::dot, 0.2f, 1.2f, 0.1f, 1.0f, 0.0f, 0.0f, 1.1f, 1.3f },
        { "dot narrowing counts as even", TickShape::dot, 0.2f, 1.2f, 0.1f, -0.5f, 0.0f, 0.0f, 1.15f, 1.25f },
        { "dot of negative width", TickShape::dot, 0.2f, 1.2f, -0.1f, 0.0f, 0.0f, 0.0f, 1.25f, 1.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto layer = ticksLayer();
        layer.tickShape = c.shape;
        layer.inner = c.inner;
        layer.outer = c.outer;
        layer.width = c.width;
        layer.widthTaper = c.widthTaper;
        layer.lengthTaper = c.lengthTaper;
        layer.anchor = c.anchor;

        const auto [min, max] = getTicksRadialRange (layer);
        EXPECT_NEAR (min, c.min, 1e-5f);
        EXPECT_NEAR (max, c.max, 1e-5f);
    }
}

TEST (TicksLayer, WedgeIsWidthWideAtItsMiddleAndWidensOutward)
{
    const juce::Point<float> centre { 50.0f, 50.0f };
    const auto wedge = makeTickWedge (centre, 20.0f, 40.0f, 30.0f, 6.0f, pi * 0.5f); // pointing right
    // Half the width over the middle radius is the sine of the half angle: 3 / 30 = 0.1, or about
    // 5.7 degrees. The probes at 0.95 and 1.05 of it lie just either side of the edge.
    const auto half = std::asin (3.0f / 30.0f);
    // Takes the angle from the wedge's own axis; JUCE measures angles clockwise from 12 o'clock.
    const auto at = [&] (float angle, float d) { return centre.getPointOnCircumference (d, pi * 0.5f + angle); };

    EXPECT_TRUE (wedge.contains (at (0.0f, 30.0f)));
    EXPECT_TRUE (wedge.contains (at (half * 0.95f, 30.0f)));
    EXPECT_FALSE (wedge.contains (at (half * 1.05f, 30.0f)));
    EXPECT_FALSE (wedge.contains (at (-half * 1.05f, 30.0f)));
    EXPECT_TRUE (wedge.contains (at (0.0f, 21.0f)));
    EXPECT_FALSE (wedge.contains (at (0.0f, 19.0f))) << "hollow inside the inner radius";
    EXPECT_TRUE (wedge.contains (at (0.0f, 39.0f)));
    EXPECT_FALSE (wedge.contains (at (0.0f, 41.0f)));

    // Same angle throughout, so the wedge is wider at the outside than at the middle.
    EXPECT_NEAR (wedge.getBounds().getHeight(), 2.0f * 40.0f * std::sin (half), 0.5f);

    // An outer radius of 0 or less leaves nothing to fill, so the path is empty.
    EXPECT_TRUE (makeTickWedge (centre, 0.0f, 0.0f, 1.0f, 6.0f, 0.0f).isEmpty());
    EXPECT_TRUE (makeTickWedge (centre, -5.0f, -1.0f, 1.0f, 6.0f, 0.0f).isEmpty());

    const auto toCentre = makeTickWedge (centre, -10.0f, 40.0f, 30.0f, 6.0f, 0.0f);
    EXPECT_TRUE (toCentre.contains (centre.getPointOnCircumference (2.0f, 0.0f))) << "a negative inner radius is 0";

    // Middle at the centre or a width past the diameter: at most a half disc, never NaN.
    for (const auto& [middle, width] : { std::pair { 0.0f, 6.0f }, std::pair { 10.0f, 100.0f } })
    {
        // Half the width over the middle is 3 / 0 or 50 / 10 = 5 here, and neither has an arcsine.
        // Limited to 1, the ratio gives a quarter turn to each side: a half disc of radius 40
        // pointing up, 80 wide and 40 high.
        const auto bounds = makeTickWedge (centre, 0.0f, 40.0f, middle, width, 0.0f).getBounds();
        EXPECT_TRUE (std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight()));
        EXPECT_NEAR (bounds.getWidth(), 80.0f, 0.5f) << middle;
        EXPECT_NEAR (bounds.getHeight(), 40.0f, 0.5f) << middle;
    }
}

//==============================================================================
namespace
{
// Wide opaque ticks on a plain style, so a probe on a tick's middle reads its colour exactly.
struct TicksFixture : ::testing::Test
{
    LayerCanvas canvas;
    Layer layer = ticksLayer();
    ResolvedStyle style;
    KnobColours colours { juce::Colour (0xffe04010), juce::Colour (0xff202020), juce::Colour (0xff606060),
                          juce::Colour (0xfff0f0f0) };
    KnobState state;
    const juce::Colour base { 0xff3060c0 };
    const juce::Colour skyGround[2] { juce::Colour (0xff8494a4), juce::Colour (0xff302010) };

    TicksFixture()
    {
        // With ticks from 0.8 to 1.2, a probe at 1.0 hits the middle, while 0.7 and 1.3 must find
        // bare canvas.
        layer.inner = 0.8f;
        layer.outer = 1.2f;
        layer.width = 0.1f;
        layer.value = ColourSource { ColourKind::accent, 0, 1.0f, 1.0f };
    }

    // Takes every input from the members as they are at the time of the call. Tests that paint
    // more than once rely on each paint starting from a blank canvas.
    void paint()
    {
        canvas.paint ([this] (juce::Graphics& g) {
            paintTicksLayer (g, canvas.centre, canvas.radius, layer, style, colours, state, base, skyGround);
        });
    }

    // Turns a position from 0 to 1 into its angle within the current travel, so the result changes
    // with the rotary limits in state.
    float angleOf (float p) const { return knobAngle (state, p); }
};
} // namespace

TEST_F (TicksFixture, BarsAtEveryPositionAndNothingBetween)
{
    paint();
    const auto positions = getLayerPositions (layer, layer.count);
    ASSERT_EQ (positions.size(), 11u);

    for (const auto p : positions)
    {
        EXPECT_TRUE (isColour (canvas.at (angleOf (p), 1.0f), base)) << p;
        EXPECT_FALSE (canvas.inked (angleOf (p), 0.7f)) << "inside the inner radius " << p;
        EXPECT_FALSE (canvas.inked (angleOf (p), 1.3f)) << "outside the outer radius " << p;
    }

    // Writing i + 1 on the left avoids size() - 1, which would wrap round to a huge number for an
    // empty list.
    for (size_t i = 0; i + 1 < positions.size(); ++i)
        EXPECT_FALSE (canvas.inked (angleOf ((positions[i] + positions[i + 1]) * 0.5f), 1.0f)) << i;

    // An angle of pi is 6 o'clock, outside the travel.
    EXPECT_FALSE (canvas.inked (pi, 1.0f)) << "the gap at the bottom of the travel";
}

TEST_F (TicksFixture, AHugeCountSetInCodePaintsAsTheLargestCount)
{
    layer.count = Layer::maxCount;
    paint();
    // A juce::Image shares its pixels when assigned, so only a real copy is sure to survive the
    // next paint for comparison.
    const auto largest = canvas.image.createCopy();

    layer.count = 2'000'000'000;
    paint();
    EXPECT_TRUE (samePixels (canvas.image, largest));
}

TEST_F (TicksFixture, AHugeWrittenListPaintsAsTheLargestCount)
{
    // Ticks at 0.5 use up the whole bound, so the 0 and 1 that follow are dropped and the start of
    // the travel stays bare.
    layer.positions = writtenPositions (Layer::maxCount) + ", 0, 1";
    paint();
    const auto largest = canvas.image.createCopy();
    EXPECT_FALSE (canvas.inked (angleOf (0.0f), 1.0f)) << "positions past the bound are not painted";

    // The first maxCount entries are the same as before, so the longer list must paint identical
    // pixels.
    layer.positions = writtenPositions (Layer::maxCount) + ", 0, 1, " + writtenPositions (100'000);
    paint();
    EXPECT_TRUE (samePixels (canvas.image, largest));
}

TEST_F (TicksFixture, SingleTickAtTheMiddleOfTheTravel)
{
    layer.count = 1;
    paint();
    // A lone tick goes to position 0.5. That is angle 0 here, because the default travel is
    // symmetrical about the top.
    EXPECT_TRUE (isColour (canvas.at (0.0f, 1.0f), base)) << "12 o'clock";
    EXPECT_FALSE (canvas.inked (angleOf (0.0f), 1.0f));
    EXPECT_FALSE (canvas.inked (angleOf (1.0f), 1.0f));
}

TEST_F (TicksFixture, LitTicksUpToTheValue)
{
    layer.lit = true;
    state.proportion = 0.5f;
    paint();

    // The tick at the value itself is lit too: at 0.5 the six ticks from 0 to 0.5 take the accent
    // and the other five keep the base.
    for (const auto p : getLayerPositions (layer, layer.count))
        EXPECT_TRUE (isColour (canvas.at (angleOf (p), 1.0f), p <= 0.5f ? colours.accent : base)) << p;

    layer.lit = false;
    // At full proportion every tick would be lit if the flag were ignored.
    state.proportion = 1.0f;
    paint();
    EXPECT_TRUE (isColour (canvas.at (angleOf (0.0f), 1.0f), base)) << "not lit: the value colour is never used";
}

TEST_F (TicksFixture, ValueColourFollowsHoverEnabledAndStyle)
{
    layer.lit = true;
    // One tick at 0 with the proportion at 1 is lit, so the probe reads the value colour.
    layer.positions = "0";
    state.proportion = 1.0f;
    layer.value.alpha = 0.5f;
    // Each call paints again with the current members. Changes carry over from one check to the
    // next, so the order of the checks matters.
    const auto probe = [this] { paint(); return canvas.at (angleOf (0.0f), 1.0f); };

    EXPECT_TRUE (isColour (probe(), colours.accent.withAlpha (0.5f)));

    state.hover = true;
    EXPECT_TRUE (isColour (probe(), colours.accent)) << "hover makes the value opaque";

    state.enabled = false;
    // Hover is still on, which shows that being disabled outranks it.
    EXPECT_TRUE (isColour (probe(), base)) << "disabled: the value colour is the base";

    state.enabled = true;
    layer.value = ColourSource { ColourKind::layer, 0, 2.0f, 1.0f };
    EXPECT_TRUE (isColour (probe(), base.withMultipliedBrightness (2.0f))) << "layer kind is the raw layer colour";

    layer.value = ColourSource { ColourKind::sky, 0, 1.0f, 1.0f };
    EXPECT_TRUE (isColour (probe(), skyGround[0]));

    // Zero contrast brings any brightness to the midpoint of 0.5.
    style.contrast = 0.0f;
    EXPECT_TRUE (isColour (probe(), skyGround[0].withBrightness (0.5f))) << "the style applies to the value";
    layer.lit = false;
    EXPECT_TRUE (isColour (probe(), base.withBrightness (0.5f))) << "and to the base";
}

// Travel from 9 o'clock to 3 o'clock: the first tick points left, the last right, both along
// the middle row, so their painted ends can be read off that row.
TEST_F (TicksFixture, LengthTaperAroundTheAnchor)
{
    // Angle 0 is 12 o'clock, so a quarter turn back is 9 o'clock and a quarter turn on is 3
    // o'clock.
    state.rotaryStart = -pi * 0.5f;
    state.rotaryEnd = pi * 0.5f;
    layer.positions = "0 1";
    layer.inner = 0.6f;
    layer.outer = 1.0f;
    layer.lengthTaper = 1.0f;
    layer.anchor = 0.5f;
    layer.width = 0.05f;
    paint();

    const auto row = static_cast<int> (canvas.centre.y);
    // A pixel counts as painted when it is more than half opaque, which places a soft edge to
    // about a pixel.
    const auto inkedAt = [&] (float x) { return rawPixel (canvas.image, static_cast<int> (x), row).getAlpha() > 128; };
    const auto extent = [&] (int direction) {
        // Painted distances from the centre along the row, in knob radii.
        float nearest = 10.0f, furthest = 0.0f;
        // The half aims at pixel centres, starting just right of the centre for direction 1 and
        // just left for -1. If nothing is painted, the pair stays at 10 and 0 and fails the checks
        // below.
        for (int d = 0; d < 100; ++d)
            if (inkedAt (canvas.centre.x + static_cast<float> (direction * d) + (direction > 0 ? 0.5f : -0.5f)))
            {
                nearest = std::min (nearest, static_cast<float> (d) / canvas.radius);
                // The far side of the pixel counts here and the near side above, so one painted
                // pixel has a length of 1.
                furthest = std::max (furthest, static_cast<float> (d + 1) / canvas.radius);
            }
        return std::pair { nearest, furthest };
    };

    // anchorRadius 0.8: the first tick 0.4 long about it, the last 0.8 long.
    const auto [firstIn, firstOut] = extent (-1);
    const auto [lastIn, lastOut] = extent (1);
    const auto tolerance = 1.5f / canvas.radius;
    EXPECT_NEAR (firstIn, 0.6f, tolerance);
    EXPECT_NEAR (firstOut, 1.0f, tolerance);
    EXPECT_NEAR (lastIn, 0.4f, tolerance);
    EXPECT_NEAR (lastOut, 1.2f, tolerance);
    // The last tick is 1 + lengthTaper = 2 times as long as the first: 0.8 against 0.4.
    EXPECT_NEAR ((lastOut - lastIn) / (firstOut - firstIn), 2.0f, 0.1f);
}

TEST_F (TicksFixture, DotsAndWedges)
{
    layer.tickShape = TickShape::dot;
    layer.width = 0.2f;
    // Neither inner nor anchor may move a dot: with a width of 0.2 it spans 1.1 to 1.3 about the
    // outer radius, which leaves 1.0 bare.
    layer.inner = 0.2f;
    layer.anchor = 1.0f;
    paint();

    for (const auto p : { 0.0f, 0.5f, 1.0f })
    {
        EXPECT_TRUE (isColour (canvas.at (angleOf (p), 1.2f), base)) << "dots sit on the outer radius";
        EXPECT_FALSE (canvas.inked (angleOf (p), 1.0f));
    }

    layer.tickShape = TickShape::wedge;
    layer.width = 0.1f;
    layer.inner = 0.8f;
    layer.anchor = 0.0f;
    paint();
    const auto halfAngle = std::asin (0.05f); // half the width at the middle radius 1.0

    for (const auto p : { 0.0f, 0.5f, 1.0f })
    {
        EXPECT_TRUE (isColour (canvas.at (angleOf (p), 1.0f), base)) << p;
        // A wedge covers the same angle at each radius, so 0.6 of the half angle is inside near
        // the outer end as well, while 1.6 of it is outside even at the middle.
        EXPECT_TRUE (canvas.inked (angleOf (p) + halfAngle * 0.6f, 1.15f)) << p;
        EXPECT_FALSE (canvas.inked (angleOf (p) + halfAngle * 1.6f, 1.0f)) << p;
        EXPECT_FALSE (canvas.inked (angleOf (p), 0.75f)) << p;
    }

    // Painting skips a shape it doesn't know, although getTicksRadialRange measures such a shape
    // as a bar.
    layer.tickShape = static_cast<TickShape> (7);
    paint();
    EXPECT_TRUE (opaqueBounds (canvas.image).isEmpty()) << "an unknown shape draws nothing";
}

TEST_F (TicksFixture, NoPositionsDrawNothing)
{
    // With no written positions, a count of 0 gives an empty list, which the painter must accept.
    layer.count = 0;
    paint();
    EXPECT_TRUE (opaqueBounds (canvas.image).isEmpty());
}
