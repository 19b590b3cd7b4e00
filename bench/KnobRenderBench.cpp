#include "gui/Palette.h"
#include <kvshading/kvshading.h>

#include <BinaryData.h>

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

// The plug-in's knob in its embedded design, 84 units square at a scale of 2, turned a step
// per frame: what one knob costs a repaint once its images are cached (the face's turning
// grain and lobes give a new bevel every few steps).
void embeddedKnobFrame (benchmark::State& state)
{
    kvshading::KnobDesign design;
    kvshading::parseKnobDesign (juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize),
                                design);
    const auto& style = design.styles.front().look;
    const kvshading::KnobColours colours { accentColour, juce::Colour::greyLevel (0.11f), paletteGrey6D, paletteGreyD3 };
    kvshading::RenderCaches caches;
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    kvshading::KnobState knob;
    int frame = 0;

    for (auto _ : state)
    {
        knob.proportion = (float) (frame++ % 100) / 100.0f;
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (displayScale));
        kvshading::drawKnob (g, { 8, 8, 84, 84 }, design.lamp, style, colours, knob, caches, kvshading::drawWholeKnob);
    }
}

BENCHMARK (embeddedKnobFrame)->Unit (benchmark::kMicrosecond);
} // namespace
