/*
 * Turns queued audio into waveform columns and draws them with sub-pixel scrolling. At a display
 * refresh, refresh() drains audioFifo into the sources' rings, computeColumns() reduces the new
 * samples to pairs of y values in a circular column buffer, ease() moves displayPos towards
 * writeColumn, and paint() draws the window that ends there. The sources share one read position
 * and one write column, so their column buffers must have the same size; rebuild() resets them
 * together when the sources, history, time span, scale or bounds change. This state has no lock,
 * so it belongs to the message thread.
 */
namespace vesk
{

// The capacity must be a power of two for the mask to wrap positions: with 1024 slots, position
// 1030 lands in slot 6.
SmoothScrollingAudioGraph::Source::Ring::Ring (int historyLength)
    : capacity (ringCapacityFor (historyLength)),
      mask (capacity - 1)
{
}

void SmoothScrollingAudioGraph::Source::Ring::append (const float* const* data, int numChannels, int numSamples)
{
    // A change of channel count drops the old samples, but writePos runs on, so read positions
    // stay valid.
    if (numChannels != ringChannels)
    {
        // Cleared, not just resized: a column may read positions not yet written.
        buffer.setSize (numChannels, capacity, false, true, false);
        ringChannels = numChannels;
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* dest = buffer.getWritePointer (ch);

        for (int i = 0; i < numSamples; ++i)
            dest[(writePos + i) & mask] = data[ch][i];
    }

    // Advanced after the channel loop, since each channel starts from the same position. It never
    // wraps; only the slot index does.
    writePos += numSamples;
}

//==============================================================================
SmoothScrollingAudioGraph::SmoothScrollingAudioGraph (int historyLengthToUse)
    : historyLength (historyLengthToUse),
      vblank (this, [this] { refresh(); })
{
}

// vblank is declared last and so destroyed first, which ends the refresh callbacks before the
// sources go.
SmoothScrollingAudioGraph::~SmoothScrollingAudioGraph() = default;

void SmoothScrollingAudioGraph::addSource (AudioGraphValueMapper* mapper, juce::Colour colour, int sourceFlags,
                                           float lineThickness)
{
    auto source = std::make_unique<Source> (historyLength);
    source->mapper.reset (mapper);
    source->colour = colour;
    source->drawAsBars = (sourceFlags & ScrollingAudioGraph::drawBars) != 0;
    source->rectified = (sourceFlags & ScrollingAudioGraph::rectify) != 0;
    source->lineThickness = lineThickness;
    sources.add (std::move (source));
    rebuild();
}

void SmoothScrollingAudioGraph::setHistoryLength (int samples)
{
    historyLength = samples;

    // The new rings start again at position 0; the rebuild below moves the read position back to
    // match.
    for (auto* source : sources)
        source->ring = Source::Ring (samples);

    rebuild();
}

void SmoothScrollingAudioGraph::setTimeSpan (double newSampleRate, double newSeconds)
{
    sampleRate = newSampleRate;
    seconds = newSeconds;
    updateSamplesPerColumn();
    rebuild();
}

void SmoothScrollingAudioGraph::setBackgroundColour (juce::Colour colour)
{
    if (background.setColour (colour))
        updateOpaqueness();
}

void SmoothScrollingAudioGraph::setBackgroundGradient (juce::Colour top, juce::Colour bottom)
{
    if (background.setGradientColours (top, bottom))
    {
        updateOpaqueness();
        rebuildGradient();
    }
}

void SmoothScrollingAudioGraph::updateOpaqueness()
{
    const auto opaque = background.isOpaque (backgroundMode);

    if (opaque != isOpaque())
        setOpaque (opaque);
}

void SmoothScrollingAudioGraph::rebuildGradient()
{
    background.rebuildGradient ((float) getHeight());
}

void SmoothScrollingAudioGraph::computePeakEnvelope (int numChannels, const float* const* channels,
                                                     float* destination, int numSamples)
{
    ScrollingAudioGraph::computePeakEnvelope (numChannels, channels, destination, numSamples);
}

//==============================================================================
void SmoothScrollingAudioGraph::updateSamplesPerColumn()
{
    // 48000 Hz over 4 seconds on 800 columns gives 240 samples per column. Zero means no usable
    // time base and stops computeColumns().
    samplesPerColumn = sampleRate > 1.0 && columnsPx > 0 ? sampleRate * seconds / columnsPx : 0.0;
}

void SmoothScrollingAudioGraph::rebuild()
{
    columnsPx = std::max (1, juce::roundToInt (std::max (1, getWidth()) * scale));

    for (auto* source : sources)
    {
        source->mapper->height = (float) getHeight();
        const auto zeroY = source->mapper->map (0.0f);
        // Two views' worth of columns: one is drawn while new ones are written ahead of it. The
        // values are y positions, so silence is the mapped zero, not 0.
        source->columns.assign ((size_t) columnsPx * 2, { zeroY, zeroY });
    }

    writeColumn = 0;
    displayPos = 0.0f;
    updateSamplesPerColumn();
    rebuildGradient();
    resetReadPosition();
    computeColumns();
    // Jumps to the newest column, so a rebuilt view does not scroll in from the start.
    displayPos = (float) writeColumn;
}

// Goes back one view, but no further than the ring holds or than position 0. With a window of
// 192000 samples, a capacity of 131072 and writePos at 200000, reading resumes at 68928.
void SmoothScrollingAudioGraph::resetReadPosition()
{
    if (! sources.isEmpty() && samplesPerColumn > 0.0)
    {
        const auto& ring = sources.getFirst()->ring;
        const auto window = std::min (columnsPx * samplesPerColumn, (double) ring.capacity);
        nextSamplePos = std::max ((double) ring.writePos - window, 0.0);
    }
    else
    {
        nextSamplePos = 0.0;
    }
}

void SmoothScrollingAudioGraph::computeColumns()
{
    // Also stops a non-finite span from reaching the integer conversions below.
    if (sources.isEmpty() || ! (samplesPerColumn > 0.0) || ! std::isfinite (samplesPerColumn)
        || sources.getFirst()->columns.empty())
        return;

    // The first source's ring is the clock for all sources.
    const auto newest = (double) sources.getFirst()->ring.writePos;
    const auto numColumns = (int) sources.getFirst()->columns.size();

    // More than a full view behind, the columns in between would scroll out unseen, so they are
    // skipped.
    if (columnsPx * samplesPerColumn < newest - nextSamplePos)
        resetReadPosition();

    // A span too small to move the read position at its magnitude would never reach newest.
    while (nextSamplePos + samplesPerColumn <= newest && nextSamplePos + samplesPerColumn > nextSamplePos)
    {
        // One column's end is the next one's start, and nextSamplePos keeps the fraction: at 240.5
        // samples per column the bounds run 0, 240, 481.
        const auto s0 = (juce::int64) std::floor (nextSamplePos);
        const auto s1 = (juce::int64) std::floor (nextSamplePos + samplesPerColumn);

        for (auto* source : sources)
        {
            const auto& ring = source->ring;
            const auto [lo, hi] = ringExtremes (ring.buffer, ring.ringChannels, ring.mask, s0, s1);
            auto& mapper = *source->mapper;
            source->columns[(size_t) writeColumn] = source->rectified ? std::make_pair (mapper.map (0.0f), mapper.map (std::max (std::abs (lo), std::abs (hi))))
                                                               : std::make_pair (mapper.map (lo), mapper.map (hi));
        }

        writeColumn = (writeColumn + 1) % numColumns;
        nextSamplePos += samplesPerColumn;
    }
}

void SmoothScrollingAudioGraph::ease()
{
    if (sources.isEmpty() || sources.getFirst()->columns.empty())
        return;

    const auto n = (float) sources.getFirst()->columns.size();
    auto d = (float) writeColumn - displayPos;

    // Takes the shorter way round the circular buffer. With 1600 columns, writeColumn 10 and
    // displayPos 1590, d goes from -1580 to 20; the rate is then 0.4 and displayPos becomes 1598.
    if (d > n * 0.5f)
        d -= n;
    else if (d < -n * 0.5f)
        d += n;

    const auto rate = juce::jlimit (0.15f, 0.7f, std::abs (d) * 0.02f);
    displayPos = std::fmod (displayPos + rate * d, n);

    // fmod keeps the sign of its first argument, so a step back past column 0 must be wrapped by
    // hand.
    if (displayPos < 0.0f)
        displayPos += n;
}

void SmoothScrollingAudioGraph::refresh()
{
    if (! isShowing() || sources.isEmpty())
        return;

    auto s = std::max (juce::Component::getApproximateScaleFactorForComponent (this), 0.25f);

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        s *= (float) display->scale;

    // Rebuilt before the fifo is drained, so new audio is turned into columns at the new width.
    if (std::abs (s - scale) >= 0.001f || sources.getFirst()->columns.empty())
    {
        scale = s;
        rebuild();
    }

    while (auto block = audioFifo.readNext())
    {
        // Sources beyond the block's channels get nothing from it, and surplus channels are
        // dropped.
        const auto fed = std::min (sources.size(), block->getNumChannels());

        for (int k = 0; k < fed; ++k)
        {
            const float* channel[] = { block->getReadPointer (k) };
            sources.getUnchecked (k)->ring.append (channel, 1, block->getNumSamples());
        }

        audioFifo.finishedRead();
    }

    computeColumns();
    ease();
    repaint();
}

//==============================================================================
void SmoothScrollingAudioGraph::resized()
{
    // An empty size keeps the previous columns.
    if (getWidth() >= 1 && getHeight() >= 1)
        rebuild();
}

void SmoothScrollingAudioGraph::paint (juce::Graphics& g)
{
    if (backgroundMode == 1)
    {
        g.fillAll (background.colour);
    }
    else if (backgroundMode == 2)
    {
        g.setGradientFill (background.gradient);
        g.fillRect (getLocalBounds());
    }

    if (sources.isEmpty() || sources.getFirst()->columns.empty() || columnsPx < 2)
        return;

    const auto n = (int) sources.getFirst()->columns.size();
    const auto whole = std::floor (displayPos);
    const auto frac = displayPos - whole;
    // Adding 2 * n keeps the remainder from going negative. With displayPos 10.25, 1600 columns
    // and 800 in view, drawing starts at column 810, shifted left by a quarter of a physical
    // pixel.
    const auto first = ((int) whole + 2 * n - columnsPx) % n;
    const auto xAt = [this, frac] (int i) { return ((float) i - frac) / scale; };

    for (auto* source : sources)
    {
        const auto& columns = source->columns;

        if ((int) columns.size() != n)
            continue;

        juce::Path path;

        // One point more than the view has columns, to cover the strip that the fractional shift
        // opens at the right.
        for (int i = 0; i <= columnsPx; ++i)
        {
            const auto y = columns[(size_t) ((i + first) % n)].second;

            if (i == 0)
                path.startNewSubPath (xAt (i), y);
            else
                path.lineTo (xAt (i), y);
        }

        g.setColour (source->colour);

        if (! source->drawAsBars)
        {
            g.strokePath (path, juce::PathStrokeType (source->lineThickness));
            continue;
        }

        if (source->rectified)
        {
            const auto zeroY = source->mapper->map (0.0f);
            path.lineTo (xAt (columnsPx), zeroY);
            path.lineTo (xAt (0), zeroY);
        }
        else
        {
            // Returns along the minima from right to left, so the outline encloses the band
            // between both curves.
            for (int i = columnsPx; i >= 0; --i)
                path.lineTo (xAt (i), columns[(size_t) ((i + first) % n)].first);
        }

        path.closeSubPath();
        g.fillPath (path);
    }
}

} // namespace vesk
