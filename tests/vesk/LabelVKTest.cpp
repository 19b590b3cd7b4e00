/*
 * Checks where vesk::LabelVK places itself when attached to a component, and how its text editor
 * is sized. Attachment puts the label in the target's parent and lets it follow moves and resizes;
 * the side argument makes no difference to the result.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
// Fixes the look-and-feel's font height, so the expected label height of 23 does not depend on a
// default font.
struct FifteenHighLabels : juce::LookAndFeel_V4
{
    juce::Font getLabelFont (juce::Label&) override { return juce::Font (15.0f); }
};
} // namespace

TEST (LabelVK, SitsUnderItsComponentAndFollowsIt)
{
    FifteenHighLabels lookAndFeel;

    for (bool onLeft : { false, true })
    {
        SCOPED_TRACE (onLeft);
        juce::Component parent, target;
        parent.setSize (300, 300);
        parent.addAndMakeVisible (target);
        target.setBounds (20, 30, 100, 40);

        vesk::LabelVK label;
        label.setLookAndFeel (&lookAndFeel);
        label.setFont (juce::Font (30.0f)); // the look-and-feel's font counts, not this one
        label.setText ("Level", juce::dontSendNotification);
        label.attachToComponent (&target, onLeft);

        EXPECT_EQ (label.getParentComponent(), &parent);
        // The label's top lies 3 pixels above the target's bottom: 30 + 40 - 3 = 67. After the
        // move it is 10 + 40 - 3 = 47, and after the resize 10 + 20 - 3 = 27.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (20, 67, 100, 23)) << label.getBounds().toString();

        target.setTopLeftPosition (5, 10);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 47, 100, 23)) << label.getBounds().toString();

        target.setSize (60, 20);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 27, 60, 23)) << label.getBounds().toString();

        label.attachToComponent (nullptr, false);
        label.setLookAndFeel (nullptr);
    }
}

TEST (LabelVK, StartsWithoutHoverStateAndItsEditorKeepsTheSizeItOpenedAt)
{
    vesk::LabelVK label;
    EXPECT_FALSE (label.mouseOver);
    EXPECT_FALSE (label.keepTextColour);
    EXPECT_TRUE (label.getText().isEmpty());

    label.setBounds (0, 0, 100, 23);
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBounds(), label.getLocalBounds()) << "opened over the whole label";

    label.setSize (60, 30);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 100, 23)) << "not re-fitted afterwards";

    label.hideEditor (true);
}
