/*
 * Attaches WLabel captions to an owner component and checks, through JUCE's own component tree,
 * where each one sits, when it shows, which parent holds it and when it dies. Every test starts
 * from a fresh parent and owner; some attach a caption and then change only the owner, so whatever
 * the caption does must come from its following the owner. The last two tests render the caption
 * to an image and compare pixels instead.
 */
#include "GuiTestSupport.h"
#include "gui/WLabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using R = juce::Rectangle<int>;

/** A parent holding an owner, the way the panel holds a knob. */
struct WLabelTest : public ::testing::Test
{
    WLabelTest()
    {
        parent.setSize (532, 400);
        parent.addAndMakeVisible (*owner);
        owner->setBounds (133, 202, 84, 127);
    }

    juce::Component parent;
    // Declared after parent, so it is destroyed first and leaves a parent that still exists. The
    // default initialiser runs before the constructor body, which already dereferences it.
    std::unique_ptr<juce::Component> owner = std::make_unique<juce::Component>();
};
} // namespace

TEST_F (WLabelTest, SitsUnderItsOwnerAndFollowsItsMovesAndSize)
{
    // A SafePointer turns null when the component is deleted, so a caption that vanished shows up
    // as a failed check, not as a stale pointer.
    juce::Component::SafePointer<WLabel> label = WLabel::attach (*owner, "Master Level");
    ASSERT_NE (label.getComponent(), nullptr);
    EXPECT_EQ (label->getParentComponent(), &parent);
    EXPECT_TRUE (label->isVisible());

    // The caption starts 3 pixels below the owner, is 14 high and sticks out 8 on either side. The
    // first case gives x = 133 - 8 = 125, y = 202 + 127 + 3 = 332 and width = 84 + 16 = 100.
    const struct
    {
        R owner, caption;
    } cases[] {
        { { 133, 202, 84, 127 }, { 125, 332, 100, 14 } },
        { { 10, 20, 84, 127 }, { 2, 150, 100, 14 } },  // moved
        { { 10, 20, 30, 40 }, { 2, 63, 46, 14 } },     // resized
        { { 0, 0, 0, 0 }, { -8, 3, 16, 14 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.owner.toString());
        owner->setBounds (c.owner);
        EXPECT_EQ (label->getBounds(), c.caption);
    }
}

TEST_F (WLabelTest, ShowsAndHidesWithItsOwner)
{
    // Hidden before attach, so the caption has to take up the owner's present state and not just
    // later changes.
    owner->setVisible (false);
    auto* label = WLabel::attach (*owner, "Noise Level");
    EXPECT_FALSE (label->isVisible());

    owner->setVisible (true);
    EXPECT_TRUE (label->isVisible());

    owner->setVisible (false);
    EXPECT_FALSE (label->isVisible());
}

TEST_F (WLabelTest, FollowsItsOwnerIntoALaterParent)
{
    juce::Component loose;
    loose.setBounds (133, 202, 84, 127);
    auto* label = WLabel::attach (loose, "Master Level");
    // Without a parent on the owner there is nowhere to put the caption yet; it is placed once the
    // owner is added below.
    EXPECT_EQ (label->getParentComponent(), nullptr);

    parent.addAndMakeVisible (loose);
    EXPECT_EQ (label->getParentComponent(), &parent);
    EXPECT_EQ (label->getBounds(), R (125, 332, 100, 14));
    EXPECT_TRUE (label->isVisible());

    // Moved on into a parent in which the owner starts hidden.
    juce::Component other;
    loose.setVisible (false);
    other.addChildComponent (loose);
    EXPECT_EQ (label->getParentComponent(), &other);
    EXPECT_EQ (parent.getIndexOfChildComponent (label), -1);
    EXPECT_FALSE (label->isVisible());
}

TEST_F (WLabelTest, GoesWithItsOwner)
{
    juce::Component::SafePointer<WLabel> label = WLabel::attach (*owner, "Master Level");
    // The owner and its caption.
    ASSERT_EQ (parent.getNumChildComponents(), 2);

    owner.reset();
    EXPECT_EQ (label.getComponent(), nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST_F (WLabelTest, SecondCaptionReplacesTheFirst)
{
    juce::Component::SafePointer<WLabel> first = WLabel::attach (*owner, "Master Level");
    auto* second = WLabel::attach (*owner, "Noise Level");

    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_EQ (parent.getChildComponent (1), second);

    // The replaced caption no longer listens: moving the owner must not touch freed memory.
    owner->setBounds (0, 0, 50, 50);
    EXPECT_EQ (second->getBounds(), R (-8, 53, 66, 14));
}

TEST_F (WLabelTest, DrawsItsTextCentredInLightGrey)
{
    auto* label = WLabel::attach (*owner, "Master Level");
    const auto image = nivo_test::render (*label);

    R ink;
    int maxGrey = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            if (c.getAlpha() > 0x80)
            {
                ink = ink.isEmpty() ? R (x, y, 1, 1) : ink.getUnion (R (x, y, 1, 1));
                // Only pixels more than half covered are judged, since faint edge pixels lose
                // colour precision when stored premultiplied by alpha.
                maxGrey = juce::jmax (maxGrey, (int) c.getRed());
                EXPECT_EQ (c.getRed(), c.getGreen());
                EXPECT_EQ (c.getGreen(), c.getBlue());
            }
        }
    }

    ASSERT_FALSE (ink.isEmpty());
    // A grey level of 0.8 is 0.8 * 255 = 204 in eight bits.
    EXPECT_NEAR (maxGrey, 204, 2);
    EXPECT_NEAR (ink.getCentreX(), label->getWidth() / 2, 2);
    EXPECT_GT (ink.getWidth(), 50); // bold 14-pixel text, not a sliver
}

TEST_F (WLabelTest, IsWrittenInBoldTypeOfItsOwnHeight)
{
    auto* label = WLabel::attach (*owner, "Master Level");
    const auto image = nivo_test::render (*label);

    // The reference is drawn with the same size, font height and centring, so equal coverage means
    // equal type. Only alpha is compared, with one step of tolerance for rounding.
    juce::Image expected (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.setFont (juce::Font ((float) label->getHeight(), juce::Font::bold));
        g.setColour (juce::Colour::greyLevel (0.8f));
        g.drawText ("Master Level", label->getLocalBounds(), juce::Justification::centred, false);
    }

    int differing = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            differing += std::abs ((int) image.getPixelAt (x, y).getAlpha() - (int) expected.getPixelAt (x, y).getAlpha()) > 1 ? 1 : 0;

    EXPECT_EQ (differing, 0);
}
