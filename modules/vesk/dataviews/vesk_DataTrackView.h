#pragma once

namespace vesk
{

//==============================================================================
/** Stacks the channel views of one track and handles the mouse over them: a drag selects a
    time range, a plain click clears the selection and moves cursor 0, two edges drag the
    selection's ends, and the cursors are drawn as lines over the channels. Mouse changes of
    the selection are undoable through the controller's undo manager. [message thread]
*/
class DataTrackView : public juce::Component, public DataViewController::Listener
{
public:
    //==============================================================================
    /** A thin handle on one end of the selection. */
    class EdgeComponent : public juce::Component
    {
    public:
        /** isStartEdge: follows the selection's start (the anchor), else its end. */
        EdgeComponent (DataTrackView& trackToUse, DataViewSelection& selectionToUse, bool isStartEdge);

        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;

        bool followsStart() const noexcept { return isStartEdge; }

    private:
        std::unique_ptr<DataViewSelectionAction> pendingAction;
        bool isStartEdge;
        juce::ComponentBoundsConstrainer constrainer;
        juce::ComponentDragger dragger;
        DataTrackView* track;
        DataViewSelection* selection;
        juce::UndoManager* undoManager;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EdgeComponent)
    };

    //==============================================================================
    /** Keeps one line position per cursor of the set and repaints what a move uncovers.
        The painters keep cursor ids, never the records: adding a cursor may move them, and
        other listeners can act on the cursors before this one rebuilds. The set may go first.
    */
    class CursorPainter : public DataViewCursors::Listener, public DataViewController::Listener
    {
    public:
        class Painter : public DataViewCursors::Listener
        {
        public:
            Painter (DataViewCursors& set, int cursorIdToDraw, DataTrackView& trackToUse);
            ~Painter() override;

            void cursorMoved (DataViewCursors::Cursor& c, int sourceTag) override;
            void cursorsChanged() override {}

            /** Where the line goes next, and where it was drawn last. */
            int currentX = -1;
            int paintedX = 0;
            juce::WeakReference<DataViewCursors> cursorSet;
            int cursorId;
            DataTrackView* track;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Painter)
        };

        CursorPainter (DataTrackView& trackToUse, DataViewCursors& set);
        ~CursorPainter() override;

        void cursorsChanged() override;
        void cursorMoved (DataViewCursors::Cursor&, int) override {}
        void visibleRangeChanged() override;

        const juce::OwnedArray<Painter>& getPainters() const noexcept { return painters; }

        /** The painter's cursor as the set holds it now; null once it or the set is gone. */
        const DataViewCursors::Cursor* findCursor (const Painter& painter) const;

    private:
        juce::OwnedArray<Painter> painters;
        DataTrackView* track;
        juce::WeakReference<DataViewCursors> cursorSet;
        DataViewController* controller;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CursorPainter)
    };

    //==============================================================================
    /** The controller must outlive the track. The cursor set (which may be null) may go
        first: the track then draws no cursors and a click moves none.
    */
    DataTrackView (DataViewController& controllerToUse, DataViewCursors* cursors);
    ~DataTrackView() override;

    /** A click without shift, ctrl or alt: moves cursor 0, when the set has one. */
    virtual void handleClick (const juce::MouseEvent& e);

    /** Takes ownership and stacks the view below the others. */
    void addChannel (DataChannelView* channel);
    void deleteAllChannels();
    int getNumChannels() const noexcept { return channels.size(); }
    DataChannelView* getChannel (int index) const noexcept { return channels[index]; }

    /** The vertical zoom given to channels added from now on. */
    void setChannelVerticalZoom (float zoom) noexcept { channelVerticalZoom = zoom; }

    DataViewController& getController() const noexcept { return *controller; }
    EdgeComponent& getStartEdge() const noexcept { return *edges.getUnchecked (0); }
    EdgeComponent& getEndEdge() const noexcept { return *edges.getUnchecked (1); }
    CursorPainter* getCursorPainter() const noexcept { return cursorPainter.get(); }

    /** The data time under pixel x. */
    double pixelToTime (double x);

    /** Shows each edge where its end of the selection lies on screen, else hides it. */
    void updateSelectionEdges();

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    void visibleRangeChanged() override;
    void selectionChanged() override;
    void regionChanged (double startTime, double endTime) override;

private:
    /** Nudges the window while the pointer is within 10 px of either side. */
    void autoScroll (int x);
    void refresh();

    DataViewController* controller;
    DataViewSelection* selection;
    float channelVerticalZoom = 1.0f;
    std::unique_ptr<CursorPainter> cursorPainter;
    juce::WeakReference<DataViewCursors> cursorSet;
    juce::OwnedArray<EdgeComponent> edges;
    bool dragging = false;
    juce::OwnedArray<DataChannelView> channels;
    std::unique_ptr<DataViewSelectionAction> pendingAction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataTrackView)
};

} // namespace vesk
