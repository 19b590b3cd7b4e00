/*
 * Turns queued audio into a scrolling picture with one column per pixel. The updater copies
 * samples from the fifos into each source's History ring, and updateColumns reduces them to pairs
 * of mapped vertical positions. The number of new columns goes to paint through pendingColumns,
 * and paint then draws just those into a ring image, or everything when it must. The graph's lock
 * guards the hand-over between updater and painter; where a History's own lock is needed too, it
 * is taken second.
 */
namespace vesk
{

namespace
{
    // Past 2^30 the next power of two no longer fits an int.
    int ringCapacityFor (int historyLength)
    {
        // A power of two lets a position be wrapped with a bit mask: 48000 samples give a ring of
        // 65536 and a mask of 65535.
        return juce::nextPowerOfTwo (juce::jlimit (1, 1 << 30, historyLength));
    }

    double densestDisplayScale()
    {
        double scale = 1.0;

        for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
            scale = std::max (scale, display.scale);

        return scale;
    }

    // The lowest and highest finite sample of every channel at ring positions start..end-1
    // (masked); (0, 0) when there is none. A non-finite sample would make the whole column
    // non-finite.
    std::pair<float, float> ringExtremes (const juce::AudioBuffer<float>& ring, int numChannels, juce::int64 mask,
                                          juce::int64 start, juce::int64 end)
    {
        // The limits start crossed over, so the first finite sample replaces both; if they are
        // still crossed at the end, there was none.
        auto lo = std::numeric_limits<float>::max();
        auto hi = -std::numeric_limits<float>::max();

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto* data = ring.getReadPointer (ch);

            for (auto p = start; p < end; ++p)
            {
                const auto v = data[p & mask];

                if (std::isfinite (v))
                {
                    lo = std::min (lo, v);
                    hi = std::max (hi, v);
                }
            }
        }

        if (lo > hi)
            return { 0.0f, 0.0f };

        return { lo, hi };
    }

    // Limits a column's y to the area; a non-finite one is left out of the drawing.
    std::optional<float> clampY (float y, int h)
    {
        if (! std::isfinite (y))
            return {};

        return juce::jlimit (0.0f, (float) h, y);
    }
} // namespace

//==============================================================================
ScrollingAudioGraph::History::History (int historyLength, Source* ownerToUse, bool usePhysicalPixelsToUse)
    : capacity (ringCapacityFor (historyLength)),
      writePos (capacity),
      mask (capacity - 1),
      owner (ownerToUse),
      usePhysicalPixels (usePhysicalPixelsToUse)
{
    // Flagged clear, so the first allocation comes zeroed.
    ring.clear();
}

// Sizes the columns in history pixels, rounded up so that they cover the whole component: 333
// logical pixels at scale 1.5 become 500. The window is worked out last because it is divided by
// the new width.
void ScrollingAudioGraph::History::setSize (int width, int height)
{
    const juce::ScopedLock sl (lock);
    scale = usePhysicalPixels ? densestDisplayScale() : 1.0;
    widthPx = (int) std::ceil (width * scale);
    heightPx = (int) std::ceil (height * scale);
    columns.resize ((size_t) widthPx, { 0.0f, 0.0f });
    updateWindow();
}

void ScrollingAudioGraph::History::updateWindow()
{
    if (sampleRate > 1.0)
    {
        // 2 seconds at 48000 Hz make a window of 96000 samples, or 120 per column at a width of
        // 800. The cap keeps the window from reaching back past what the ring holds.
        windowSamples = std::min ((juce::int64) (sampleRate * seconds), (juce::int64) capacity);
        samplesPerPixel = (double) windowSamples / widthPx;
    }
}

void ScrollingAudioGraph::History::append (const float* const* data, int numChannels, int numSamples)
{
    if (numChannels != ringChannels)
    {
        // Cleared, not just resized: the columns read the whole window at once.
        ring.setSize (numChannels, capacity, false, true, false);
        ringChannels = numChannels;
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* dest = ring.getWritePointer (ch);
        const auto* src = data[ch];

        // writePos keeps counting up and is masked only on access, so the distance to lastReadPos
        // stays a plain subtraction. Of a block longer than the ring, the last samples remain.
        for (int i = 0; i < numSamples; ++i)
            dest[(writePos + i) & mask] = src[i];
    }

    writePos += numSamples;
}

// Moves the columns left by the number of whole new columns and computes those that enter at the
// right. Returns that number and whether any column differs from before, so that steady silence
// needs no repaint. The updater calls this with the graph's lock held, so the mapper runs under
// both locks and must not wait for a thread that needs either.
std::pair<int, bool> ScrollingAudioGraph::History::updateColumns()
{
    const juce::ScopedLock sl (lock);
    auto& mapper = *owner->mapper;
    mapper.height = (float) heightPx;

    if (samplesPerPixel < 1.0 || columns.empty())
        return { 0, false };

    // Samples that do not fill a column yet stay unread and count towards the next call.
    const auto newColumns64 = (juce::int64) std::floor ((double) (writePos - lastReadPos) / samplesPerPixel);

    if (newColumns64 <= 0)
        return { 0, false };

    const auto newColumns = (int) std::min (newColumns64, (juce::int64) std::numeric_limits<int>::max());
    const auto zeroY = mapper.map (0.0f);

    // Without a time base the window is one sample per pixel; a window of 0 would read
    // positions past the newest sample.
    const auto window = windowSamples > 0 ? windowSamples : (juce::int64) widthPx;
    // Places the window so that the first new column starts at lastReadPos. With 120 samples per
    // column, a width of 800 and 480 new samples, base is lastReadPos - 95520; column 796 then
    // starts at lastReadPos and column 799 ends 480 later. It is computed before the loop because
    // the loop moves lastReadPos.
    const auto base = (juce::int64) juce::roundToInt (samplesPerPixel) * newColumns - window + lastReadPos;
    bool changed = false;

    for (int i = 0; i < widthPx; ++i)
    {
        std::pair<float, float> next;

        if ((juce::int64) i + newColumns < widthPx)
        {
            // Shifting in place works because i rises: the column read here lies further right and
            // has not been overwritten yet.
            next = columns[(size_t) (i + newColumns)];
        }
        else
        {
            const auto start = (juce::int64) std::floor (i * samplesPerPixel) + base;
            auto end = (juce::int64) std::ceil ((i + 1) * samplesPerPixel) + base;
            lastReadPos = end;

            if (end < start)
                end += capacity;

            const auto [lo, hi] = ringExtremes (ring, ringChannels, mask, start, end);
            // The first value is the lower sample's position and the second the upper one's.
            // Rectified, the column runs from the zero line to the larger magnitude: extremes of
            // -0.5 and 0.3 give 0.5.
            next = owner->rectified ? std::make_pair (zeroY, mapper.map (std::max (std::abs (lo), std::abs (hi))))
                                    : std::make_pair (mapper.map (lo), mapper.map (hi));
        }

        if (next != columns[(size_t) i])
        {
            changed = true;
            columns[(size_t) i] = next;
        }
    }

    return { newColumns, changed };
}

ScrollingAudioGraph::Source::Source() : fifo (0x20000) {}

//==============================================================================
ScrollingAudioGraph::ScrollingAudioGraph (int historyLengthToUse, bool usePhysicalPixelsToUse)
    : historyLength (historyLengthToUse),
      usePhysicalPixels (usePhysicalPixelsToUse)
{
    // This only registers the graph, with a first call after 20 ms; visibilityChanged starts and
    // stops the thread.
    updaterThread.addTimeSliceClient (this, 20);
}

ScrollingAudioGraph::~ScrollingAudioGraph()
{
    // Waits for a callback in progress to end, so the updater no longer uses the graph while its
    // members are destroyed.
    updaterThread.removeTimeSliceClient (this);
}

// Takes ownership of the mapper. The History made here gets its columns from the next resized;
// until then updateColumns has nothing to fill.
void ScrollingAudioGraph::addSource (AudioGraphValueMapper* mapper, juce::Colour colour, int sourceFlags, float lineThickness)
{
    auto source = std::make_unique<Source>();
    source->history = std::make_unique<History> (historyLength, source.get(), usePhysicalPixels);
    source->mapper.reset (mapper);
    source->colour = colour;
    source->drawAsBars = (sourceFlags & drawBars) != 0;
    source->rectified = (sourceFlags & rectify) != 0;
    source->lineThickness = lineThickness;
    sources.add (std::move (source));
}

void ScrollingAudioGraph::setHistoryLength (int samples)
{
    // Held so that the updater is never in the middle of using a History that is being replaced.
    const juce::ScopedLock sl (lock);

    for (auto* source : sources)
    {
        // The new History takes over neither the samples nor the time span of the old one, so
        // setTimeSpan has to be called again.
        source->history = std::make_unique<History> (samples, source, usePhysicalPixels);

        // As in resized: an empty size would leave no columns to divide the window by.
        if (getWidth() >= 1 && getHeight() >= 1)
            source->history->setSize (getWidth(), getHeight());
    }

    historyLength = samples;
}

void ScrollingAudioGraph::setTimeSpan (double sampleRate, double seconds)
{
    for (auto* source : sources)
    {
        auto& h = *source->history;
        const juce::ScopedLock sl (h.lock);
        h.sampleRate = sampleRate;
        h.seconds = seconds;
        h.updateWindow();
    }
}

void ScrollingAudioGraph::setBackgroundColour (juce::Colour colour)
{
    if (background.setColour (colour))
        updateOpaqueness();
}

void ScrollingAudioGraph::setBackgroundGradient (juce::Colour top, juce::Colour bottom)
{
    if (background.setGradientColours (top, bottom))
    {
        updateOpaqueness();
        rebuildGradient();
    }
}

void ScrollingAudioGraph::updateOpaqueness()
{
    const auto opaque = background.isOpaque (backgroundMode);

    if (opaque != isOpaque())
    {
        // JUCE does not paint what lies behind an opaque component, so the flag may only be set
        // while the background covers every pixel.
        setOpaque (opaque);
        needsFullRedraw = true;
    }
}

void ScrollingAudioGraph::rebuildGradient()
{
    background.rebuildGradient ((float) getHeight());
}

// Returns false for an unknown index as well as for a block the fifo refuses. It takes none of the
// graph's locks, so the pushing thread does not wait for the updater or the painter.
bool ScrollingAudioGraph::pushToSource (int index, const juce::AudioBuffer<float>& buffer, int numSamples)
{
    if (! juce::isPositiveAndBelow (index, sources.size()))
        return false;

    return sources.getUnchecked (index)->fifo.push (buffer, numSamples);
}

void ScrollingAudioGraph::addPending (int columns)
{
    // Capped: a graph that is visible but never painted keeps adding.
    pendingColumns = (int) std::min ((juce::int64) pendingColumns + columns, (juce::int64) std::numeric_limits<int>::max());
}

int ScrollingAudioGraph::processSourceFifos()
{
    const juce::ScopedLock sl (lock);
    int smallest = 0;
    bool changed = false;

    // Each source is drained completely before its columns are updated, so several short blocks
    // cost one update.
    for (auto* source : sources)
    {
        bool gave = false;

        while (auto block = source->fifo.readNext())
        {
            source->history->append (block->getArrayOfReadPointers(), block->getNumChannels(), block->getNumSamples());
            // The block refers to the fifo's own memory, so it is released only after append has
            // copied it.
            source->fifo.finishedRead();
            gave = true;
        }

        if (gave)
        {
            const auto [count, columnChanged] = source->history->updateColumns();

            if (count > 0)
            {
                changed = changed || columnChanged;
                // Sources without a new column are left out of the minimum: counts of 5, 0 and 3
                // give 3.
                smallest = smallest == 0 ? count : std::min (smallest, count);
            }
        }
    }

    // When no column changed, the scrolled picture would look the same, so its columns are not
    // counted. Nor are they while the graph is hidden, since showing it redraws everything.
    if (smallest >= 1 && shown.load() && changed)
    {
        addPending (smallest);
        triggerAsyncUpdate();
    }

    return 10;
}

// Drains the shared fifo, whose channel k feeds source k as a one-channel history. Channels
// without a source and sources without a channel are passed over: 3 channels and 2 sources feed 2.
int ScrollingAudioGraph::useTimeSlice()
{
    const juce::ScopedLock sl (lock);
    bool changed = false;

    while (auto block = audioFifo.readNext())
    {
        int smallest = 0;
        const auto fed = std::min (sources.size(), block->getNumChannels());

        for (int k = 0; k < fed; ++k)
        {
            auto& history = *sources.getUnchecked (k)->history;
            const float* channel[] = { block->getReadPointer (k) };
            history.append (channel, 1, block->getNumSamples());
            const auto [count, columnChanged] = history.updateColumns();

            if (count > 0)
            {
                changed = changed || columnChanged;
                smallest = smallest == 0 ? count : std::min (smallest, count);
            }
        }

        // Counted even when nothing changed, so that a later paint scrolls by the full distance.
        if (smallest > 0)
            addPending (smallest);

        audioFifo.finishedRead();
    }

    if (pendingColumns > 0 && changed)
        triggerAsyncUpdate();

    // Asks the time-slice thread to call again in 10 ms.
    return 10;
}

// Writes the largest magnitude over all channels for each sample, or 0 without channels. NaN
// samples are passed over, since std::max keeps the peak when the comparison fails. The
// destination may be one of the channels, because a sample is read before it is written.
void ScrollingAudioGraph::computePeakEnvelope (int numChannels, const float* const* channels, float* destination,
                                               int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        float peak = 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
            peak = std::max (peak, std::abs (channels[ch][i]));

        destination[i] = peak;
    }
}

int ScrollingAudioGraph::getHistoryWidth() const
{
    // The first source stands for all of them, as resized gives every history the same size.
    return sources.isEmpty() ? 0 : sources.getFirst()->history->widthPx;
}

int ScrollingAudioGraph::getHistoryHeight() const
{
    return sources.isEmpty() ? 0 : sources.getFirst()->history->heightPx;
}

double ScrollingAudioGraph::getHistoryScale() const
{
    return sources.isEmpty() ? 1.0 : sources.getFirst()->history->scale;
}

ScrollingAudioGraph::TimeBase ScrollingAudioGraph::getTimeBase (int sourceIndex) const
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (sourceIndex, sources.size()))
        return {};

    const auto& h = *sources.getUnchecked (sourceIndex)->history;
    const juce::ScopedLock hl (h.lock);
    return { h.capacity, h.windowSamples, h.samplesPerPixel };
}

std::vector<std::pair<float, float>> ScrollingAudioGraph::getColumns (int sourceIndex) const
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (sourceIndex, sources.size()))
        return {};

    // resized changes the columns under the history's lock alone.
    const auto& h = *sources.getUnchecked (sourceIndex)->history;
    const juce::ScopedLock hl (h.lock);
    return h.columns;
}

//==============================================================================
void ScrollingAudioGraph::handleAsyncUpdate()
{
    // Runs on the message thread, where repaint has to be called; several triggers from the
    // updater may arrive as one call.
    repaint();
}

void ScrollingAudioGraph::visibilityChanged()
{
    if (isVisible())
    {
        shown = true;
        // The ring image missed whatever arrived while the graph was hidden, so it cannot be
        // continued.
        needsFullRedraw = true;
        repaint();
        updaterThread.startThread (juce::Thread::Priority::low);
    }
    else
    {
        shown = false;
        // Called without the graph's lock: the updater may be waiting for it in useTimeSlice and
        // could not finish if this thread held it.
        updaterThread.stopThread (20000);
    }
}

void ScrollingAudioGraph::resized()
{
    // An empty size keeps the previous columns, as a width of 0 would break the division in
    // updateWindow.
    if (getWidth() < 1 || getHeight() < 1)
        return;

    for (auto* source : sources)
        source->history->setSize (getWidth(), getHeight());

    if (! sources.isEmpty())
    {
        // The histories must have their new size first, since the image is made in history pixels.
        const auto& first = *sources.getFirst()->history;
        ringImage = juce::Image (juce::Image::ARGB, first.widthPx, first.heightPx, true);
    }

    rebuildGradient();
    needsFullRedraw = true;
}

// Copies the columns under the lock, draws the new ones at writeX in the ring image, then shows
// the image in two parts so that the oldest column is at the left. Without the ring image, every
// column is drawn straight into g. Each way out stops the timer started here.
void ScrollingAudioGraph::paint (juce::Graphics& g)
{
    paintTimer.start();

    if (++paintCount >= 1000)
    {
        const auto now = juce::Time::currentTimeMillis();
        // A thousand paints inside one millisecond would divide by zero.
        const auto elapsed = std::max ((juce::int64) 1, now - lastRateTime);
        // A thousand paints in 20000 ms give 50 per second; the time between paints counts as
        // well.
        juce::Logger::outputDebugString ("ScrollingAudioGraph::paint() average "
                                         + juce::String (1000000.0 / (double) elapsed) + "/s");
        lastRateTime = now;
        paintCount = 0;
    }

    std::vector<Columns> copies;
    int pending = 0, w = 0, h = 0;
    double scale = 1.0;

    {
        // The columns and their pending count are taken together so that they match. Drawing
        // happens after the lock is released, so a slow paint does not hold up the updater.
        const juce::ScopedLock sl (lock);
        copies.reserve ((size_t) sources.size());

        for (auto* source : sources)
            copies.push_back (source->history->columns);

        pending = pendingColumns;
        pendingColumns = 0;

        if (! sources.isEmpty())
        {
            const auto& first = *sources.getFirst()->history;
            w = first.widthPx;
            h = first.heightPx;
            scale = first.scale;
        }
    }

    if (useRingImage && ! sources.isEmpty()
        && (! ringImage.isValid() || ringImage.getWidth() != w || ringImage.getHeight() != h))
    {
        ringImage = juce::Image (juce::Image::ARGB, w, h, true);
        needsFullRedraw = true;
    }

    // Drawing all w columns from x = 0 replaces the whole image. This is also needed when more
    // columns arrived than the image is wide.
    if (! useRingImage || needsFullRedraw || pending > w)
    {
        pending = w;
        writeX = 0;
        needsFullRedraw = false;
    }

    if (useRingImage && ! ringImage.isValid())
    {
        paintTimer.stop();
        return;
    }

    // The part running past the right edge: with w = 800, writeX = 795 and pending = 10, it is 5,
    // so columns go to 795..799 and then 0..4, and writeX becomes 5.
    const auto wrap = std::max (writeX + pending - w, 0);

    if (pending > 0)
    {
        std::optional<juce::Graphics> imageGraphics;
        std::optional<juce::Graphics::ScopedSaveState> directState;

        if (useRingImage)
        {
            imageGraphics.emplace (ringImage);
        }
        else
        {
            // The columns are in history pixels; drawn straight into g they are brought back
            // to logical pixels, as the ring image is.
            directState.emplace (g);
            g.addTransform (juce::AffineTransform::scale ((float) (1.0 / scale)));
        }

        auto& target = useRingImage ? *imageGraphics : g;
        const juce::Rectangle<int> newer (writeX, 0, pending - wrap, h), wrapped (0, 0, wrap, h);

        if (useRingImage && backgroundMode == 0)
        {
            // The image still holds the trace from one round ago; with no background to paint over
            // it, it has to be cleared.
            ringImage.clear (newer);
            ringImage.clear (wrapped);
        }
        else if (backgroundMode == 1 || backgroundMode == 2)
        {
            if (backgroundMode == 1)
                target.setColour (background.colour);
            else
                target.setGradientFill (background.gradient);

            target.fillRect (newer);
            target.fillRect (wrapped);
        }

        for (int i = 0; i < sources.size(); ++i)
        {
            auto& source = *sources.getUnchecked (i);
            target.setColour (source.colour);

            if (source.drawAsBars)
                paintBars (target, copies[(size_t) i], pending, writeX, w, h);
            else
                source.lastLineY = paintLine (target, copies[(size_t) i], pending, writeX, w, h, source.lastLineY,
                                             source.lineThickness);
        }

        // pending is at most w at this point, so a positive pending means that w is not 0.
        writeX = (writeX + pending) % w;
    }

    if (useRingImage)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale ((float) (1.0 / scale)));
        // The image from writeX onwards is the older part and goes to the left; the rest follows
        // it. With w = 800 and writeX = 5, image columns 5..799 appear at 0..794 and columns 0..4
        // at 795..799.
        const auto leftWidth = w - writeX;
        // Read after the transform is added, so the clip is in history pixels like the image.
        const auto c = g.getClipBounds();
        const auto y0 = std::max (c.getY(), 0), y1 = std::min (c.getBottom(), h);

        if (y1 > y0)
        {
            auto x0 = std::max (c.getX(), 0), x1 = std::min (c.getRight(), leftWidth);

            if (x1 > x0)
                g.drawImage (ringImage, x0, y0, x1 - x0, y1 - y0, writeX + x0, y0, x1 - x0, y1 - y0);

            x0 = std::max (c.getX(), leftWidth);
            x1 = std::min (c.getRight(), w);

            if (x1 > x0)
                g.drawImage (ringImage, x0, y0, x1 - x0, y1 - y0, x0 - leftWidth, y0, x1 - x0, y1 - y0);
        }
    }

    paintTimer.stop();
}

void ScrollingAudioGraph::paintBars (juce::Graphics& g, const Columns& columns, int pending, int startX, int w, int h)
{
    const auto n = std::min ((int) columns.size(), w);
    pending = std::min (pending, n);
    auto x = startX;

    // The newest columns are at the end, so the last pending ones are drawn, from startX onwards
    // and wrapping to 0.
    for (int j = n - pending; j < n; ++j)
    {
        const auto top = clampY (columns[(size_t) j].second, h);
        const auto bottom = clampY (columns[(size_t) j].first, h);

        // The extra pixel keeps a column with equal ends visible: 50 to 50 is drawn from 50 to 51.
        if (top && bottom && *top < *bottom + 1.0f)
            g.drawVerticalLine (x, *top, *bottom + 1.0f);

        if (++x >= n)
            x = 0;
    }
}

float ScrollingAudioGraph::paintLine (juce::Graphics& g, const Columns& columns, int pending, int startX, int w, int h,
                                     float lastY, float thickness)
{
    const auto n = std::min ((int) columns.size(), w);
    pending = std::min (pending, n);

    if (pending <= 0)
        return lastY;

    const juce::PathStrokeType stroke (thickness);
    // A full redraw starts at its own first column; otherwise the line carries on from the height
    // where the last paint ended.
    auto y = pending == n ? clampY (columns[0].second, h).value_or (lastY) : lastY;
    auto x = startX;
    bool runStart = true;
    juce::Path path;

    // A run continuing at the left edge also draws the seam's segment at the right edge, as a
    // wrap inside one paint does; the segment at x = -1 alone would leave a gap there.
    if (startX == 0 && pending < n)
    {
        path.startNewSubPath ((float) (n - 1), y);
        path.lineTo ((float) n, clampY (columns[(size_t) (n - pending)].second, h).value_or (y));
    }

    for (int j = n - pending; j < n; ++j)
    {
        // A non-finite column repeats the previous height, so the line runs flat there instead of
        // breaking.
        const auto next = clampY (columns[(size_t) j].second, h).value_or (y);

        if (runStart)
        {
            // Starting one pixel back, at the previous height, joins the run to the column before
            // it.
            path.startNewSubPath ((float) (x - 1), y);
            runStart = false;
        }

        path.lineTo ((float) x, next);
        y = next;

        if (++x >= n && j + 1 < n)
        {
            // Across the seam the segment is drawn twice, from n - 1 to n here and from -1 to 0 in
            // the next run, so each edge gets its half. When the last column ends exactly at the
            // edge, the next paint does this instead.
            path.lineTo ((float) n, clampY (columns[(size_t) (j + 1)].second, h).value_or (y));
            g.strokePath (path, stroke);
            path.clear();
            x = 0;
            runStart = true;
        }
    }

    g.strokePath (path, stroke);
    return y;
}

} // namespace vesk
