#pragma once

namespace vesk
{

//==============================================================================
/** A set of numbered cursors over the data views, such as a play position. A cursor that is
    asked for and does not exist yet is created. [message thread]
*/
class DataViewCursors
{
public:
    struct Cursor
    {
        /** Stores the time, lets the controller follow it, then tells the set's listeners. */
        void setTime (double newTime, int sourceTag);

        /** The cursor's pixel in a view of the given width showing the visible range. */
        int getX (int width) const;

        /** Visible and inside [visible start, visible end). */
        bool isInView() const;

        int id = 0;
        double time = 0.0;
        juce::Colour colour { 0xffffffff };
        bool visible = true;
        DataViewCursors* owner = nullptr;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** sourceTag is whatever the mover passed; the views pass 0. */
        virtual void cursorMoved (Cursor& cursor, int sourceTag) = 0;
        /** Cursors were added; references into the set may have moved. */
        virtual void cursorsChanged() = 0;
    };

    /** The controller is not owned and must outlive the set. */
    explicit DataViewCursors (DataViewController& controllerToUse);

    DataViewController& getController() const noexcept { return *controller; }

    bool hasCursor (int id) const;

    /** The cursor with that id, or null; the pointer is good only until cursors are added. */
    Cursor* find (int id) noexcept;
    const Cursor* find (int id) const noexcept;

    /** The cursor with that id, appended (time 0, white, visible) when there is none. */
    Cursor& getCursor (int id);

    const std::vector<Cursor>& getCursors() const noexcept { return cursors; }
    /** Records move when cursors are added; do not keep pointers past cursorsChanged. */
    std::vector<Cursor>& getCursors() noexcept { return cursors; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    DataViewController* controller;
    std::vector<Cursor> cursors;
    juce::ListenerList<Listener> listeners;

    // Views that draw the cursors may outlive the set.
    JUCE_DECLARE_WEAK_REFERENCEABLE (DataViewCursors)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewCursors)
};

} // namespace vesk
