#pragma once

namespace vesk
{

/** A scrolling waveform that does all its work on the message thread at each display refresh
    and scrolls smoothly: it keeps twice the view's columns and eases the drawn window towards
    the newest column with a sub-pixel position. Sized in physical pixels of its display.
*/
class SmoothScrollingAudioGraph : public juce::Component
{
public:
    /** historyLength: samples kept per source (rounded up to a power of two). */
    explicit SmoothScrollingAudioGraph (int historyLength);
    ~SmoothScrollingAudioGraph() override;

    //==============================================================================
    /** Appends a source fed by the next channel of audioFifo; takes ownership of the mapper.
        Flags as ScrollingAudioGraph::SourceFlags: bars make a filled band.
    */
    void addSource (AudioGraphValueMapper* mapper, juce::Colour colour, int flags, float lineThickness);

    /** Empties every ring and gives it the new length. */
    void setHistoryLength (int samples);

    /** Seconds across the view; nothing is computed until the sample rate is above 1. */
    void setTimeSpan (double sampleRate, double seconds);

    void setBackgroundColour (juce::Colour colour);
    void setBackgroundGradient (juce::Colour top, juce::Colour bottom);

    /** The largest magnitude across the channels of each sample (0 for no channels). */
    static void computePeakEnvelope (int numChannels, const float* const* channels, float* destination,
                                     int numSamples);

    /** [message thread] The display-refresh step: takes the display's scale, drains audioFifo,
        computes the new columns, eases the view and repaints. Does nothing unless showing with
        a source.
    */
    void refresh();

    //==============================================================================
    /** State, for inspection. */
    int getColumnsPx() const noexcept { return columnsPx; }
    int getNumColumns() const noexcept { return sources.isEmpty() ? 0 : (int) sources.getFirst()->columns.size(); }
    int getWriteColumn() const noexcept { return writeColumn; }
    float getDisplayPosition() const noexcept { return displayPos; }
    double getNextSamplePosition() const noexcept { return nextSamplePos; }
    double getSamplesPerColumn() const noexcept { return samplesPerColumn; }
    float getScale() const noexcept { return scale; }

    //==============================================================================
    /** @internal */
    void paint (juce::Graphics& g) override;
    /** @internal */
    void resized() override;

private:
    struct Source
    {
        juce::Colour colour;
        bool drawAsBars = false;
        bool rectified = false;
        float lineThickness = 1.0f;
        std::unique_ptr<AudioGraphValueMapper> mapper;

        struct Ring
        {
            explicit Ring (int historyLength);

            void append (const float* const* data, int numChannels, int numSamples);

            int capacity;
            juce::int64 writePos = 0;
            juce::int64 mask;
            juce::AudioBuffer<float> buffer;
            int ringChannels = 0;
        } ring;

        std::vector<std::pair<float, float>> columns;

        explicit Source (int historyLength) : ring (historyLength) {}
    };

    void rebuild();
    void updateSamplesPerColumn();
    void resetReadPosition();
    void computeColumns();
    void ease();
    void updateOpaqueness();
    void rebuildGradient();

    //==============================================================================
    int historyLength;
    float scale = 1.0f;
    int columnsPx = 1;
    int writeColumn = 0;
    float displayPos = 0.0f;
    double nextSamplePos = 0.0;
    double samplesPerColumn = 0.0;
    double sampleRate = 0.0;
    double seconds = 4.0;
    GraphBackground background;

public:
    /** 0 no background, 1 the background colour, 2 the background gradient. */
    int backgroundMode = 0;

private:
    juce::OwnedArray<Source> sources;

public:
    /** The shared input: a producer pushes blocks whose channel k carries source k's audio. */
    AudioBlockFifo audioFifo { 0x20000 };

private:
    juce::VBlankAttachment vblank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmoothScrollingAudioGraph)
};

} // namespace vesk
