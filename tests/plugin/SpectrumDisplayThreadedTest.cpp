#include "GuiTestSupport.h"
#include "ProcessorFixture.h"
#include "gui/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
/** The band levels that the display's own timer left behind. */
struct LevelDisplay : public SpectrumDisplay
{
    using SpectrumDisplay::SpectrumDisplay;

    float level (int band) const { return levels[(size_t) band]; }
};

/** A host's audio thread: a half-scale 1 kHz tone on both channels through processBlock, about
    as fast as it would play, until destroyed.
*/
class AudioThread
{
public:
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 512;

    explicit AudioThread (NivoAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        stopping = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (juce::int64 clock = 0; ! stopping; clock += blockSize)
        {
            for (int s = 0; s < blockSize; ++s)
            {
                const auto x = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (double) (clock + s) / rate);
                block.setSample (0, s, x);
                block.setSample (1, s, x);
            }

            processor.processBlock (block, midi);
            std::this_thread::sleep_for (std::chrono::microseconds ((juce::int64) (blockSize * 1.0e6 / rate)));
        }
    }

    NivoAudioProcessor& processor;
    std::atomic<bool> stopping { false };
    std::thread thread; // last: it starts once everything it uses exists
};
} // namespace

TEST (SpectrumDisplayOnDesktopThreaded, TheAudioThreadFeedsTheDisplayWhileItIsShownHiddenAndShownAgain)
{
    ProcessorHarness harness;
    harness.prepare (AudioThread::rate, AudioThread::blockSize);
    auto& tap = harness.processor->spectrumTap;

    juce::Component window;
    window.setSize (532, 128);
    auto display = std::make_unique<LevelDisplay> (tap);
    display->setSize (532, 128);
    window.addAndMakeVisible (*display);
    window.addToDesktop (0);
    window.setVisible (true);

    const auto readsTheTone = [&]
    {
        // The tone's RMS, 0.5 / sqrt 2, relative to full scale.
        return std::abs (display->level (SpectrumDisplay::referenceBand) + 9.03f) < 1.0f;
    };

    {
        AudioThread audio (*harness.processor);

        // Everything below runs on the message thread, from the display's own timer, while
        // the audio thread pushes into the tap.
        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE (round);
            ASSERT_TRUE (nivo_test::pumpUntil (readsTheTone));

            window.setVisible (false);
            ASSERT_TRUE (nivo_test::pumpUntil ([&] { return ! tap.displayActive.load(); }));

            // Shown again, the tick that switches the tap on restarts the averages, so the next
            // round waits for fresh frames.
            window.setVisible (true);
            ASSERT_TRUE (nivo_test::pumpUntil ([&] { return tap.displayActive.load(); }));
        }
    }

    display.reset();
    window.removeFromDesktop();
}
