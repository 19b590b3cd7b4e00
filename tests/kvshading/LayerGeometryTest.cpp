#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

#include "LayerPainterTestSupport.h"

using namespace kvshading;
using namespace kvshading::testing;

// Where layers reach: outlines, layout bounds and extents against the geometry worked out by
// hand, ticks' widths as painted, labels' text areas, and the streak noise's smear radius.
namespace
{
constexpr float travelStart = 3.9269907f, travelEnd = 8.6393795f;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

Layer layerOf (LayerType type)
{
    Layer layer;
    layer.type = type;
    return layer;
}

/** Bar ticks from inner out to radius 1, painted in white. */
Layer barTicks (float inner, float width, float widthTaper, int count)
{
    auto ticks = layerOf (LayerType::ticks);
    ticks.inner = inner;
    ticks.outer = 1.0f;
    ticks.width = width;
    ticks.widthTaper = widthTaper;
    ticks.count = count;
    return ticks;
}

void paintTicks (LayerCanvas& canvas, const Layer& ticks)
{
    canvas.paint ([&] (juce::Graphics& g) {
        paintTicksLayer (g, canvas.centre, canvas.radius, ticks, {}, {}, {}, juce::Colours::white, nullptr);
    });
}

struct Probe
{
    float angle, distance; // knob angle, knob radii
    bool inside;
};
} // namespace

TEST (LayerOutlineGeometry, OutlinesFollowTheLayersShape)
{
    // r = 100 around (100, 100).
    const juce::Rectangle<float> area (0.0f, 0.0f, 200.0f, 200.0f);
    const KnobState state;
    const Lamp lamp;
    const ResolvedStyle style;

    // Eight lobes 0.2 deep, tips at multiples of 45 degrees, gaps half-way between.
    auto lobed = layerOf (LayerType::circle);
    lobed.lobed = true;
    lobed.lobes = 8;
    lobed.lobeDepth = 0.2f;
    lobed.lobesRotate = false;
    const auto step = twoPi / 8.0f;

    // ampSlope 1 doubles the amplitude at the end of the travel: 0.7 +- 0.2.
    auto curve = layerOf (LayerType::curve);
    curve.outer = 0.7f;
    curve.amplitude = 0.1f;
    curve.ampSlope = 1.0f;

    // 1.0 +- 0.7 x 0.2.
    auto labels = layerOf (LayerType::labels);
    labels.outer = 1.0f;
    labels.size = 0.2f;

    const auto top = twoPi; // the middle of the default travel

    const struct
    {
        const char* name;
        Layer layer;
        std::vector<Probe> probes;
    } cases[] {
        { "lobed circle", lobed,
          { { 0.0f, 0.97f, true }, { 2.0f * step, 0.97f, true }, { 0.5f * step, 0.9f, false }, { 2.5f * step, 0.9f, false },
            { 0.5f * step, 0.77f, true } } },
        { "curve with ampSlope", curve,
          { { top, 0.86f, true }, { top, 0.54f, true }, { top, 0.93f, false }, { top, 0.47f, false } } },
        { "labels band", labels,
          { { top, 1.12f, true }, { top, 0.88f, true }, { top, 1.16f, false }, { top, 0.84f, false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto outline = getLayerOutline (area, lamp, style, c.layer, state);

        for (const auto& p : c.probes)
        {
            SCOPED_TRACE (juce::String (p.angle) + " at " + juce::String (p.distance));
            EXPECT_EQ (outline.contains (area.getCentre().getPointOnCircumference (p.distance * 100.0f, p.angle)), p.inside);
        }
    }
}

TEST (LayerOutlineGeometry, ShadowOutlineIsTheFootprintSweptToTheFarEnd)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 200.0f, 200.0f);
    const auto centre = area.getCentre();
    const Lamp lamp;
    ResolvedStyle style;
    auto shadow = layerOf (LayerType::shadow);
    shadow.outer = 0.5f;
    shadow.height = 0.6f;

    const auto projection = getShadowProjection (lamp, style, shadow);
    const juce::Point<float> offset { projection.offsetX * 100.0f, projection.offsetY * 100.0f };
    ASSERT_GT (offset.getDistanceFromOrigin(), 20.0f) << "a shadow that falls clear of its own footprint";

    const auto outline = getLayerOutline (area, lamp, style, shadow, {});
    const auto away = offset / offset.getDistanceFromOrigin();

    // The far end and the way there lie outside the footprint (radius 50) but in the shadow.
    for (const auto along : { 0.5f, 1.0f })
    {
        SCOPED_TRACE (along);
        const auto p = centre + offset * along + away * 45.0f;
        ASSERT_GT (p.getDistanceFrom (centre), 55.0f);
        EXPECT_TRUE (outline.contains (p));
    }

    EXPECT_TRUE (outline.contains (centre - away * 45.0f)) << "the footprint itself";
    EXPECT_FALSE (outline.contains (centre - away * 55.0f)) << "nothing toward the lamp";
}

TEST (LayoutBounds, LabelsAddTheirBoxesNotASquareAroundThem)
{
    ResolvedStyle style;
    auto labels = layerOf (LayerType::labels);
    labels.outer = 1.2f;
    labels.size = 0.28f;
    style.layers = { labels };

    // "L", "C", "R" at the start, middle and end of the default travel, 45 degrees below
    // horizontal on either side: the middle box stands on the circle, the side ones hang from it
    // with their inner top corner on it.
    const auto font = getLabelFont (labels, 0.28f);
    const auto corner = 1.2f * std::sqrt (0.5f);
    const auto left = juce::jmin (-1.0f, -corner - font.getStringWidthFloat ("L"));
    const auto right = juce::jmax (1.0f, corner + font.getStringWidthFloat ("R"));
    const auto topEdge = -1.2f - 0.28f;
    const auto bottom = juce::jmax (1.0f, corner + 0.28f);

    const auto bounds = style.getLayoutBounds (nullptr, travelStart, travelEnd);
    EXPECT_NEAR (bounds.getX(), left, 1.0e-4f);
    EXPECT_NEAR (bounds.getRight(), right, 1.0e-4f);
    EXPECT_NEAR (bounds.getY(), topEdge, 1.0e-4f);
    EXPECT_NEAR (bounds.getBottom(), bottom, 1.0e-4f);
}

TEST (TickWidths, BarTicksStayWithinTheirLayerExtent)
{
    // Wide bars whose corners stand past the outer radius; the last one twice as wide.
    const auto ticks = barTicks (0.8f, 0.4f, 1.0f, 3);
    LayerCanvas canvas;
    paintTicks (canvas, ticks);

    float farthest = 0.0f;
    for (int y = 0; y < canvas.image.getHeight(); ++y)
        for (int x = 0; x < canvas.image.getWidth(); ++x)
            if (rawPixel (canvas.image, x, y).getAlpha() > 0)
                farthest = juce::jmax (farthest, canvas.centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }));

    ASSERT_GT (farthest, canvas.radius * 1.05f) << "the corners reach past the outer radius";

    const auto extent = getLayerExtent (Lamp(), {}, ticks, nullptr, travelStart, travelEnd);
    EXPECT_GE (extent * canvas.radius, farthest - 0.71f);
}

TEST (TickWidths, WidthTaperWidensTheBarsAlongTheTravel)
{
    // 0.1 wide at the start, three times that at the end.
    LayerCanvas canvas;
    paintTicks (canvas, barTicks (0.6f, 0.1f, 2.0f, 2));
    const KnobState state;

    // Beside each tick's middle, across it: 0.1 radii off the axis is within the wide one only.
    const auto besideTick = [&] (float p, float across)
    {
        const auto a = knobAngle (state, p);
        const auto onAxis = canvas.centre.getPointOnCircumference (0.8f * canvas.radius, a);
        const auto point = onAxis + juce::Point<float> (std::cos (a), std::sin (a)) * (across * canvas.radius);
        return rawPixel (canvas.image, (int) std::floor (point.x), (int) std::floor (point.y)).getAlpha();
    };

    EXPECT_EQ (besideTick (0.0f, 0.1f), 0);
    EXPECT_EQ (besideTick (0.0f, -0.1f), 0);
    EXPECT_EQ (besideTick (1.0f, 0.1f), 255);
    EXPECT_EQ (besideTick (1.0f, -0.1f), 255);
    EXPECT_EQ (besideTick (1.0f, 0.17f), 0);
}

namespace
{
/** Records the areas the text drawing asks the clip about: the areas it lays text out in. */
struct TextAreaRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        queries.add (r);
        return juce::LowLevelGraphicsSoftwareRenderer::clipRegionIntersects (r);
    }

    juce::Array<juce::Rectangle<int>> queries;
};
} // namespace

TEST (LabelText, IsLaidOutInItsBoxWithAPixelToSpareOnEachSide)
{
    LayerCanvas canvas;
    auto labels = layerOf (LayerType::labels);
    labels.outer = 1.1f;
    labels.text = "MIN, MAX";
    const KnobState state;

    TextAreaRecorder recorder (canvas.image);
    juce::Graphics g (recorder);
    paintLabelsLayer (g, canvas.centre, canvas.radius, labels, state, juce::Colours::white);

    const auto boxes = getLabelBoxes (labels, getLabelTexts (labels, nullptr), canvas.centre, canvas.radius,
                                      state.rotaryStart, state.rotaryEnd);
    ASSERT_EQ (boxes.size(), 2u);

    for (const auto& box : boxes)
    {
        SCOPED_TRACE (box.toString());
        const auto wider = juce::Rectangle<float> (box.getX() - 1.0f, box.getY(), box.getWidth() + 2.0f, box.getHeight());
        EXPECT_TRUE (recorder.queries.contains (wider.getSmallestIntegerContainer()));
        EXPECT_FALSE (recorder.queries.contains (box.getSmallestIntegerContainer()));
    }
}

TEST (StreakNoiseSmear, GaussianAcrossLinesReachesThreeSigmaUpToSixtyFourLines)
{
    constexpr int length = 8, lines = 300;
    NoiseFillParams plain;
    plain.smear = 0.0f;
    const auto unsmeared = makeStreakNoise (length, lines, 16.0f, plain);

    const struct
    {
        float smear;
        int radius; // lines on either side
    } cases[] { { 10.0f, 17 }, { 100.0f, 64 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.smear);
        const auto sigma = 0.55 * c.smear;

        // Smearing and normalising are affine, so smearing the normalised plain noise and
        // normalising again gives what the smear does to the raw octaves.
        std::vector<double> weights;
        double total = 0.0;
        for (int i = -c.radius; i <= c.radius; ++i)
            total += weights.emplace_back (std::exp (-(double) (i * i) / (2.0 * sigma * sigma)));

        std::vector<double> expected ((size_t) (length * lines), 0.0);
        for (int line = 0; line < lines; ++line)
            for (int i = -c.radius; i <= c.radius; ++i)
                for (int p = 0; p < length; ++p)
                    expected[(size_t) (line * length + p)] += weights[(size_t) (i + c.radius)] / total
                                                              * unsmeared[(size_t) (juce::jlimit (0, lines - 1, line + i) * length + p)];

        double mean = 0.0, squares = 0.0;
        for (auto v : expected)
            mean += v, squares += v * v;
        mean /= (double) expected.size();
        const auto sd = std::sqrt (squares / (double) expected.size() - mean * mean);

        NoiseFillParams smeared;
        smeared.smear = c.smear;
        const auto actual = makeStreakNoise (length, lines, 16.0f, smeared);
        ASSERT_EQ (actual.size(), expected.size());

        double worst = 0.0;
        for (size_t i = 0; i < actual.size(); ++i)
            worst = juce::jmax (worst, std::abs ((double) actual[i] - (expected[i] - mean) / sd));

        EXPECT_LT (worst, 2.0e-3);
    }
}
