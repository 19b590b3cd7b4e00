#include "../tests/plugin/IncrementalPainter.h"
#include "../tests/plugin/MovingInput.h"
#include "EmbeddedKnobDesign.h"
#include "gui/PluginEditor.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

// What the open editor costs per frame, in CPU time of the message thread, as a ratio to one copy of the whole window at the same
// scale: an opaque image of the window's size drawn into the window's pixels, as the window
// system's own copy of it is. Frames are painted the way the window's peer paints them: only
// where the component system marked the window dirty (tests/plugin/IncrementalPainter.h).
// Needs a display (the spectrum display only runs while it is showing); run it on a private
// one with tests/run-with-xvfb.sh.
namespace
{
/** The calling thread's CPU time: waits on the display server are not the editor's cost. */
struct Clock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;

    static time_point now() noexcept
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point (duration ((long long) t.tv_sec * 1000000000LL + t.tv_nsec));
    }
};

double seconds (Clock::duration d) { return std::chrono::duration<double> (d).count(); }

/** One full-window copy at a scale, in seconds: the reference every case is divided by. */
double timeWindowCopy (float scale, int copies = 200)
{
    const auto width = juce::roundToInt (scale * NivoAudioProcessorEditor::baseWidth);
    const auto height = juce::roundToInt (scale * NivoAudioProcessorEditor::baseHeight);
    juce::Image window (juce::Image::RGB, width, height, true), picture (juce::Image::RGB, width, height, true);
    picture.clear (picture.getBounds(), juce::Colours::darkgrey);
    juce::Graphics g (window);
    g.drawImageAt (picture, 0, 0);

    const auto t0 = Clock::now();

    for (int i = 0; i < copies; ++i)
    {
        g.drawImageAt (picture, 0, 0);
        benchmark::ClobberMemory();
    }

    return seconds (Clock::now() - t0) / copies;
}

/** A processor and its editor in a window on the desktop, painted as its peer would. */
struct OpenEditor
{
    static constexpr double rate = 48000.0;
    static constexpr int tickSamples = 1600; // 30 Hz at 48 kHz

    explicit OpenEditor (float scale)
    {
        processor.setPlayConfigDetails (2, 2, rate, tickSamples);
        processor.prepareToPlay (rate, tickSamples);
        editor = std::make_unique<NivoAudioProcessorEditor> (processor);
        editor->setScale (scale);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        painter = std::make_unique<nivo_test::IncrementalPainter> (*editor);

        for (auto* child : editor->getChildren())
            if (auto* panel = dynamic_cast<NivoInterface*> (child))
                interface = panel;

        display = find<SpectrumDisplay> (*editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        painter->paintDirty();
    }

    ~OpenEditor()
    {
        painter.reset();
        editor.reset();
    }

    bool showing() const { return display != nullptr && display->isShowing() && editor->getPeer() != nullptr; }

    template <typename Type>
    static Type* find (juce::Component& root)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* c = dynamic_cast<Type*> (child))
                return c;

            if (auto* c = find<Type> (*child))
                return c;
        }

        return nullptr;
    }

    /** A tick's worth of moving input through the processor, so the bars and the reference line move. */
    void playTick()
    {
        nivo_test::fillMovingInput (audio, frame++, rate);
        processor.processBlock (audio, midi);
    }

    /** The display's timer tick (a private base; a cast of this form may name it). */
    void tick() { ((juce::Timer*) display)->timerCallback(); }

    void mouse (juce::Point<float> panelPoint, juce::ModifierKeys mods)
    {
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                             editor->getLocalPoint (interface, panelPoint), mods,
                                             mods.isAnyMouseButtonDown() ? juce::MouseInputSource::defaultPressure : 0.0f,
                                             0.0f, time += 20);
    }

    NivoAudioProcessor processor;
    std::unique_ptr<NivoAudioProcessorEditor> editor;
    std::unique_ptr<nivo_test::IncrementalPainter> painter;
    NivoInterface* interface = nullptr;
    SpectrumDisplay* display = nullptr;
    juce::AudioBuffer<float> audio { 2, tickSamples };
    juce::MidiBuffer midi;
    int frame = 0;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** Times body per iteration next to window copies at the same scale, in turns; counters give
    the body's time in window copies ("ratio") and the copy's own time.
*/
void againstWindowCopies (benchmark::State& state, float scale, const std::function<Clock::duration()>& body)
{
    Clock::duration total {};
    double copyTime = 0.0;
    int turns = 0;

    for (auto _ : state)
    {
        const auto t = body();
        total += t;
        state.SetIterationTime (seconds (t));

        // The reference in the same run, a few copies every eighth frame.
        if (turns++ % 8 == 0)
            copyTime += timeWindowCopy (scale, 8);
    }

    const auto copy = copyTime / (double) ((turns + 7) / 8);
    state.counters["ratio"] = seconds (total) / (double) state.iterations() / copy;
    state.counters["window_copy_us"] = copy * 1.0e6;
}

/** One spectrum frame of live input: the timer's tick (the tap drained and analysed, the bands
    read, the changes marked) and the paint of what it marked. The input is fed untimed.
*/
void spectrumFrame (benchmark::State& state, float scale)
{
    OpenEditor open (scale);

    if (! open.showing())
        return state.SkipWithError ("no display to show the editor on");

    for (int i = 0; i < 30; ++i) // the bands settle into moving about
    {
        open.playTick();
        open.tick();
        open.painter->paintDirty();
    }

    Clock::duration painting {};

    againstWindowCopies (state, scale, [&open, &painting]
    {
        open.playTick();
        const auto t0 = Clock::now();
        open.tick();
        const auto t1 = Clock::now();
        open.painter->paintDirty();
        const auto t2 = Clock::now();
        painting += t2 - t1;
        return t2 - t0;
    });

    // The paint alone, without the analysis the tick runs.
    state.counters["paint_ratio"] = seconds (painting) / (double) state.iterations()
                                    / (state.counters["window_copy_us"] * 1.0e-6);
}

/** Where the drags below take hold of a knob (the noise knob's middle), in the panel's units. */
constexpr juce::Point<float> dragPoint { 175.0f, 258.0f };

/** One step of a knob drag: a mouse move with the button down through the window's peer,
    which turns the knob, and the paint of what that marked.
*/
void knobDragFrame (benchmark::State& state, float scale)
{
    OpenEditor open (scale);

    if (! open.showing())
        return state.SkipWithError ("no display to show the editor on");

    const auto knob = dragPoint;
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    open.mouse (knob, {});
    open.mouse (knob, left);
    open.painter->paintDirty();
    int step = 0;

    againstWindowCopies (state, scale, [&]
    {
        // Up and down across a third of the travel, a few units per event, as a hand moves.
        const auto offset = (float) std::abs ((step++ % 40) - 20) * 4.0f;
        const auto t0 = Clock::now();
        open.mouse (knob.translated (0.0f, -offset), left);
        open.painter->paintDirty();
        return Clock::now() - t0;
    });

    open.mouse (knob, {});
}

/** The first paint of an editor opened again on a processor whose editor was open before. */
void reopenFirstPaint (benchmark::State& state, float scale)
{
    NivoAudioProcessor processor;
    processor.prepareToPlay (OpenEditor::rate, OpenEditor::tickSamples);

    {
        NivoAudioProcessorEditor first (processor);
        first.setScale (scale);
        nivo_test::IncrementalPainter (first).paintDirty();
    }

    againstWindowCopies (state, scale, [&processor, scale]
    {
        NivoAudioProcessorEditor editor (processor);
        editor.setScale (scale);
        editor.setVisible (true);
        nivo_test::IncrementalPainter painter (editor);
        const auto t0 = Clock::now();
        painter.paintDirty();
        return Clock::now() - t0;
    });
}

/** One analysis frame of the spectrum tap alone, as the display's tick runs it: a hop of moving
    input drained, windowed, transformed and averaged. The push is the audio thread's, so it is
    left untimed as in spectrumFrame; per_tick_ratio is the share of it a 30 Hz tick's 1600
    samples run on average.
*/
void analysisFrameAlone (benchmark::State& state, float scale)
{
    auto tap = std::make_unique<SpectrumTap>();
    tap->prepare (OpenEditor::rate);
    tap->setDisplayActive (true);
    tap->processPendingSamples();

    juce::AudioBuffer<float> hop (1, SpectrumTap::hopSize);
    const auto framesBefore = tap->getFramesAveraged();
    int frame = 0;

    againstWindowCopies (state, scale, [&]
    {
        nivo_test::fillMovingInput (hop, frame++, OpenEditor::rate);
        tap->pushSamples (hop);
        const auto t0 = Clock::now();
        tap->processPendingSamples();
        return Clock::now() - t0;
    });

    if (tap->getFramesAveraged() - framesBefore != state.iterations())
        return state.SkipWithError ("an iteration did not run exactly one analysis frame");

    state.counters["per_tick_ratio"] = state.counters["ratio"] * OpenEditor::tickSamples / (double) SpectrumTap::hopSize;
}

/** The knob's face alone, as the embedded design draws it without its bevel: a solid fill and a
    grain that turns with the value, so it is drawn again whenever the value changes. It is
    drawn where the editor puts the knob a drag turns (its area mapped into the window), at a new
    value each frame, from caches that every value has warmed.
*/
void turningFaceAlone (benchmark::State& state, float scale)
{
    NivoAudioProcessor processor;
    NivoAudioProcessorEditor editor (processor);
    editor.setScale (scale);
    auto* panel = OpenEditor::find<NivoInterface> (editor);
    auto* knob = panel != nullptr ? dynamic_cast<Knob*> (panel->getComponentAt (dragPoint)) : nullptr;

    if (knob == nullptr)
        return state.SkipWithError ("the editor has no knob");

    const auto design = embeddedDesign();
    auto style = design.styles.front().look;
    const auto face = style.findLayerIndex ("face");

    if (face < 0)
        return state.SkipWithError ("the design has no face layer");

    auto faceLayer = style.layers[(size_t) face];
    faceLayer.bevel = false;
    style.layers = { faceLayer };

    // In window pixels, then in the units the scale transform below maps to them.
    const auto area = editor.getLocalArea (knob, knob->getKnobArea()) / scale;
    const auto colours = knob->getColours();
    auto knobState = knob->getKnobState();
    kvshading::RenderCaches caches;
    juce::Image window (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);

    const auto draw = [&] (int step)
    {
        knobState.proportion = (float) (step % 100) / 100.0f;
        juce::Graphics g (window);
        g.addTransform (juce::AffineTransform::scale (scale));
        const auto t0 = Clock::now();
        kvshading::drawKnob (g, area, design.lamp, style, colours, knobState, caches, kvshading::drawWholeKnob);
        return Clock::now() - t0;
    };

    for (int step = 0; step < 100; ++step)
        draw (step);

    int step = 0;
    againstWindowCopies (state, scale, [&] { return draw (step++); });
}

/** An editor that draws nothing but its background: what any window costs in the same host. */
struct EmptyEditor : public juce::AudioProcessorEditor
{
    EmptyEditor (juce::AudioProcessor& p, float scale) : juce::AudioProcessorEditor (p)
    {
        setSize (juce::roundToInt (scale * NivoAudioProcessorEditor::baseWidth),
                 juce::roundToInt (scale * NivoAudioProcessorEditor::baseHeight));
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** The share of a core the message thread uses while a window is open on the desktop and live
    input runs through the processor in real time, its window painted by its own peer.
*/
double messageThreadLoad (float scale, bool nivo, double seconds)
{
    NivoAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, OpenEditor::rate, 512);
    processor.prepareToPlay (OpenEditor::rate, 512);

    std::unique_ptr<juce::AudioProcessorEditor> window;

    if (nivo)
    {
        auto editor = std::make_unique<NivoAudioProcessorEditor> (processor);
        editor->setScale (scale);
        window = std::move (editor);
    }
    else
    {
        window = std::make_unique<EmptyEditor> (processor, scale);
    }

    window->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window->setVisible (true);

    std::atomic<bool> running { true };
    std::thread audio ([&processor, &running]
    {
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        auto next = std::chrono::steady_clock::now();

        for (int frame = 0; running.load(); ++frame)
        {
            nivo_test::fillMovingInput (block, frame, OpenEditor::rate);
            processor.processBlock (block, midi);
            next += std::chrono::microseconds (juce::roundToInt (512.0 / OpenEditor::rate * 1.0e6));
            std::this_thread::sleep_until (next);
        }
    });

    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (1000); // opened, painted, the bands moving
    const auto t0 = Clock::now();
    messages->runDispatchLoopUntil (juce::roundToInt (seconds * 1000.0));
    const auto used = Clock::now() - t0;

    running = false;
    audio.join();
    window.reset();
    return std::chrono::duration<double> (used).count() / seconds;
}

/** The open editor from outside: its message thread's CPU over a run of live input, minus an
    empty editor's of the same size in the same host. NIVO_LIVE_SECONDS sets the run (1 s
    unless set; 30 s for a figure).
*/
void liveEditor (benchmark::State& state, float scale)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return state.SkipWithError ("no display to show the editor on");

    const auto* env = std::getenv ("NIVO_LIVE_SECONDS");
    const auto seconds = env != nullptr ? juce::jmax (0.1, std::atof (env)) : 1.0;

    for (auto _ : state)
    {
        const auto editor = messageThreadLoad (scale, true, seconds);
        const auto empty = messageThreadLoad (scale, false, seconds);
        state.counters["editor_core_percent"] = 100.0 * (editor - empty);
        state.counters["empty_core_percent"] = 100.0 * empty;
    }
}

BENCHMARK_CAPTURE (spectrumFrame, at_100, 1.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (spectrumFrame, at_150, 1.5f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (spectrumFrame, at_200, 2.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (knobDragFrame, at_100, 1.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (knobDragFrame, at_200, 2.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (reopenFirstPaint, at_100, 1.0f)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (reopenFirstPaint, at_200, 2.0f)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (analysisFrameAlone, at_100, 1.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (analysisFrameAlone, at_150, 1.5f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (analysisFrameAlone, at_200, 2.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (turningFaceAlone, at_100, 1.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (turningFaceAlone, at_200, 2.0f)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (liveEditor, at_100, 1.0f)->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK_CAPTURE (liveEditor, at_150, 1.5f)->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK_CAPTURE (liveEditor, at_200, 2.0f)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
