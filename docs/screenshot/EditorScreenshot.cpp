// Writes a PNG of Nivo's editor at 100 %, on the desktop, after a few seconds of pink noise have
// gone through the processor, so the spectrum display shows its bars.
// createPluginFilter is declared here and defined by the plug-in.
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Pink noise from white through three one-pole filters (about -3 dB per octave). */
struct PinkNoise
{
    float next()
    {
        const auto white = random.nextFloat() * 2.0f - 1.0f;
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return (b0 + b1 + b2 + white * 0.1848f) * 0.05f;
    }

    juce::Random random { 1 };
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
};

/** Feeds pink noise through the processor from a timer, faster than it would play, while the
    display's own timer analyses it; after four seconds of audio it writes the picture and ends
    the message loop.
*/
class Session : private juce::Timer
{
public:
    explicit Session (juce::File file) : output (std::move (file))
    {
        processor->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);

        editor.reset (processor->createEditorIfNeeded());
        editor->addToDesktop (0);
        editor->setVisible (true);
        startTimer (20);
    }

    ~Session() override
    {
        stopTimer();
        editor.reset();
    }

    int result = 1;

private:
    void timerCallback() override
    {
        for (int i = 0; i < blocksPerTick; ++i)
        {
            for (int s = 0; s < blockSize; ++s)
            {
                const auto x = noise.next();
                block.setSample (0, s, x);
                block.setSample (1, s, x);
            }

            processor->processBlock (block, midi);
        }

        if (++ticks * blocksPerTick * blockSize < (int) (4.0 * sampleRate))
            return;

        stopTimer();
        result = write (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f));
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    int write (const juce::Image& image) const
    {
        output.getParentDirectory().createDirectory();
        output.deleteFile();
        juce::FileOutputStream stream (output);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        {
            std::cerr << "could not write " << output.getFullPathName() << "\n";
            return 1;
        }

        std::cout << "wrote " << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
        return 0;
    }

    static constexpr int blocksPerTick = 3;

    juce::File output;
    std::unique_ptr<juce::AudioProcessor> processor { createPluginFilter() };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    PinkNoise noise;
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;
    int ticks = 0;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: NivoScreenshot <output.png>\n";
        return 2;
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    // The editor keeps its scale in the user's settings: a home of its own opens it at 100 %
    // and leaves the user's settings alone.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("nivo-screenshot-home-" + juce::Uuid().toString());
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 1;
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        Session session (output);
        juce::MessageManager::getInstance()->runDispatchLoop();
        result = session.result;
    }

    home.deleteRecursively();
    return result;
}
