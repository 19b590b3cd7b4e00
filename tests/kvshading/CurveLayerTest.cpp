/*
 * Checks the curve layer in three stages: the bare waveform by phase (waveValue), the offset at a
 * position u along the travel (curveOffset), and the painted line (paintCurveLayer). The first two
 * compare numbers from tables. The last paints into a LayerCanvas and probes single points by
 * angle and radius, in the same units as the layer's outer radius and width. knobAngle turns a
 * position from 0 to 1 into the angle, so the probes say where on the travel they look.
 */
#include "LayerPainterTestSupport.h"

#include <limits>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The defaults of 0.1 and 6 are what the expected numbers below count on: six periods over the
// travel, each reaching 0.1 to both sides. Fields not set here keep the values of
// createDefaultLayer.
Layer curveLayer (CurveShape shape, float amplitude = 0.1f, float frequency = 6.0f)
{
    auto layer = createDefaultLayer (LayerType::curve);
    layer.curveShape = shape;
    layer.amplitude = amplitude;
    layer.frequency = frequency;
    return layer;
}
} // namespace

TEST (CurveLayer, WaveValuesOverOnePeriod)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const struct
    {
        // Expected values follow from the fractional part of x. For the saw that is 2 * fraction -
        // 1: x = 2.75 and x = -0.25 both leave 0.75 and give 0.5. The square is -1 in the first
        // half and 1 from exactly 0.5 on. The ramp is 1 at any finite x, while a NaN or an unknown
        // shape gives 0.
        CurveShape shape;
        float x, expected;
    } cases[] = {
        { CurveShape::sine, 0.0f, 0.0f },
        { CurveShape::sine, 0.25f, 1.0f },
        { CurveShape::sine, 0.75f, -1.0f },
        { CurveShape::sine, 3.25f, 1.0f },      // whole periods drop out
        { CurveShape::sine, -0.25f, -1.0f },    // ... also below 0
        { CurveShape::triangle, 0.0f, -1.0f },
        { CurveShape::triangle, 0.25f, 0.0f },
        { CurveShape::triangle, 0.5f, 1.0f },
        { CurveShape::triangle, 0.75f, 0.0f },
        { CurveShape::triangle, 1.0f, -1.0f },
        { CurveShape::saw, 0.0f, -1.0f },
        { CurveShape::saw, 0.5f, 0.0f },
        { CurveShape::saw, 2.75f, 0.5f },
        { CurveShape::saw, -0.25f, 0.5f },
        { CurveShape::square, 0.0f, -1.0f },
        { CurveShape::square, 0.49f, -1.0f },
        { CurveShape::square, 0.5f, 1.0f },
        { CurveShape::square, 0.99f, 1.0f },
        { CurveShape::ramp, 0.3f, 1.0f },
        { CurveShape::ramp, -7.0f, 1.0f },
        { static_cast<CurveShape> (9), 0.25f, 0.0f },
        { CurveShape::square, inf, 0.0f },      // no phase to take
        { CurveShape::ramp, std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (waveValue (c.shape, c.x), c.expected, 1e-5f) << "shape " << static_cast<int> (c.shape) << " x " << c.x;
}

TEST (CurveLayer, SineMakesFrequencyWavesAlongTheTravel)
{
    const auto layer = curveLayer (CurveShape::sine, 0.1f, 6.0f);
    int peaks = 0, troughs = 0;
    float largest = 0.0f;

    // Starts at 1 and ends at 399, so that both neighbours of a sample stay within the travel of 0
    // to 1.
    for (int i = 1; i < 400; ++i)
    {
        const auto u = static_cast<float> (i) * 0.0025f;
        const auto before = curveOffset (layer, u - 0.0025f), here = curveOffset (layer, u),
                   after = curveOffset (layer, u + 0.0025f);
        // Strict on one side and not on the other, so two equal samples at a crest count as one
        // peak, not as two or none.
        peaks += (here > before && here >= after) ? 1 : 0;
        troughs += (here < before && here <= after) ? 1 : 0;
        largest = std::max (largest, std::abs (here));
    }

    EXPECT_EQ (peaks, 6);
    EXPECT_EQ (troughs, 6);
    EXPECT_NEAR (largest, 0.1f, 1e-3f);
    // With no offset and an exponent of 1 the phase is 6 * u, so the sine's quarter period comes
    // at u = 0.25 / 6.
    EXPECT_NEAR (curveOffset (layer, 0.25f / 6.0f), 0.1f, 1e-5f) << "the first peak";
}

TEST (CurveLayer, OffsetShapedBySlopeWarpAndShape)
{
    // A square has no values between its two levels, so the size of the offset must be 0.1 at
    // every sample, including u = 1, where the phase wraps back to 0.
    auto square = curveLayer (CurveShape::square, 0.1f, 6.0f);
    for (int i = 0; i <= 400; ++i)
        EXPECT_NEAR (std::abs (curveOffset (square, static_cast<float> (i) * 0.0025f)), 0.1f, 1e-6f) << i;

    const struct
    {
        const char* name;
        CurveShape shape;
        // The expected values fit an amplitude of 0.1 * (1 + ampSlope * u) and a phase of
        // frequency * (u + offset) ^ exponent. A sum below 0 counts as 0: 0.3 - 0.8 gives phase 0,
        // where the saw is -1, hence -0.1. A negative exponent acts as 0, so the power is 1 and
        // the phase stays 6.25, a crest of the sine. The last case reaches about 1e50, past the
        // range of a float, and must give 0 rather than NaN.
        float ampSlope, frequency, offset, exponent, u, expected;
    } cases[] = {
        { "ramp grows with the slope", CurveShape::ramp, 1.0f, 6.0f, 0.0f, 1.0f, 1.0f, 0.2f },
        { "ramp at the start", CurveShape::ramp, 1.0f, 6.0f, 0.0f, 1.0f, 0.0f, 0.1f },
        { "negative slope", CurveShape::ramp, -0.5f, 6.0f, 0.0f, 1.0f, 1.0f, 0.05f },
        { "exponent warps the phase", CurveShape::saw, 0.0f, 1.0f, 0.0f, 2.0f, 0.5f, 0.1f * (2.0f * 0.25f - 1.0f) },
        { "offset shifts the phase", CurveShape::saw, 0.0f, 1.0f, 0.25f, 1.0f, 0.5f, 0.1f * (2.0f * 0.75f - 1.0f) },
        { "below 0 the warp starts at 0", CurveShape::saw, 0.0f, 1.0f, -0.8f, 1.0f, 0.3f, -0.1f },
        { "negative exponent: a constant phase", CurveShape::sine, 0.0f, 6.25f, 0.0f, -2.0f, 0.7f, 0.1f },
        { "overflowing warp is flat", CurveShape::sine, 0.0f, 1.0e30f, 1.0e10f, 2.0f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto layer = curveLayer (c.shape, 0.1f, c.frequency);
        layer.ampSlope = c.ampSlope;
        layer.offset = c.offset;
        layer.exponent = c.exponent;
        EXPECT_NEAR (curveOffset (layer, c.u), c.expected, 1e-5f) << c.name;
    }
}

//==============================================================================
namespace
{
// GoogleTest builds a new fixture for each test, so a changed layer or a curveFunction pointer
// does not carry over to the next one.
struct CurvePaint : ::testing::Test
{
    LayerCanvas canvas;
    Layer layer = curveLayer (CurveShape::ramp, 0.0f);
    KnobState state;
    const juce::Colour colour { 0xffffd040 };

    CurvePaint()
    {
        // With amplitude 0 the line lies at radius 1.0 and is 0.05 wide, which leaves the probes
        // at 0.9 and 1.1 well clear of it.
        layer.outer = 1.0f;
        layer.width = 0.05f;
    }

    void paint()
    {
        canvas.paint ([this] (juce::Graphics& g) { paintCurveLayer (g, canvas.centre, canvas.radius, layer, state, colour); });
    }
};
} // namespace

TEST_F (CurvePaint, FlatCurveIsAnArcOverTheTravel)
{
    paint();

    for (const auto p : { 0.0f, 0.2f, 0.5f, 0.8f, 1.0f })
    {
        EXPECT_TRUE (isColour (canvas.at (knobAngle (state, p), 1.0f), colour)) << p;
        EXPECT_FALSE (canvas.inked (knobAngle (state, p), 0.9f)) << p;
        EXPECT_FALSE (canvas.inked (knobAngle (state, p), 1.1f)) << p;
    }

    // JUCE measures angles clockwise from the top, so pi points straight down.
    EXPECT_FALSE (canvas.inked (pi, 1.0f)) << "nothing across the gap at the bottom";
}

TEST_F (CurvePaint, SquareJumpsBetweenBothAmplitudes)
{
    layer = curveLayer (CurveShape::square, 0.15f, 6.0f);
    // Assigning a new layer drops what the constructor set, so the radius and the width have to be
    // set again.
    layer.outer = 1.0f;
    layer.width = 0.05f;
    paint();

    // The middle of each half period of the six.
    for (int k = 0; k < 6; ++k)
    {
        // The square is low in the first half of a period and high in the second. For k = 2 the
        // probes sit at 2.25 / 6 = 0.375 and 2.75 / 6 = 0.458, far from the jumps, at radii 1 -
        // 0.15 and 1 + 0.15.
        const auto low = knobAngle (state, (static_cast<float> (k) + 0.25f) / 6.0f);
        const auto high = knobAngle (state, (static_cast<float> (k) + 0.75f) / 6.0f);
        EXPECT_TRUE (canvas.inked (low, 0.85f)) << k;
        EXPECT_FALSE (canvas.inked (low, 1.15f)) << k;
        EXPECT_TRUE (canvas.inked (high, 1.15f)) << k;
        EXPECT_FALSE (canvas.inked (high, 0.85f)) << k;
        EXPECT_FALSE (canvas.inked (high, 1.0f)) << k;
    }
}

TEST_F (CurvePaint, CurveFunctionReplacesTheWaveform)
{
    layer = curveLayer (CurveShape::sine, 0.1f, 6.0f);
    layer.outer = 1.0f;
    layer.width = 0.05f;
    const std::function<float (float)> outward = [] (float u) { return 0.1f + 0.2f * u; };
    // The state holds a pointer, so the function must outlive the paint.
    state.curveFunction = &outward;
    paint();

    for (const auto p : { 0.0f, 0.5f, 1.0f })
    {
        EXPECT_TRUE (isColour (canvas.at (knobAngle (state, p), 1.1f + 0.2f * p), colour)) << p;
        // At 0, 0.5 and 1 the sine's phase is a whole number and its offset 0, so ink at radius
        // 1.0 would mean that the waveform was still drawn.
        EXPECT_FALSE (canvas.inked (knobAngle (state, p), 1.0f)) << p;
    }

    // The pointer is not null here, but calling an empty std::function throws, so the painter has
    // to test the function as well as the pointer.
    const std::function<float (float)> empty;
    state.curveFunction = &empty;
    paint();
    const auto firstPeak = knobAngle (state, 0.25f / 6.0f);
    EXPECT_TRUE (canvas.inked (firstPeak, 1.1f)) << "an empty function leaves the waveform";
    EXPECT_FALSE (canvas.inked (firstPeak, 1.0f));
}

TEST_F (CurvePaint, ThinnestLineStillDraws)
{
    // A negative width must still leave ink, and that ink must stay near the circle: the rectangle
    // runs from 30 up to, but not including, 171 on both axes.
    layer.width = -1.0f;
    paint();
    const auto bounds = opaqueBounds (canvas.image);
    EXPECT_FALSE (bounds.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (30, 30, 141, 141).contains (bounds)) << bounds.toString();
}
