/*
 * Checks the numbers and outlines behind plain, ring and lobed circles, without rendering an
 * image. The first tests pass a Layer, a KnobState and a radius to getShapeGeometry and check the
 * limits it applies to the ShapeGeometry it returns. The later ones mostly fill a ShapeGeometry by
 * hand and pass it to makeLobedPath or makeShapePath, so those functions must cope with values
 * that skipped the limits. Outlines are judged by their points, read back with pathPoints, or by
 * which places they contain.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace kvshading;

namespace
{
const juce::Point<float> centre { 60.0f, 60.0f };

// Rotation is off, so the knob state cannot affect the result unless a test turns it on. The depth
// is a fraction of the radius passed to getShapeGeometry: 0.1 at radius 40 is 4 units.
Layer lobedLayer (int lobes, float depth)
{
    Layer layer;
    layer.lobed = true;
    layer.lobes = lobes;
    layer.lobeDepth = depth;
    layer.lobesRotate = false;
    return layer;
}

// Collects the start of each sub-path and the end of each straight line. Closing elements are
// skipped, so the closing edge adds no extra point, and curves are skipped too, so the counts suit
// outlines made of lines only.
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
    // Fewer than 3 lobes means none at all, whereas more than 96 is cut to 96.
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
        // The hole is not trimmed to the outline here: 0.25 x 40 = 10 is expected even in the row
        // whose outer radius is 0.
        EXPECT_FLOAT_EQ (shape.innerRadius, 10.0f);

        if (c.expectedLobes == 0)
        {
            // Comparing the whole record with a default one catches a stray tip, gap, depth or
            // rotation left in a plain shape.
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
    // The expected values follow from limiting each number to 0..1 and then dividing tip and gap
    // by their sum if it exceeds 1. In the last row 1.5 and 1.5 become 1 and 1, then 0.5 and 0.5.
    // The corner is limited on its own.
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

    // The second row again, against written-out numbers: 0.7 / 1.3 = 0.538 and 0.6 / 1.3 = 0.462,
    // which do not depend on the table's own division.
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
    // At radius 40 the ring from 0.6 to 1 is 16 wide, so the requested 0.5 x 40 = 20 is cut to
    // 14.4. For a disc, 80 is cut to 36.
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
    // For 24 lobes the period is 2 pi x radius / 24. Radius 20 gives 5.24 x 4/3 = 6.98, so 7
    // steps; radius 5 gives 2, raised to 4; radius 50 gives 18, cut to 16.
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
        // This is the angle of one whole lobe, about 0.262 radians. A single rotation step is this
        // divided by expectedSteps.
        const auto step = 6.2831855f / 24.0f;

        // The set compares floats exactly, so a step must yield the very same value each time the
        // knob passes through it in another lobe. Rounding noise would add entries and break the
        // count below.
        std::set<float> rotations;
        KnobState state;

        // The travel of 270 degrees spans 18 lobes of 15 degrees, at most 18 x 16 = 288 steps, so
        // 2001 positions hit each step several times.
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
    // With rotation on, 0.37 of the travel would turn the lobes by about 6.66 lobes, not a whole
    // number, so the 0 below comes from the switch.
    state.proportion = 0.37f;
    EXPECT_EQ (getShapeGeometry (fixed, state, 50.0f).lobeRotation, 0.0f) << "lobesRotate off";
}

TEST (CircleGeometry, TurningLessThanAStepKeepsTheOutline)
{
    auto layer = lobedLayer (24, 0.05f);
    layer.lobesRotate = true;
    const auto radius = 50.0f; // 16 steps per lobe
    // The knob's end angles in radians, 1.25 pi and 2.75 pi. Dividing an angle by this travel
    // turns it into a change of proportion.
    const auto travel = 8.6393795f - 3.9269907f;
    const auto quantum = 6.2831855f / 24.0f / 16.0f;

    KnobState a, b;
    a.proportion = 0.4f;
    // Into the middle of a step, then less than half a step further.
    const auto angle = knobAngle (a, a.proportion);
    // The remainder is how far the angle already is into its step, so this moves it to 0.5 of a
    // step. The second state then sits at 0.9, still inside, and the third at 1.5, in the next
    // one.
    a.proportion += (quantum * 0.5f - std::fmod (angle, quantum)) / travel;
    b.proportion = a.proportion + quantum * 0.4f / travel;

    const auto shapeA = getShapeGeometry (layer, a, radius);
    const auto shapeB = getShapeGeometry (layer, b, radius);
    EXPECT_EQ (shapeA, shapeB);
    // Equal geometry must also give the same outline, down to its text form.
    EXPECT_EQ (makeShapePath (centre, shapeA).toString(), makeShapePath (centre, shapeB).toString());

    KnobState c;
    c.proportion = a.proportion + quantum * 1.0f / travel;
    EXPECT_NE (getShapeGeometry (layer, c, radius), shapeA) << "a whole step further turns it";

    // NaN is unequal even to itself, so letting it into the geometry would defeat the equality
    // checked above.
    KnobState broken;
    broken.proportion = std::numeric_limits<float>::quiet_NaN();
    const auto shape = getShapeGeometry (layer, broken, radius);
    EXPECT_EQ (shape.lobeRotation, 0.0f) << "a value that is not a number leaves the lobes unturned";
}

//==============================================================================
TEST (CircleGeometry, LobedPathSamplesPerLobe)
{
    struct Case { const char* what; float outer; int lobes; float tip, gap; size_t perLobe; };
    // Each corner comes twice, once in each mirrored half of the lobe, so a tip adds 2 points and
    // a tip with a gap adds 4. The chosen corners, such as u = 0.2, fall between the 32 even
    // samples; otherwise they would not add to the count.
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

    // Built by hand, this shape never passed through getShapeGeometry, so the limit of 96 has to
    // be applied by makeLobedPath itself.
    ShapeGeometry many;
    many.outerRadius = 5.0f;
    many.lobes = 100000;
    many.lobeDepth = 1.0f;
    EXPECT_EQ (pathPoints (makeLobedPath (centre, many)).size(), 6u * 96u) << "a hand-made shape is limited too";

    // Without lobes makeLobedPath returns an empty path, not a plain circle, so it cannot stand in
    // for makeShapePath.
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

    // u runs from 0 to 1 across a lobe, and t = 2u in the first half, mirrored in the second. The
    // depth is 0 up to t = tip, full from t = 1 - gap, and ramps between them, straight for corner
    // 0 and smooth for corner 1. With tip and gap 0.25, u = 0.25 gives t = 0.5 and (0.5 - 0.25) /
    // 0.5 = 0.5, so 2 of 4 units.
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
        // Swapping the usual atan2 arguments measures the angle clockwise from 12 o'clock. Even
        // samples are about 0.008 radians apart, so the tolerance cannot pick a neighbour.
        const auto found = std::find_if (points.begin(), points.end(), [&] (juce::Point<float> p)
                                         { return std::abs (std::atan2 (p.x - centre.x, centre.y - p.y) - c.u * step) < 1.0e-4f; });
        // This must stop the test, because the next line reads through the iterator.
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

    // Points follow the outline lobe by lobe, so the first quarter of them is the first of the
    // four lobes. Its middle lies at 45 degrees, with radius 50 - 10 = 40.
    const auto firstLobeEnd = points.begin() + (std::ptrdiff_t) (points.size() / 4);
    const auto deepest = std::min_element (points.begin(), firstLobeEnd, [] (auto a, auto b)
                                           { return a.getDistanceFrom (centre) < b.getDistanceFrom (centre); });
    EXPECT_NEAR (deepest->getDistanceFrom (centre), 40.0f, 1.0e-3f);
    EXPECT_GT (deepest->x, centre.x) << "clockwise: the first lobe's middle is to the upper right";
    EXPECT_LT (deepest->y, centre.y);

    // A positive rotation turns clockwise: the first point moves from (60, 10) to about (83.97,
    // 16.12).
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
    // A hole wider than the outline is ignored, so the centre stays filled.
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
        // The centre shows whether a hole was cut. The point 30 above it lies between the hole's
        // 20 and the lobes' deepest radius of 45, so it is filled in every row.
        EXPECT_EQ (path.contains (centre), c.centreFilled);
        EXPECT_TRUE (path.contains (centre.translated (0.0f, -30.0f))) << "the ring itself is filled";
        EXPECT_FALSE (path.contains (centre.translated (0.0f, -52.0f)));
        // This holds for the lobed rows too, since 12 lobes put a full-radius boundary at both 3
        // and 9 o'clock.
        EXPECT_NEAR (path.getBounds().getWidth(), 100.0f, 0.5f);
    }

    // Deep in a lobe's middle is outside; at its boundary inside.
    const auto path = makeShapePath (centre, lobed);
    // The middle of the first lobe is at 15 degrees, where the outline drops to 45, so 47 is
    // outside; straight up it reaches 50, so 49 is inside.
    const auto middle = 0.5f * 6.2831855f / 12.0f;
    EXPECT_FALSE (path.contains (centre + juce::Point<float> (std::sin (middle), -std::cos (middle)) * 47.0f));
    EXPECT_TRUE (path.contains (centre + juce::Point<float> (0.0f, -49.0f)));
    EXPECT_EQ (makeRingPath (centre, 50.0f, 20.0f).toString(), makeShapePath (centre, ring).toString());
}
