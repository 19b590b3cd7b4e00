/*
 * Draws one data channel into a rectangle, using one column of minimum, maximum and colour per
 * pixel. draw compares the view with the one the cached columns were fetched for, calls refill to
 * fetch from the source when they differ, and then lets the source choose between drawLines and
 * drawEnvelope. Both styles place values through valueToY and work only on the columns inside the
 * clip region, counted from the area's left edge.
 */
namespace vesk
{

// The source must not be null by the time draw runs, since it is used there without a test.
DataChannelRenderer::DataChannelRenderer (DataChannelSource* sourceToUse, int channelIndexToUse)
    : source (sourceToUse), channelIndex (channelIndexToUse)
{
}

// Larger values lie higher, so y is subtracted from the height. With a scale of -1 to 1, height
// 100 and zoom 1, the value 1 gives 0, 0 gives 50 and -1 gives 100. Zoom multiplies the value
// itself, so it stretches about zero. Nothing is clamped: values off the scale land outside the
// height, and callers must test for results that are not finite.
float DataChannelRenderer::valueToY (float value, float height) const
{
    const auto maximum = source->getMaximum();
    const auto minimum = source->getMinimum();
    const auto extent = maximum - minimum;

    // A scale without extent would divide by zero and put every column at infinity.
    if (extent == 0.0)
        return height * 0.5f;

    return (float) (height - (value * verticalZoom - minimum) / extent * height);
}

void DataChannelRenderer::draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Range<double> visible)
{
    const auto n = area.getWidth();

    if (n <= 0)
        return;

    const auto start = visible.getStart();
    const auto secondsPerPixel = visible.getLength() / n;

    // The doubles are compared exactly, so the slightest scroll or zoom counts as a change. Moving
    // the area alone does not, because columns are counted from its left edge.
    const auto valid = start == cachedStart && secondsPerPixel == cachedSecondsPerPixel
                       && n == cachedWidth && source->getVersion() == cachedVersion;

    auto region = g.getClipBounds();

    if (! valid)
    {
        // refill needs a clip inside the area. Returning on an empty one leaves the cached view as
        // it was, so a later draw still sees the difference.
        region = region.getIntersection (area);

        if (region.isEmpty())
            return;

        refill (area, start, secondsPerPixel, region);
    }

    lineValues.resize ((size_t) n);

    // Columns count from the area's left edge.
    const auto first = std::max (region.getX() - area.getX(), 0);
    // The source may deliver fewer columns than asked for, so their number limits the range too.
    // For an area at x 10 with width 100 and a region from 30 to 60, columns 20 to 49 are drawn.
    const auto last = std::min ({ n, (int) columns.size(), region.getRight() - area.getX() });

    if (first >= last)
        return;

    if (source->drawsAsLines (secondsPerPixel))
        drawLines (g, area, first, last);
    else
        drawEnvelope (g, area, first, last);
}

void DataChannelRenderer::refill (juce::Rectangle<int> area, double start, double secondsPerPixel,
                                  juce::Rectangle<int> clip)
{
    const auto n = area.getWidth();

    // Writing just a part needs a full row of columns to write into, so a row that is too short is
    // fetched whole.
    if (clip == area || columns.size() < (size_t) n)
    {
        columns.clear();
        columns.reserve ((size_t) n);
        source->getColumns (columns, start, secondsPerPixel, n);
    }
    else
    {
        // For an area at x 10 and a clip at x 30 with width 30, i0 is 20, and 30 columns are
        // fetched from 20 pixels' worth of time after the start.
        const auto i0 = std::max (clip.getX() - area.getX(), 0);
        const auto count = std::min (n - i0, clip.getWidth());
        std::vector<DataChannelColumn> fetched;
        fetched.reserve ((size_t) count);
        source->getColumns (fetched, start + i0 * secondsPerPixel, secondsPerPixel, count);

        // Bounded by both what arrived and what was asked for, so the copy cannot run past the end
        // of the row.
        const auto copied = std::min (fetched.size(), (size_t) count);
        std::copy_n (fetched.begin(), copied, columns.begin() + i0);
    }

    cachedStart = start;
    cachedSecondsPerPixel = secondsPerPixel;
    cachedWidth = n;
}

void DataChannelRenderer::drawEnvelope (juce::Graphics& g, juce::Rectangle<int> area, int first, int last) const
{
    const auto size = columns.size();
    const auto ay = (float) area.getY();
    const auto ah = (float) area.getHeight();

    // Needs at least one column, which draw ensures by returning when first is not below last.
    juce::ColourGradient gradient (columns.front().colour, (float) area.getX(), ay,
                                   columns.back().colour, (float) area.getRight(), ay, false);

    // Hard steps where the colour changes, so columns never blend into their neighbours.
    auto colour = columns.front().colour;

    // The end colours are set by the constructor above, so only the columns between them are
    // visited. With 200 columns, a change at column 50 puts the old colour at 0.2499 and the new
    // one at 0.25.
    for (size_t i = 1; i + 1 < size; ++i)
    {
        if (columns[i].colour != colour)
        {
            const auto proportion = (double) i / (double) size;
            gradient.addColour (std::max (proportion - 0.0001, 0.0), colour);
            gradient.addColour (proportion, columns[i].colour);
            colour = columns[i].colour;
        }
    }

    juce::Path path;
    path.preallocateSpace ((last - first + 10) * 5);
    path.startNewSubPath ((float) (area.getX() + first), ay + ah * 0.5f);

    // The outline runs left to right along the highs and back along the lows, so the lows are
    // collected here and added in reverse.
    std::vector<juce::Point<float>> lows;
    lows.reserve ((size_t) (last - first));

    for (auto i = first; i < last; ++i)
    {
        const auto& column = columns[(size_t) i];
        const auto x = (float) (area.getX() + i);
        const auto yLow = valueToY (column.minimum, ah) + ay;
        const auto yHigh = valueToY (column.maximum, ah) + ay;

        // Drops the column from both edges at once, keeping them paired; the outline runs straight
        // across the gap.
        if (! (std::isfinite (yLow) && std::isfinite (yHigh)))
            continue;

        // Widens each column by a quarter pixel both ways, so a flat signal at y 50 still fills a
        // band from 49.75 to 50.25.
        path.lineTo (x, yHigh - 0.25f);
        lows.emplace_back (x, yLow + 0.25f);
    }

    for (auto it = lows.rbegin(); it != lows.rend(); ++it)
        path.lineTo (*it);

    path.closeSubPath();
    g.setGradientFill (gradient);
    g.fillPath (path);
}

void DataChannelRenderer::drawLines (juce::Graphics& g, juce::Rectangle<int> area, int first, int last)
{
    const auto ay = (float) area.getY();
    const auto ah = (float) area.getHeight();
    auto colour = juce::Colour();
    juce::Path path;
    int previousLow = 0, previousHigh = 0;

    // Paints the segments gathered so far in the current colour. It must run before the colour
    // changes, and once more after the loop for the last run.
    const auto fill = [&]
    {
        if (! path.isEmpty())
        {
            g.setColour (colour);
            g.fillPath (path);
            path.clear();
        }
    };

    for (auto i = first; i < last; ++i)
    {
        const auto& column = columns[(size_t) i];

        if (column.colour != colour)
        {
            fill();
            colour = column.colour;
        }

        lineValues[(size_t) i] = column.maximum;

        const auto x = (float) (area.getX() + i) + 0.5f;
        const auto yLow = valueToY (column.minimum, ah) + ay;
        const auto yHigh = valueToY (column.maximum, ah) + ay;

        // A value that maps to no finite y has no segment.
        if (! (std::isfinite (yLow) && std::isfinite (yHigh)))
            continue;

        // y grows downwards, so a low that meets the previous high is a rising signal and slants
        // up to the right; a high that meets the previous low slants down. A column within one
        // pixel row is drawn sideways, as a flat one would otherwise be a line of no length. Any
        // other column is a vertical stroke.
        const auto roundedLow = juce::roundToInt (yLow);
        const auto roundedHigh = juce::roundToInt (yHigh);
        juce::Line<float> segment;

        // Joins the column to its neighbour's end so that a flat signal makes one band.
        if (roundedLow == previousHigh)
            segment = { x, yLow, x + 1.0f, yHigh };
        else if (roundedHigh == previousLow)
            segment = { x + 1.0f, yLow, x, yHigh };
        else if (std::trunc (yLow) == std::trunc (yHigh))
            segment = { x, yLow, x + 1.0f, yHigh };
        else
            segment = { x, yLow, x, yHigh };

        path.addLineSegment (segment, 2.0f);
        // Skipped columns do not get here, so the next column is compared with the last one that
        // was drawn.
        previousLow = roundedLow;
        previousHigh = roundedHigh;
    }

    fill();
}

} // namespace vesk
