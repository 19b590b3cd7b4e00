#pragma once

namespace vesk
{

//==============================================================================
/** One undoable change of a controller's selection: the ordered range and flag before and
    after a gesture. The selection must outlive the undo manager's history. [message thread]
*/
class DataViewSelectionAction : public juce::UndoableAction
{
public:
    /** before = the selection now; after = (0, 0) without selection, for the caller to fill
        when the gesture ends.
    */
    static std::unique_ptr<DataViewSelectionAction> create (DataViewController& controller);

    /** Stores the selection as it is now into after. */
    void recordAfter();

    /** True when after and before are exactly the same, flag included. */
    bool changesNothing() const noexcept;

    bool perform() override;
    bool undo() override;

    DataViewSelection* selection = nullptr;
    juce::Range<double> before;
    bool hadSelectionBefore = false;
    juce::Range<double> after;
    bool hasSelectionAfter = false;

private:
    JUCE_LEAK_DETECTOR (DataViewSelectionAction)
};

} // namespace vesk
