#include <kvshading/kvshading.h>

#include <benchmark/benchmark.h>

namespace
{
// A knob body of radius 42 logical units in its 100 x 100 bounds, with every lighting term on.
struct KnobBody
{
    juce::Rectangle<float> bounds { 0, 0, 100, 100 };
    juce::Path path;
    kvshading::BevelParams params;

    KnobBody()
    {
        path.addEllipse (8, 8, 84, 84);
        params.bevelWidth = 3.0f;
        params.glossColour = juce::Colours::white.withAlpha (0.5f);
        params.roomLight = 0.3f;
        params.rim = 0.4f;
    }
};

constexpr float displayScale = 2.0f;

void bevelRenderCold (benchmark::State& state)
{
    const KnobBody body;

    for (auto _ : state)
    {
        kvshading::BevelCache cache;
        cache.render (body.path, body.bounds, displayScale, body.params);
        benchmark::DoNotOptimize (cache.image);
    }
}

BENCHMARK (bevelRenderCold)->Unit (benchmark::kMillisecond);

/** A repaint with nothing changed: the render check and the scaled blit. */
void bevelCacheHit (benchmark::State& state)
{
    const KnobBody body;
    kvshading::BevelCache cache;
    cache.render (body.path, body.bounds, displayScale, body.params);
    juce::Image target (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (displayScale));

    for (auto _ : state)
    {
        if (cache.needsRender (body.bounds, displayScale, body.params))
            cache.render (body.path, body.bounds, displayScale, body.params);

        cache.draw (g, 1.0f);
    }
}

BENCHMARK (bevelCacheHit)->Unit (benchmark::kMicrosecond);

void signedDistanceField512 (benchmark::State& state)
{
    juce::Path path;
    path.addEllipse (56, 56, 400, 400);

    for (auto _ : state)
        benchmark::DoNotOptimize (kvshading::makeSignedDistanceField (path, { 0, 0, 512, 512 }, 1.0f));
}

BENCHMARK (signedDistanceField512)->Unit (benchmark::kMillisecond);
} // namespace
