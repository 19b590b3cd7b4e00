/*
 * Turns mouse gestures over a track into selection changes, window nudges and cursor moves. A
 * gesture takes a snapshot in a DataViewSelectionAction, edits the shared selection while the
 * mouse moves, and commits the snapshot as one undo step on release. The selection reports back
 * through the controller to selectionChanged(), and refresh() then moves the edges and repaints,
 * so the mouse code does not redraw by itself. Cursor lines take another path: the painters hold
 * pixel positions, updated when a cursor or the window moves, and paintOverChildren() draws them
 * above the channels.
 */
namespace vesk
{

namespace
{
// Commits a gesture's action as one transaction, or drops it when the selection ended as it began.
void commitAction (juce::UndoManager* undoManager, std::unique_ptr<DataViewSelectionAction>& action,
                   const char* transactionName)
{
    // Nothing is pending when there is no undo manager or the gesture never started.
    if (action == nullptr)
        return;

    action->recordAfter();

    if (undoManager == nullptr || action->changesNothing())
    {
        action.reset();
        return;
    }

    undoManager->beginNewTransaction (transactionName);
    // The undo manager takes ownership, hence release(), and runs the action at once, although the
    // selection already is in its end state.
    undoManager->perform (action.release());
}
} // namespace

//==============================================================================
DataTrackView::EdgeComponent::EdgeComponent (DataTrackView& trackToUse, DataViewSelection& selectionToUse,
                                             bool isStartEdgeToUse)
    : isStartEdge (isStartEdgeToUse),
      track (&trackToUse),
      selection (&selectionToUse),
      undoManager (trackToUse.getController().getUndoManager())
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void DataTrackView::EdgeComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    const auto x = (float) (getLocalBounds().getX() + getLocalBounds().getWidth() / 2);
    g.drawLine (x, 0.0f, x, (float) getHeight());
}

void DataTrackView::EdgeComponent::mouseDown (const juce::MouseEvent& e)
{
    // The snapshot has to be taken here, before the first mouseDrag() changes the selection.
    dragger.startDraggingComponent (this, e);

    if (undoManager != nullptr)
        pendingAction = DataViewSelectionAction::create (track->getController());
}

void DataTrackView::EdgeComponent::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, &constrainer);

    // Read before autoScroll(), because a nudge of the window calls back into
    // updateSelectionEdges(), which moves this edge. The time is taken afterwards, so that it
    // belongs to the new window.
    const auto cx = getX() + getWidth() / 2;
    track->autoScroll (cx);

    const auto t = track->pixelToTime (cx);

    // The edges may pass each other: each goes on writing its own end, and getOrderedRange() sorts
    // them. The change also moves this edge to wherever the selection end was snapped.
    if (isStartEdge)
        selection->setStart (t);
    else
        selection->setEnd (t);
}

void DataTrackView::EdgeComponent::mouseUp (const juce::MouseEvent&)
{
    commitAction (undoManager, pendingAction, "Drag selection edge");
}

//==============================================================================
DataTrackView::CursorPainter::Painter::Painter (DataViewCursors& set, int cursorIdToDraw, DataTrackView& trackToUse)
    : cursorSet (&set), cursorId (cursorIdToDraw), track (&trackToUse)
{
    set.addListener (this);
}

DataTrackView::CursorPainter::Painter::~Painter()
{
    // The weak reference is null when the set was deleted first, and there is then nothing to
    // leave.
    if (auto* set = cursorSet.get())
        set->removeListener (this);
}

void DataTrackView::CursorPainter::Painter::cursorMoved (DataViewCursors::Cursor& c, int)
{
    if (c.id != cursorId)
        return;

    const auto x = c.getX (track->getWidth());
    currentX = x;
    // Covers the old line and the new one.
    const auto left = std::min (paintedX, x);
    // paintedX changes only in painting, so several moves between two paints still clear the line
    // that is on screen. From 100 to 130 this repaints 50 px starting at 99.
    track->repaint (left - 1, 0, std::max (paintedX, x) - left + 20, track->getHeight());
}

DataTrackView::CursorPainter::CursorPainter (DataTrackView& trackToUse, DataViewCursors& set)
    : track (&trackToUse), cursorSet (&set), controller (&trackToUse.getController())
{
    controller->addListener (this);
    set.addListener (this);
    // Builds painters for the cursors that exist already, since no callback will announce them.
    cursorsChanged();
}

DataTrackView::CursorPainter::~CursorPainter()
{
    controller->removeListener (this);

    if (auto* set = cursorSet.get())
        set->removeListener (this);
}

const DataViewCursors::Cursor* DataTrackView::CursorPainter::findCursor (const Painter& painter) const
{
    const auto* set = cursorSet.get();
    return set != nullptr ? set->find (painter.cursorId) : nullptr;
}

void DataTrackView::CursorPainter::cursorsChanged()
{
    auto* set = cursorSet.get();

    if (set == nullptr)
        return;

    // Each painter is placed at once, or every line would vanish until the window next moves.
    painters.clear();

    for (const auto& cursor : set->getCursors())
        painters.add (new Painter (*set, cursor.id, *track))->currentX = cursor.getX (track->getWidth());

    // The old line positions went with the old painters, so the whole track is repainted.
    track->repaint();
}

void DataTrackView::CursorPainter::visibleRangeChanged()
{
    // This only marks the track for painting; the positions set below are in place by the time it
    // is painted.
    track->repaint();

    for (auto* painter : painters)
        if (const auto* cursor = findCursor (*painter))
            painter->currentX = cursor->getX (track->getWidth());
}

//==============================================================================
DataTrackView::DataTrackView (DataViewController& controllerToUse, DataViewCursors* cursors)
    : controller (&controllerToUse), selection (&controllerToUse.getSelection()), cursorSet (cursors)
{
    if (cursorSet != nullptr)
        cursorPainter = std::make_unique<CursorPainter> (*this, *cursors);

    controller->addListener (this);

    // The order matters: getStartEdge() returns edge 0 and getEndEdge() edge 1.
    for (auto isStart : { true, false })
        addAndMakeVisible (edges.add (new EdgeComponent (*this, *selection, isStart)));
}

DataTrackView::~DataTrackView() { controller->removeListener (this); }

void DataTrackView::handleClick (const juce::MouseEvent& e)
{
    if (auto* set = cursorSet.get(); set != nullptr && set->hasCursor (0))
        set->getCursor (0).setTime (pixelToTime (e.position.x), 0);
}

void DataTrackView::addChannel (DataChannelView* channel)
{
    channels.add (channel);
    channel->getRenderer().setVerticalZoom (channelVerticalZoom);
    channel->repaint();
    addAndMakeVisible (channel);

    // Opaque channels would otherwise hide the edges they are added after.
    for (auto* edge : edges)
        edge->toFront (false);

    // Every channel's share of the height changes with the count, so all are laid out again.
    resized();
}

void DataTrackView::deleteAllChannels()
{
    channels.clear(); // last first, then frees the list
}

// The inverse of the controller's timeToX(), and it needs a width above 0. With a window of 10 to
// 20 s and 500 px, x = 250 gives 10 / 500 * 250 + 10 = 15 s, before viewToDataTime().
double DataTrackView::pixelToTime (double x)
{
    return controller->viewToDataTime ((controller->getVisibleLength() / getWidth()) * x
                                       + controller->getVisibleStart());
}

void DataTrackView::updateSelectionEdges()
{
    if (! selection->hasSelection())
    {
        for (auto* edge : edges)
            edge->setVisible (false);

        return;
    }

    for (auto* edge : edges)
    {
        // The raw ends are used, not the ordered range, so an edge keeps its end even when the
        // start lies after the end.
        const auto raw = edge->followsStart() ? selection->getStart() : selection->getEnd();
        const auto t = selection->mapTime (raw);
        const auto x = controller->timeToPixel (t, getWidth());

        // x = getWidth() already counts as outside. For x = 100 the edge covers 98 to 102, and its
        // line, drawn in the middle, falls on 100.
        if (getLocalBounds().contains (x, 0))
        {
            edge->setBounds (x - 2, 0, 5, getHeight());
            edge->setVisible (true);
        }
        else
        {
            edge->setVisible (false);
        }
    }
}

void DataTrackView::resized()
{
    if (! channels.isEmpty())
    {
        auto area = getLocalBounds();
        // Integer division; the last channel takes what is left over. 100 px for three channels
        // become 33, 33 and 34.
        const auto h = area.getHeight() / channels.size();

        for (int i = 0; i < channels.size() - 1; ++i)
            channels.getUnchecked (i)->setBounds (area.removeFromTop (h));

        channels.getLast()->setBounds (area);
    }

    updateSelectionEdges();

    // Cursor positions are in pixels and depend on the width, so they are worked out again as if
    // the window had moved.
    if (cursorPainter != nullptr)
        cursorPainter->visibleRangeChanged();
}

void DataTrackView::paintOverChildren (juce::Graphics& g)
{
    if (cursorPainter == nullptr)
        return;

    const auto bounds = getLocalBounds().toFloat();

    for (auto* painter : cursorPainter->getPainters())
    {
        const auto* record = cursorPainter->findCursor (*painter);

        if (record == nullptr)
            continue;

        const auto x = (float) painter->currentX;
        g.setColour (record->colour);
        g.drawLine (x, bounds.getY(), x, bounds.getBottom(), 1.0f);
        // Remembered so that cursorMoved() knows which line to clear.
        painter->paintedX = painter->currentX;
    }
}

// The auto-repeat sends drag events every 100 ms even while the mouse rests, which keeps the
// nudging going. Only the near edge of the window moves, so it grows by 2 % of its length, 0.2 s
// for a 10 s window, and the far side stays in view, within the controller's limits.
void DataTrackView::autoScroll (int x)
{
    if (x >= getWidth() - 10)
    {
        beginDragAutoRepeat (100);
        controller->nudgeVisibleRange (false, 0.02, true);
    }
    else if (x <= 10)
    {
        beginDragAutoRepeat (100);
        controller->nudgeVisibleRange (true, 0.02, true);
    }
}

void DataTrackView::mouseDrag (const juce::MouseEvent& e)
{
    // Small movements during a press still count as a click, which mouseUp() handles.
    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    if (! dragging)
    {
        if (controller->getUndoManager() != nullptr)
            pendingAction = DataViewSelectionAction::create (*controller);

        // Both ends go to the press point, because setStart() alone would keep the end of a
        // selection that exists already. Later events move the end alone, leaving the start as
        // anchor.
        const auto t0 = pixelToTime (e.mouseDownPosition.x);
        selection->setStart (t0);
        selection->setEnd (t0);
        // Otherwise a followed cursor could move the window away during the drag.
        controller->stopFollowing();
        dragging = true;
        return;
    }

    selection->setEnd (pixelToTime (e.position.x));
    autoScroll (e.x);
}

// Ends a drag or handles a click. The modifiers are read at release, and any one of shift, ctrl or
// alt makes the click leave selection and cursors as they are.
void DataTrackView::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        selection->setEnd (pixelToTime (e.position.x));
        commitAction (controller->getUndoManager(), pendingAction, "Change selection");
    }
    else if (! juce::ModifierKeys::getCurrentModifiersRealtime().testFlags (
                 juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                 | juce::ModifierKeys::altModifier))
    {
        // Recorded even when nothing was selected, so that every click is one undo step.
        if (auto* undoManager = controller->getUndoManager())
        {
            auto action = DataViewSelectionAction::create (*controller);
            // Has to happen between create() and recordAfter(), which take the state before and
            // after.
            selection->clear();
            action->recordAfter();
            undoManager->beginNewTransaction ("Deselect all");
            undoManager->perform (action.release());
        }
        else
        {
            selection->clear();
        }

        handleClick (e);
    }

    dragging = false;
}

void DataTrackView::visibleRangeChanged() { refresh(); }

void DataTrackView::selectionChanged() { refresh(); }

void DataTrackView::refresh()
{
    updateSelectionEdges();

    for (auto* channel : channels)
        channel->repaint();

    repaint();
}

void DataTrackView::regionChanged (double startTime, double endTime)
{
    const auto xa = controller->timeToPixel (startTime, getWidth());
    const auto xb = controller->timeToPixel (endTime, getWidth());
    // Accepts the times in either order and adds 2 px on both sides: pixels 100 and 150 repaint 98
    // to 152.
    const auto left = std::min (xa, xb);
    repaint (left - 2, 0, std::max (xa, xb) - left + 4, getHeight());
}

} // namespace vesk
