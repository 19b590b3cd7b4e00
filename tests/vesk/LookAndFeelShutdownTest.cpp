// The shared look-and-feel is owned by shared pointers and is also on JUCE's shut-down list.
// These cases start and stop the GUI themselves, as a plug-in module does when a host loads
// and unloads it, so the program has a main of its own without a GUI initialiser.
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Panel : public juce::Component
{
    explicit Panel (std::shared_ptr<vesk::LookAndFeelVK> lafToUse) : laf (std::move (lafToUse))
    {
        setLookAndFeel (laf.get());
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        for (auto* c : std::initializer_list<juce::Component*> { &button, &slider })
            addAndMakeVisible (c);
        setSize (300, 120);
    }

    ~Panel() override { setLookAndFeel (nullptr); }

    void resized() override
    {
        button.setBounds (10, 10, 100, 24);
        slider.setBounds (10, 50, 280, 40);
    }

    std::shared_ptr<vesk::LookAndFeelVK> laf;
    juce::TextButton button { "Press" };
    juce::Slider slider;
};

void showAndClose (int rounds)
{
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "no display: run under tests/run-with-xvfb.sh";

    for (int i = 0; i < rounds; ++i)
    {
        Panel panel (vesk::LookAndFeelVK::getSharedInstance());
        juce::DocumentWindow window ("vesk", juce::Colours::black, 0);
        window.setContentNonOwned (&panel, true);
        window.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        EXPECT_TRUE (panel.isShowing());
        window.clearContentComponent();
    }
}
} // namespace

TEST (LookAndFeelShutdown, WindowsOpenedAndClosedThenTheGuiShutsDownTwice)
{
    for (int start = 0; start < 2; ++start)
    {
        juce::initialiseJuce_GUI();

        std::weak_ptr<vesk::LookAndFeelVK> weak;
        std::weak_ptr<vesk::SharedResources> resources;
        {
            auto held = vesk::LookAndFeelVK::getSharedInstance();
            weak = held;
            resources = held->sharedResources;
            showAndClose (3);
        }

        EXPECT_TRUE (weak.expired()) << "the last window's release freed the look-and-feel";
        EXPECT_TRUE (resources.expired());

        juce::shutdownJuce_GUI();
    }
}

TEST (LookAndFeelShutdown, AHolderThatOutlivesTheGuiDoesNotDeleteItAgain)
{
    juce::initialiseJuce_GUI();

    auto late = vesk::LookAndFeelVK::getSharedInstance();
    const std::weak_ptr<juce::TooltipWindow> tooltip = late->tooltipWindow;
    showAndClose (1);

    juce::shutdownJuce_GUI(); // the shut-down list deletes the look-and-feel under the holder
    EXPECT_TRUE (tooltip.expired()) << "the look-and-feel was destroyed by the shut-down list";

    juce::initialiseJuce_GUI();
    {
        auto fresh = vesk::LookAndFeelVK::getSharedInstance();
        ASSERT_NE (fresh, nullptr);
        EXPECT_FALSE (fresh->tooltipWindow == nullptr) << "a working instance, not the deleted one";
        EXPECT_FLOAT_EQ (fresh->getDefaultFont().getHeight(), 12.0f);

        late.reset(); // under AddressSanitizer a second delete would be reported here
        EXPECT_EQ (vesk::LookAndFeelVK::getSharedInstance(), fresh);
        showAndClose (1);
    }
    juce::shutdownJuce_GUI();
}

TEST (LookAndFeelShutdown, AKnobThatOutlivesTheGuiDoesNotDeleteItsLookAndFeelAgain)
{
    juce::initialiseJuce_GUI();
    auto knob = std::make_unique<vesk::Knob>();
    knob->setBounds (0, 0, 60, 60);
    juce::shutdownJuce_GUI(); // the shut-down list deletes the knob's own look-and-feel

    juce::initialiseJuce_GUI();
    knob.reset(); // under AddressSanitizer a second delete would be reported here
    vesk::Knob another;
    EXPECT_NE (dynamic_cast<vesk::KnobLaf*> (&another.getLookAndFeel()), nullptr);
    juce::shutdownJuce_GUI();
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
