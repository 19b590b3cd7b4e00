#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <vector>

/** Hands the input audio from the audio thread to the spectrum display, and runs the
    averaged FFT analysis on the display's side.

    One producer (pushSamples, audio thread) and one consumer (everything else, message
    thread) share a lock-free FIFO; only sampleRate, displayActive and resetRequested
    cross threads besides it.
*/
class SpectrumTap
{
public:
    enum class Speed
    {
        fast = 0,
        medium = 1,
        slow = 2
    };

    static constexpr int fftOrder = 13;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numBins = fftSize / 2;
    static constexpr int fifoCapacity = 32768;
    static constexpr int hopSize = 2048;
    static constexpr float floorDb = -110.0f;

    SpectrumTap();

    /** Stores the sample rate and asks the consumer to start over. [control thread] */
    void prepare (double newSampleRate) noexcept;

    /** Writes the mono average of all channels into the FIFO while a display is active;
        what does not fit is dropped. [audio thread, no allocation, no lock]
    */
    void pushSamples (const juce::AudioBuffer<float>& input) noexcept;

    /** Switching from inactive to active requests a reset. [message thread] */
    void setDisplayActive (bool active) noexcept;

    /** Drains the samples the FIFO holds when called into the ring and runs the analysis
        frames that are due; at most one FIFO's worth, however fast the producer refills it.
        [message thread]
    */
    void processPendingSamples() noexcept;

    /** RMS level of the band's content relative to full scale, in dB, floor -110. [message thread] */
    float getBandLevelDb (float lowHz, float highHz) const noexcept;

    /** Averaging time constant of a speed, in seconds. */
    static float getTimeConstantSeconds (Speed s) noexcept;

    /** Frames averaged since the last reset. [message thread] */
    int getFramesAveraged() const noexcept { return framesAveraged; }

    float getWindowGain() const noexcept { return windowGain; }
    float getPowerFloor() const noexcept { return powerFloor; }

    //==============================================================================
    /** True while every averaged bin is at or below the floor: the display shows "no input". */
    bool belowFloor = true;

    /** Averaging speed, chosen by the display. [message thread] */
    Speed speed = Speed::medium;

    /** 0 until prepared. */
    std::atomic<double> sampleRate { 0.0 };

    /** The audio thread writes to the FIFO only while this is set. */
    std::atomic<bool> displayActive { false };

    /** Asks the consumer to discard the FIFO and restart the averages. */
    std::atomic<bool> resetRequested { true };

private:
    void consume (const float* samples, int numSamples) noexcept;
    void runFrame() noexcept;

    juce::dsp::FFT fft { fftOrder };
    juce::AbstractFifo fifo { fifoCapacity };
    std::vector<float> fifoBuffer = std::vector<float> ((size_t) fifoCapacity, 0.0f);
    std::vector<float> ring = std::vector<float> ((size_t) fftSize, 0.0f);
    std::vector<float> fftData = std::vector<float> ((size_t) fftSize * 2, 0.0f);
    std::vector<float> window = std::vector<float> ((size_t) fftSize, 0.0f);
    std::vector<float> averagedPower = std::vector<float> ((size_t) numBins, 0.0f);
    float windowGain = 0.0f;
    float powerFloor = 0.0f;
    int ringWritePos = 0;
    int samplesSinceFrame = 0;
    int framesAveraged = 0;
    int zeroRun = fftSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumTap)
};
