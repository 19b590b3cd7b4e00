/*
 * Follows a knob's shadow through three stages, each fed by the one before: projectShadow turns a
 * lamp, a distance and a height into a ShadowProjection, makeShadowShape sweeps the footprint
 * along it into an outline, and paintShadowLayer renders the result through RenderCaches.
 * Projection values are fractions of the knob radius, while shapes and cache keys are in logical
 * units, so the radius is multiplied in on the way. The painting tests work on a fixture whose
 * caches gain an entry for a new render, so the number and order of paints within a test matter.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// Angles run anticlockwise from 3 o'clock while y points down in the image, so a lamp at 90
// degrees stands above the knob and its shadow falls downwards.
Lamp lampAt (float degrees, float height = 0.72f, float sizeDegrees = 17.5f)
{
    return { degrees, height, sizeDegrees };
}

// Lengths are in knob radii: with the fixture's radius of 30, an outer of 0.8 gives a footprint of
// radius 24.
Layer shadowLayer (float height, float outer = 1.0f, float softness = 1.0f)
{
    Layer layer;
    layer.type = LayerType::shadow;
    layer.outer = outer;
    layer.inner = 0.0f;
    layer.height = height;
    layer.shadowSoftness = softness;
    return layer;
}

/** Alpha-weighted centre of an image's pixels, relative to a point. */
juce::Point<float> alphaCentroid (const juce::Image& image, juce::Point<float> relativeTo)
{
    double sx = 0, sy = 0, sum = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = rawPixel (image, x, y).getAlpha();
            // A pixel counts at its centre, hence the half: a single opaque pixel at 0, 0 gives
            // 0.5, 0.5.
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            sum += a;
        }

    // An image without any alpha gives the origin instead of dividing by zero, and callers read
    // this as no shift.
    return sum > 0 ? juce::Point<float> ((float) (sx / sum), (float) (sy / sum)) - relativeTo : juce::Point<float>();
}
} // namespace

//==============================================================================
TEST (ShadowProjection, NumbersFollowTheLamp)
{
    // For a distant lamp (distance 0) the shift is height over lamp height, 0.12 / 0.72 = 0.16667,
    // split by the direction into 0.5 and 0.866 of it. At distance 6 the lamp stands 6 x 0.72 =
    // 4.32 high, so a height of 0.624 magnifies by 4.32 / (4.32 - 0.624) = 1.16883 and shifts by 6
    // x 0.16883 = 1.01299. Growth is the shift plus outer x (scale - 1), here 1.18182; extent adds
    // outer and blur to that.
    const struct
    {
        const char* name;
        Lamp lamp;
        float distance, height, outer, softness;
        // The limit of 4 holds the shift as well, at 1 x (4 - 1) = 3, and growth becomes 3 + 0.5 x
        // 3 = 4.5. Without it, a height of 0.7 under a lamp at 0.72 would magnify 36 times.
        ShadowProjection expected;
    } cases[] = {
        // offsetX, offsetY, scale, blur, growth, extent
        { "distant lamp at 120 degrees: lower right", lampAt (120), 0, 0.12f, 1, 1, { 0.08333f, 0.14434f, 1, 0.01847f, 0.16667f, 1.18514f } },
        { "no height: no shift, no blur", lampAt (120), 0, 0, 1, 1, { 0, 0, 1, 0, 0, 1 } },
        { "point lamp magnifies", lampAt (120), 6, 0.624f, 1, 1, { 0.50649f, 0.87727f, 1.16883f, 0.10490f, 1.18182f, 2.28671f } },
        { "lamp of no size: no blur", lampAt (120, 0.72f, 0), 6, 0.624f, 1, 5, { 0.50649f, 0.87727f, 1.16883f, 0, 1.18182f, 2.18182f } },
        { "lamp height below 0.05 counts as 0.05", lampAt (0, 0.01f), 0, 0.1f, 1, 1, { -2, 0, 1, 0.01539f, 2, 3.01539f } },
        { "magnification stops at 4", lampAt (30), 1, 0.7f, 0.5f, 2, { -2.59808f, 1.5f, 4, 0.49888f, 4.5f, 5.49888f } },
        { "negative radius and softness count as 0", lampAt (120), 0, 0.12f, -1, -1, { 0.08333f, 0.14434f, 1, 0, 0.16667f, 0.16667f } },
        { "negative height and distance count as 0", lampAt (120), -3, -0.5f, 1, 1, { 0, 0, 1, 0, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto p = projectShadow (c.lamp, c.distance, c.height, c.outer, c.softness);
        EXPECT_NEAR (p.offsetX, c.expected.offsetX, 1e-4f);
        EXPECT_NEAR (p.offsetY, c.expected.offsetY, 1e-4f);
        EXPECT_NEAR (p.scale, c.expected.scale, 1e-4f);
        EXPECT_NEAR (p.blur, c.expected.blur, 1e-4f);
        EXPECT_NEAR (p.growth, c.expected.growth, 1e-4f);
        EXPECT_NEAR (p.extent, c.expected.extent, 1e-4f);
    }
}

TEST (ShadowProjection, LayerAndStyleSupplyTheArguments)
{
    ResolvedStyle style;
    style.lightDistance = 5.0f;
    // Distance, height, outer radius and softness all have different values, so arguments passed
    // in the wrong order would change the result.
    const auto layer = shadowLayer (0.3f, 0.8f, 2.0f);
    const auto lamp = lampAt (200, 0.9f, 10.0f);

    const auto p = getShadowProjection (lamp, style, layer);
    const auto q = projectShadow (lamp, 5.0f, 0.3f, 0.8f, 2.0f);
    EXPECT_EQ (p.offsetX, q.offsetX);
    EXPECT_EQ (p.offsetY, q.offsetY);
    EXPECT_EQ (p.scale, q.scale);
    EXPECT_EQ (p.blur, q.blur);
    EXPECT_EQ (p.extent, q.extent);
}

TEST (ShadowProjection, SlicesRunFromTheFootprintToTheFarEnd)
{
    // t runs from 0 at the footprint to 1 at the far end, and values beyond are limited to that
    // range.
    ShadowProjection flat;
    flat.offsetX = 0.4f;
    flat.offsetY = -0.2f;

    // Only the scale differs from the flat case, yet it makes the steps along t uneven: halfway
    // gives a third of the offset, not half.
    ShadowProjection magnified = flat;
    magnified.scale = 2.0f;

    const struct
    {
        const char* name;
        // Refers to flat or magnified above, which outlive the table.
        const ShadowProjection& p;
        float t;
        ShadowProjection::Slice expected;
    } cases[] = {
        { "flat, start", flat, 0.0f, { 1, 0, 0 } },
        { "flat, linear", flat, 0.25f, { 1, 0.1f, -0.05f } },
        { "flat, end", flat, 1.0f, { 1, 0.4f, -0.2f } },
        { "flat, t limited", flat, 3.0f, { 1, 0.4f, -0.2f } },
        { "magnified, start", magnified, 0.0f, { 1, 0, 0 } },
        // Perspective: s = 2 / 1.5, f = (1 - s) / (1 - 2) = 1 / 3.
        { "magnified, halfway", magnified, 0.5f, { 1.33333f, 0.13333f, -0.06667f } },
        { "magnified, end", magnified, 1.0f, { 2, 0.4f, -0.2f } },
        { "magnified, t limited below", magnified, -1.0f, { 1, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto s = c.p.at (c.t);
        EXPECT_NEAR (s.scale, c.expected.scale, 1e-4f);
        EXPECT_NEAR (s.offsetX, c.expected.offsetX, 1e-4f);
        EXPECT_NEAR (s.offsetY, c.expected.offsetY, 1e-4f);
    }
}

//==============================================================================
TEST (ShadowShape, FootprintIsSweptAlongTheProjection)
{
    const juce::Point<float> centre (50, 50);
    ShapeGeometry disc;
    disc.outerRadius = 20.0f;

    // Growth times the radius is the swept length, 1 x 20 = 20 units, so the far disc is centred
    // on x = 70 and reaches 90.
    ShadowProjection p;
    p.offsetX = 1.0f;
    p.growth = 1.0f;

    const auto shape = makeShadowShape (centre, disc, p, 20.0f);
    EXPECT_FLOAT_EQ (shape.length, 20.0f);
    EXPECT_EQ (shape.footprint.getBounds(), juce::Rectangle<float> (30, 30, 40, 40));
    EXPECT_NEAR (shape.outline.getBounds().getRight(), 90.0f, 0.01f);
    EXPECT_NEAR (shape.outline.getBounds().getX(), 30.0f, 0.01f);
    // The slices overlap, and under even-odd filling their shared areas could turn into holes.
    EXPECT_TRUE (shape.outline.isUsingNonZeroWinding());

    // Between the footprint and the far end the slices overlap into one band, also near its
    // edge, where a disc 18 units off its centre line covers only 8.7 units either side.
    for (float x = 32.0f; x < 88.0f; x += 1.0f)
    {
        SCOPED_TRACE (x);
        EXPECT_TRUE (shape.outline.contains (x, 50.0f));
        // The discs span sqrt (400 - 324) = 8.7 units each way here, so the band runs from 50 -
        // 8.7 = 41.3 to 70 + 8.7 = 78.7. The limits 41.5 and 78.5 fall between the whole x values
        // tested.
        EXPECT_EQ (shape.outline.contains (x, 68.0f), x > 41.5f && x < 78.5f);
    }
}

TEST (ShadowShape, RingsCastTheShadowOfADisc)
{
    // The points probed are the centres of the footprint and of the far end, 0.2 x 20 = 4 units
    // lower. Both lie within 10 units of either centre, so a shadow that kept the ring's hole
    // would miss them.
    ShapeGeometry ring;
    ring.outerRadius = 20.0f;
    ring.innerRadius = 10.0f;

    ShadowProjection p;
    p.offsetY = 0.2f;
    p.growth = 0.2f;

    const auto shape = makeShadowShape ({ 50, 50 }, ring, p, 20.0f);
    EXPECT_TRUE (shape.footprint.contains (50, 50));
    EXPECT_TRUE (shape.outline.contains (50, 50));
    EXPECT_TRUE (shape.outline.contains (50, 54));
}

TEST (ShadowShape, SliceCountFollowsTheStepAndIsLimited)
{
    ShapeGeometry disc;
    disc.outerRadius = 20.0f;

    ShapeGeometry lobed = disc;
    lobed.lobes = 24;
    lobed.lobeDepth = 2.0f;

    ShapeGeometry fineLobes = lobed;
    fineLobes.lobes = 96;

    // The count is the swept length over the step, rounded up: 20 / 8.94 = 2.24 gives 3, and 20 /
    // 1.57 = 12.7 gives 13. A growth of 100 sweeps 2000 units and would need 224 slices, which the
    // limit cuts to 96.
    const struct
    {
        const char* name;
        const ShapeGeometry& shape;
        float growth;
        int slices;
    } cases[] = {
        { "no growth: one slice", disc, 0.0f, 1 },
        // step = 2 sqrt (20) = 8.94
        { "disc: 20 units over 8.94", disc, 1.0f, 3 },
        // step = 20 x 0.6 pi / 24 = 1.57
        { "lobes shorten the step", lobed, 1.0f, 13 },
        // step = 0.39, counted as 1
        { "step never below one unit", fineLobes, 1.0f, 20 },
        { "at most 96 slices", disc, 100.0f, 96 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ShadowProjection p;
        p.offsetX = c.growth;
        p.growth = c.growth;
        const auto shape = makeShadowShape ({ 50, 50 }, c.shape, p, 20.0f);
        // Each slice is one closed subpath, so counting the subpath starts counts the slices.
        EXPECT_EQ (countElements (shape.outline, juce::Path::Iterator::startNewSubPath), c.slices + 1) << "the footprint and the slices";
        EXPECT_EQ (countElements (shape.footprint, juce::Path::Iterator::startNewSubPath), 1);
    }
}

TEST (ShadowShape, MagnifiedSlicesGrowAroundTheCentre)
{
    ShapeGeometry disc;
    disc.outerRadius = 10.0f;

    // Without an offset the sweep only enlarges the disc: radius 10 x 2 = 20 gives a width of 40
    // about an unmoved centre.
    ShadowProjection p;
    p.scale = 2.0f;
    p.growth = 1.0f;

    const auto shape = makeShadowShape ({ 50, 50 }, disc, p, 10.0f);
    EXPECT_NEAR (shape.outline.getBounds().getWidth(), 40.0f, 0.01f);
    EXPECT_NEAR (shape.outline.getBounds().getCentreX(), 50.0f, 0.01f);
}

TEST (ShadowShape, NonFiniteGrowthGivesOneSlice)
{
    ShapeGeometry disc;
    disc.outerRadius = 10.0f;

    ShadowProjection p;
    // NaN compares false with every number, so it can slip past limits, and converting it to an
    // integer is undefined. The 2 subpaths expected are the footprint and one slice.
    p.growth = std::numeric_limits<float>::quiet_NaN();

    const auto shape = makeShadowShape ({ 50, 50 }, disc, p, 10.0f);
    EXPECT_EQ (countElements (shape.outline, juce::Path::Iterator::startNewSubPath), 2);
}

//==============================================================================
namespace
{
// A knob of radius 30 in the middle of a 120 x 120 image.
struct ShadowLayerFixture : ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so the caches start empty and only paints
    // within one test share entries.
    RenderCaches caches;
    ResolvedStyle style;
    KnobState state;
    const juce::Point<float> centre { 60, 60 };
    const float radius = 30.0f;

    // Paints the shadow alone onto a transparent image, so any alpha read back comes from the
    // layer. The scale goes to the painter only: the image stays 120 x 120 and the graphics
    // context isn't transformed. Style and state come from the members, which a test sets
    // beforehand.
    juce::Image paint (const Layer& layer, const Lamp& lamp, juce::Colour colour = juce::Colours::black, float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (image);
        paintShadowLayer (g, centre, radius, layer, lamp, style, state, colour, caches, scale);
        return image;
    }
};
} // namespace

TEST_F (ShadowLayerFixture, ShadowFallsAwayFromTheLamp)
{
    // away is the unit vector pointing from the lamp, (-cos, sin) of its angle in image
    // coordinates: 120 degrees gives 0.5, 0.866.
    const struct
    {
        float degrees;
        juce::Point<float> away;
    } cases[] = {
        { 120.0f, { 0.5f, 0.866f } }, { 0.0f, { -1, 0 } }, { 90.0f, { 0, 1 } }, { 225.0f, { 0.7071f, -0.7071f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.degrees);
        const auto shift = alphaCentroid (paint (shadowLayer (0.3f), lampAt (c.degrees)), centre);
        // A very short shift has no reliable direction, so the test stops here; a blank image ends
        // here too.
        ASSERT_GT (shift.getDistanceFromOrigin(), 3.0f);
        // The dot product with a unit vector is the shift's length times the cosine of the angle
        // between them, so 0.95 allows about 18 degrees of deviation.
        EXPECT_GT (shift.x * c.away.x + shift.y * c.away.y, 0.95f * shift.getDistanceFromOrigin()) << shift.toString();
    }
}

TEST_F (ShadowLayerFixture, NoHeightGivesTheFootprintWithTwoUnitsOfRoom)
{
    const auto image = paint (shadowLayer (0.0f, 0.8f), lampAt (120));
    ASSERT_EQ (caches.shadows.size(), 1u);
    const auto& entry = caches.shadows.back();

    // The footprint has a radius of 0.8 x 30 = 24, so with the room added the bounds run from 34
    // to 86 both ways.
    EXPECT_EQ (entry.bounds, circleBounds (centre, 24.0f).expanded (2.0f));
    EXPECT_EQ (entry.key.softness, 0.0f);
    EXPECT_EQ (entry.key.projectionScale, 1.0f);
    EXPECT_EQ (entry.key.offsetX, 0.0f);
    EXPECT_EQ (entry.key.offsetY, 0.0f);
    EXPECT_EQ (entry.key.shape.outerRadius, 24.0f);

    // A crisp disc of radius 24.
    EXPECT_EQ (rawPixel (image, 60, 60).getAlpha(), 255);
    // Row 38 has its centre 21.5 units above the disc's centre, inside the radius of 24; row 34 is
    // 25.5 units above and outside.
    EXPECT_EQ (rawPixel (image, 60, 38).getAlpha(), 255);
    EXPECT_EQ (rawPixel (image, 60, 34).getAlpha(), 0);
    EXPECT_EQ (opaqueBounds (image), juce::Rectangle<int> (36, 36, 48, 48));
}

TEST_F (ShadowLayerFixture, KeyHoldsTheProjectionInLogicalUnits)
{
    style.lightDistance = 6.0f;
    auto layer = shadowLayer (0.3f);
    // Set only to show that the key drops it.
    layer.inner = 0.5f;
    paint (layer, lampAt (120));

    const auto p = getShadowProjection (lampAt (120), style, layer);
    ASSERT_EQ (caches.shadows.size(), 1u);
    const auto& key = caches.shadows.back().key;
    EXPECT_EQ (key.shape.innerRadius, 0.0f) << "a ring's shadow is a disc's";
    EXPECT_EQ (key.shape.outerRadius, 30.0f);
    EXPECT_EQ (key.projectionScale, p.scale);
    // Offsets and softness turn into units through the radius of 30, while the magnification is a
    // plain ratio and is stored as it is.
    EXPECT_FLOAT_EQ (key.offsetX, p.offsetX * radius);
    EXPECT_FLOAT_EQ (key.offsetY, p.offsetY * radius);
    EXPECT_FLOAT_EQ (key.softness, p.blur * radius);
}

TEST_F (ShadowLayerFixture, RepaintsComeFromTheCacheAndScaleRendersAgain)
{
    const auto layer = shadowLayer (0.2f);
    const auto first = paint (layer, lampAt (120));
    const auto second = paint (layer, lampAt (120));
    EXPECT_EQ (caches.shadows.size(), 1u);
    EXPECT_TRUE (samePixels (first, second));

    // An image rendered for scale 1 can't serve scale 2, so a second entry goes in at the back and
    // the first stays at the front.
    paint (layer, lampAt (120), juce::Colours::black, 2.0f);
    ASSERT_EQ (caches.shadows.size(), 2u);
    const auto& sharp = caches.shadows.back();
    EXPECT_EQ (sharp.scale, 2.0f);
    ASSERT_TRUE (sharp.image.image.isValid());
    ASSERT_TRUE (caches.shadows.front().image.image.isValid());
    // The same area takes twice as many pixels across; the tolerance leaves room for rounding to
    // whole pixels.
    EXPECT_NEAR (sharp.image.image.getWidth(), 2 * caches.shadows.front().image.image.getWidth(), 2);
}

TEST_F (ShadowLayerFixture, TransparentColourOrNoRadiusDrawsNothing)
{
    const struct
    {
        const char* name;
        Layer layer;
        juce::Colour colour;
    } cases[] = {
        { "transparent", shadowLayer (0.2f), juce::Colours::black.withAlpha (0.0f) },
        { "zero radius", shadowLayer (0.2f, 0.0f), juce::Colours::black },
        { "negative radius", shadowLayer (0.2f, -1.0f), juce::Colours::black },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (opaqueBounds (paint (c.layer, lampAt (120), c.colour)).isEmpty());
        // An empty cache shows that the painter returns before rendering, and not merely that
        // nothing is visible. The cases share the caches, so an entry left by one would fail the
        // later ones too.
        EXPECT_TRUE (caches.shadows.empty());
    }
}
