/*
 * Keeps numbered cursors in one vector and reports their moves. A move stores the time, passes it
 * to the controller, which may drag the window along, and then reaches the set's listeners. Asking
 * getCursor for an unknown id appends one.
 */
namespace vesk
{

void DataViewCursors::Cursor::setTime (double newTime, int sourceTag)
{
    if (newTime == time)
        return;

    time = newTime;

    // A listener may add cursors and move this record, so each call looks it up afresh.
    auto* set = owner;
    const auto cursorId = id;
    // Runs before the listeners, so getX and isInView already use the moved window when they are
    // called.
    set->controller->followPosition (cursorId, newTime);
    set->listeners.call (
        [set, cursorId, sourceTag] (Listener& l)
        {
            if (auto* c = set->find (cursorId))
                l.cursorMoved (*c, sourceTag);
        });
}

int DataViewCursors::Cursor::getX (int width) const
{
    return owner->controller->timeToPixel (time, width);
}

bool DataViewCursors::Cursor::isInView() const
{
    const auto& c = *owner->controller;
    // Half-open: with a window of 0 to 1, a cursor at 0 is in view and one at 1 is not.
    return visible && c.getVisibleStart() <= time && time < c.getVisibleEnd();
}

//==============================================================================
DataViewCursors::DataViewCursors (DataViewController& controllerToUse) : controller (&controllerToUse) {}

const DataViewCursors::Cursor* DataViewCursors::find (int id) const noexcept
{
    for (const auto& c : cursors)
        if (c.id == id)
            return &c;

    return nullptr;
}

DataViewCursors::Cursor* DataViewCursors::find (int id) noexcept
{
    return const_cast<Cursor*> (std::as_const (*this).find (id));
}

bool DataViewCursors::hasCursor (int id) const { return find (id) != nullptr; }

DataViewCursors::Cursor& DataViewCursors::getCursor (int id)
{
    if (auto* c = find (id))
        return *c;

    Cursor added;
    added.id = id;
    added.owner = this;
    cursors.push_back (added);
    // An index survives a listener adding more cursors, which could reallocate the vector.
    const auto index = cursors.size() - 1;
    listeners.call ([] (Listener& l) { l.cursorsChanged(); });
    return cursors[index];
}

} // namespace vesk
