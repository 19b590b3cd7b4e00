#pragma once

namespace vesk
{

//==============================================================================
/** Summary of the data under one pixel column. */
struct DataChannelColumn
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    juce::Colour colour;
};

//==============================================================================
/** The data of one channel, as the application summarises it for the data views. */
class DataChannelSource
{
public:
    virtual ~DataChannelSource() = default;

    /** Appends exactly numColumns summaries, column i covering secondsPerPixel seconds from
        startTime + i * secondsPerPixel.
    */
    virtual void getColumns (std::vector<DataChannelColumn>& out, double startTime,
                             double secondsPerPixel, int numColumns) = 0;

    /** True to draw this zoom as a line, false as a filled envelope. */
    virtual bool drawsAsLines (double secondsPerPixel) = 0;

    /** Changes whenever the data changes. */
    virtual int getVersion() = 0;

    /** The axis title. */
    virtual juce::String getName() = 0;

    /** The value drawn at the top. */
    virtual double getMaximum() = 0;

    /** The value drawn at the bottom. */
    virtual double getMinimum() = 0;
};

//==============================================================================
/** Draws one channel's columns, fetched from its source for each painted region, as a filled
    envelope with hard colour steps or as a thick line in runs of one colour. [message thread]
*/
class DataChannelRenderer
{
public:
    /** The source is not owned and must outlive the renderer. */
    DataChannelRenderer (DataChannelSource* sourceToUse, int channelIndexToUse);

    void setVerticalZoom (float zoom) noexcept { verticalZoom = zoom; }
    float getVerticalZoom() const noexcept { return verticalZoom; }
    int getChannelIndex() const noexcept { return channelIndex; }
    DataChannelSource* getSource() const noexcept { return source; }

    /** Draws the columns of the visible range (end >= start) that lie in the clip region. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Range<double> visible);

    /** The y of a value in a strip of the given height; the middle when the source's scale has
        no extent.
    */
    float valueToY (float value, float height) const;

    /** The maximum of each column the line drawing drew last. */
    const std::vector<double>& getLineValues() const noexcept { return lineValues; }

private:
    void refill (juce::Rectangle<int> area, double start, double secondsPerPixel, juce::Rectangle<int> clip);
    void drawEnvelope (juce::Graphics& g, juce::Rectangle<int> area, int first, int last) const;
    void drawLines (juce::Graphics& g, juce::Rectangle<int> area, int first, int last);

    int cachedWidth = -1;
    float verticalZoom = 1.0f;
    double cachedStart = -1.0;
    double cachedSecondsPerPixel = -1.0;
    // Nothing updates it: unless a source reports version -1 every paint refetches.
    int cachedVersion = -1;
    DataChannelSource* source;
    int channelIndex;
    std::vector<double> lineValues;
    std::vector<DataChannelColumn> columns;

    JUCE_LEAK_DETECTOR (DataChannelRenderer)
};

} // namespace vesk
