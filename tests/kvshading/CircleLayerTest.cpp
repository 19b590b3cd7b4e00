#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace kvshading;

namespace
{
const juce::Point<float> centre { 60.0f, 60.0f };

Layer lobedLayer (int lobes, float depth)
{
    Layer layer;
    layer.lobed = true;
    layer.lobes = lobes;
    layer.lobeDepth = depth;
    layer.lobesRotate = false;
    return layer;
}

std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });

    return points;
}
} // namespace

//==============================================================================
TEST (CircleGeometry, LobesOnlyWhenAskedForAndLimited)
{
    struct Case { const char* what; LayerType type; bool lobed; int lobes; float depth; float outer; int expectedLobes; };
    const Case cases[] = {
        { "24 lobes", LayerType::circle, true, 24, 0.05f, 1.0f, 24 },
        { "3 is the fewest", LayerType::circle, true, 3, 0.05f, 1.0f, 3 },
        { "2 lobes: plain", LayerType::circle, true, 2, 0.05f, 1.0f, 0 },
        { "depth 0: plain", LayerType::circle, true, 24, 0.0f, 1.0f, 0 },
        { "negative depth: plain", LayerType::circle, true, 24, -0.1f, 1.0f, 0 },
        { "not lobed", LayerType::circle, false, 24, 0.05f, 1.0f, 0 },
        { "not a circle", LayerType::gauge, true, 24, 0.05f, 1.0f, 0 },
        { "no outer radius", LayerType::circle, true, 24, 0.05f, 0.0f, 0 },
        { "200 lobes give 96", LayerType::circle, true, 200, 0.05f, 1.0f, 96 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto layer = lobedLayer (c.lobes, c.depth);
        layer.type = c.type;
        layer.lobed = c.lobed;
        layer.outer = c.outer;
        layer.inner = 0.25f;

        const auto shape = getShapeGeometry (layer, {}, 40.0f);
        EXPECT_EQ (shape.lobes, c.expectedLobes);
        EXPECT_FLOAT_EQ (shape.outerRadius, 40.0f * c.outer);
        EXPECT_FLOAT_EQ (shape.innerRadius, 10.0f);

        if (c.expectedLobes == 0)
        {
            ShapeGeometry plain;
            plain.outerRadius = shape.outerRadius;
            plain.innerRadius = shape.innerRadius;
            EXPECT_EQ (shape, plain) << "every lobe field stays 0";
        }
    }
}

TEST (CircleGeometry, TipGapAndCornerLimited)
{
    struct Case { float tip, gap, corner, expectedTip, expectedGap, expectedCorner; };
    const Case cases[] = {
        { 0.3f, 0.2f, 0.5f, 0.3f, 0.2f, 0.5f },
        { 0.7f, 0.6f, 1.0f, 0.7f / 1.3f, 0.6f / 1.3f, 1.0f }, // sum above 1: both divided by it
        { -0.5f, 1.5f, 2.0f, 0.0f, 1.0f, 1.0f },
        { 1.5f, 1.5f, -1.0f, 0.5f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.tip << " " << c.gap << " " << c.corner);
        auto layer = lobedLayer (12, 0.05f);
        layer.lobeTip = c.tip;
        layer.lobeGap = c.gap;
        layer.lobeCorner = c.corner;
        const auto shape = getShapeGeometry (layer, {}, 40.0f);
        EXPECT_NEAR (shape.lobeTip, c.expectedTip, 1.0e-6f);
        EXPECT_NEAR (shape.lobeGap, c.expectedGap, 1.0e-6f);
        EXPECT_FLOAT_EQ (shape.lobeCorner, c.expectedCorner);
    }

    auto layer = lobedLayer (12, 0.05f);
    layer.lobeTip = 0.7f;
    layer.lobeGap = 0.6f;
    const auto shape = getShapeGeometry (layer, {}, 40.0f);
    EXPECT_NEAR (shape.lobeTip, 0.538f, 0.001f);
    EXPECT_NEAR (shape.lobeGap, 0.462f, 0.001f);
}

TEST (CircleGeometry, DepthLimitedToNineTenthsOfTheRing)
{
    struct Case { const char* what; float inner, depth, expected; };
    const Case cases[] = {
        { "fits", 0.0f, 0.1f, 4.0f },
        { "disc: 0.9 of the outer radius", 0.0f, 2.0f, 36.0f },
        { "ring: 0.9 of its width", 0.6f, 0.5f, 0.9f * 16.0f },
        { "hole wider than the outline counts as none", 1.5f, 2.0f, 36.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto layer = lobedLayer (12, c.depth);
        layer.inner = c.inner;
        EXPECT_NEAR (getShapeGeometry (layer, {}, 40.0f).lobeDepth, c.expected, 1.0e-4f);
    }
}

//==============================================================================
struct RotationCase
{
    float radius;
    int expectedSteps;
};

TEST (CircleGeometry, RotatingLobesTurnInStepsOfOneNthOfALobe)
{
    // n = ceil (period along the rim x 4/3), limited to 4..16.
    const RotationCase cases[] = { { 5.0f, 4 }, { 20.0f, 7 }, { 50.0f, 16 }, { 500.0f, 16 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.radius);
        auto layer = lobedLayer (24, 0.05f);
        layer.lobesRotate = true;
        const auto step = 6.2831855f / 24.0f;

        std::set<float> rotations;
        KnobState state;

        for (int i = 0; i <= 2000; ++i)
        {
            state.proportion = (float) i / 2000.0f;
            const auto rotation = getShapeGeometry (layer, state, c.radius).lobeRotation;
            rotations.insert (rotation);

            const auto k = rotation / (step / (float) c.expectedSteps);
            EXPECT_NEAR (k, std::round (k), 1.0e-3f) << "a whole number of steps";
            EXPECT_GE (rotation, 0.0f);
            EXPECT_LT (rotation, step + 1.0e-5f);
        }

        EXPECT_EQ (rotations.size(), (size_t) c.expectedSteps) << "one shape per step over one lobe";
    }

    auto fixed = lobedLayer (24, 0.05f);
    KnobState state;
    state.proportion = 0.37f;
    EXPECT_EQ (getShapeGeometry (fixed, state, 50.0f).lobeRotation, 0.0f) << "lobesRotate off";
}

TEST (CircleGeometry, TurningLessThanAStepKeepsTheOutline)
{
    auto layer = lobedLayer (24, 0.05f);
    layer.lobesRotate = true;
    const auto radius = 50.0f; // 16 steps per lobe
    const auto travel = 8.6393795f - 3.9269907f;
    const auto quantum = 6.2831855f / 24.0f / 16.0f;

    KnobState a, b;
    a.proportion = 0.4f;
    // Into the middle of a step, then less than half a step further.
    const auto angle = knobAngle (a, a.proportion);
    a.proportion += (quantum * 0.5f - std::fmod (angle, quantum)) / travel;
    b.proportion = a.proportion + quantum * 0.4f / travel;

    const auto shapeA = getShapeGeometry (layer, a, radius);
    const auto shapeB = getShapeGeometry (layer, b, radius);
    EXPECT_EQ (shapeA, shapeB);
    EXPECT_EQ (makeShapePath (centre, shapeA).toString(), makeShapePath (centre, shapeB).toString());

    KnobState c;
    c.proportion = a.proportion + quantum * 1.0f / travel;
    EXPECT_NE (getShapeGeometry (layer, c, radius), shapeA) << "a whole step further turns it";

    KnobState broken;
    broken.proportion = std::numeric_limits<float>::quiet_NaN();
    const auto shape = getShapeGeometry (layer, broken, radius);
    EXPECT_EQ (shape.lobeRotation, 0.0f) << "a value that is not a number leaves the lobes unturned";
}

//==============================================================================
TEST (CircleGeometry, LobedPathSamplesPerLobe)
{
    struct Case { const char* what; float outer; int lobes; float tip, gap; size_t perLobe; };
    const Case cases[] = {
        { "4 units per lobe: 32", 50.0f, 24, 0.0f, 0.0f, 32 },
        { "tip corners added", 50.0f, 24, 0.4f, 0.0f, 34 },
        { "tip and gap corners added", 50.0f, 24, 0.4f, 0.2f, 36 },
        { "full tip adds none", 50.0f, 24, 1.0f, 0.0f, 32 },
        { "tiny: 6", 5.0f, 24, 0.0f, 0.0f, 6 },
        { "huge: 48", 1000.0f, 24, 0.0f, 0.0f, 48 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ShapeGeometry shape;
        shape.outerRadius = c.outer;
        shape.lobes = c.lobes;
        shape.lobeDepth = 2.0f;
        shape.lobeTip = c.tip;
        shape.lobeGap = c.gap;
        EXPECT_EQ (pathPoints (makeLobedPath (centre, shape)).size(), c.perLobe * (size_t) c.lobes);
    }

    ShapeGeometry many;
    many.outerRadius = 5.0f;
    many.lobes = 100000;
    many.lobeDepth = 1.0f;
    EXPECT_EQ (pathPoints (makeLobedPath (centre, many)).size(), 6u * 96u) << "a hand-made shape is limited too";

    ShapeGeometry none;
    none.outerRadius = 5.0f;
    EXPECT_TRUE (makeLobedPath (centre, none).isEmpty());
}

TEST (CircleGeometry, LobeProfileFromTipToFullDepth)
{
    ShapeGeometry shape;
    shape.outerRadius = 50.0f;
    shape.lobes = 24; // 32 samples per lobe, u = i / 32, and the corners
    shape.lobeDepth = 4.0f;

    struct Case { const char* what; float tip, gap, corner, u, expectedDepth; };
    const Case cases[] = {
        { "lobe boundary at full radius", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f },
        { "middle at full depth", 0.0f, 0.0f, 1.0f, 0.5f, 4.0f },
        { "straight ramp", 0.0f, 0.0f, 0.0f, 0.125f, 1.0f },         // t = 0.25
        { "smooth ramp", 0.0f, 0.0f, 1.0f, 0.125f, 4.0f * 0.15625f }, // smoothstep (0.25)
        { "within the tip", 0.5f, 0.0f, 1.0f, 0.125f, 0.0f },
        { "tip corner", 0.4f, 0.0f, 1.0f, 0.2f, 0.0f },
        { "within the gap", 0.0f, 0.5f, 1.0f, 0.375f, 4.0f },       // t = 0.75
        { "gap corner", 0.0f, 0.3f, 0.0f, 0.35f, 4.0f },
        { "between tip and gap", 0.25f, 0.25f, 0.0f, 0.25f, 2.0f },  // t = 0.5, halfway
        { "second half mirrors the first", 0.0f, 0.0f, 0.0f, 0.875f, 1.0f },
    };

    const auto step = 6.2831855f / 24.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        shape.lobeTip = c.tip;
        shape.lobeGap = c.gap;
        shape.lobeCorner = c.corner;
        const auto points = pathPoints (makeLobedPath (centre, shape));
        const auto found = std::find_if (points.begin(), points.end(), [&] (juce::Point<float> p)
                                         { return std::abs (std::atan2 (p.x - centre.x, centre.y - p.y) - c.u * step) < 1.0e-4f; });
        ASSERT_NE (found, points.end()) << "sampled at u = " << c.u;
        EXPECT_NEAR (found->getDistanceFrom (centre), 50.0f - c.expectedDepth, 1.0e-3f);
    }
}

TEST (CircleGeometry, LobedPathAnglesFollowTheKnobConvention)
{
    ShapeGeometry shape;
    shape.outerRadius = 50.0f;
    shape.lobes = 4;
    shape.lobeDepth = 10.0f;

    const auto points = pathPoints (makeLobedPath (centre, shape));
    ASSERT_FALSE (points.empty());
    EXPECT_NEAR (points[0].x, 60.0f, 1.0e-3f) << "first lobe starts at 12 o'clock";
    EXPECT_NEAR (points[0].y, 10.0f, 1.0e-3f);

    const auto firstLobeEnd = points.begin() + (std::ptrdiff_t) (points.size() / 4);
    const auto deepest = std::min_element (points.begin(), firstLobeEnd, [] (auto a, auto b)
                                           { return a.getDistanceFrom (centre) < b.getDistanceFrom (centre); });
    EXPECT_NEAR (deepest->getDistanceFrom (centre), 40.0f, 1.0e-3f);
    EXPECT_GT (deepest->x, centre.x) << "clockwise: the first lobe's middle is to the upper right";
    EXPECT_LT (deepest->y, centre.y);

    shape.lobeRotation = 0.5f;
    const auto turned = pathPoints (makeLobedPath (centre, shape));
    EXPECT_NEAR (turned[0].x, 60.0f + std::sin (0.5f) * 50.0f, 1.0e-3f);
    EXPECT_NEAR (turned[0].y, 60.0f - std::cos (0.5f) * 50.0f, 1.0e-3f);
}

//==============================================================================
TEST (CircleGeometry, PathsAndHoles)
{
    EXPECT_EQ (circleBounds ({ 10.0f, 20.0f }, 5.0f), juce::Rectangle<float> (5.0f, 15.0f, 10.0f, 10.0f));

    ShapeGeometry lobed;
    lobed.outerRadius = 50.0f;
    lobed.lobes = 12;
    lobed.lobeDepth = 5.0f;

    struct Case { const char* what; ShapeGeometry shape; bool centreFilled; };
    auto disc = ShapeGeometry { 50.0f, 0.0f };
    auto ring = ShapeGeometry { 50.0f, 20.0f };
    auto noHole = ShapeGeometry { 50.0f, 60.0f };
    auto lobedRing = lobed;
    lobedRing.innerRadius = 20.0f;
    const Case cases[] = {
        { "disc", disc, true }, { "ring", ring, false }, { "inner beyond outer: disc", noHole, true },
        { "lobed disc", lobed, true }, { "lobed ring", lobedRing, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto path = makeShapePath (centre, c.shape);
        EXPECT_EQ (path.contains (centre), c.centreFilled);
        EXPECT_TRUE (path.contains (centre.translated (0.0f, -30.0f))) << "the ring itself is filled";
        EXPECT_FALSE (path.contains (centre.translated (0.0f, -52.0f)));
        EXPECT_NEAR (path.getBounds().getWidth(), 100.0f, 0.5f);
    }

    // Deep in a lobe's middle is outside; at its boundary inside.
    const auto path = makeShapePath (centre, lobed);
    const auto middle = 0.5f * 6.2831855f / 12.0f;
    EXPECT_FALSE (path.contains (centre + juce::Point<float> (std::sin (middle), -std::cos (middle)) * 47.0f));
    EXPECT_TRUE (path.contains (centre + juce::Point<float> (0.0f, -49.0f)));
    EXPECT_EQ (makeRingPath (centre, 50.0f, 20.0f).toString(), makeShapePath (centre, ring).toString());
}

//==============================================================================
namespace
{
// One Circle layer painted into a 101 x 101 area whose centre is the middle of pixel (50, 50).
struct CircleRender : ::testing::Test
{
    static constexpr int size = 101;
    const juce::Point<float> centre { 50.5f, 50.5f };
    const float radius = 50.0f;
    const juce::Rectangle<float> bevelBounds { -7.5f, -7.5f, 116.0f, 116.0f };

    juce::Image image { juce::Image::ARGB, size, size, true };
    RenderCaches caches;
    Layer layer;
    Lamp lamp;
    ResolvedStyle style;
    KnobColours colours { juce::Colour (0xffec468e), juce::Colour (0xff202020), juce::Colour (0xff606060),
                          juce::Colour (0xfff0f0f0) };
    KnobState state;
    juce::Colour skyGround[2] { juce::Colour (0xff8494a4), juce::Colour (0xff302010) };
    juce::Colour raw { 0xffc04020 };
    juce::Colour adjusted { 0xffc04020 };
    StyleLighting lighting;

    CircleRender()
    {
        layer.edge = ColourSource { ColourKind::fixed, 0xff2040c0 };
    }

    void paint()
    {
        juce::Graphics g (image);
        paintCircleLayer (g, centre, radius, (float) size, (float) size, layer, lamp, style, raw, adjusted, lighting,
                          skyGround, colours, state, caches, 1.0f, 1.0f, bevelBounds);
    }

    /** Unpremultiplied colour of the pixel dx, dy from the centre's. */
    juce::Colour at (int dx, int dy) const { return image.getPixelAt (50 + dx, 50 + dy); }

    bool isBlank() const { return kvshading::testing::opaqueBounds (image).isEmpty(); }
};

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

juce::Colour opaque (juce::uint32 rgb) { return juce::Colour (0xff000000 | rgb); }

void fillWith (juce::Image& image, juce::Colour colour)
{
    juce::Graphics g (image);
    g.fillAll (colour);
}
} // namespace

TEST_F (CircleRender, SolidFillCoversTheOutlineOnly)
{
    layer.inner = 0.4f;
    paint();
    EXPECT_EQ (at (0, -35), adjusted);
    EXPECT_EQ (at (30, 0), adjusted);
    EXPECT_EQ (at (0, 0).getAlpha(), 0) << "the hole";
    EXPECT_EQ (at (-45, -45).getAlpha(), 0) << "outside the disc";
    EXPECT_TRUE (caches.bevels.empty() && caches.cones.empty() && caches.grainTextures.empty());
}

TEST_F (CircleRender, LobedOutlineIsFilled)
{
    layer.lobed = true;
    layer.lobes = 8;
    layer.lobeDepth = 0.2f;
    layer.lobesRotate = false;
    paint();
    EXPECT_EQ (at (0, -47), adjusted) << "lobe boundary at 12 o'clock keeps the full radius";
    const auto middle = 0.5f * 6.2831855f / 8.0f;
    EXPECT_EQ (at (juce::roundToInt (std::sin (middle) * 45.0f), -juce::roundToInt (std::cos (middle) * 45.0f)).getAlpha(), 0)
        << "a lobe's middle is indented";
}

TEST_F (CircleRender, RadialGradientFromTheLayerColourToTheEdge)
{
    layer.fill = FillKind::radial;
    layer.gradOffset = 0.0f;
    layer.gradRadius = 0.8f;
    paint();
    EXPECT_LE (channelDistance (at (0, 0), adjusted), 3) << "the layer colour at the gradient's centre";
    EXPECT_LE (channelDistance (at (0, 20), adjusted.interpolatedWith (opaque (0x2040c0), 0.5f)), 6) << "halfway";
    EXPECT_LE (channelDistance (at (0, 45), opaque (0x2040c0)), 3) << "edge colour beyond the radius";
}

TEST_F (CircleRender, RadialGradientCentreMovesTowardTheLamp)
{
    layer.fill = FillKind::radial;
    layer.gradOffset = 0.5f;
    layer.gradFollowsLight = false;
    layer.gradAngle = 180.0f; // toward 9 o'clock
    paint();
    EXPECT_LE (channelDistance (at (-25, 0), adjusted), 3);
    EXPECT_GT (channelDistance (at (25, 0), adjusted), 60);
}

TEST_F (CircleRender, RadialGradientOfRadiusZeroStillSpansOneUnit)
{
    layer.fill = FillKind::radial;
    layer.gradOffset = 0.0f;
    layer.gradRadius = 0.0f;
    paint();
    EXPECT_LE (channelDistance (at (0, 0), adjusted), 3) << "a zero radius would leave no layer colour at all";
    EXPECT_LE (channelDistance (at (2, 0), opaque (0x2040c0)), 3);
    EXPECT_LE (channelDistance (at (0, -30), opaque (0x2040c0)), 3);
}

TEST_F (CircleRender, LinearGradientPutsTheLayerColourOnTheLampSide)
{
    struct Case { const char* what; bool follows; float lampDegrees, gradAngle; int lightDx, lightDy; };
    const Case cases[] = {
        { "follows the lamp at 120 degrees: upper left", true, 120.0f, 0.0f, -22, -38 },
        { "follows the lamp at 300 degrees: lower right", true, 300.0f, 90.0f, 22, 38 },
        { "own angle 0: right", false, 120.0f, 0.0f, 45, 0 },
        { "own angle 270: bottom", false, 120.0f, 270.0f, 0, 45 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        image.clear (image.getBounds());
        layer.fill = FillKind::linear;
        layer.gradFollowsLight = c.follows;
        layer.gradAngle = c.gradAngle;
        lamp.degrees = c.lampDegrees;
        paint();
        EXPECT_LE (channelDistance (at (c.lightDx, c.lightDy), adjusted), 12);
        EXPECT_LE (channelDistance (at (-c.lightDx, -c.lightDy), opaque (0x2040c0)), 12);
        EXPECT_LE (channelDistance (at (0, 0), adjusted.interpolatedWith (opaque (0x2040c0), 0.5f)), 4);
    }
}

TEST_F (CircleRender, ConeFillIsFlatInsideAndLitOnTheRing)
{
    layer.fill = FillKind::cone;
    layer.coneWidth = 0.3f;
    layer.coneRise = 1.5f;
    layer.coneOut = false;
    layer.coneSoftness = 0.2f;
    lighting.intensity = 0.5f;
    paint();

    ASSERT_EQ (caches.cones.size(), 1u);
    const auto& entry = caches.cones.front();
    EXPECT_EQ (entry.bounds, juce::Rectangle<float> (0.0f, 0.0f, (float) size, (float) size));
    EXPECT_EQ (entry.scale, 1.0f);
    EXPECT_EQ (entry.params.centre, centre);
    EXPECT_FLOAT_EQ (entry.params.outerRadius, 50.0f);
    EXPECT_FLOAT_EQ (entry.params.innerRadius, 35.0f);
    EXPECT_EQ (entry.params.rise, 1.5f);
    EXPECT_FALSE (entry.params.out);
    EXPECT_EQ (entry.params.softness, 0.2f);
    EXPECT_EQ (entry.params.highlight,
               resolveColour (layer.highlight, colours, raw, skyGround).withMultipliedAlpha (0.5f))
        << "the cone's bands are lit even without a bevel";

    EXPECT_EQ (at (0, 0), adjusted) << "flat inside the ring";
    EXPECT_EQ (at (0, 25), adjusted);
    EXPECT_GT (channelDistance (at (0, -42), adjusted), 4) << "lit on the ring";
    EXPECT_GT (channelDistance (at (0, 42), adjusted), 4);

    layer.coneWidth = 5.0f;
    paint();
    EXPECT_EQ (caches.cones.back().params.innerRadius, 0.0f) << "never below 0";
}

TEST_F (CircleRender, UnknownFillDrawsNoFillButKeepsTheOverlays)
{
    layer.fill = static_cast<FillKind> (9);
    layer.texture = 1.0f;
    layer.bevel = true;
    paint();
    EXPECT_EQ (caches.grainTextures.size(), 1u);
    EXPECT_EQ (caches.bevels.size(), 1u);
    EXPECT_NE (at (0, 0), adjusted);
}

TEST_F (CircleRender, FillNoneSkipsTheTextureButNotTheBevel)
{
    layer.fill = FillKind::none;
    layer.texture = 0.5f;
    paint();
    EXPECT_TRUE (isBlank());
    EXPECT_TRUE (caches.grainTextures.empty());

    fillWith (image, colours.panel);
    const auto panel = image.createCopy();
    layer.bevel = true;
    paint();
    EXPECT_EQ (caches.bevels.size(), 1u);
    EXPECT_TRUE (caches.grainTextures.empty());
    EXPECT_FALSE (kvshading::testing::samePixels (image, panel)) << "the bevel lies over the panel";
    EXPECT_EQ (at (0, 0), colours.panel) << "no fill in the middle";
}

TEST_F (CircleRender, GrainTextureInsideTheOutlineOnly)
{
    layer.texture = 0.8f;
    layer.grain = 2.0f;
    layer.seed = 7;
    paint();

    ASSERT_EQ (caches.grainTextures.size(), 1u);
    const auto& grain = caches.grainTextures.front();
    EXPECT_EQ (grain.area, juce::Rectangle<float> (-0.21f * size, -0.21f * size, 1.42f * size, 1.42f * size));
    EXPECT_EQ (grain.grain, 2.0f);
    EXPECT_EQ (grain.seed, 7);

    std::set<juce::uint32> inside;
    for (int d = -30; d <= 30; ++d)
        inside.insert (at (d, d / 2).getARGB());
    EXPECT_GT (inside.size(), 5u) << "specks over the fill";
    EXPECT_EQ (at (-48, -48).getAlpha(), 0) << "clipped to the outline";
}

TEST_F (CircleRender, GrainTurnsWithTheKnobOnlyWhenAsked)
{
    layer.texture = 1.0f;
    struct Case { bool rotates; bool expectSame; };
    for (const auto c : { Case { true, false }, Case { false, true } })
    {
        SCOPED_TRACE (c.rotates);
        layer.textureRotates = c.rotates;
        state.proportion = 0.2f;
        image.clear (image.getBounds());
        paint();
        const auto first = image.createCopy();

        state.proportion = 0.7f;
        image.clear (image.getBounds());
        paint();
        EXPECT_EQ (kvshading::testing::samePixels (image, first), c.expectSame);
    }

    // A value that is not a number leaves the texture unturned rather than lost.
    layer.textureRotates = false;
    image.clear (image.getBounds());
    paint();
    const auto unturned = image.createCopy();

    layer.textureRotates = true;
    state.proportion = std::numeric_limits<float>::quiet_NaN();
    image.clear (image.getBounds());
    paint();
    EXPECT_TRUE (kvshading::testing::samePixels (image, unturned));
}

TEST_F (CircleRender, LitOverlayOnlyWhenAskedFor)
{
    struct Case { const char* what; bool bevel; float gloss, roomLight, rim; bool drawn; };
    const Case cases[] = {
        { "nothing asked", false, 0.0f, 0.0f, 0.0f, false },
        { "negative values ask nothing", false, -1.0f, -1.0f, -1.0f, false },
        { "bevel", true, 0.0f, 0.0f, 0.0f, true },
        { "gloss", false, 0.5f, 0.0f, 0.0f, true },
        { "room light", false, 0.0f, 0.5f, 0.0f, true },
        { "rim", false, 0.0f, 0.0f, 0.5f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RenderCaches fresh;
        layer.bevel = c.bevel;
        layer.gloss = c.gloss;
        layer.roomLight = c.roomLight;
        layer.rim = c.rim;
        juce::Graphics g (image);
        paintCircleLayer (g, centre, radius, (float) size, (float) size, layer, lamp, style, raw, adjusted, lighting,
                          skyGround, colours, state, fresh, 1.0f, 1.0f, bevelBounds);
        ASSERT_EQ (fresh.bevels.size(), c.drawn ? 1u : 0u);

        if (c.drawn)
        {
            const auto& params = fresh.bevels.front().params;
            EXPECT_EQ (params.highlight.getAlpha() > 0, c.bevel) << "bands only with the bevel";
            EXPECT_EQ (params.shadow.getAlpha() > 0, c.bevel);
        }
    }
}

TEST_F (CircleRender, BevelParamsFromTheLayerAndTheStyle)
{
    layer.bevel = true;
    layer.inner = 0.3f;
    layer.bevelWidth = 0.08f;
    layer.softness = 0.4f;
    layer.rise = 2.0f;
    layer.sheen = 1.5f;
    layer.side = BevelSide::dished;
    layer.profile = BevelProfile::chamfer;
    layer.gloss = 2.0f;
    layer.glossTightness = 40.0f;
    layer.roomLight = 0.3f;
    layer.rim = 0.2f;
    layer.rimTightness = 6.0f;
    lighting = makeStyleLighting (lamp, style, centre, radius);
    lighting.intensity = 0.6f;
    lighting.shade = 0.7f;
    lighting.room = 1.3f;
    lighting.pointLight = true;
    adjusted = juce::Colour (0x80c04020);
    paint();

    ASSERT_EQ (caches.bevels.size(), 1u);
    const auto& entry = caches.bevels.front();
    EXPECT_EQ (entry.bounds, bevelBounds);
    EXPECT_EQ (entry.scale, 1.0f);
    EXPECT_EQ (entry.shape, getShapeGeometry (layer, state, radius));

    const auto& p = entry.params;
    // A highlight of kind layer resolves to the layer's raw colour.
    EXPECT_EQ (p.highlight, resolveColour (layer.highlight, colours, raw, skyGround).withMultipliedAlpha (0.6f));
    EXPECT_EQ (p.shadow, resolveColour (layer.shadow, colours, raw, skyGround).withMultipliedAlpha (0.7f));
    EXPECT_EQ (p.glossColour, juce::Colours::white.withMultipliedAlpha (0.6f)) << "gloss limited to 1";
    EXPECT_EQ (p.sky, skyGround[0]);
    EXPECT_EQ (p.ground, skyGround[1]);
    EXPECT_FLOAT_EQ (p.roomLight, 1.3f * 0.3f);
    EXPECT_FLOAT_EQ (p.rim, 1.3f * 0.2f);
    EXPECT_EQ (p.baseColour, juce::Colour (0xffc04020)) << "adjusted made opaque";
    EXPECT_EQ (p.sheen, 1.5f);
    EXPECT_EQ (p.glossTightness, 40.0f);
    EXPECT_EQ (p.rimTightness, 6.0f);
    EXPECT_FLOAT_EQ (p.bevelWidth, 4.0f);
    EXPECT_EQ (p.softness, 0.4f);
    EXPECT_EQ (p.rise, 2.0f);
    EXPECT_EQ (p.side, BevelSide::dished);
    EXPECT_EQ (p.profile, BevelProfile::chamfer);
    EXPECT_EQ (p.lamp, lamp);
    EXPECT_TRUE (p.pointLight);
    EXPECT_EQ (p.lightPosition, lighting.lightPosition);

    layer.bevelWidth = 0.0f;
    paint();
    EXPECT_FLOAT_EQ (caches.bevels.back().params.bevelWidth, 0.1f) << "never thinner than 0.1";
}

TEST_F (CircleRender, StyleBrightnessAndContrastReachEdgeAndLighting)
{
    style.contrast = 0.0f; // every colour's brightness becomes 0.5
    layer.fill = FillKind::linear;
    layer.bevel = true;
    paint();
    const auto& p = caches.bevels.front().params;
    EXPECT_NEAR (p.sky.getBrightness(), 0.5f, 0.01f);
    EXPECT_NEAR (p.ground.getBrightness(), 0.5f, 0.01f);
    EXPECT_NEAR (p.highlight.getBrightness(), 0.5f, 0.01f);
    const auto darkSide = at (22, 38);
    EXPECT_NEAR (darkSide.getBrightness(), 0.5f, 0.03f) << "the edge colour too";
}

TEST_F (CircleRender, NothingForAnOuterRadiusOfZeroOrLess)
{
    for (const auto outer : { 0.0f, -0.5f })
    {
        for (const auto fill : { FillKind::solid, FillKind::radial, FillKind::linear, FillKind::cone })
        {
            SCOPED_TRACE (::testing::Message() << outer << " " << (int) fill);
            layer.outer = outer;
            layer.inner = -1.0f;
            layer.fill = fill;
            layer.texture = 1.0f;
            layer.bevel = true;
            layer.gloss = 1.0f;
            paint();
            EXPECT_TRUE (isBlank());
            EXPECT_TRUE (caches.bevels.empty() && caches.cones.empty() && caches.grainTextures.empty());
        }
    }
}
