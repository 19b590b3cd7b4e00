#include "EmbeddedKnobDesign.h"
#include "gui/Palette.h"

#include <benchmark/benchmark.h>

#include <chrono>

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
    const auto design = embeddedDesign();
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

namespace
{
using Clock = std::chrono::steady_clock;

/** One knob of the plug-in's panel, 84 units square at a place that falls between device
    pixels, drawn whole into a window-sized image at a display scale. */
struct KnobScene
{
    KnobScene (float sceneScale, bool turningTexture)
        : scale (sceneScale), design (embeddedDesign (turningTexture)),
          target (juce::Image::ARGB, juce::roundToInt (300 * scale), juce::roundToInt (300 * scale), true),
          knobCopy (juce::Image::RGB, juce::roundToInt (84 * scale), juce::roundToInt (84 * scale), true)
    {
        // Every value of the drag is painted once, so that the frames below find their images cached.
        for (int frame = 0; frame < 100; ++frame)
            drawFrame (frame);
    }

    void drawFrame (int frame)
    {
        knob.proportion = (float) (frame % 100) / 100.0f;
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        kvshading::drawKnob (g, area, design.lamp, design.styles.front().look, colours, knob, caches,
                             kvshading::drawWholeKnob);
    }

    /** The yardstick: one plain copy of an opaque image the size of the knob's square. */
    void copyKnobArea()
    {
        juce::Graphics g (target);
        g.drawImageAt (knobCopy, juce::roundToInt (area.getX() * scale), juce::roundToInt (area.getY() * scale));
    }

    const float scale;
    const kvshading::KnobDesign design;
    const kvshading::KnobColours colours { accentColour, juce::Colour::greyLevel (0.11f), paletteGrey6D, paletteGreyD3 };
    const juce::Rectangle<float> area { 108.3f, 80.5f, 84.0f, 84.0f };
    kvshading::RenderCaches caches;
    kvshading::KnobState knob;
    juce::Image target, knobCopy;
};

/** Times work and the yardstick in turns within one run; counters: microseconds of each per
    frame and their ratio. */
template <typename Work, typename Reference>
void timeInTurns (benchmark::State& state, Work&& work, Reference&& reference)
{
    Clock::duration workTime {}, referenceTime {};
    int frame = 0;

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        work (frame++);
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        workTime += t1 - t0;
        referenceTime += t2 - t1;
    }

    const auto us = [&] (Clock::duration d)
    { return std::chrono::duration<double, std::micro> (d).count() / (double) state.iterations(); };
    state.counters["frame_us"] = us (workTime);
    state.counters["reference_us"] = us (referenceTime);
    state.counters["ratio"] = us (workTime) / us (referenceTime);
}

// A drag frame of one knob from its caches, against one copy of an opaque image of its
// square: the embedded design (whose face's grain turns with the value, so is resampled on
// every frame) and the same with a grain that stays put (every image then a blit).
void knobDragFrameAgainstAreaCopy (benchmark::State& state)
{
    KnobScene scene ((float) state.range (0) / 100.0f, state.range (1) != 0);
    timeInTurns (state, [&] (int frame) { scene.drawFrame (frame); }, [&] { scene.copyKnobArea(); });
}

BENCHMARK (knobDragFrameAgainstAreaCopy)
    ->ArgNames ({ "scale%", "turningGrain" })
    ->ArgsProduct ({ { 100, 150, 200 }, { 1, 0 } })
    ->Unit (benchmark::kMicrosecond);

// The knob's cached bevels, cone rings and shadows drawn as a paint draws them (blits of
// copies aligned to the device grid) against the same images resampled on every draw.
void cachedOverlaysAgainstResampling (benchmark::State& state)
{
    KnobScene scene ((float) state.range (0) / 100.0f, false);
    const auto& caches = scene.caches;

    const auto paint = [&] (bool resampled)
    {
        juce::Graphics g (scene.target);
        g.addTransform (juce::AffineTransform::scale (scene.scale));
        g.addTransform (juce::AffineTransform::translation (scene.area.getPosition()));

        const auto draw = [&] (const juce::Image& image, const kvshading::DeviceAlignedCopies& copies,
                               const juce::AffineTransform& placement)
        {
            if (resampled)
                g.drawImageTransformed (image, placement, false);
            else
                copies.draw (g, image, placement);
        };

        for (const auto& e : caches.bevels)
            draw (e.cache->image, e.cache->copies, juce::AffineTransform::scale (1.0f / e.cache->density).translated (e.cache->origin));
        for (const auto& e : caches.cones)
            draw (e.cache->image, e.cache->copies, juce::AffineTransform::scale (1.0f / e.cache->density).translated (e.cache->origin));
        for (const auto& e : caches.shadows)
            draw (e.image.image, e.image.copies, juce::AffineTransform::scale (1.0f / e.image.scale).translated (e.image.x, e.image.y));
    };

    timeInTurns (state, [&] (int) { paint (false); }, [&] { paint (true); });
}

BENCHMARK (cachedOverlaysAgainstResampling)->ArgName ("scale%")->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMicrosecond);
} // namespace
