#pragma once

namespace vesk
{

//==============================================================================
/** A caption that sits under the component it is attached to (attachToComponent), its top
    3 pixels over that component's bottom edge, whichever side it was asked to attach to.
    The framework's slider base recolours it on hover. [message thread]
*/
class LabelVK : public juce::Label
{
public:
    LabelVK();

    /** Leaves an open editor at the size it was opened with. */
    void resized() override;

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** Set by the owning slider while the mouse is over it. */
    bool mouseOver = false;
    /** While set, the owning slider leaves the text colour alone on hover. */
    bool keepTextColour = false;

protected:
    /** Fits a newly opened editor to the label, which resized() no longer does. */
    void editorShown (juce::TextEditor* shownEditor) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelVK)
};

} // namespace vesk
