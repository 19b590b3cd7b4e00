#pragma once

namespace vesk
{

class DataViewController;
class DataViewCursors;
class DataViewRuler;

//==============================================================================
/** Something the selection and the cursors can snap to (markers, grid lines). */
class DataViewSnapLocationProvider
{
public:
    struct Location
    {
        bool found = false;
        double time = 0.0;
    };

    virtual ~DataViewSnapLocationProvider() = default;

    /** The nearest location to time this provider offers, if any. */
    virtual Location getSnapLocation (double time, int flags) = 0;

    /** A disabled provider is skipped by DataViewController::snap. */
    bool enabled = true;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DataViewSnapLocationProvider)
};

//==============================================================================
/** The one time selection of a DataViewController; start is the anchor and end the moving
    edge, so the two are not ordered. [message thread]
*/
class DataViewSelection
{
public:
    explicit DataViewSelection (DataViewController& owner);

    /** Optional mapping applied to every time stored or read (for instance to whole samples). */
    std::function<double (double)> constrainTime;

    bool hasSelection() const noexcept { return active; }
    double getStart() const noexcept { return start; }
    double getEnd() const noexcept { return end; }
    DataViewController& getController() const noexcept { return *controller; }

    /** Both edges mapped through constrainTime, lower first. */
    juce::Range<double> getOrderedRange() const;

    /** Moves the anchor edge (snapped); a new selection starts with both edges there. */
    void setStart (double time);
    /** Moves the moving edge (snapped); a new selection starts with both edges there. */
    void setEnd (double time);

    /** Sets both edges without snapping; r's end is raised to no less than its mapped start
        and written back. Notifies only when something changes.
    */
    void setRange (juce::Range<double>& r, bool has);

    /** Drops the selection, notifying only when there was one; the edges stay where they are. */
    void clear();

    /** A time through constrainTime, or unchanged when there is none. */
    double mapTime (double t) const { return constrainTime ? constrainTime (t) : t; }

private:
    void setEdge (double& edge, double& other, double time);

    bool active = false;
    DataViewController* controller;
    double start = 0.0;
    double end = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewSelection)
};

//==============================================================================
/** What the data views show: the data range, the visible window onto it with its limits and
    margins, the selection, snapping and the followed cursor. It draws nothing; every view
    holds a reference and listens to it. Times are seconds of data time. [message thread]
*/
class DataViewController
{
public:
    static constexpr int noFollowedCursor = std::numeric_limits<int>::min();

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The visible range or the data range changed. */
        virtual void visibleRangeChanged() = 0;
        /** Data between two times changed and needs repainting. */
        virtual void regionChanged (double startTime, double endTime);
        virtual void selectionChanged();
        virtual void followedCursorChanged();
    };

    /** Records both ranges; on destruction constrains and tells the listeners when any of
        the four ends changed.
    */
    class ScopedRangeNotifier
    {
    public:
        explicit ScopedRangeNotifier (DataViewController& c);
        ~ScopedRangeNotifier();

    private:
        DataViewController& controller;
        double visibleStart, visibleEnd, dataStart, dataEnd;

        JUCE_DECLARE_NON_COPYABLE (ScopedRangeNotifier)
    };

    /** The controller must outlive every view and cursor set made for it; the undo actions
        notice when it has gone. The undo manager is not owned and must outlive the views; it
        may outlive the controller.
    */
    DataViewController();
    explicit DataViewController (juce::UndoManager* undoManagerToUse);
    virtual ~DataViewController();

    //==============================================================================
    /** Maps a data time to the time used to place it on screen. */
    virtual double dataToViewTime (double time);
    /** Inverse of dataToViewTime. */
    virtual double viewToDataTime (double time);
    /** The largest distance at which a snap location is accepted. */
    virtual double getSnapTolerance();

    //==============================================================================
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void addSnapLocationProvider (DataViewSnapLocationProvider* provider);
    void removeSnapLocationProvider (DataViewSnapLocationProvider* provider);

    /** The ruler whose ticks the channel views draw as their time grid; null once it is
        deleted, whichever controller it belongs to.
    */
    void setRuler (DataViewRuler* newRuler);
    DataViewRuler* getRuler() const noexcept;

    /** Null when the views change the selection without undo. */
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    DataViewSelection& getSelection() noexcept { return *selection; }

    //==============================================================================
    juce::Range<double> getVisibleRange() const noexcept { return { visibleStart, visibleEnd }; }
    double getVisibleStart() const noexcept { return visibleStart; }
    double getVisibleEnd() const noexcept { return visibleEnd; }
    double getVisibleLength() const noexcept { return visibleEnd - visibleStart; }
    double getDataStart() const noexcept { return dataStart; }
    double getDataEnd() const noexcept { return dataEnd; }
    /** May be negative for a reversed data range. */
    double getDataLength() const noexcept { return dataEnd - dataStart; }

    void setVisibleRange (juce::Range<double> range);
    void setVisibleRange (double start, double end);
    void setDataStart (double time);
    void setDataEnd (double time);

    void setMaximumVisibleLength (double length);
    double getMaximumVisibleLength() const noexcept { return maximumVisibleLength; }
    /** Stores only: the window is not constrained and nobody is told. */
    void setMinimumVisibleLength (double length) noexcept { minimumVisibleLength = length; }
    double getMinimumVisibleLength() const noexcept { return minimumVisibleLength; }

    /** Fraction of the data length the window may reach before the data start. */
    void setMarginBefore (double fraction) noexcept { marginBefore = fraction; }
    double getMarginBefore() const noexcept { return marginBefore; }
    /** Fraction of the data length the window may reach after the data end. */
    void setMarginAfter (double fraction) noexcept { marginAfter = fraction; }
    double getMarginAfter() const noexcept { return marginAfter; }
    /** A margin in pixels on both sides, used instead of the fractions when it and the view
        width are both positive.
    */
    void setMarginPixels (int pixels) noexcept { marginPixels = pixels; }
    int getMarginPixels() const noexcept { return marginPixels; }
    void setViewWidthPixels (int pixels) noexcept { viewWidthPixels = pixels; }
    int getViewWidthPixels() const noexcept { return viewWidthPixels; }
    /** A followed position leaving the window is placed at (1 - margin) of its width. */
    void setFollowMargin (double fraction) noexcept { followMargin = fraction; }
    double getFollowMargin() const noexcept { return followMargin; }

    //==============================================================================
    /** Centres the window on time, keeping its length; stops following. */
    void centreOn (double time);
    /** Stops following. */
    void setVisibleCentreAndLength (double centre, double length);
    /** Moves the window, keeping its length, so that time lies at pixel x of a view viewWidth
        pixels wide; stops following. Ignored for a view without width.
    */
    void setTimeAtPixel (int viewWidth, double x, double time);
    /** Shows the data from its start (with its margin) up to end. */
    void showFromDataStartTo (double end);
    void zoomToFit();
    void zoomIn();
    void zoomOut();
    /** Visible length over data length; 1 for data of no length. */
    double getZoomProportion() const;
    void setZoomProportion (double proportion);
    /** Shows the selection with a little room; false when there is none. */
    bool zoomToSelection();
    void setVisibleStart (double time);
    void setVisibleEnd (double time);
    /** Pans the window by fraction of its length, or with oneEdgeOnly widens it on that side. */
    void nudgeVisibleRange (bool towardsStart, double fraction, bool oneEdgeOnly);

    /** The range the window must stay within. */
    juce::Range<double> getAllowedRange() const;
    /** Applies the length limits only. */
    void constrainLength();
    /** Applies the length limits, then pushes the window into the allowed range. */
    void constrain();

    //==============================================================================
    int getFollowedCursor() const noexcept { return followedCursor; }
    /** Makes the window follow that cursor of the set (created when missing), moving it at
        once when the cursor lies outside it.
    */
    void setFollowedCursor (DataViewCursors& cursors, int cursorId);
    /** Called by cursors whenever they move: a followed cursor leaving the window drags the
        window along.
    */
    void followPosition (int cursorId, double time);

    //==============================================================================
    void sendSelectionChanged();
    void setSnapWhenModifierUp (bool shouldSnap) noexcept { snapWhenModifierUp = shouldSnap; }
    bool isSnappingActive() const;
    /** The nearest live, enabled provider's location within the tolerance, else time. */
    double snap (double time, int flags);

    /** Sets followedCursor back to none and tells the listeners, when one was followed. */
    void stopFollowing();

    /** The pixel of a data time in a view of the given width showing the visible range; times
        far off screen are held a billion pixels out so that the result stays in int range.
    */
    int timeToPixel (double time, int width);

    /** Where a data time falls in a view of the given width showing the visible range, in
        unrounded, unbounded pixels. */
    double timeToX (double time, int width);

protected:

    juce::ModifierKeys snapToggleModifier { juce::ModifierKeys::shiftModifier };
    juce::UndoManager* undoManager = nullptr;
    bool snapWhenModifierUp = true;
    double snapDistance = 0.05;
    juce::Component::SafePointer<DataViewRuler> ruler;
    juce::Array<juce::WeakReference<DataViewSnapLocationProvider>> snapProviders;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<DataViewSelection> selection;
    double marginBefore = 0.0;
    double marginAfter = 0.0;
    int marginPixels = 0;
    int viewWidthPixels = 0;
    double followMargin = 0.1;
    double minimumVisibleLength = 1.0;
    double maximumVisibleLength = 1e300;
    double visibleStart = 0.0, visibleEnd = 1.0;
    double dataStart = 0.0, dataEnd = 1.0;
    int followedCursor = noFollowedCursor;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DataViewController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewController)
};

} // namespace vesk
