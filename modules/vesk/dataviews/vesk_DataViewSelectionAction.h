#pragma once

namespace vesk
{

//==============================================================================
/** One undoable change of a controller's selection: the ordered range and flag before and
    after a gesture. Once the controller is gone, performing or undoing it fails and changes
    nothing. [message thread]
*/
class DataViewSelectionAction : public juce::UndoableAction
{
public:
    /** before = the selection now; after = (0, 0) without selection, for the caller to fill
        when the gesture ends.
    */
    static std::unique_ptr<DataViewSelectionAction> create (DataViewController& controller);

    /** Stores the selection as it is now into after; nothing once the controller is gone. */
    void recordAfter();

    /** True when after and before are exactly the same, flag included. */
    bool changesNothing() const noexcept;

    /** False, changing nothing, once the controller is gone. */
    bool perform() override;
    bool undo() override;

    /** The controller's selection, or null once the controller is gone. */
    DataViewSelection* getSelection() const;

    // The undo manager may outlive the controller, which owns the selection.
    juce::WeakReference<DataViewController> controller;
    juce::Range<double> before;
    bool hadSelectionBefore = false;
    juce::Range<double> after;
    bool hasSelectionAfter = false;

private:
    bool apply (juce::Range<double>& range, bool has);

    JUCE_LEAK_DETECTOR (DataViewSelectionAction)
};

} // namespace vesk
