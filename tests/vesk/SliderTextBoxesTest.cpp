/*
 * Checks the text boxes that the shared look and feel creates for sliders of different styles.
 * Each slider is given the look and feel, its text box is found among its children, and the box's
 * type, font and colours are compared with what the style calls for, including those of the editor
 * it opens. Hover colours of the vertical bar's box and the handling of wheel events are tested on
 * the boxes directly.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include "FontSupport.h"
#include "MouseEventSupport.h"

namespace
{
/** No buttons and no clicks: a plain hover or wheel over the component. */
juce::MouseEvent mouseEventFor (juce::Component& component)
{
    return vesk_test::mouseAt (component, { 5.0f, 5.0f }, { 5.0f, 5.0f }, {}, 0);
}

// Returns the first label among the slider's direct children, or null if there is none, so callers
// assert on the result before using it.
juce::Label* findTextBox (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

class SliderTextBoxesTest : public ::testing::Test
{
protected:
    // Holds the look and feel for the whole test. Sliders are given only a raw pointer and do not
    // keep it alive.
    std::shared_ptr<vesk::LookAndFeelVK> laf = vesk::LookAndFeelVK::getSharedInstance();
};
} // namespace

TEST_F (SliderTextBoxesTest, EachSliderStyleGetsItsTextBox)
{
    const auto editorBackground = juce::Colour (0xff2050a0);
    const auto editorText = juce::Colour (0xff10e010);
    const auto editorOutline = juce::Colour (0xffe01010);

    struct Case { juce::Slider::SliderStyle style; bool verticalBar; float editorAlpha; };
    // Both bar styles open a translucent editor, but only the vertical one has its own kind of
    // text box, so the two properties are listed separately.
    const Case cases[] = {
        { juce::Slider::RotaryHorizontalVerticalDrag, false, 1.0f },
        { juce::Slider::Rotary, false, 1.0f },
        { juce::Slider::LinearHorizontal, false, 1.0f },
        { juce::Slider::LinearVertical, false, 1.0f },
        { juce::Slider::LinearBar, false, 0.7f },
        { juce::Slider::LinearBarVertical, true, 0.7f },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE ((int) c.style);
        juce::Slider slider (c.style, juce::Slider::TextBoxBelow);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, editorBackground);
        slider.setColour (juce::Slider::textBoxTextColourId, editorText);
        slider.setColour (juce::Slider::textBoxOutlineColourId, editorOutline);
        slider.setLookAndFeel (laf.get());
        slider.setBounds (0, 0, 80, 80);

        // Searched for only after the look and feel is set, because that call makes the slider
        // replace its text box and an earlier pointer would dangle.
        auto* box = findTextBox (slider);
        ASSERT_NE (box, nullptr);

        if (c.verticalBar)
        {
            EXPECT_NE (dynamic_cast<vesk::SliderLabelCompVerticalBar*> (box), nullptr);
            EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colour (80, 80, 80));
            EXPECT_FLOAT_EQ (box->getFont().getHeight(), 10.0f);
            EXPECT_FALSE (vesk_test::looksBold (box->getFont()));
        }
        else
        {
            EXPECT_NE (dynamic_cast<vesk::LookAndFeelVK::SliderLabelComp*> (box), nullptr);
            EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
            EXPECT_FLOAT_EQ (box->getFont().getHeight(), 13.0f);
            EXPECT_TRUE (vesk_test::looksBold (box->getFont()));
            EXPECT_EQ (box->getFont().getTypefaceName(), laf->getDefaultFont().getTypefaceName());
        }

        // The label itself ignores the slider's text-box colours.
        EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_EQ (box->findColour (juce::Label::textColourId), vesk::textColour);
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);

        // Its editor takes them, on a translucent background over a bar.
        box->showEditor();
        // The editor exists only between showEditor and hideEditor, so this pointer must not be
        // used after the box is closed.
        auto* editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        const auto background = editor->findColour (juce::TextEditor::backgroundColourId);
        // Colour and opacity are compared separately. An 8-bit alpha cannot hold 0.7 exactly: 178
        // / 255 is 0.698 and 179 / 255 is 0.702, both within the tolerance.
        EXPECT_EQ (background.withAlpha (1.0f), editorBackground);
        EXPECT_NEAR (background.getFloatAlpha(), c.editorAlpha, 0.005f);
        EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), editorText);
        EXPECT_EQ (editor->findColour (juce::TextEditor::outlineColourId), editorOutline);
        // Passing true discards the editor's content, so closing it does not change the slider.
        box->hideEditor (true);

        // Clears the slider's pointer so that nothing still refers to the look and feel when its
        // last holder lets go.
        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (SliderTextBoxesTest, VerticalBarTextBoxLightsUpWhileTheMouseIsOver)
{
    juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (laf.get());
    auto* box = dynamic_cast<vesk::SliderLabelCompVerticalBar*> (findTextBox (slider));
    ASSERT_NE (box, nullptr);

    const auto event = mouseEventFor (*box);
    // The lambdas look the colour up on each call, so every check sees the state after the latest
    // mouse event.
    const auto text = [box] { return box->findColour (juce::Label::textColourId); };
    const auto outline = [box] { return box->findColour (juce::Label::outlineColourId); };

    EXPECT_EQ (outline(), juce::Colour (80, 80, 80));
    EXPECT_EQ (text(), vesk::textColour);

    // The second round shows that the brightness changes do not build up. Each is taken from the
    // standard text colour; scaling the current colour instead would reach 1.1 * 0.9 * 1.1 on the
    // second enter.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        box->mouseEnter (event);
        EXPECT_EQ (outline(), vesk::textColour);
        EXPECT_EQ (text(), vesk::textColour.withMultipliedBrightness (1.1f));
        // Brightness is capped at full, so this also makes sure that the factor 1.1 has a visible
        // effect.
        EXPECT_GT (text().getBrightness(), vesk::textColour.getBrightness());

        box->mouseExit (event);
        // Leaving does not restore the initial look: the outline was grey 80 at first and becomes
        // the panel colour, and the text ends dimmer than it began.
        EXPECT_EQ (outline(), vesk::panelColour);
        EXPECT_EQ (text(), vesk::textColour.withMultipliedBrightness (0.9f));
        EXPECT_LT (text().getBrightness(), vesk::textColour.getBrightness());
    }

    slider.setLookAndFeel (nullptr);
}

TEST (SliderTextBoxes, WheelOverATextBoxDoesNotReachItsParent)
{
    // A JUCE component passes wheel events it does not handle to its parent, so the count shows
    // whether the child kept the event.
    struct Parent : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    };

    struct Case { const char* what; std::function<std::unique_ptr<juce::Label>()> make; bool reachesParent; };
    // The plain label is the control: it must pass the event on, which proves that a count of 0
    // for the others means they kept it.
    const Case cases[] = {
        { "plain label", [] { return std::make_unique<juce::Label>(); }, true },
        { "slider text box", [] { return std::make_unique<vesk::LookAndFeelVK::SliderLabelComp>(); }, false },
        { "vertical bar text box", [] { return std::make_unique<vesk::SliderLabelCompVerticalBar>(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Parent parent;
        // Declared after the parent, so the box is destroyed first and removes itself from a
        // parent that still exists.
        auto box = c.make();
        parent.addAndMakeVisible (*box);

        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        box->mouseWheelMove (mouseEventFor (*box), wheel);

        EXPECT_EQ (parent.wheels, c.reachesParent ? 1 : 0);
    }
}
