#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace nivo_test
{

/** One frame of input whose spectrum moves from frame to frame, as music does: noise and a
    1 kHz tone, each at a level of its own per frame, the same on every channel. Frames count
    on from one call to the next, so that the tone runs on; the noise repeats per frame number.
*/
inline void fillMovingInput (juce::AudioBuffer<float>& audio, int frame, double sampleRate)
{
    const auto noise = 0.02f + 0.2f * (float) ((frame * 7) % 5) / 5.0f;
    const auto tone = 0.05f + 0.4f * (float) ((frame * 3) % 4) / 4.0f;
    const auto samples = audio.getNumSamples();
    juce::Random random (frame);

    for (int s = 0; s < samples; ++s)
    {
        const auto t = (double) (frame * samples + s) / sampleRate;
        const auto v = noise * (2.0f * random.nextFloat() - 1.0f)
                       + tone * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * t);

        for (int c = 0; c < audio.getNumChannels(); ++c)
            audio.setSample (c, s, v);
    }
}

} // namespace nivo_test
