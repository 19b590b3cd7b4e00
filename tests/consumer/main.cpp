// Creates the plug-in through its factory function and runs one block through it.
// createPluginFilter is declared here and defined by the plug-in.
#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <memory>

int main()
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());

    if (processor == nullptr || processor->getName() != "Nivo")
    {
        std::cerr << "createPluginFilter did not make Nivo\n";
        return 1;
    }

    constexpr int blockSize = 512;
    processor->setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor->prepareToPlay (48000.0, blockSize);

    // Silence in: the noise the plug-in adds comes out.
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    processor->releaseResources();

    if (! (buffer.getMagnitude (0, blockSize) > 0.0f))
    {
        std::cerr << "Nivo's block held no noise\n";
        return 1;
    }

    std::cout << "Nivo as a subproject: " << processor->getName() << " made noise\n";
    return 0;
}
