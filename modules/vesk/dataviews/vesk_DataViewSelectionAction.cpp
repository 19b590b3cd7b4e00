/*
 * Records the selection before and after an edit so that it can be undone and redone. create()
 * takes the state before, and recordAfter() must run once the edit is done, ahead of
 * changesNothing() and perform(), which read what it stored.
 */
namespace vesk
{

std::unique_ptr<DataViewSelectionAction> DataViewSelectionAction::create (DataViewController& controller)
{
    auto action = std::make_unique<DataViewSelectionAction>();
    action->controller = &controller;
    auto& selection = controller.getSelection();
    action->before = selection.getOrderedRange();
    // Kept beside the range, since the range alone does not tell whether anything is selected.
    action->hadSelectionBefore = selection.hasSelection();
    return action;
}

DataViewSelection* DataViewSelectionAction::getSelection() const
{
    return controller != nullptr ? &controller->getSelection() : nullptr;
}

void DataViewSelectionAction::recordAfter()
{
    // Without a controller the values stored earlier stay as they are.
    if (auto* selection = getSelection())
    {
        after = selection->getOrderedRange();
        hasSelectionAfter = selection->hasSelection();
    }
}

bool DataViewSelectionAction::changesNothing() const noexcept
{
    // The flag counts as well: an unchanged range that has become selected is still a change.
    return after.getStart() == before.getStart() && after.getEnd() == before.getEnd()
           && hasSelectionAfter == hadSelectionBefore;
}

bool DataViewSelectionAction::apply (juce::Range<double>& range, bool has)
{
    auto* selection = getSelection();

    if (selection == nullptr)
        return false;

    selection->setRange (range, has);
    return true;
}

bool DataViewSelectionAction::perform() { return apply (after, hasSelectionAfter); }

bool DataViewSelectionAction::undo() { return apply (before, hadSelectionBefore); }

} // namespace vesk
