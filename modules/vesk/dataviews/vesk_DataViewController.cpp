/*
 * Keeps the visible time window, the data extent and the selection that several views share, and
 * tells listeners when they change. Methods that move the window write the raw values inside a
 * ScopedRangeNotifier, whose destructor brings them within the limits and then reports a real
 * difference, so callers need not check ranges first. Selection edits go through mapTime(), and
 * single ends also through snap(), before sendSelectionChanged(). Views convert times to pixels
 * with timeToX() and timeToPixel().
 */
namespace vesk
{

//==============================================================================
DataViewSelection::DataViewSelection (DataViewController& owner) : controller (&owner) {}

// The stored ends may be in either order, as the start is the anchor of a drag: start 8 and end 3
// come out as 3 to 8 when mapTime() leaves them as they are. Since the ends are ordered before
// mapping, the last maximum guards against a mapping that swaps them.
juce::Range<double> DataViewSelection::getOrderedRange() const
{
    const auto a = mapTime (start);
    const auto b = mapTime (end);
    const auto lo = start <= end ? a : b;
    const auto other = start <= end ? b : a;
    return { lo, std::max (other, lo) };
}

// Sets one end; the first end of a new selection brings the other along. From an inactive
// selection, setStart (4) gives 4 to 4 and setEnd (6) then gives 4 to 6, when nothing is mapped or
// snapped.
void DataViewSelection::setEdge (double& edge, double& other, double time)
{
    const auto t = mapTime (time);

    // clear() leaves the old times in place, so a matching time may be skipped only while the
    // selection is active; otherwise it could not be selected again.
    if (active && t == edge)
        return;

    edge = controller->snap (t, 0);

    if (! active)
        other = edge;

    active = true;
    controller->sendSelectionChanged();
}

void DataViewSelection::setStart (double time) { setEdge (start, end, time); }

void DataViewSelection::setEnd (double time) { setEdge (end, start, time); }

// Sets both ends without snapping. The caller's range is changed too: its end becomes the mapped
// end, raised to the mapped start if it lies before it.
void DataViewSelection::setRange (juce::Range<double>& r, bool has)
{
    const auto a = mapTime (r.getStart());
    const auto b = std::max (mapTime (r.getEnd()), a);
    r.setEnd (b);

    // Compares ordered ranges, so a selection made backwards over the same times counts as equal
    // and keeps its direction.
    if (getOrderedRange() == juce::Range<double> (a, b) && has == active)
        return;

    start = a;
    end = b;
    active = has;
    controller->sendSelectionChanged();
}

void DataViewSelection::clear()
{
    if (! active)
        return;

    // Only the flag is dropped; start and end keep their values.
    active = false;
    controller->sendSelectionChanged();
}

//==============================================================================
void DataViewController::Listener::regionChanged (double, double) {}
void DataViewController::Listener::selectionChanged() {}
void DataViewController::Listener::followedCursorChanged() {}

// Copies the ranges on entry, so it must be created before the first of them is changed.
DataViewController::ScopedRangeNotifier::ScopedRangeNotifier (DataViewController& c)
    : controller (c),
      visibleStart (c.visibleStart),
      visibleEnd (c.visibleEnd),
      dataStart (c.dataStart),
      dataEnd (c.dataEnd)
{
}

DataViewController::ScopedRangeNotifier::~ScopedRangeNotifier()
{
    // Limits come before the comparison, so a move that is pushed back to where it began notifies
    // nobody. This also runs on early returns from the enclosing method.
    controller.constrain();

    if (visibleStart != controller.visibleStart || visibleEnd != controller.visibleEnd
        || dataStart != controller.dataStart || dataEnd != controller.dataEnd)
    {
        controller.listeners.call ([] (Listener& l) { l.visibleRangeChanged(); });
    }
}

//==============================================================================
DataViewController::DataViewController() : DataViewController (nullptr) {}

DataViewController::DataViewController (juce::UndoManager* undoManagerToUse)
    : undoManager (undoManagerToUse), selection (std::make_unique<DataViewSelection> (*this))
{
}

DataViewController::~DataViewController()
{
    // Makes weak references to the controller null before its members are destroyed.
    masterReference.clear();
}

double DataViewController::dataToViewTime (double time) { return time; }

double DataViewController::viewToDataTime (double time) { return time; }

// A share of the visible length, so the reach stays the same in pixels at any zoom: a share of
// 0.01 is 0.1 s in a 10 s window.
double DataViewController::getSnapTolerance() { return getVisibleLength() * snapDistance; }

//==============================================================================
void DataViewController::setRuler (DataViewRuler* newRuler) { ruler = newRuler; }

DataViewRuler* DataViewController::getRuler() const noexcept { return ruler.getComponent(); }

void DataViewController::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void DataViewController::removeListener (Listener* listener) { listeners.remove (listener); }

void DataViewController::addSnapLocationProvider (DataViewSnapLocationProvider* provider)
{
    // Drops providers that have been deleted, going backwards because a removal shifts the entries
    // after it.
    for (int i = snapProviders.size(); --i >= 0;)
        if (snapProviders.getReference (i).get() == nullptr)
            snapProviders.remove (i);

    for (auto& ref : snapProviders)
        if (ref.get() == provider)
            return;

    snapProviders.add (juce::WeakReference<DataViewSnapLocationProvider> (provider));
}

void DataViewController::removeSnapLocationProvider (DataViewSnapLocationProvider* provider)
{
    for (int i = 0; i < snapProviders.size(); ++i)
    {
        if (snapProviders.getReference (i).get() == provider)
        {
            // One removal is enough, since adding refuses duplicates.
            snapProviders.remove (i);
            return;
        }
    }
}

//==============================================================================
void DataViewController::setVisibleRange (juce::Range<double> range)
{
    setVisibleRange (range.getStart(), range.getEnd());
}

void DataViewController::setVisibleRange (double start, double end)
{
    ScopedRangeNotifier notifier (*this);
    visibleStart = start;
    visibleEnd = end;
}

void DataViewController::setDataStart (double time)
{
    // The limits depend on the data extent, so changing it can move the window as well.
    ScopedRangeNotifier notifier (*this);
    dataStart = time;
}

void DataViewController::setDataEnd (double time)
{
    ScopedRangeNotifier notifier (*this);
    dataEnd = time;
}

void DataViewController::setMaximumVisibleLength (double length)
{
    ScopedRangeNotifier notifier (*this);
    maximumVisibleLength = length;
}

// Called before moves the user asks for, so that followPosition() does not pull the window back to
// the cursor.
void DataViewController::stopFollowing()
{
    if (followedCursor == noFollowedCursor)
        return;

    followedCursor = noFollowedCursor;
    listeners.call ([] (Listener& l) { l.followedCursorChanged(); });
}

void DataViewController::centreOn (double time)
{
    stopFollowing();
    ScopedRangeNotifier notifier (*this);
    // Taken before visibleStart changes, because the length is derived from both ends.
    const auto length = getVisibleLength();
    visibleStart = time - length * 0.5;
    visibleEnd = visibleStart + length;
}

void DataViewController::setVisibleCentreAndLength (double centre, double length)
{
    stopFollowing();
    ScopedRangeNotifier notifier (*this);
    visibleStart = centre - length * 0.5;
    visibleEnd = centre + length * 0.5;
}

void DataViewController::setTimeAtPixel (int viewWidth, double x, double time)
{
    // No pixel mapping exists without a width; dividing by it would make the window infinite.
    if (viewWidth <= 0)
        return;

    stopFollowing();
    ScopedRangeNotifier notifier (*this);
    const auto length = getVisibleLength();
    // Keeps the zoom and shifts the window so that the time lies under x. For 10 s over 500 px,
    // time 7 at x = 100 gives 7 - 0.02 * 100 = 5, so the window is 5 to 15.
    visibleStart = time - (length / viewWidth) * x;
    visibleEnd = visibleStart + length;
}

void DataViewController::showFromDataStartTo (double end)
{
    ScopedRangeNotifier notifier (*this);
    auto first = dataStart - getDataLength() * marginBefore;

    if (marginPixels > 0 && viewWidthPixels > 0)
    {
        // Puts the data start exactly marginPixels from the left edge.
        const auto denominator = viewWidthPixels - marginPixels;
        // The margin takes marginPixels of the final width, so the start is solved from the end.
        // With 500 px, a margin of 50, data from 0 and end 9 it is -450 / 450 = -1: the window is
        // 10 s long and its first 50 px are 1 s. A margin as wide as the view leaves no room for
        // data and falls back to the data start.
        first = denominator > 0 ? (viewWidthPixels * dataStart - marginPixels * end) / denominator
                                : dataStart;
    }

    visibleStart = first;
    visibleEnd = end;
}

void DataViewController::zoomToFit()
{
    ScopedRangeNotifier notifier (*this);
    const auto allowed = getAllowedRange();
    visibleStart = allowed.getStart();
    visibleEnd = allowed.getEnd();
}

void DataViewController::zoomIn()
{
    stopFollowing();
    ScopedRangeNotifier notifier (*this);
    const auto length = getVisibleLength();
    const auto minimum = minimumVisibleLength;

    if (nearlyEqual (length, minimum) || length < minimum)
        return;

    // Takes 15 % off each side, but at most half of what lies above the minimum: 10 s becomes 7 s,
    // and 1.2 s with a minimum of 1 s stops at exactly 1 s.
    const auto d = std::min ((length - minimum) * 0.5, length * 0.15);

    if (d > 0.0)
    {
        visibleStart += d;
        visibleEnd -= d;
    }
}

void DataViewController::zoomOut()
{
    ScopedRangeNotifier notifier (*this);
    // Adds 30 % on each side, so 10 s becomes 16 s; the notifier cuts off what exceeds the limits.
    const auto d = getVisibleLength() * 0.3;
    visibleStart -= d;
    visibleEnd += d;
}

double DataViewController::getZoomProportion() const
{
    const auto dataLength = getDataLength();
    // Without any data the proportion reads as 1, which avoids dividing by zero.
    return dataLength == 0.0 ? 1.0 : getVisibleLength() / dataLength;
}

void DataViewController::setZoomProportion (double proportion)
{
    if (proportion == getZoomProportion())
        return;

    ScopedRangeNotifier notifier (*this);
    // The start stays where it is and the end moves. The upper bound is the data plus both
    // proportional margins; the length limits are applied after it.
    const auto p = juce::jlimit (1e-5, marginBefore + 1.0 + marginAfter, proportion);
    const auto length = juce::jlimit (minimumVisibleLength, maximumVisibleLength, getDataLength() * p);
    visibleEnd = visibleStart + length;
}

bool DataViewController::zoomToSelection()
{
    if (! selection->hasSelection())
        return false;

    stopFollowing();
    ScopedRangeNotifier notifier (*this);
    // Taken from the window before the zoom. It also gives an empty selection a window with some
    // length: twice the pad.
    const auto pad = getVisibleLength() * 0.05;
    const auto range = selection->getOrderedRange();
    visibleStart = range.getStart() - pad;
    visibleEnd = range.getEnd() + pad;
    return true;
}

void DataViewController::setVisibleStart (double time)
{
    ScopedRangeNotifier notifier (*this);
    const auto allowed = getAllowedRange();

    // The clamp needs its lower bound at or below its upper one; when the minimum length leaves no
    // room, the start stays unchanged. The end is not touched here.
    if (visibleEnd - minimumVisibleLength >= allowed.getStart())
        visibleStart = juce::jlimit (allowed.getStart(), visibleEnd - minimumVisibleLength, time);
}

void DataViewController::setVisibleEnd (double time)
{
    ScopedRangeNotifier notifier (*this);
    const auto allowed = getAllowedRange();

    if (! (visibleStart + minimumVisibleLength > allowed.getEnd()))
        visibleEnd = juce::jlimit (visibleStart + minimumVisibleLength, allowed.getEnd(), time);
}

// The leading edge moves first and is clamped, and the other is then set from where it ended up,
// so a window that meets the limit keeps its length. For 2 to 12 with a limit at 0, half a length
// towards the start gives 0 to 10. Both setters notify on their own, so listeners may hear of two
// steps.
void DataViewController::nudgeVisibleRange (bool towardsStart, double fraction, bool oneEdgeOnly)
{
    const auto oldLength = getVisibleLength();
    const auto d = oldLength * fraction;

    if (towardsStart)
    {
        setVisibleStart (visibleStart - d);

        if (! oneEdgeOnly)
            setVisibleEnd (visibleStart + oldLength);
    }
    else
    {
        setVisibleEnd (visibleEnd + d);

        if (! oneEdgeOnly)
            setVisibleStart (visibleEnd - oldLength);
    }
}

juce::Range<double> DataViewController::getAllowedRange() const
{
    if (viewWidthPixels > 0 && marginPixels > 0)
    {
        // A pixel margin is worth more time the further the view is zoomed out. With 10 s over 500
        // px and a margin of 50 it is 1 s, so data from 0 to 60 allows -1 to 61.
        const auto pad = (getVisibleLength() / viewWidthPixels) * marginPixels;
        const auto first = dataStart - pad;
        return { first, std::max (dataEnd + pad, first) };
    }

    const auto dataLength = getDataLength();
    const auto first = dataStart - dataLength * marginBefore;
    return { first, std::max (dataEnd + dataLength * marginAfter, first) };
}

void DataViewController::constrainLength()
{
    // Without a data extent there is nothing to fit the window to, so its length is left alone.
    if (! (dataStart < dataEnd))
        return;

    const auto length = getVisibleLength();

    if (length < minimumVisibleLength)
        visibleEnd = visibleStart + minimumVisibleLength;

    if (length > maximumVisibleLength)
        visibleEnd = visibleStart + maximumVisibleLength;

    const auto allowed = getAllowedRange();

    // Checked last, so the allowed range wins over the minimum length.
    if (getVisibleLength() > allowed.getLength())
    {
        visibleStart = allowed.getStart();
        visibleEnd = allowed.getEnd();
    }
}

void DataViewController::constrain()
{
    // The length comes first, as the shifts below can only bring a window inside if it fits. They
    // keep the length: 55 to 65 with a limit of 60 becomes 50 to 60. The start is checked last and
    // wins if both sides conflict.
    constrainLength();

    const auto length = getVisibleLength();
    const auto allowed = getAllowedRange();

    if (visibleEnd > allowed.getEnd())
    {
        visibleEnd = allowed.getEnd();
        visibleStart = visibleEnd - length;
    }

    if (visibleStart < allowed.getStart())
    {
        visibleStart = allowed.getStart();
        visibleEnd = visibleStart + length;
    }
}

//==============================================================================
void DataViewController::setFollowedCursor (DataViewCursors& cursors, int cursorId)
{
    if (cursorId == followedCursor)
        return;

    ScopedRangeNotifier notifier (*this);
    // Has to be set before followPosition(), which ignores any other cursor.
    followedCursor = cursorId;
    // Limits the window first, so that the cursor is tested against a valid one.
    constrain();
    followPosition (cursorId, cursors.getCursor (cursorId).time);
    listeners.call ([] (Listener& l) { l.followedCursorChanged(); });
}

void DataViewController::followPosition (int cursorId, double time)
{
    if (followedCursor == noFollowedCursor || cursorId != followedCursor)
        return;

    if (time >= visibleStart && time < std::max (visibleEnd, visibleStart))
        return;

    ScopedRangeNotifier notifier (*this);
    const auto length = getVisibleLength();
    // Places the cursor 1 - followMargin of the way into the window, though never starts before
    // the data. With a margin of 0.9, a 10 s window and time 20 the window becomes 19 to 29.
    visibleStart = std::max (time - (1.0 - followMargin) * length, dataStart);
    visibleEnd = visibleStart + length;
    listeners.call ([] (Listener& l) { l.visibleRangeChanged(); });
}

int DataViewController::timeToPixel (double time, int width)
{
    const auto x = timeToX (time, width);
    constexpr auto farOff = 1.0e9;
    // A window of no length makes x infinite or NaN, and NaN would pass through the clamp. The
    // bound fits an int with room for differences: even 2e9 plus a few pixels, as in
    // regionChanged(), stays below about 2.147e9.
    return juce::roundToInt (std::isnan (x) ? -farOff : juce::jlimit (-farOff, farOff, x));
}

double DataViewController::timeToX (double time, int width)
{
    return (dataToViewTime (time) - visibleStart) * width / getVisibleLength();
}

//==============================================================================
void DataViewController::sendSelectionChanged()
{
    listeners.call ([] (Listener& l) { l.selectionChanged(); });
}

bool DataViewController::isSnappingActive() const
{
    const auto held = (juce::ModifierKeys::getCurrentModifiersRealtime().getRawFlags()
                       & snapToggleModifier.getRawFlags())
                      != 0;
    // The modifier inverts the setting: with snapWhenModifierUp set, holding it turns snapping
    // off, otherwise holding it turns snapping on.
    return snapWhenModifierUp != held;
}

// Returns the nearest location the enabled providers offer, or the time itself when none is close
// enough. For time 5 and a tolerance of 0.1, offers of 4.95 and 5.08 give 4.95.
double DataViewController::snap (double time, int flags)
{
    if (! isSnappingActive())
        return time;

    const auto tolerance = getSnapTolerance();
    auto best = time;
    auto bestDistance = std::numeric_limits<double>::max();

    for (auto& ref : snapProviders)
    {
        auto* provider = ref.get();

        if (provider == nullptr || ! provider->enabled)
            continue;

        const auto location = provider->getSnapLocation (time, flags);

        if (! location.found)
            continue;

        const auto distance = std::abs (location.time - time);

        // A tolerance of 0 or less sets no limit on the distance. On a tie the provider added
        // first wins.
        if ((tolerance > 0.0 && distance > tolerance) || distance >= bestDistance)
            continue;

        best = location.time;
        bestDistance = distance;
    }

    return best;
}

} // namespace vesk
