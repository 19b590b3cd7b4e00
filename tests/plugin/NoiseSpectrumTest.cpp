#include "ProcessorFixture.h"

#include <cmath>
#include <vector>

namespace
{
/** Welch estimate: Hann-windowed segments with half overlap, power per bin averaged. */
std::vector<double> welchPower (const float* x, int n, int order, int& segments)
{
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> window ((size_t) size), frame ((size_t) size * 2);
    std::vector<double> power ((size_t) size / 2 + 1, 0.0);

    for (int i = 0; i < size; ++i)
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / size));

    segments = 0;

    for (int start = 0; start + size <= n; start += size / 2, ++segments)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);

        for (int i = 0; i < size; ++i)
            frame[(size_t) i] = x[start + i] * window[(size_t) i];

        fft.performFrequencyOnlyForwardTransform (frame.data(), true);

        for (size_t k = 0; k < power.size(); ++k)
            power[k] += (double) frame[k] * frame[k];
    }

    for (auto& p : power)
        p /= segments;

    return power;
}
} // namespace

using NoiseSpectrum = ProcessorFixture;

// 1/f noise has equal power in every octave: the power density falls 3.01 dB per octave.
TEST_F (NoiseSpectrum, EqualPowerPerThirdOctaveFrom50HzTo16kHz)
{
    constexpr double sampleRate = 48000.0;
    constexpr int order = 13;
    constexpr int length = 1 << 22;   // about 87 s: enough segments for a tight estimate

    setParam ("master", 1.0f);
    setParam ("noise_level", 1.0f);
    prepare (sampleRate, 4096);
    settle (sampleRate);

    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();
    process (buffer, 4096);

    int segments = 0;
    const auto power = welchPower (buffer.getReadPointer (0), length, order, segments);
    const auto binHz = sampleRate / (1 << order);

    // Mean density over the bins whose centres fall in each third-octave band, times the band's
    // width: the band's power. Bands 50 Hz to 16 kHz (centres 1000 * 2^(k/3), k = -13 ... 12).
    std::vector<double> octavesFromKHz, levelDb, toleranceDb;

    for (int k = -13; k <= 12; ++k)
    {
        const auto centre = 1000.0 * std::pow (2.0, k / 3.0);
        const auto low = centre * std::pow (2.0, -1.0 / 6.0), high = centre * std::pow (2.0, 1.0 / 6.0);
        double sum = 0.0;
        int bins = 0;

        for (auto b = (size_t) std::ceil (low / binHz); (double) b * binHz < high; ++b, ++bins)
            sum += power[b];

        ASSERT_GT (bins, 0) << centre;
        octavesFromKHz.push_back (k / 3.0);
        levelDb.push_back (10.0 * std::log10 (sum / bins * (high - low) / binHz));

        // Five standard deviations of the estimate (each bin an average of about segments / 1.2
        // independent squares, neighbouring Hann bins half correlated), and never below 0.1 dB.
        const auto sigmaDb = 10.0 / std::log (10.0) / std::sqrt (segments / 1.2 * bins / 2.0);
        toleranceDb.push_back (std::max (0.1, 5.0 * sigmaDb));
    }

    // Least-squares line through the band levels: flat for 1/f noise.
    const auto n = (double) levelDb.size();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;

    for (size_t i = 0; i < levelDb.size(); ++i)
    {
        sx += octavesFromKHz[i];
        sy += levelDb[i];
        sxx += octavesFromKHz[i] * octavesFromKHz[i];
        sxy += octavesFromKHz[i] * levelDb[i];
    }

    const auto slopePerOctave = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const auto intercept = (sy - slopePerOctave * sx) / n;

    // The density slope is the band slope minus 10 log10 (2).
    EXPECT_NEAR (slopePerOctave - 10.0 * std::log10 (2.0), -3.0103, 0.05);

    double worst = 0.0;
    for (size_t i = 0; i < levelDb.size(); ++i)
        worst = std::max (worst, std::abs (levelDb[i] - (intercept + slopePerOctave * octavesFromKHz[i])));

    RecordProperty ("densitySlopeDbPerOctave", juce::String (slopePerOctave - 10.0 * std::log10 (2.0), 4).toStdString());
    RecordProperty ("worstBandDeviationDb", juce::String (worst, 3).toStdString());

    for (size_t i = 0; i < levelDb.size(); ++i)
        EXPECT_NEAR (levelDb[i], intercept + slopePerOctave * octavesFromKHz[i], toleranceDb[i])
            << "band at " << 1000.0 * std::pow (2.0, octavesFromKHz[i]) << " Hz";
}
