/*
 * Checks vesk::LookAndFeelVK and the free drawing functions beside it by painting into small
 * transparent images and reading pixels back. Most drawing methods are called directly with chosen
 * sizes, which isolates one layer such as a button's text; where the component's own painting
 * matters, the whole component is rendered instead. The fixture gives its tests the shared
 * look-and-feel, so a test that changes colours sets them on a component or on a look-and-feel of
 * its own. Components detach from the look-and-feel before they are done with.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include "FontSupport.h"
#include "RenderSupport.h"

#include <chrono>
#include <functional>

namespace
{
// Starts from a fully transparent image, so an alpha of 0 in the result means that the callback
// left the pixel alone, and a partial alpha shows how strongly it was covered.
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

using vesk_test::sameColour;

std::string describe (juce::Colour c)
{
    return c.toDisplayString (true).toStdString();
}

// Neighbouring channels may differ by the tolerance, which allows for rounding in blends and
// gradients. Any real tint, such as the red or yellow passed in by the tests, is far outside it.
bool isGrey (juce::Colour c, int tolerance = 2)
{
    return std::abs (c.getRed() - c.getGreen()) <= tolerance && std::abs (c.getGreen() - c.getBlue()) <= tolerance;
}

// PropertyComponent leaves refresh() pure virtual, so even a test that needs just a name and a
// size has to supply one.
struct Property : juce::PropertyComponent
{
    explicit Property (const juce::String& name) : juce::PropertyComponent (name) {}
    void refresh() override {}
};

class LookAndFeelVKTest : public ::testing::Test
{
protected:
    // Holding the shared pointer in the fixture keeps the instance alive for the length of a test,
    // even while no component uses it.
    std::shared_ptr<vesk::LookAndFeelVK> laf = vesk::LookAndFeelVK::getSharedInstance();
};
} // namespace

//==============================================================================
TEST_F (LookAndFeelVKTest, ColourTable)
{
    const juce::Colour highlight (136, 76, 79);
    const juce::Colour dialog (46, 46, 46);

    const std::pair<int, juce::Colour> table[] = {
        { juce::Label::textColourId, juce::Colour (0xffc0c0c0) },
        { juce::TextButton::textColourOnId, juce::Colours::white },
        { juce::TextButton::textColourOffId, juce::Colour (46, 45, 44).withMultipliedBrightness (0.7f) },
        { juce::Slider::rotarySliderFillColourId, juce::Colours::yellow },
        { juce::Slider::trackColourId, juce::Colour (0xff555555) },
        { juce::CaretComponent::caretColourId, juce::Colour (0xfff4a460) },
        { juce::ScrollBar::backgroundColourId, juce::Colours::black },
        { juce::ScrollBar::trackColourId, juce::Colour (0xff555555) },
        { juce::ScrollBar::thumbColourId, juce::Colour (0xffd3d3d3) },
        { juce::ComboBox::backgroundColourId, juce::Colour (0x80101010) },
        { juce::ComboBox::textColourId, juce::Colour (0xff808080) },
        { juce::PopupMenu::backgroundColourId, juce::Colours::black },
        { juce::PopupMenu::textColourId, juce::Colour (0xffd3d3d3) },
        { juce::PopupMenu::highlightedBackgroundColourId, highlight },
        { juce::PopupMenu::highlightedTextColourId, juce::Colours::white },
        { juce::AlertWindow::backgroundColourId, dialog },
        { juce::AlertWindow::outlineColourId, juce::Colours::white },
        { juce::AlertWindow::textColourId, juce::Colours::white },
        { juce::TextEditor::backgroundColourId, dialog },
        { juce::TextEditor::textColourId, juce::Colours::white },
        { juce::TextEditor::highlightedTextColourId, juce::Colours::white },
        { juce::TextEditor::focusedOutlineColourId, juce::Colours::white },
        { juce::TextEditor::highlightColourId, highlight },
        { juce::TextEditor::shadowColourId, juce::Colours::black.withAlpha (0.3f) },
    };

    for (auto [id, colour] : table)
    {
        SCOPED_TRACE (juce::String::toHexString (id).toStdString());
        // Checked apart from the value because JUCE answers an unspecified colour with black. An
        // entry that is meant to be black, such as the scroll bar's background, would otherwise
        // match without having been set.
        EXPECT_TRUE (laf->isColourSpecified (id));
        EXPECT_EQ (laf->findColour (id).getARGB(), colour.getARGB()) << describe (laf->findColour (id));
    }
}

TEST_F (LookAndFeelVKTest, FixedAnswers)
{
    EXPECT_EQ (laf->getAlertBoxWindowFlags(), 257);
    EXPECT_EQ (laf->getAlertWindowButtonHeight(), 20);

    struct FontCase { const char* what; juce::Font font; float height; bool bold; };
    const FontCase fonts[] = {
        { "alert message", laf->getAlertWindowMessageFont(), 15.0f, false },
        { "alert", laf->getAlertWindowFont(), 12.0f, false },
        { "popup menu", laf->getPopupMenuFont(), 13.5f, true },
    };

    for (const auto& c : fonts)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_EQ (vesk_test::looksBold (c.font), c.bold);
    }

    EXPECT_EQ (laf->getPopupMenuFont().getTypefaceName(), laf->getDefaultFont().getTypefaceName());

    Property property ("Gain");
    property.setSize (400, 30);
    // The content starts at 150 and ends at 150 + 249 = 399, one pixel short of the right edge.
    // Vertically it runs from 1 to 28, which leaves 2 of the 30 rows free below it.
    EXPECT_EQ (laf->getPropertyComponentContentPosition (property), juce::Rectangle<int> (150, 1, 249, 27));

    juce::ComboBox box;
    box.setSize (120, 24);
    juce::Label label;
    laf->positionComboBoxText (box, label);
    // The text ends at x = 100 and leaves the last 20 pixels for the arrow, with one pixel free
    // above and below.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 99, 22));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), laf->getComboBoxFont (box).getHeight());
}

//==============================================================================
TEST_F (LookAndFeelVKTest, TextButtonFontIsTheDefaultFontCappedAt15)
{
    juce::TextButton button;
    // The height is 0.9 of the button's, up to 15. A 16-pixel button gives 14.4 and is still under
    // the cap; 17 would give 15.3 and is the first whole height that the cap cuts.
    const std::pair<int, float> table[] = { { 10, 9.0f }, { 16, 14.4f }, { 17, 15.0f }, { 30, 15.0f } };

    for (auto [buttonHeight, fontHeight] : table)
    {
        SCOPED_TRACE (buttonHeight);
        const auto font = laf->getTextButtonFont (button, buttonHeight);
        EXPECT_NEAR (font.getHeight(), fontHeight, 1.0e-4f);
        EXPECT_EQ (font.getTypefaceName(), laf->getDefaultFont().getTypefaceName());
        EXPECT_EQ (font.getTypefaceStyle(), laf->getDefaultFont().getTypefaceStyle());
    }
}

TEST_F (LookAndFeelVKTest, ButtonBackgroundIsAGreyPillDimmedByHoverAndPress)
{
    juce::TextButton button;
    button.setSize (60, 30);

    // Red is passed as the background colour on purpose: the pill has to come out grey whatever
    // colour the caller hands over.
    const auto draw = [&] (bool highlighted, bool down)
    {
        return render (60, 30, [&] (juce::Graphics& g)
        {
            laf->drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        });
    };

    const auto plain = draw (false, false);
    EXPECT_NEAR (plain.getPixelAt (30, 2).getRed(), vesk::textColour.getRed(), 3) << "starts at the text colour";
    EXPECT_LT (plain.getPixelAt (30, 27).getRed(), plain.getPixelAt (30, 2).getRed() * 0.8f) << "darker at the bottom";
    EXPECT_EQ (plain.getPixelAt (1, 1).getAlpha(), 0) << "rounded to a pill";
    EXPECT_EQ (plain.getPixelAt (0, 15).getAlpha(), 0) << "inset by a pixel";
    EXPECT_EQ (plain.getPixelAt (30, 15).getAlpha(), 255);

    struct Case { bool highlighted, down; float brightness; };
    // The two states multiply: hovering gives 0.9, pressing 0.8, and both together 0.9 * 0.8 =
    // 0.72.
    const Case cases[] = { { false, false, 1.0f }, { true, false, 0.9f }, { false, true, 0.8f }, { true, true, 0.72f } };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << "highlighted " << c.highlighted << ", down " << c.down);
        const auto image = draw (c.highlighted, c.down);

        for (int y : { 2, 15, 27 })
        {
            const auto pixel = image.getPixelAt (30, y);
            EXPECT_TRUE (isGrey (pixel)) << describe (pixel) << " at y " << y;
            // Dividing by the plain button's pixel in the same row cancels the vertical gradient,
            // so one expected factor holds at the top, in the middle and at the bottom.
            EXPECT_NEAR ((float) pixel.getRed() / (float) plain.getPixelAt (30, y).getRed(), c.brightness, 0.015f)
                << "at y " << y;
        }
    }

    // Through the button itself, with colours of its own set.
    button.setLookAndFeel (laf.get());
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::blue);

    // The toggle state selects between the two button colours in JUCE, so both are tried; neither
    // the red nor the blue may show through.
    for (bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto pixel = vesk_test::render (button).getPixelAt (30, 4);
        EXPECT_TRUE (isGrey (pixel)) << describe (pixel) << (on ? " on" : " off");
    }

    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelVKTest, ButtonTextColourFollowsToggleAndEnablement)
{
    juce::TextButton button ("HHHH");
    button.setLookAndFeel (laf.get());
    button.setSize (80, 30);

    struct Case { bool on, enabled; juce::Colour colour; int alpha; };
    // The toggle state picks the colour and enablement picks the opacity, independently of each
    // other. A disabled button draws its text at half alpha, 128 of 255.
    const Case cases[] = {
        { false, true, vesk::panelColourDark, 255 },
        { true, true, vesk::textHighlightColour, 255 },
        { false, false, vesk::panelColourDark, 128 },
        { true, false, vesk::textHighlightColour, 128 },
    };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", enabled " << c.enabled);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        // Only the text is drawn, on a transparent image, so the pixels hold the text colour
        // without a background mixed in.
        const auto image = render (80, 30, [&] (juce::Graphics& g) { laf->drawButtonText (g, button, false, false); });

        // The pixel with the highest alpha lies inside a letter's stem, where smoothing does not
        // thin the colour. The straight strokes of the H make sure that such pixels exist.
        juce::Colour strongest;
        juce::Rectangle<int> inked;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                if (pixel.getAlpha() > strongest.getAlpha())
                    strongest = pixel;
                if (pixel.getAlpha() > 0)
                    inked = inked.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : inked.getUnion ({ x, y, 1, 1 });
            }

        // Opacity and colour are checked separately: the alpha first, then the colour made opaque,
        // so a half-transparent text can be compared with the same colour as a solid one.
        EXPECT_NEAR (strongest.getAlpha(), c.alpha, 2);
        EXPECT_TRUE (sameColour (strongest.withAlpha ((juce::uint8) 255), c.colour, 3));
        EXPECT_NEAR (inked.getCentreX(), 40, 2) << "centred";
        EXPECT_NEAR (inked.getCentreY(), 15, 2);
    }

    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelVKTest, ToggleButtonFillsItselfYellowOrDarkGrey)
{
    juce::ToggleButton button;
    button.setLookAndFeel (laf.get());
    button.setSize (60, 20);

    struct Case { bool on; juce::Colour fill, outline; };
    const Case cases[] = { { true, juce::Colours::yellow, vesk::textHighlightColour },
                           { false, juce::Colours::darkgrey, juce::Colour (0xff202020) } };

    for (auto c : cases)
    {
        SCOPED_TRACE (c.on);
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = vesk_test::render (button);

        // Two points near opposite corners show that the fill covers the whole button and not just
        // a tick box at its left. The pixel at (0, 0) belongs to the outline, so the corners are
        // square.
        EXPECT_TRUE (sameColour (image.getPixelAt (3, 3), c.fill));
        EXPECT_TRUE (sameColour (image.getPixelAt (56, 16), c.fill));
        EXPECT_TRUE (sameColour (image.getPixelAt (0, 0), c.outline));
        EXPECT_TRUE (sameColour (image.getPixelAt (59, 10), c.outline));
    }

    button.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (LookAndFeelVKTest, TreeViewBoxIsOddSizedWithBarsOnItsCentre)
{
    // Coverage of the bar colour over the panel colour, from the red channel.
    const auto coverage = [] (juce::Colour c)
    {
        // Gives 0 for the bare panel colour and 1 for the full bar colour. A bar edge that covers
        // half a pixel gives about 0.5, which lets the loop below measure lengths finer than a
        // pixel.
        return (float) (c.getRed() - vesk::panelColour.getRed())
             / (float) (vesk::textColour.getRed() - vesk::panelColour.getRed());
    };

    struct Case { int area, boxSize; };
    // The box is 0.7 of the area (at most 16), made odd.
    const Case cases[] = { { 10, 7 }, { 8, 7 }, { 12, 9 }, { 30, 11 } };

    for (auto c : cases)
        for (bool open : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "area " << c.area << (open ? ", open" : ", closed"));
            const auto image = render (40, 40, [&] (juce::Graphics& g)
            {
                laf->drawTreeviewPlusMinusBox (g, { 0.0f, 0.0f, (float) c.area, (float) c.area },
                                               juce::Colours::red, open, true);
            });

            // The area is square and starts at the origin, so this one offset serves as both the
            // left and the top edge of the box.
            const int x = (c.area - c.boxSize) / 2;
            const int last = x + c.boxSize - 1;
            EXPECT_TRUE (sameColour (image.getPixelAt (x, x), vesk::textColour));
            EXPECT_TRUE (sameColour (image.getPixelAt (last, last), vesk::textColour));
            EXPECT_EQ (image.getPixelAt (last + 1, x).getAlpha(), 0) << "box is " << c.boxSize << " wide";
            EXPECT_EQ (image.getPixelAt (x, last + 1).getAlpha(), 0);
            // For an area of 8 the box of 7 starts at 0, and there is no pixel to its left to look
            // at.
            if (x > 0)
            {
                EXPECT_EQ (image.getPixelAt (x - 1, x).getAlpha(), 0);
            }

            const int centre = c.boxSize / 2;
            // For a box of 7 the middle is pixel 3 and the bar is 4 long. Centred over the five
            // pixels inside the outline, it covers the outer two by half each, and the sum of the
            // coverage still comes to 4.
            const float barLength = (float) (centre + 1);
            float across = 0.0f, down = 0.0f;
            for (int i = x + 1; i < last; ++i)
            {
                across += coverage (image.getPixelAt (i, x + centre));
                down += coverage (image.getPixelAt (x + centre, i));
            }

            EXPECT_NEAR (across, barLength, 0.1f);
            // In an open box the column through the middle crosses the horizontal bar alone, which
            // adds its thickness of one pixel.
            EXPECT_NEAR (down, open ? 1.0f : barLength, 0.1f) << "the vertical bar shows only while closed";
            // The inner corner has to be the panel colour, which shows that the red passed in as
            // the background is not used.
            EXPECT_TRUE (sameColour (image.getPixelAt (x + 1, x + 1), vesk::panelColour));
        }
}

//==============================================================================
TEST_F (LookAndFeelVKTest, AlertBoxCarriesIconAndLogoOnlyWithAnIcon)
{
    // Below the logo and the icon, which reach down to y = 70 and 117.
    const juce::Rectangle<int> textArea (20, 140, 300, 40);

    // Red text stands out from the grey background, the white outline and the artwork, so its left
    // edge can be found by colour.
    juce::AttributedString text;
    text.append ("Hello", juce::Font (20.0f), juce::Colours::red);
    juce::TextLayout layout;
    layout.createLayout (text, 300.0f);

    struct Case { juce::MessageBoxIconType icon; int indent; bool logo; };
    // An icon moves the text 80 pixels to the right to make room and also brings in the logo.
    // Without an icon the text starts at the edge of its area.
    const Case cases[] = { { juce::MessageBoxIconType::NoIcon, 0, false },
                           { juce::MessageBoxIconType::InfoIcon, 80, true },
                           { juce::MessageBoxIconType::QuestionIcon, 80, true },
                           { juce::MessageBoxIconType::WarningIcon, 80, true } };

    for (auto c : cases)
    {
        SCOPED_TRACE ((int) c.icon);
        juce::AlertWindow alert ("Title", "Message", c.icon);
        alert.setLookAndFeel (laf.get());
        alert.setSize (400, 200);

        const auto image = render (400, 200, [&] (juce::Graphics& g) { laf->drawAlertBox (g, alert, textArea, layout); });

        int firstRed = -1;
        // Goes column by column from the left and looks only at the rows of the text area, so the
        // first hit is the leftmost red pixel of the text.
        for (int x = 0; x < 400 && firstRed < 0; ++x)
            for (int y = textArea.getY(); y < textArea.getBottom(); ++y)
            {
                const auto p = image.getPixelAt (x, y);
                if (p.getRed() > 180 && p.getGreen() < 60 && p.getBlue() < 60)
                {
                    firstRed = x;
                    break;
                }
            }

        // The first letter may start a little to the right of its origin, so up to 4 pixels of
        // extra distance are accepted.
        EXPECT_GE (firstRed, textArea.getX() + c.indent);
        EXPECT_LE (firstRed, textArea.getX() + c.indent + 4);

        // The logo's artwork, away from the icon's corner and the outline. It takes the icon
        // colour's opacity, so it shows faintly over the flat background above the text area.
        int bright = 0;
        for (int y = 1; y < 60; ++y)
            for (int x = 140; x < 390; ++x)
                if (image.getPixelAt (x, y).getRed() > 66)
                    ++bright;

        // The two checks together leave a gap: with a logo there must be more than 200 bright
        // pixels, without one there must be none. A count from 1 to 200 fails in either case.
        EXPECT_EQ (bright > 200, c.logo) << bright << " bright pixels";
        EXPECT_EQ (bright == 0, ! c.logo) << bright << " bright pixels";

        // Both points lie in the same row, so a vertical change in the background cannot cause a
        // difference between them; what differs is the icon.
        const auto iconSpot = image.getPixelAt (30, 95);
        const auto background = image.getPixelAt (300, 95);
        EXPECT_EQ (iconSpot.getARGB() != background.getARGB(), c.icon != juce::MessageBoxIconType::NoIcon)
            << describe (iconSpot) << " against " << describe (background);

        EXPECT_TRUE (sameColour (image.getPixelAt (0, 100), juce::Colours::white)) << "outline";
        alert.setLookAndFeel (nullptr);
    }

    // The background darkens down the text area.
    juce::AlertWindow alert ("Title", "Message", juce::MessageBoxIconType::NoIcon);
    alert.setSize (400, 200);
    alert.setLookAndFeel (laf.get());
    const auto image = render (400, 200, [&] (juce::Graphics& g) { laf->drawAlertBox (g, alert, textArea, layout); });
    // x = 350 is to the right of the text area, which ends at 320, so no letter can cover the
    // sample. The brightness falls from 46 at y = 140 to about 37 at y = 180.
    EXPECT_TRUE (sameColour (image.getPixelAt (350, textArea.getY()), juce::Colour (46, 46, 46)));
    EXPECT_TRUE (sameColour (image.getPixelAt (350, textArea.getBottom()), juce::Colour (46, 46, 46).withMultipliedBrightness (0.8f)));
    alert.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelVKTest, AlertWindowButtonsAndTheirKeys)
{
    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);
    const auto key = [] (char c) { return juce::KeyPress ((int) c, 0, 0); };
    // Each button is tested against the whole list, so a shortcut that it should not have is
    // caught as well as one that is absent.
    const juce::KeyPress candidates[] = { escape, enter, key ('y'), key ('n'), key ('s'), key ('c') };

    struct Button { int result; std::vector<juce::KeyPress> keys; };
    struct Case { std::vector<juce::String> names; int count; std::vector<Button> buttons; };
    // The last button returns 0 and takes escape. With one or two buttons the first takes enter,
    // with three none does. The first letter is a shortcut for "Yes" and "No", but "skip" gets
    // none because "Save" already has the s, and "Cancel" has escape alone. With a count of 0 the
    // names are ignored and the window has no buttons.
    const Case cases[] = {
        { { "OK" }, 1, { { 0, { escape, enter } } } },
        { { "Yes", "No" }, 2, { { 1, { enter, key ('y') } }, { 0, { escape, key ('n') } } } },
        { { "Save", "skip" }, 2, { { 1, { enter, key ('s') } }, { 0, { escape } } } },
        { { "Yes", "No", "Cancel" }, 3, { { 1, { key ('y') } }, { 2, { key ('n') } }, { 0, { escape } } } },
        { { "A", "B", "C" }, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names.front().toStdString());
        // createAlertWindow takes three names in every case, so the ones a case does not have are
        // filled up with empty strings.
        const auto name = [&] (size_t i) { return i < c.names.size() ? c.names[i] : juce::String(); };
        // The caller owns the returned window. The button pointers collected below belong to it
        // and are valid only while it lives.
        std::unique_ptr<juce::AlertWindow> alert (laf->createAlertWindow ("Title", "Message", name (0), name (1), name (2),
                                                                          juce::MessageBoxIconType::NoIcon, c.count, nullptr));
        ASSERT_NE (alert, nullptr);
        ASSERT_EQ (alert->getNumButtons(), (int) c.buttons.size());

        std::vector<juce::TextButton*> buttons;
        // The window may have children of other kinds, so they are filtered by type. The buttons
        // keep the order in which they were added, which is the order of the table.
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);
        ASSERT_EQ (buttons.size(), c.buttons.size());

        for (int i = 0; i < (int) buttons.size(); ++i)
        {
            SCOPED_TRACE (i);
            auto* button = buttons[(size_t) i];
            const auto& expected = c.buttons[(size_t) i];
            EXPECT_EQ (button->getButtonText(), c.names[(size_t) i]);
            // JUCE's alert window stores a button's return value as its command ID, which makes
            // the result readable without running the window.
            EXPECT_EQ (button->getCommandID(), expected.result);

            for (const auto& k : candidates)
            {
                const auto wanted = std::find (expected.keys.begin(), expected.keys.end(), k) != expected.keys.end();
                EXPECT_EQ (button->isRegisteredForShortcut (k), wanted) << k.getTextDescription();
            }
        }
    }
}

//==============================================================================
TEST_F (LookAndFeelVKTest, PopupMenuBackgroundHasStripesEveryThirdRowAndAFaintOutline)
{
    // A separate instance, because setting colours on the shared one would carry over into the
    // other tests. Two plain colours make the blends easy to work out.
    vesk::LookAndFeelVK local;
    local.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (100, 100, 100));
    local.setColour (juce::PopupMenu::textColourId, juce::Colours::white);

    const auto image = render (20, 11, [&] (juce::Graphics& g) { local.drawPopupMenuBackground (g, 20, 11); });

    const auto stripe = juce::Colour (100, 100, 100).withMultipliedBrightness (0.9f);
    // Rows 3, 6 and 9 are stripes at 90, the others stay at 100. The first and last rows are left
    // out because they are at the edge, and x = 10 keeps clear of the sides.
    for (int y = 1; y < 10; ++y)
        EXPECT_TRUE (sameColour (image.getPixelAt (10, y), y % 3 == 0 ? stripe : juce::Colour (100, 100, 100))) << "row " << y;

    // A fifth of the way from 100 to 255 is 131, so the outline is the text colour at low strength
    // and not a line in full white.
    EXPECT_TRUE (sameColour (image.getPixelAt (0, 5), juce::Colour (100, 100, 100).interpolatedWith (juce::Colours::white, 0.2f)));
    EXPECT_TRUE (sameColour (image.getPixelAt (19, 5), juce::Colour (100, 100, 100).interpolatedWith (juce::Colours::white, 0.2f)));
}

TEST_F (LookAndFeelVKTest, ComboBoxIsFlatWithAGreyArrowWhileEnabled)
{
    juce::ComboBox box;
    box.setLookAndFeel (laf.get());
    box.setSize (100, 20);
    // These colours are set on the box itself, so the drawing has to look them up through the
    // component and not in its own table.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (30, 30, 30));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);

    for (bool enabled : { true, false })
    {
        SCOPED_TRACE (enabled);
        box.setEnabled (enabled);
        const auto image = render (100, 20, [&] (juce::Graphics& g)
        {
            // The button is passed as pressed and its area as x 80 to 100. The box must look flat
            // all the same, with nothing but the arrow in that area.
            laf->drawComboBox (g, 100, 20, true, 80, 0, 20, 20, box);
        });

        EXPECT_TRUE (sameColour (image.getPixelAt (50, 0), juce::Colours::red));
        EXPECT_TRUE (sameColour (image.getPixelAt (50, 1), juce::Colour (30, 30, 30))) << "outline 1 pixel without focus";
        // (88, 6) lies near the arrow's broad top and (94, 14) beside its tip. In a disabled box
        // the first point shows the background too, since the arrow is left out.
        EXPECT_TRUE (sameColour (image.getPixelAt (88, 6), enabled ? juce::Colours::grey : juce::Colour (30, 30, 30)));
        EXPECT_TRUE (sameColour (image.getPixelAt (94, 14), juce::Colour (30, 30, 30))) << "the arrow narrows to its tip";
    }

    box.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (LookAndFeelVKTest, HorizontalSliderHasElevenTicksOnPixelCentresAndAFillUpToTheThumb)
{
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel (laf.get());

    const auto background = [&] (float position)
    {
        return render (110, 20, [&] (juce::Graphics& g)
        {
            laf->drawLinearSliderBackground (g, 0, 0, 102, 20, position, 0.0f, 102.0f, juce::Slider::LinearHorizontal, slider);
        });
    };

    // Ticks at round(x + 1 + i * (width - 2) / 10) + 0.5, i = 0..10: each covers the pixel
    // column to its left. At width 17 the steps fall on halves, which round up.
    struct Ticks { int x, width; std::vector<int> columns; };
    const Ticks ticks[] = {
        { 0, 102, { 1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101 } },
        { 5, 102, { 6, 16, 26, 36, 46, 56, 66, 76, 86, 96, 106 } },
        { 0, 17, { 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16 } },
    };

    for (const auto& t : ticks)
    {
        SCOPED_TRACE (testing::Message() << "x " << t.x << ", width " << t.width);
        const auto image = render (120, 20, [&] (juce::Graphics& g)
        {
            laf->drawLinearSliderBackground (g, t.x, 0, t.width, 20, (float) t.x, 0.0f, 102.0f,
                                             juce::Slider::LinearHorizontal, slider);
        });

        std::vector<int> columns;
        // Row 2 is well above the track, so just the ticks have any alpha there. The limit of 45
        // is the lowest alpha that the check for a minor tick accepts, 51 - 6.
        for (int x = 0; x < 120; ++x)
            if (image.getPixelAt (x, 2).getAlpha() >= 45)
                columns.push_back (x);

        EXPECT_EQ (columns, t.columns);

        // Index 5 is the middle one of the eleven ticks and, like index 0, a major tick with 0.6
        // of full alpha (153). Index 1 stands for the minor ones with 0.2 (51).
        const auto first = t.columns.front(), fifth = t.columns[5], second = t.columns[1];
        EXPECT_NEAR (image.getPixelAt (first, 2).getAlpha(), 153, 6) << "major tick";
        EXPECT_NEAR (image.getPixelAt (fifth, 2).getAlpha(), 153, 6) << "major tick";
        EXPECT_NEAR (image.getPixelAt (second, 2).getAlpha(), 51, 6) << "minor tick";
    }

    const auto fill = juce::Colours::yellow.withMultipliedBrightness (0.7f);
    const auto track = juce::Colour (0xff555555);

    // The ends of the travel are included: at 0 no checked pixel may be filled, at 102 no checked
    // pixel may show the bare track.
    for (float position : { 0.0f, 40.0f, 102.0f })
    {
        SCOPED_TRACE (position);
        const auto drawn = background (position);

        // The track is y + height / 2 - 2 = 8 down and 4 high.
        for (int x = 3; x < 100; ++x)
        {
            const auto pixel = drawn.getPixelAt (x, 10);
            // The pixels next to the position are not checked, as the edge may be smoothed there.
            // For 40 the fill is expected up to x = 37 and the bare track from x = 42.
            if ((float) x < position - 2.0f)
            {
                EXPECT_TRUE (sameColour (pixel, fill)) << "x " << x;
            }
            else if ((float) x > position + 1.0f)
            {
                EXPECT_TRUE (sameColour (pixel, track)) << "x " << x;
            }
        }

        // Rows 7 and 12 touch the track, which covers rows 8 to 11. Being equal to row 2 in the
        // same column means that neither the track nor a shadow of it spills over.
        EXPECT_EQ (drawn.getPixelAt (20, 7), drawn.getPixelAt (20, 2)) << "only ticks above the track";
        EXPECT_EQ (drawn.getPixelAt (20, 12), drawn.getPixelAt (20, 2)) << "only ticks below the track";
    }

    // The thumb adds a small pointer below the centre line at the position, nothing else.
    const auto withThumb = render (110, 20, [&] (juce::Graphics& g)
    {
        laf->drawLinearSlider (g, 0, 0, 102, 20, 40.0f, 0.0f, 102.0f, juce::Slider::LinearHorizontal, slider);
    });
    // Drawn for the same position, so that the fill is identical and the comparison leaves only
    // what the thumb adds.
    const auto withoutThumb = background (40.0f);

    juce::Rectangle<int> changed;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 110; ++x)
            if (withThumb.getPixelAt (x, y) != withoutThumb.getPixelAt (x, y))
                changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });

    EXPECT_FALSE (changed.isEmpty());
    // The allowed box covers x 34 to 46, 6 pixels either side of the position 40, and y 9 to 19. A
    // thumb that reached above the track or was placed off the position would fall outside.
    EXPECT_TRUE (juce::Rectangle<int> (34, 9, 13, 11).contains (changed)) << changed.toString();

    slider.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelVKTest, VerticalBarSliderShowsOnlyItsDarkBackgroundAndTextBox)
{
    juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (laf.get());
    slider.setRange (0.0, 100.0, 1.0);
    // At 30 of 100 an ordinary bar slider would fill the lowest 30 of the 100 rows. The samples at
    // y = 80 and y = 96 lie in that part and still have to be dark.
    slider.setValue (30.0);
    slider.setBounds (0, 0, 40, 100);

    const auto image = vesk_test::render (slider);
    const auto dark = juce::Colours::darkgrey.withBrightness (0.1f);

    int text = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Covers every pixel, so a coloured bar would be noticed wherever it was drawn.
            ASSERT_TRUE (isGrey (pixel)) << describe (pixel) << " at " << x << "," << y;
            ASSERT_EQ (pixel.getAlpha(), 255);
            // The background is close to 26 and the outline is 80, so anything above 120 can only
            // come from the letters of the value.
            if (pixel.getRed() > 120)
                ++text;
        }

    EXPECT_GT (text, 0) << "the value is written";

    for (auto corner : { juce::Point<int> (3, 3), juce::Point<int> (36, 3), juce::Point<int> (3, 96), juce::Point<int> (36, 96),
                         juce::Point<int> (20, 20), juce::Point<int> (20, 80) })
        EXPECT_TRUE (sameColour (image.getPixelAt (corner.x, corner.y), dark)) << corner.toString();

    EXPECT_TRUE (sameColour (image.getPixelAt (0, 20), juce::Colour (80, 80, 80))) << "the text box outline";
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (LookAndFeelVKTest, TooltipWrapsLongTextIntoBalancedLines)
{
    const juce::String tip ("A tip too long for one line, of about three hundred and sixty pixels, so it wraps.");
    const auto width = juce::Font (12.0f).getStringWidthFloat (tip);
    // Checks that the tip suits the test with the fonts of this machine. Lines are at most 300
    // wide, so filling the first one would leave about 20 to 120 pixels for the second, far from
    // the balance asked for at the end.
    ASSERT_GT (width, 320.0f) << "the tip must not fit on one line";
    ASSERT_LT (width, 420.0f) << "a greedy wrap would leave a short last line";

    const auto image = render (600, 80, [&] (juce::Graphics& g) { laf->drawTooltip (g, tip, 600, 80); });

    EXPECT_TRUE (sameColour (image.getPixelAt (300, 70), juce::Colours::black.withAlpha (0.8f))) << "translucent black";

    // The inked rows, split at their middle into the two lines.
    int top = -1, bottom = -1;
    for (int y = 1; y < 79; ++y)
        for (int x = 1; x < 599; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }

    // Fatal, and it also catches the -1 that is left when no text was found, before the row
    // numbers are used in sums.
    ASSERT_GE (top, 2);
    const auto lineHeight = juce::Font (12.0f).getHeight();
    EXPECT_GT ((float) (bottom - top), lineHeight * 1.3f) << "more than one line";
    EXPECT_LT ((float) (bottom - top), lineHeight * 2.5f) << "no more than two lines";

    // Finds how far the bright pixels reach from left to right within the rows from fromRow up to,
    // but not including, toRow.
    const auto extent = [&image] (int fromRow, int toRow)
    {
        juce::Range<int> inked;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 1; x < 599; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                    inked = inked.isEmpty() ? juce::Range<int> (x, x + 1) : inked.getUnionWith (x);
        return inked;
    };

    // Halves the inked rows. With two lines of text the middle falls between them, so each half
    // holds one line.
    const auto middle = (top + bottom + 1) / 2;
    const auto first = extent (top, middle);
    const auto second = extent (middle, bottom + 1);

    for (auto line : { first, second })
    {
        EXPECT_GE (line.getStart(), 2);
        EXPECT_LE (line.getStart(), 5) << "left-justified";
        EXPECT_LE (line.getLength(), 300);
    }

    // The shorter line must be more than 0.7 of the longer one, whichever of the two comes first.
    const auto shorter = (float) std::min (first.getLength(), second.getLength());
    const auto longer = (float) std::max (first.getLength(), second.getLength());
    EXPECT_GT (shorter / longer, 0.7f) << first.getLength() << " and " << second.getLength();
}

TEST_F (LookAndFeelVKTest, FrontTabIsShadedAndTheOthersFlat)
{
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (laf.get());
    // Both tabs have the same colour, so a difference between them is due to one of them being in
    // front.
    bar.addTab ("One", juce::Colour (60, 90, 150), -1);
    bar.addTab ("Two", juce::Colour (60, 90, 150), -1);
    bar.setCurrentTabIndex (0);
    bar.setBounds (0, 0, 200, 30);

    const auto image = vesk_test::render (bar);

    for (int index : { 0, 1 })
    {
        SCOPED_TRACE (index);
        const auto area = bar.getTabButton (index)->getBounds();
        // Near the left edge and the top of the tab, with the second sample in the same column, so
        // the two differ only through vertical shading.
        const auto top = image.getPixelAt (area.getX() + 4, area.getY() + 3);
        // Above the shade that the bar draws along its bottom edge over the tabs behind the front one.
        const auto bottom = image.getPixelAt (area.getX() + 4, area.getBottom() - 9);

        if (index == bar.getCurrentTabIndex())
            EXPECT_GT (top.getBrightness(), bottom.getBrightness() + 0.05f) << describe (top) << " " << describe (bottom);
        else
            EXPECT_TRUE (sameColour (top, bottom));
    }

    bar.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelVKTest, PropertyBackgroundSparesTheLastRowAndTheNameStaysLeftOfTheContent)
{
    // The long name would run into the content area if the label did not limit its width, which a
    // short name could not show.
    Property property ("A property name long enough to need more than the label column");
    property.setSize (300, 25);
    property.setColour (juce::PropertyComponent::backgroundColourId, juce::Colours::red);
    property.setColour (juce::PropertyComponent::labelTextColourId, juce::Colours::white);

    const auto background = render (300, 25, [&] (juce::Graphics& g)
    {
        laf->drawPropertyComponentBackground (g, 300, 25, property);
    });
    // The background of a 25-row property ends at row 23. The free last row is what separates it
    // from the property below.
    EXPECT_TRUE (sameColour (background.getPixelAt (150, 23), juce::Colours::red));
    EXPECT_EQ (background.getPixelAt (150, 24).getAlpha(), 0);

    const auto label = render (300, 25, [&] (juce::Graphics& g) { laf->drawPropertyComponentLabel (g, 300, 25, property); });
    int inked = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 300; ++x)
            if (label.getPixelAt (x, y).getAlpha() > 0)
            {
                ++inked;
                EXPECT_LT (x, 148) << "name drawn over the content at " << x << "," << y;
                EXPECT_GE (x, 3);
            }

    // Without this check a label that drew nothing at all would pass, because the loop above tests
    // only pixels that have ink.
    EXPECT_GT (inked, 0);
}

//==============================================================================
TEST_F (LookAndFeelVKTest, RaisedBox)
{
    const auto image = render (20, 10, [&] (juce::Graphics& g) { laf->drawRaisedBox (g, 20.0f, 10.0f); });

    // The face is sampled in the middle. The dark edges take up the last 3 rows and the last 3
    // columns, that is from y = 7 and from x = 17 in this 20 by 10 box.
    EXPECT_TRUE (sameColour (image.getPixelAt (10, 4), juce::Colour (0xff505050)));
    EXPECT_TRUE (sameColour (image.getPixelAt (10, 9), juce::Colour (0xff303030))) << "3-pixel bottom edge";
    EXPECT_TRUE (sameColour (image.getPixelAt (19, 4), juce::Colour (0xff303030))) << "3-pixel right edge";
    EXPECT_GT (image.getPixelAt (10, 1).getRed(), 0x50) << "lit top edge";
}

TEST (ShadedEllipse, ShadesFromTopToBottomOverAnOptionalShadow)
{
    for (bool shadow : { false, true })
    {
        SCOPED_TRACE (shadow);
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            // The proportion shrinks the ellipse about the centre of the area, while the two
            // colours run from its top to its bottom.
            vesk::drawShadedEllipse (g, { 0.0f, 0.0f, 40.0f, 40.0f }, juce::Colours::red, juce::Colours::blue, 0.5f, shadow);
        });

        // Half the size: the ellipse (10, 10, 20, 20).
        const auto top = image.getPixelAt (20, 11);
        const auto bottom = image.getPixelAt (20, 28);
        // The samples lie one pixel inside the ellipse, which runs from y = 10 to 30. Comparing
        // channels avoids fixing exact values of the gradient.
        EXPECT_GT (top.getRed(), top.getBlue());
        EXPECT_GT (bottom.getBlue(), bottom.getRed());
        EXPECT_EQ (image.getPixelAt (20, 6).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (6, 20).getAlpha(), 0);

        // The shadow is the ellipse moved down by 0.3 of its height.
        const auto belowEllipse = image.getPixelAt (20, 33);
        if (shadow)
        {
            EXPECT_GT (belowEllipse.getAlpha(), 0);
            EXPECT_LT (belowEllipse.getBrightness(), 0.05f);
        }
        else
        {
            EXPECT_EQ (belowEllipse.getAlpha(), 0);
        }
    }

    // With equal colours and a proportion of 1 the ellipse fills the area from edge to edge in one
    // flat colour, so exact colours can be compared near the top and the bottom.
    const auto flat = render (40, 40, [] (juce::Graphics& g)
    {
        vesk::drawShadedEllipse (g, { 0.0f, 0.0f, 40.0f, 40.0f }, juce::Colours::green, juce::Colours::green, 1.0f, false);
    });
    EXPECT_TRUE (sameColour (flat.getPixelAt (20, 2), juce::Colours::green));
    EXPECT_TRUE (sameColour (flat.getPixelAt (20, 37), juce::Colours::green));
}

TEST (ShadedEllipse, DegenerateSizesDrawNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case { juce::Rectangle<float> area; float proportion; };
    // NaN needs a case of its own: every ordering comparison with it is false, so a test for "zero
    // or less" alone would let it through. The last case has a valid proportion but an area
    // without width.
    const Case cases[] = { { { 0.0f, 0.0f, 40.0f, 40.0f }, 0.0f },
                           { { 0.0f, 0.0f, 40.0f, 40.0f }, -1.0f },
                           { { 0.0f, 0.0f, 40.0f, 40.0f }, nan },
                           { { 0.0f, 0.0f, 40.0f, 40.0f }, inf },
                           { { 10.0f, 10.0f, 0.0f, 20.0f }, 1.0f } };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.area.toString() << " at " << c.proportion);
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            // The shadow is switched on so that it, too, is shown to be left out when there is no
            // ellipse to draw.
            vesk::drawShadedEllipse (g, c.area, juce::Colours::red, juce::Colours::blue, c.proportion, true);
        });

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    }
}

TEST (Arc, StrokesClockwiseFromTwelveInsideTheArea)
{
    const auto pi = juce::MathConstants<float>::pi;
    const auto draw = [] (float from, float to, bool rounded)
    {
        return render (40, 40, [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            vesk::drawArc (g, { 0.0f, 0.0f, 40.0f, 40.0f }, 4.0f, from, to, rounded);
        });
    };

    // Radius 18: the stroke runs 2 pixels either side of it, out to the area's edge.
    const auto rightHalf = draw (0.0f, pi, false);
    // The outermost column is curved at its edge and not quite full. Column 36 lies between the
    // radii 16 and 20 and is opaque, while column 34 lies inside the ring's hole.
    EXPECT_GT (rightHalf.getPixelAt (39, 20).getAlpha(), 240) << "3 o'clock";
    EXPECT_EQ (rightHalf.getPixelAt (36, 20).getAlpha(), 255);
    EXPECT_EQ (rightHalf.getPixelAt (34, 20).getAlpha(), 0);
    EXPECT_EQ (rightHalf.getPixelAt (1, 20).getAlpha(), 0) << "9 o'clock is not on the way";
    EXPECT_EQ (rightHalf.getPixelAt (20, 20).getAlpha(), 0);

    struct Ends { bool rounded; bool pastTheStart; };
    for (auto c : { Ends { false, false }, Ends { true, true } })
    {
        SCOPED_TRACE (c.rounded);
        const auto quarter = draw (0.0f, pi * 0.5f, c.rounded);
        // Pixel 18 lies just before twelve o'clock, where the arc starts at x = 20. A rounded end
        // reaches half the thickness, 2 pixels, back over the start; a plain end stops there.
        EXPECT_EQ (quarter.getPixelAt (18, 2).getAlpha() > 100, c.pastTheStart);
        EXPECT_EQ (quarter.getPixelAt (21, 2).getAlpha(), 255);
    }

    // A sweep of many turns draws the full ring, and promptly.
    const auto start = std::chrono::steady_clock::now();
    // Ten million radians are about 1.6 million turns. The time limit catches a path that is built
    // step by step along the whole sweep instead of being held to one turn.
    const auto ring = draw (0.0f, 1.0e7f, false);
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1));
    EXPECT_EQ (ring.getPixelAt (1, 20).getAlpha(), 255);
    EXPECT_EQ (ring.getPixelAt (20, 38).getAlpha(), 255);
}

TEST (Arc, NonFiniteOrCrampedArcsDrawNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case { float from, to, thickness, width; };
    // Besides endless and undefined angles, a thickness of 40 in an area 40 wide leaves a radius
    // of (40 - 40) / 2 = 0, and a width of 0 leaves less than nothing.
    const Case cases[] = { { 0.0f, inf, 4.0f, 40.0f }, { -inf, 1.0f, 4.0f, 40.0f }, { nan, 1.0f, 4.0f, 40.0f },
                           { 0.0f, nan, 4.0f, 40.0f }, { 0.0f, 1.0f, 40.0f, 40.0f }, { 0.0f, 1.0f, 4.0f, 0.0f },
                           { 0.0f, 1.0f, nan, 40.0f } };

    for (auto c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.from << " to " << c.to << ", thickness " << c.thickness << ", width " << c.width);
        const auto image = render (40, 40, [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::white);
            // Rounded ends are asked for because a cap could leave a dot even where the arc itself
            // has no length.
            vesk::drawArc (g, { 0.0f, 0.0f, c.width, 40.0f }, c.thickness, c.from, c.to, true);
        });

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    }
}
