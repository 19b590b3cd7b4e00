#pragma once

namespace vesk
{

//==============================================================================
/** The time ruler above the data views: draws the ticks of the visible range
   with their labels; a drag pans the controller (horizontally) and zooms it
   (vertically, beyond 40 px). Each completed drag is one undoable step when the
   controller has an undo manager. The channel views draw their time grid from
   getTicks(). [message thread]
*/
class DataViewRuler : public juce::Component, private DataViewController::Listener
{
public:
    struct Tick
    {
        double time = 0.0;
        /** Spans the whole height, carries a label and a brighter grid line. */
        bool major = false;
        juce::String label;
    };

    /** Makes the ticks of a visible range. */
    class TickSource
    {
    public:
        virtual ~TickSource() = default;

        /** Ticks in ascending time. */
        virtual juce::Array<Tick> makeTicks (int widthInPixels, double visibleStart, double visibleLength) = 0;
    };

    /** Restores the visible range from before or after one ruler drag. */
    class UndoableMouseDragAction : public juce::UndoableAction
    {
    public:
        UndoableMouseDragAction (DataViewController& controllerToUse, juce::Range<double> rangeBefore);

        bool perform() override;
        bool undo() override;

        void setAfter (juce::Range<double> rangeAfter) noexcept { after = rangeAfter; }
        juce::Range<double> getBefore() const noexcept { return before; }
        juce::Range<double> getAfter() const noexcept { return after; }

    private:
        bool apply (juce::Range<double> range);

        // The undo manager may outlive the controller.
        juce::WeakReference<DataViewController> controller;
        juce::Range<double> before, after;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoableMouseDragAction)
    };

    /** Formats times such as 1m05s and picks tick steps; labels are cached per
     * millisecond. */
    class TimeLabeller
    {
    public:
        TimeLabeller() = default;

        /** [-][Hh]Mm SS[.mmm]s, rounded to whole milliseconds; non-finite seconds
         * read as 0. */
        static juce::String formatTime (double seconds, bool withMilliseconds);

        /** formatTime through a cache keyed on whole milliseconds; entries stay
         * until cleared. */
        juce::String getLabel (double seconds, bool withMilliseconds);
        void clearLabelCaches();

        /** The smallest step from 1 ms, 10 ms, 0.1 s, 1 s, 10 s, 30 s, 1 min, 5
           min, 10 min, 50 min, 100 min (then tenfold) giving at most maxTicks
           ticks; sets getLabelDecimals().
        */
        double chooseStep (double visibleLength, int maxTicks);

        /** Decimals the last chosen step needs: 3, 1 or 0. */
        int getLabelDecimals() const noexcept { return labelDecimals; }

    private:
        static juce::int64 toWholeMilliseconds (double seconds);

        std::map<juce::int64, juce::String> labelsWithMilliseconds, labelsWithoutMilliseconds;
        int labelDecimals = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeLabeller)
    };

    //==============================================================================
    /** Neither is owned; both must outlive the ruler (or the source be replaced
     * first). */
    explicit DataViewRuler (DataViewController& controllerToUse, TickSource* source = nullptr);
    ~DataViewRuler() override;

    /** Replaces the tick source (null for none) and remakes the ticks. */
    void setTickSource (TickSource* source);
    TickSource* getTickSource() const noexcept { return tickSource; }

    /** Drawn over other content: no background or grid lines, labels lower down
       on translucent backdrops.
    */
    void setOverlay (bool shouldOverlay);
    bool isOverlay() const noexcept { return overlay; }

    /** Asks the tick source for the ticks of the visible range; a ruler without
       width keeps its old ticks, one without a source has none.
    */
    void updateTicks();
    const juce::Array<Tick>& getTicks() const noexcept { return ticks; }

    /** The zoom proportion a drag of that many pixels beyond the dead zone asks
     * for. */
    double zoomForSteps (int steps) const;

    void drawFaintLine (juce::Graphics& g, float x, float top, float bottom);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    virtual void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area);
    virtual void paintBackground (juce::Graphics& g);
    virtual void drawTick (juce::Graphics& g, float x, const Tick& tick, float spaceToNextMajor, float spaceToNextTick);

private:
    void visibleRangeChanged() override;
    double timeToX (double time) const;

    DataViewController* controller;
    std::unique_ptr<UndoableMouseDragAction> dragAction;
    double dragStartTime = 0.0;
    double dragStartZoom = 1.0;
    juce::Array<Tick> ticks;
    TickSource* tickSource = nullptr;
    bool overlay = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewRuler)
};

} // namespace vesk
