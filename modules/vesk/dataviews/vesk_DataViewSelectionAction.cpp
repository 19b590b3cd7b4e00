namespace vesk
{

std::unique_ptr<DataViewSelectionAction> DataViewSelectionAction::create (DataViewController& controller)
{
    auto action = std::make_unique<DataViewSelectionAction>();
    action->selection = &controller.getSelection();
    action->before = action->selection->getOrderedRange();
    action->hadSelectionBefore = action->selection->hasSelection();
    return action;
}

void DataViewSelectionAction::recordAfter()
{
    after = selection->getOrderedRange();
    hasSelectionAfter = selection->hasSelection();
}

bool DataViewSelectionAction::changesNothing() const noexcept
{
    return after.getStart() == before.getStart() && after.getEnd() == before.getEnd()
           && hasSelectionAfter == hadSelectionBefore;
}

bool DataViewSelectionAction::perform()
{
    selection->setRange (after, hasSelectionAfter);
    return true;
}

bool DataViewSelectionAction::undo()
{
    selection->setRange (before, hadSelectionBefore);
    return true;
}

} // namespace vesk
