/*
 * Mixes input blocks down to mono, passes them through a FIFO and turns them into averaged band
 * levels for a display. pushSamples fills the FIFO; processPendingSamples drains it into consume,
 * which keeps the last fftSize samples in a ring and calls runFrame as hops complete;
 * getBandLevelDb reads the averages runFrame leaves. prepare and setDisplayActive only raise
 * resetRequested, so the ring and the averages are cleared by the consumer that uses them.
 */
#include "SpectrumTap.h"

#include <algorithm>
#include <cmath>

SpectrumTap::SpectrumTap()
{
    // Periodic Hann window: 0 at i = 0, 1 at the centre.
    double sumOfSquares = 0.0;

    for (int i = 0; i < fftSize; ++i)
    {
        const auto v = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (double) i / (double) fftSize);
        window[(size_t) i] = (float) v;
        sumOfSquares += v * v;
    }

    // Scales summed squared magnitudes to mean power. The window's squares sum to 3/8 * 8192 =
    // 3072, so the gain is 1 / (4096 * 3072); a full-scale sine then gives a power of 0.5, which
    // is -3 dB.
    windowGain = (float) ((1.0 / (double) numBins) / std::max (1.0, sumOfSquares));
    // The raw bin power that windowGain maps to 1e-11, which is -110 dB, the same level as
    // floorDb.
    powerFloor = 1e-11f / windowGain;
}

void SpectrumTap::prepare (double newSampleRate) noexcept
{
    sampleRate.store (newSampleRate);
    // Raised after the rate is stored, so a consumer that sees the request also sees the new rate.
    resetRequested.store (true);
}

void SpectrumTap::pushSamples (const juce::AudioBuffer<float>& input) noexcept
{
    const auto numChannels = input.getNumChannels();
    const auto numSamples = input.getNumSamples();

    if (! displayActive.load() || numChannels <= 0 || numSamples <= 0)
        return;

    int start1, size1, start2, size2;
    fifo.prepareToWrite (numSamples, start1, size1, start2, size2);

    const auto gain = 1.0f / (float) numChannels;
    int inputOffset = 0;

    for (const auto& [start, size] : { std::pair { start1, size1 }, std::pair { start2, size2 } })
    {
        if (size <= 0)
            continue;

        auto* dest = fifoBuffer.data() + start;
        juce::FloatVectorOperations::copyWithMultiply (dest, input.getReadPointer (0, inputOffset), gain, size);

        for (int c = 1; c < numChannels; ++c)
            juce::FloatVectorOperations::addWithMultiply (dest, input.getReadPointer (c, inputOffset), gain, size);

        inputOffset += size;
    }

    fifo.finishedWrite (size1 + size2);
}

void SpectrumTap::setDisplayActive (bool active) noexcept
{
    const auto wasActive = displayActive.exchange (active);

    if (active && ! wasActive)
        resetRequested.store (true);
}

void SpectrumTap::processPendingSamples() noexcept
{
    if (resetRequested.exchange (false))
    {
        // Read and thrown away rather than reset, which would also move the write position under
        // the producer.
        int start1, size1, start2, size2;
        fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);
        fifo.finishedRead (size1 + size2);

        std::fill (averagedPower.begin(), averagedPower.end(), 0.0f);
        std::fill (ring.begin(), ring.end(), 0.0f);
        ringWritePos = samplesSinceFrame = framesAveraged = 0;
        zeroRun = fftSize;
        belowFloor = true;
    }

    // Only what is ready now: a producer faster than the frames (an offline render) would
    // otherwise keep this call going for ever. What arrives meanwhile waits for the next call.
    int start1, size1, start2, size2;
    fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);

    if (size1 > 0)
        consume (fifoBuffer.data() + start1, size1);

    if (size2 > 0)
        consume (fifoBuffer.data() + start2, size2);

    // Frees the space only now, as consume reads straight from the FIFO's memory.
    fifo.finishedRead (size1 + size2);
}

void SpectrumTap::consume (const float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        ring[(size_t) ringWritePos] = x;
        zeroRun = (x == 0.0f) ? zeroRun + 1 : 0;

        if (++ringWritePos == fftSize)
            ringWritePos = 0;

        if (++samplesSinceFrame < hopSize)
            continue;

        samplesSinceFrame = 0;

        if (! (sampleRate.load() > 0.0))
            continue;

        // Sustained digital silence: nothing new to average once the first frame is in.
        if (belowFloor && zeroRun >= fftSize && framesAveraged >= 1)
            continue;

        // Silence still gets here while a bin is above the floor, so that the averages decay until
        // belowFloor turns true.
        runFrame();
    }
}

void SpectrumTap::runFrame() noexcept
{
    // Oldest sample first.
    const auto tail = (size_t) (fftSize - ringWritePos);
    // ringWritePos is at the oldest sample: when it is 2048, samples 2048 to 8191 go to the front
    // and 0 to 2047 follow from index 6144.
    std::copy (ring.begin() + ringWritePos, ring.end(), fftData.begin());
    std::copy (ring.begin(), ring.begin() + ringWritePos, fftData.begin() + (std::ptrdiff_t) tail);
    juce::FloatVectorOperations::multiply (fftData.data(), window.data(), fftSize);
    std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);
    fft.performFrequencyOnlyForwardTransform (fftData.data(), true);

    const auto tau = getTimeConstantSeconds (speed);
    ++framesAveraged;

    const auto a = std::exp (-(float) hopSize / ((float) sampleRate.load() * tau));
    // A plain mean at first, then an exponential average. At 48 kHz and 5 s, 1 - a is about
    // 0.0085, so 1 / framesAveraged is the larger up to frame 117. The first frame has k = 1 and
    // replaces the zeros.
    const auto k = std::max (1.0f - a, 1.0f / (float) framesAveraged);

    belowFloor = true;

    for (size_t b = 0; b < (size_t) numBins; ++b)
    {
        const auto old = averagedPower[b];
        const auto updated = old + (fftData[b] * fftData[b] - old) * k;
        averagedPower[b] = updated;

        if (updated > powerFloor)
            belowFloor = false;
    }
}

float SpectrumTap::getTimeConstantSeconds (Speed s) noexcept
{
    switch (s)
    {
        case Speed::fast:   return 1.0f;
        case Speed::medium: return 5.0f;
        case Speed::slow:   return 20.0f;
    }

    return 5.0f;
}

float SpectrumTap::getBandLevelDb (float lowHz, float highHz) const noexcept
{
    const auto rate = sampleRate.load();

    if (! (rate > 0.0) || averagedPower.empty() || framesAveraged == 0)
        return floorDb;

    // An empty (or NaN) band has no overlap with any bin.
    if (! (highHz > lowHz))
        return floorDb;

    const auto bw = rate * (1.0 / (double) fftSize);
    const auto inv = 1.0 / bw;
    const auto lastBin = (double) (numBins - 1);
    // Bin k covers (k - 0.5) * bw to (k + 0.5) * bw. At 48 kHz bw is 5.86 Hz, so 100 to 200 Hz
    // selects bins 16 to 35; those two turn out not to overlap and add nothing, while bin 17
    // counts with 0.43 of its power.
    const auto first = (int) juce::jlimit (0.0, lastBin, std::floor ((double) lowHz * inv - 0.5));
    const auto last = (int) juce::jlimit (0.0, lastBin, std::ceil ((double) highHz * inv + 0.5));

    double sum = 0.0;

    for (int k = first; k <= last; ++k)
    {
        const auto overlap = std::min (((double) k + 0.5) * bw, (double) highHz)
                           - std::max (((double) k - 0.5) * bw, (double) lowHz);

        if (overlap > 0.0)
            sum += (double) averagedPower[(size_t) k] * overlap * inv;
    }

    const auto amplitude = (float) std::sqrt ((double) windowGain * sum);

    if (amplitude > 0.0f)
        return std::max (20.0f * std::log10 (amplitude), floorDb);

    return floorDb;
}
