/*
 * Builds the plugin's panel on a real processor and checks its layout, child order, parameter
 * links, analyser speed, painted pixels and right-click hook. TestInterface opens the panel's
 * inner parts, while InterfaceTest makes panels and reads the speed back from the live state and
 * from a saved one. Parameter changes are followed in both directions between processor and
 * controls. The analyser speed is different: a panel takes it from the state when it is
 * constructed, and later only its speed buttons change it. Several tests therefore set the state
 * first and build the panel afterwards.
 */
#include "../vesk/MouseEventSupport.h"
#include "GuiTestSupport.h"
#include "ProcessorFixture.h"
#include "gui/NivoInterface.h"
#include "gui/Palette.h"
#include "gui/WLabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using R = juce::Rectangle<int>;
using Speed = SpectrumTap::Speed;

/** Opens up the panel's parts. */
struct TestInterface : public NivoInterface
{
    using NivoInterface::NivoInterface;

    // The areas are in the panel's coordinates, which are also the pixel coordinates of an image
    // rendered at scale 1.
    R getLogoArea() const { return logoArea; }
    R getMakerLogoArea() const { return makerLogoArea; }
    SpectrumDisplay& getSpectrum() { return spectrum; }
    juce::Button& getEnableButton() { return enableButton; }
    Knob& getMasterKnob() { return masterKnob; }
    Knob& getNoiseKnob() { return noiseKnob; }
    kvshading::KnobCanvas& getCanvas() { return canvas; }
    // Leaves the panel without its logo image, while the area laid out for it stays.
    void dropLogo() { logo.reset(); }

    // Finds a speed button among the display's direct children by its exact caption, such as
    // "MED". The result is null when none matches.
    juce::Button* speedButton (const juce::String& text)
    {
        for (auto* child : spectrum.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                return b;

        return nullptr;
    }

    /** The panel's captions, back to front. */
    juce::Array<WLabel*> captions()
    {
        juce::Array<WLabel*> result;

        for (auto* child : getChildren())
            if (auto* label = dynamic_cast<WLabel*> (child))
                result.add (label);

        return result;
    }
};

// Panels refer to the fixture's processor, so it has to outlive them; the tests keep their panels
// in local variables, which are gone before the fixture is torn down.
struct InterfaceTest : public ProcessorFixture
{
    std::unique_ptr<TestInterface> makePanel() { return std::make_unique<TestInterface> (*processor); }

    // A missing property comes back as a void var, which differs from a stored string of any
    // content.
    juce::var storedSpeed() const { return processor->parameters.state.getProperty ("analyserSpeed"); }

    /** The "analyserSpeed" attribute of the state the processor saves now. */
    juce::String savedSpeed() const
    {
        // Goes through the same binary form that a host stores, so a speed held only in memory
        // would not be found. The two fallback texts tell a state without the attribute from data
        // that is no readable state.
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return xml != nullptr ? xml->getStringAttribute ("analyserSpeed", "<missing>") : "<no state>";
    }
};

/** What the knob's value box shows. */
juce::String boxText (juce::Slider& knob)
{
    // The slider's value box is a Label among its children, and the first one found is taken.
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();

    return "<no box>";
}

float distance (juce::Colour a, juce::Colour b)
{
    // Sums the absolute differences of the three colour channels and ignores alpha, giving 0 to
    // 765. For example, (10, 20, 30) against (12, 19, 33) gives 2 + 1 + 3 = 6.
    return (float) (std::abs ((int) a.getRed() - (int) b.getRed()) + std::abs ((int) a.getGreen() - (int) b.getGreen())
                    + std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

/** Pixels of the area brighter than the panel's gradient could be anywhere. */
int brightPixels (const juce::Image& image, R area, float minBrightness)
{
    // Brightness is the largest colour channel as a fraction of full scale. The limit itself does
    // not count, and neither do the area's right and bottom edges.
    int n = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > minBrightness)
                ++n;

    return n;
}
} // namespace

//==============================================================================
TEST_F (InterfaceTest, LaysItsPartsOutAtTheBaseSize)
{
    // The panel is never given a size here, so it has to set the base size itself while being
    // constructed.
    auto panel = makePanel();
    ASSERT_EQ (panel->getLocalBounds(), R (560, 380));

    // The numbers keep a margin of 14 on both sides: the spectrum ends at 14 + 532 = 546 = 560 -
    // 14, as does the maker's logo at 426 + 120. The button is centred at 259 + 21 = 280, with the
    // knob centres 105 to either side, at 175 and 385.
    const struct
    {
        const char* part;
        R actual, expected;
    } cases[] {
        { "canvas", panel->getCanvas().getBounds(), { 0, 0, 560, 380 } },
        { "product logo", panel->getLogoArea(), { 14, 15, 86, 30 } },
        { "maker logo", panel->getMakerLogoArea(), { 426, 23, 120, 14 } },
        { "spectrum", panel->getSpectrum().getBounds(), { 14, 60, 532, 128 } },
        { "enable button", panel->getEnableButton().getBounds(), { 259, 237, 42, 42 } },
        { "noise knob, on the left", panel->getNoiseKnob().getBounds(), { 133, 202, 84, 127 } },
        { "master knob, on the right", panel->getMasterKnob().getBounds(), { 343, 202, 84, 127 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.part;
}

TEST_F (InterfaceTest, StacksCanvasKnobsButtonSpectrumAndCaptionsFromTheBack)
{
    auto panel = makePanel();
    const auto captions = panel->captions();
    ASSERT_EQ (captions.size(), 2);

    // captions() returns child order, so for the last two entries this only shows that both
    // captions lie in front of everything else. Their bounds, checked further down, tell which is
    // which.
    const juce::Component* expected[] { &panel->getCanvas(), &panel->getMasterKnob(), &panel->getNoiseKnob(),
                                        &panel->getEnableButton(), &panel->getSpectrum(), captions[0], captions[1] };
    auto& children = panel->getChildren();
    ASSERT_EQ (children.size(), (int) std::size (expected));

    for (int i = 0; i < children.size(); ++i)
        EXPECT_EQ (children[i], expected[(size_t) i]) << "child " << i;

    // Each caption sits under its knob: the master's was attached first.
    EXPECT_EQ (captions[0]->getBounds(), R (335, 332, 100, 14));
    // Centred under the noise knob: 125 + 50 = 175 = 133 + 42. The top, 332, is 3 below the knob's
    // bottom edge at 202 + 127 = 329.
    EXPECT_EQ (captions[1]->getBounds(), R (125, 332, 100, 14));

    // The knobs find the canvas behind them, so it draws their shadows.
    EXPECT_EQ (panel->getMasterKnob().getCanvas(), &panel->getCanvas());
    EXPECT_EQ (panel->getNoiseKnob().getCanvas(), &panel->getCanvas());
}

TEST_F (InterfaceTest, LoadsTheEmbeddedDesignIntoTheSharedTheme)
{
    // The lamp is shared between panels, so it is overwritten before this one is built. Otherwise
    // values left by an earlier panel could satisfy the checks.
    const auto light = kvshading::PanelLight::getSharedInstance();
    light->lamp = kvshading::Lamp::styleFallback();

    auto panel = makePanel();
    EXPECT_FLOAT_EQ (light->lamp.degrees, 120.0f);
    EXPECT_FLOAT_EQ (light->lamp.height, 0.72f);
    EXPECT_FLOAT_EQ (light->lamp.sizeDegrees, 17.5f);
}

//==============================================================================
TEST_F (InterfaceTest, TheKnobsAreTheGainParametersInTheirTextForm)
{
    auto panel = makePanel();
    const struct
    {
        const char* id;
        Knob& knob;
        const char* style;
        double end;
        const char* defaultText;
    } cases[] {
        { "master", panel->getMasterKnob(), "master", 1.0, "0.0db" },
        { "noise_level", panel->getNoiseKnob(), "noise", 2.0, "-12.0db" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& knob = c.knob;
        EXPECT_EQ (knob.getStyleName(), c.style);
        EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), accentColour);
        EXPECT_EQ (knob.panelColour, juce::Colour::greyLevel (0.11f));
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_EQ (knob.getTextBoxWidth(), 44);
        EXPECT_EQ (knob.getTextBoxHeight(), 15);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), c.end);
        EXPECT_EQ (boxText (knob), c.defaultText);

        // The parameter moves the knob, and turning the knob moves the parameter.
        setParam (c.id, 0.5f);
        // The box shows the gain in decibels with one decimal: 20 * log10 (0.5) is -6.02, hence
        // "-6.0db". In the same way the noise default of "-12.0db" is a gain of about 0.25.
        EXPECT_NEAR (knob.getValue(), 0.5, 1e-6);
        EXPECT_EQ (boxText (knob), "-6.0db");

        // The synchronous notification reaches the parameter before setValue returns, so the next
        // line can read it without running the message loop.
        knob.setValue (0.25, juce::sendNotificationSync); // as a drag sends it
        EXPECT_NEAR (getParam (*processor, c.id), 0.25f, 1e-6f);
    }

    // The two knobs are not crossed.
    setParam ("master", 1.0f);
    // setParam takes the parameter's own units, not 0 to 1. The values differ on purpose: the
    // master ends at 1.0 and could never show 2.0, so crossed knobs would fail.
    setParam ("noise_level", 2.0f);
    EXPECT_DOUBLE_EQ (panel->getMasterKnob().getValue(), 1.0);
    EXPECT_DOUBLE_EQ (panel->getNoiseKnob().getValue(), 2.0);
}

TEST_F (InterfaceTest, TheButtonIsTheEnableParameter)
{
    auto panel = makePanel();
    auto& button = panel->getEnableButton();
    EXPECT_EQ (button.getButtonText(), "ON");
    EXPECT_TRUE (button.getToggleState()); // "enable" defaults to on

    // The button has to follow at once, since no message loop runs before the next check.
    setParam ("enable", 0.0f);
    EXPECT_FALSE (button.getToggleState());

    // A click toggles the parameter, one way and back.
    button.triggerClick();
    // triggerClick only posts the click, so the loop must run before the parameter changes. The
    // wait is asserted because the toggle state means nothing if the click never arrived.
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return getParam (*processor, "enable") > 0.5f; }));
    EXPECT_TRUE (button.getToggleState());

    button.triggerClick();
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return getParam (*processor, "enable") < 0.5f; }));
    EXPECT_FALSE (button.getToggleState());
}

//==============================================================================
TEST_F (InterfaceTest, OpensAtTheStoredAnalyserSpeedOnlyWhenItMatchesExactly)
{
    // Upper case and a trailing space are enough to miss: "SLOW" and "fast " both open at medium.
    const struct
    {
        const char* stored; // nullptr: no property
        Speed expected;
        const char* lit;
    } cases[] {
        { nullptr, Speed::medium, "MED" }, { "slow", Speed::slow, "SLOW" },   { "fast", Speed::fast, "FAST" },
        { "medium", Speed::medium, "MED" }, { "SLOW", Speed::medium, "MED" }, { "fast ", Speed::medium, "MED" },
        { "", Speed::medium, "MED" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored == nullptr ? "missing" : c.stored);
        auto& state = processor->parameters.state;
        // All cases share one processor, so the value stored by the previous case has to go first,
        // or the "missing" case would not be missing.
        state.removeProperty ("analyserSpeed", nullptr);

        if (c.stored != nullptr)
            state.setProperty ("analyserSpeed", c.stored, nullptr);

        // Starts the tap at a speed other than the expected one: slow when fast is expected,
        // otherwise fast. The check after construction then passes only if the panel has set the
        // speed.
        processor->spectrumTap.speed = c.expected == Speed::fast ? Speed::slow : Speed::fast;
        auto panel = makePanel();

        EXPECT_EQ (processor->spectrumTap.speed, c.expected);

        for (const auto* text : { "FAST", "MED", "SLOW" })
        {
            auto* b = panel->speedButton (text);
            ASSERT_NE (b, nullptr) << text;
            // Since the three captions differ, exactly one button may be lit.
            EXPECT_EQ (b->getToggleState(), juce::String (text) == c.lit) << text;
        }

        // Reading the speed writes nothing back.
        EXPECT_EQ (storedSpeed(), c.stored == nullptr ? juce::var() : juce::var (c.stored));
    }
}

TEST_F (InterfaceTest, AChosenSpeedIsInTheStateAtOnce)
{
    // Each row picks a speed other than the row before, so every click has to make a change.
    auto panel = makePanel();
    const struct
    {
        const char* button;
        const char* text;
        Speed speed;
    } cases[] { { "FAST", "fast", Speed::fast }, { "SLOW", "slow", Speed::slow }, { "MED", "medium", Speed::medium } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        auto* b = panel->speedButton (c.button);
        ASSERT_NE (b, nullptr);
        // Calling an empty std::function throws, so a button without a handler stops the test here
        // with a clear failure.
        ASSERT_TRUE (b->onClick != nullptr);
        b->onClick(); // what a click runs, without waiting for the message loop

        // One click has to reach three places: the live state tree, the state a host would save,
        // and the tap that runs the analyser.
        EXPECT_EQ (storedSpeed().toString(), c.text);
        EXPECT_EQ (savedSpeed(), c.text);
        EXPECT_EQ (processor->spectrumTap.speed, c.speed);
    }
}

TEST_F (InterfaceTest, ARestoredSpeedWaitsForTheNextPanel)
{
    processor->parameters.state.setProperty ("analyserSpeed", "fast", nullptr);
    juce::MemoryBlock slowState;
    {
        // createCopy is deep, so writing "slow" into the copy leaves the processor's own tree at
        // "fast".
        juce::ValueTree copy = processor->parameters.state.createCopy();
        copy.setProperty ("analyserSpeed", "slow", nullptr);
        const auto xml = copy.createXml();
        juce::AudioProcessor::copyXmlToBinary (*xml, slowState);
    }

    auto panel = makePanel();
    ASSERT_EQ (processor->spectrumTap.speed, Speed::fast);

    // Restoring changes the stored text only. The tap and the lit button of the open panel stay at
    // fast, so stored and running speed differ until the next panel or click.
    processor->setStateInformation (slowState.getData(), (int) slowState.getSize());
    EXPECT_EQ (storedSpeed().toString(), "slow");
    EXPECT_EQ (processor->spectrumTap.speed, Speed::fast);
    EXPECT_TRUE (panel->speedButton ("FAST")->getToggleState());

    // The panel of the next opening takes it.
    panel.reset();
    // The old panel is destroyed first, as when an editor is closed and reopened. Assigning alone
    // would build the new panel while the old one still existed.
    panel = makePanel();
    EXPECT_EQ (processor->spectrumTap.speed, Speed::slow);

    // Unless a speed button is clicked first, which overwrites it.
    processor->setStateInformation (slowState.getData(), (int) slowState.getSize());
    // The restored "slow" has not been taken up by the open panel, yet the click replaces it in
    // the state, so the next save holds "medium".
    panel->speedButton ("MED")->onClick();
    EXPECT_EQ (savedSpeed(), "medium");
}

//==============================================================================
TEST_F (InterfaceTest, PaintsTheLogosOnTheGradientPanel)
{
    auto panel = makePanel();
    const auto image = nivo_test::render (*panel);

    // Rounded corners show the black behind; the gradient runs from top to bottom.
    EXPECT_EQ (image.getPixelAt (0, 0), backgroundColour);
    // The last pixel of a 560 by 380 image; both coordinates count from 0.
    EXPECT_EQ (image.getPixelAt (559, 379), backgroundColour);
    // Sampled in the middle column, far from the corners, and two pixels in from the top and
    // bottom rows. The ends of the gradient are therefore only nearly reached, which the tolerance
    // of 12 over three channels allows for.
    EXPECT_LT (distance (image.getPixelAt (280, 2), panelTopColour), 12.0f);
    EXPECT_LT (distance (image.getPixelAt (280, 377), panelBottomColour), 12.0f);

    // The white logo is drawn in full, the maker's at 30 %: bright and dim pixels in their areas.
    const auto logo = panel->getLogoArea();
    const auto makerLogo = panel->getMakerLogoArea();
    EXPECT_GT (brightPixels (image, logo, 0.9f), 100);
    // White at 30 % over a dark grey of 0.11 gives 0.3 + 0.7 * 0.11, about 0.38. That lies between
    // the limits of 0.25 and 0.5, so a maker's logo drawn at full strength fails here and one not
    // drawn at all fails on the next line.
    EXPECT_EQ (brightPixels (image, makerLogo, 0.5f), 0);
    EXPECT_GT (brightPixels (image, makerLogo, 0.25f), 50);

    // Between the logos there is only the gradient.
    EXPECT_EQ (brightPixels (image, { 120, 15, 280, 30 }, 0.25f), 0);
}

TEST_F (InterfaceTest, WithoutItsLogoThePanelStillPaints)
{
    auto panel = makePanel();
    // Dropped after construction, so the layout is already done and getLogoArea still names the
    // place where the logo would be.
    panel->dropLogo();
    const auto image = nivo_test::render (*panel);

    // The empty place shows only the gradient, and the maker's logo is drawn regardless of the
    // missing one.
    EXPECT_EQ (brightPixels (image, panel->getLogoArea(), 0.25f), 0);
    EXPECT_GT (brightPixels (image, panel->getMakerLogoArea(), 0.25f), 50);
}

//==============================================================================
TEST_F (InterfaceTest, OnlyRightButtonPressesCallTheHook)
{
    auto panel = makePanel();
    int calls = 0;
    panel->onRightClick = [&] { ++calls; };

    auto press = [&] (juce::ModifierKeys mods)
    {
        // A bare spot of the panel: below the spectrum, which ends at 60 + 128 = 188, and above
        // the knobs, which start at 202.
        const juce::Point<float> at (100.0f, 195.0f);
        panel->mouseDown (vesk_test::mouseAt (*panel, at, at, mods));
    };

    // The left press comes first, while the count is still 0, so a hook called for either button
    // would show at once.
    press (juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (calls, 0);
    press (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (calls, 1);

    // With no hook set a right press does nothing.
    panel->onRightClick = nullptr;
    // Assigning nullptr empties the hook, and calling an empty std::function would throw, so the
    // panel has to test it before the call.
    press (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (calls, 1);
}
