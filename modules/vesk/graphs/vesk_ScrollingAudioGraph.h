#pragma once

namespace vesk
{

/** The recent history of one or more audio sources as a waveform scrolling from right to
    left, one pixel column per slice of samples (minimum and maximum, or peak magnitude).

    Audio arrives through block fifos; a time-slice thread, running while the component is
    visible, moves it into per-source rings and computes the columns; painting only draws
    them, optionally through a ring image so that a paint draws just the new columns.

    Add sources and set the time span before the graph is first shown, or while holding
    getLock().
*/
class ScrollingAudioGraph : public juce::Component,
                            private juce::AsyncUpdater,
                            private juce::TimeSliceClient
{
public:
    /** historyLength: samples kept per source (rounded up to a power of two).
        usePhysicalPixels: size the histories in pixels of the densest display.
    */
    ScrollingAudioGraph (int historyLength, bool usePhysicalPixels);
    ~ScrollingAudioGraph() override;

    //==============================================================================
    /** Flags of addSource. */
    enum SourceFlags
    {
        drawBars = 1,  /**< vertical minimum-to-maximum bars instead of a line */
        rectify = 4    /**< the zero line and the peak magnitude instead of minimum and maximum */
    };

    /** Appends a source fed by the next channel of audioFifo; takes ownership of the mapper.
        It shows nothing until the next resize.
    */
    void addSource (AudioGraphValueMapper* mapper, juce::Colour colour, int flags, float lineThickness);

    /** Replaces every history by an empty one of the new length, sized for the current bounds
        and with the default time base.
    */
    void setHistoryLength (int samples);

    /** Sets the time base of every current history: seconds across the width. */
    void setTimeSpan (double sampleRate, double seconds);

    void setBackgroundColour (juce::Colour colour);
    void setBackgroundGradient (juce::Colour top, juce::Colour bottom);

    /** [the source's producer] Queues the first numSamples samples of the buffer for source
        index; false when the source's fifo is full or there is no such source.
    */
    bool pushToSource (int index, const juce::AudioBuffer<float>& buffer, int numSamples);

    /** [user's reading thread] Drains the sources' own fifos into their histories; returns
        the milliseconds to wait before the next call. That thread, like the producers, must
        have stopped calling the graph before it is deleted.
    */
    int processSourceFifos();

    /** The largest magnitude across the channels of each sample (0 for no channels). */
    static void computePeakEnvelope (int numChannels, const float* const* channels, float* destination,
                                     int numSamples);

    //==============================================================================
    /** Pixel size and pixel scale of the first source's history (0, 0 and 1 without sources). */
    int getHistoryWidth() const;
    int getHistoryHeight() const;
    double getHistoryScale() const;

    /** The time base of a source's history, for inspection; from any thread. */
    struct TimeBase
    {
        int capacity = 0;
        juce::int64 windowSamples = 0;
        double samplesPerPixel = 0.0;
    };

    TimeBase getTimeBase (int sourceIndex) const;

    /** A copy of a source's columns, (y of the minimum, y of the maximum), oldest first;
        from any thread. */
    std::vector<std::pair<float, float>> getColumns (int sourceIndex) const;

    int getNumSources() const noexcept { return sources.size(); }

    /** True while the reading thread runs (the component is visible). */
    bool isUpdaterRunning() const { return updaterThread.isThreadRunning(); }

    /** The lock that guards the sources against the reading thread. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    //==============================================================================
    /** @internal */
    void visibilityChanged() override;
    /** @internal */
    void paint (juce::Graphics& g) override;
    /** @internal */
    void resized() override;

private:
    struct Source;

    /** A source's sample ring and pixel columns. */
    struct History
    {
        History (int historyLength, Source* ownerToUse, bool usePhysicalPixelsToUse);

        void setSize (int width, int height);
        void updateWindow();
        void append (const float* const* data, int numChannels, int numSamples);
        std::pair<int, bool> updateColumns();

        double scale = 1.0;
        juce::CriticalSection lock;
        int widthPx = 1, heightPx = 1;
        std::vector<std::pair<float, float>> columns;
        int capacity;
        juce::int64 writePos;
        juce::int64 mask;
        juce::AudioBuffer<float> ring;
        int ringChannels = 0;
        double sampleRate = 1.0;
        double samplesPerPixel = 1.0;
        double seconds = 4.0;
        juce::int64 lastReadPos = 1;
        juce::int64 windowSamples = 0;
        Source* owner;
        bool usePhysicalPixels;
    };

    struct Source
    {
        Source();

        std::unique_ptr<History> history;
        AudioBlockFifo fifo;
        juce::Colour colour;
        bool drawAsBars = false;
        bool rectified = false;
        std::unique_ptr<AudioGraphValueMapper> mapper;
        float lineThickness = 1.0f;
        float lastLineY = 0.0f;
    };

    using Columns = std::vector<std::pair<float, float>>;

    void handleAsyncUpdate() override;
    int useTimeSlice() override;

    void updateOpaqueness();
    void rebuildGradient();
    void addPending (int columns);
    static void paintBars (juce::Graphics& g, const Columns& columns, int pending, int startX, int w, int h);
    static float paintLine (juce::Graphics& g, const Columns& columns, int pending, int startX, int w, int h,
                           float lastY, float thickness);

    //==============================================================================
    juce::CriticalSection lock;
    int historyLength;

public:
    /** Paint through the scrolling ring image. */
    bool useRingImage = false;

private:
    int pendingColumns = 0;
    bool needsFullRedraw = true;
    juce::Image ringImage;
    int writeX = 0;
    GraphBackground background;

public:
    /** 0 no background, 1 the background colour, 2 the background gradient. */
    int backgroundMode = 0;

private:
    juce::TimeSliceThread updaterThread { "kv scrolling graph updater" };
    juce::OwnedArray<Source> sources;

public:
    /** The shared input: a producer pushes blocks whose channel k carries source k's audio. */
    AudioBlockFifo audioFifo { 0x20000 };

private:
    juce::PerformanceCounter paintTimer { "Scrolling Audio Graph paint()", 1000, juce::File() };
    int paintCount = 0;
    juce::int64 lastRateTime = juce::Time::currentTimeMillis();
    bool usePhysicalPixels;
    // Mirrors the visibility for processSourceFifos, which runs on the user's thread.
    std::atomic<bool> shown { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingAudioGraph)
};

} // namespace vesk
