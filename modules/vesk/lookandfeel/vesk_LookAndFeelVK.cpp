namespace vesk
{

// Reads the palette constants, which are built during static initialisation, so an instance must
// not be created by another file's static initialiser.
LookAndFeelVK::LookAndFeelVK()
{
    sharedResources = SharedResources::getSharedInstance();
    tooltipWindow = getSharedTooltipWindow();

    const juce::Colour highlight (136, 76, 79);
    const juce::Colour dialogBackground (46, 46, 46);

    setColour (juce::Label::textColourId, textColour);
    setColour (juce::TextButton::textColourOnId, textHighlightColour);
    // Dark text, because drawButtonBackground() paints a light pill whatever the button's own
    // colour is.
    setColour (juce::TextButton::textColourOffId, panelColourDark);
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::yellow);
    setColour (juce::Slider::trackColourId, juce::Colours::darkgrey);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::sandybrown);
    setColour (juce::ScrollBar::backgroundColourId, juce::Colours::black);
    setColour (juce::ScrollBar::trackColourId, juce::Colours::darkgrey);
    setColour (juce::ScrollBar::thumbColourId, juce::Colours::lightgrey);
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x80101010));
    setColour (juce::ComboBox::textColourId, juce::Colours::grey);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::black);
    setColour (juce::PopupMenu::textColourId, juce::Colours::lightgrey);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::AlertWindow::backgroundColourId, dialogBackground);
    setColour (juce::AlertWindow::outlineColourId, textHighlightColour);
    setColour (juce::AlertWindow::textColourId, textHighlightColour);
    setColour (juce::TextEditor::backgroundColourId, dialogBackground);
    setColour (juce::TextEditor::textColourId, textHighlightColour);
    setColour (juce::TextEditor::highlightedTextColourId, textHighlightColour);
    setColour (juce::TextEditor::focusedOutlineColourId, textHighlightColour);
    setColour (juce::TextEditor::highlightColourId, highlight);
    setColour (juce::TextEditor::shadowColourId, juce::Colours::black.withAlpha (0.3f));
}

LookAndFeelVK::~LookAndFeelVK()
{
    // Tests and sets the flag in one step, so it is true from here on whichever way the deletion
    // came about.
    if (! deleted->exchange (true))
    {
        // Not deleted through an owning pointer: by the shut-down list, or by an owner that
        // holds it plainly. If this was the shared instance, a holder outlived the GUI, so the
        // cache must not hand it out again.
        auto& cache = getCache();
        const juce::SpinLock::ScopedLockType scope (cache.lock);

        // An instance owned plainly is not the one in the cache, so its end must leave the cache
        // alone.
        if (! cache.weak.expired() && cache.weak.lock().get() == this)
        {
            jassertfalse; // a holder kept the shared look-and-feel past the GUI's shut-down
            cache.weak.reset();
        }
    }

    // The tooltip window is let go while the shared resources are still held.
    tooltipWindow.reset();
    sharedResources.reset();
}

// The deleter is given the instance's deleted flag, through which the destructor learns that the
// last owner let go. std::make_shared takes no deleter, hence the plain new.
std::shared_ptr<LookAndFeelVK> LookAndFeelVK::makeShared()
{
    auto* instance = new LookAndFeelVK();
    return std::shared_ptr<LookAndFeelVK> (instance, OwnerDeleter { instance->deleted });
}

juce::Font LookAndFeelVK::getDefaultFont() const
{
    juce::Font font;
    font.setTypefaceName ("Segoe UI");
    font.setTypefaceStyle ("Bold");
    font.setHeight (12.0f);
    return withStandInTypeface (font);
}

// Sets the height from the base of 12 instead of scaling the font: an extra 1.5 gives 13.5. The
// local pointer keeps the shared instance alive for the call.
juce::Font LookAndFeelVK::getDefaultFontWithExtraHeight (float extraHeight)
{
    const auto shared = getSharedInstance();
    return shared->getDefaultFont().withHeight (12.0f + extraHeight);
}

juce::Typeface::Ptr LookAndFeelVK::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == "FontAwesome")
        return sharedResources->fontAwesomeTypeface;

    if (auto standIn = findStandInTypeface (font))
        return standIn;

    return juce::LookAndFeel::getTypefaceForFont (font);
}

// Builds the bevel from the outside in: a filled body, a light line on the top and left edges, a
// slightly darker one a pixel further in, and a dark line at the bottom and right. The order
// matters, as later lines cover the ends of earlier ones.
void LookAndFeelVK::drawRaisedBox (juce::Graphics& g, float width, float height)
{
    g.setColour (juce::Colour (0xff505050));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, 3.0f);

    g.setColour (juce::Colour (0xffa0a0a0));
    g.drawLine (0.0f, 0.0f, width, 0.0f, 1.0f);
    g.setColour (juce::Colour (0xff909090));
    g.drawLine (0.0f, 0.0f, 0.0f, height, 1.0f);

    g.setColour (juce::Colour (0xff808080));
    g.drawLine (1.0f, 1.0f, width, 1.0f, 1.0f);
    g.drawLine (1.0f, 1.0f, 1.0f, height, 1.0f);

    // A line is centred on its coordinates, so 1.5 of these 3 pixels fall inside the box.
    g.setColour (juce::Colour (0xff303030));
    g.drawLine (0.0f, height, width, height, 3.0f);
    g.drawLine (width, 0.0f, width, height, 3.0f);
}

//==============================================================================
void LookAndFeelVK::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Every text button is the same light-grey pill, whatever colour it was given.
    auto brightness = shouldDrawButtonAsHighlighted ? 0.9f : 1.0f;

    // Multiplies with the highlight factor: a button both highlighted and down is drawn at 0.72 of
    // full brightness.
    if (shouldDrawButtonAsDown)
        brightness *= 0.8f;

    const auto base = textColour.withMultipliedBrightness (brightness);
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    // Runs from full brightness at the top to 0.7 at the bottom. The two close stops, 0.95 at 45%
    // and 0.9 at 55%, make a visible crease across the middle.
    juce::ColourGradient gradient (base, 0.0f, 0.0f, base.withMultipliedBrightness (0.7f), 0.0f, height, false);
    gradient.addColour (0.45, base.withMultipliedBrightness (0.95f));
    gradient.addColour (0.55, base.withMultipliedBrightness (0.9f));

    g.setGradientFill (gradient);
    // Inset by one pixel a side; the clamps keep a button smaller than 2 pixels from giving a
    // negative size. A radius of half the height rounds the ends fully.
    g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, width - 2.0f), juce::jmax (0.0f, height - 2.0f),
                            height * 0.5f);
}

juce::Font LookAndFeelVK::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Grows with the button up to a cap of 15: a height of 10 gives 9, a height of 20 would give
    // 18 and is held at 15.
    return getDefaultFont().withHeight (juce::jmin ((float) buttonHeight * 0.9f, 15.0f));
}

// Uses getTextButtonFont(), so text drawn here follows the same height cap. Disabled buttons keep
// their colour at half the alpha.
void LookAndFeelVK::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto cornerSize = juce::jmin (button.getWidth(), button.getHeight()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // The indent clears the rounded end and shrinks where the button joins a neighbour. On an
    // unconnected button of 80 by 20, the font height is 15, so the limit is 9; cornerSize is 10,
    // and both indents become 7, leaving 66 pixels for text. A connected side gets 4.
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    // A button narrower than its indents has no room for text.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth,
                          button.getHeight() - 2 * yIndent, juce::Justification::centred, 2, 0.0f);
}

// The state shows as the fill of the whole rectangle, with no separate tick box, so the text is
// centred over the full bounds. The font stops growing at 15, which a height of 20 reaches.
void LookAndFeelVK::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    const auto on = button.getToggleState();

    g.setColour (on ? juce::Colours::yellow : juce::Colours::darkgrey);
    g.fillRect (bounds);
    g.setColour (on ? textHighlightColour : juce::Colour (0xff202020));
    g.drawRect (bounds, 1);

    g.setColour (juce::Colours::black.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (juce::jmin (15.0f, (float) button.getHeight() * 0.75f));
    g.drawFittedText (button.getButtonText(), bounds, juce::Justification::centred, 10);
}

//==============================================================================
void LookAndFeelVK::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                              juce::Colour, bool isOpen, bool)
{
    // An odd size puts the bars on the box's centre pixel.
    const auto boxSize = juce::roundToInt (juce::jmin (16.0f, area.getWidth(), area.getHeight()) * 0.7f) | 1;
    // Centres the box in whole pixels. A 16 by 16 area gives a box of 11 that starts 2 pixels in.
    const auto x = (int) area.getX() + ((int) area.getWidth() - boxSize) / 2;
    const auto y = (int) area.getY() + ((int) area.getHeight() - boxSize) / 2;

    g.setColour (panelColour);
    g.fillRect (x, y, boxSize, boxSize);
    g.setColour (textColour);
    g.drawRect (x, y, boxSize, boxSize);

    const auto centre = boxSize / 2;
    // The bars are about half as long as the box. For a box of 11, centre is 5, size is 6 and
    // inset is 2.5, which leaves equal margins at both ends.
    const auto size = (float) (centre + 1);
    const auto inset = ((float) boxSize - size) * 0.5f;

    g.fillRect ((float) x + inset, (float) (y + centre), size, 1.0f);

    // The upright bar turns the minus into a plus, the sign of a closed item.
    if (! isOpen)
        g.fillRect ((float) (x + centre), (float) y + inset, 1.0f, size);
}

//==============================================================================
juce::AlertWindow* LookAndFeelVK::createAlertWindow (const juce::String& title, const juce::String& message,
                                                     const juce::String& button1, const juce::String& button2,
                                                     const juce::String& button3, juce::MessageBoxIconType iconType,
                                                     int numButtons, juce::Component* associatedComponent)
{
    auto* alert = new juce::AlertWindow (title, message, iconType, associatedComponent);

    if (numButtons == 1)
    {
        // A single button answers to both escape and return, so either key closes the window with
        // 0.
        alert->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey),
                          juce::KeyPress (juce::KeyPress::returnKey));
        return alert;
    }

    // The first letter of the button's text, in lower case, is its shortcut.
    const juce::KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
    juce::KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);

    // Two buttons such as "Save" and "Skip" would both claim "s"; the first keeps it and the
    // second is left without a letter.
    if (shortcut2 == shortcut1)
        shortcut2 = {};

    if (numButtons == 2)
    {
        alert->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut1);
        alert->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), shortcut2);
    }
    else if (numButtons == 3)
    {
        // With three buttons return is bound to none of them, unlike the other two layouts.
        alert->addButton (button1, 1, shortcut1);
        alert->addButton (button2, 2, shortcut2);
        alert->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    }

    return alert;
}

void LookAndFeelVK::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                  const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    const auto background = alert.findColour (juce::AlertWindow::backgroundColourId);
    // The gradient spans the text area's height; above and below it the end colours carry on.
    g.setGradientFill (juce::ColourGradient (background, 0.0f, (float) textArea.getY(),
                                             background.withMultipliedBrightness (0.8f),
                                             0.0f, (float) textArea.getBottom(), false));
    g.fillAll();

    // At most 130 pixels. With extra components or more than two buttons the text area's height
    // limits it too, so a text 40 pixels high allows an icon of 90.
    auto iconSize = juce::jmin (130, alert.getHeight() + 20);

    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

    // Pushed a little off the top-left corner, as the classic alert icon is.
    const juce::Rectangle<int> iconRect (iconSize / -10, iconSize / -10, iconSize, iconSize);
    // Stays 0 for an alert without an icon, so its text uses the full width.
    auto iconSpace = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::Colour colour;
        char character;

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            // Low alpha, as is the other icons' colour below, because the text is drawn later and
            // may run over the icon's right side.
            colour = juce::Colour (0x55ff5555);
            character = '!';
            icon.addTriangle ((float) iconRect.getX() + (float) iconRect.getWidth() * 0.5f, (float) iconRect.getY(),
                              (float) iconRect.getRight(), (float) iconRect.getBottom(),
                              (float) iconRect.getX(), (float) iconRect.getBottom());
            // Rounded before the character is added, so the triangle's corners are softened and
            // the glyph's are not.
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            colour = textHighlightColour.withAlpha (0.2f);
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (iconRect.toFloat());
        }

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font ((float) iconRect.getHeight() * 0.9f, juce::Font::bold),
                              juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                              (float) iconRect.getX(), (float) iconRect.getY(),
                              (float) iconRect.getWidth(), (float) iconRect.getHeight(),
                              juce::Justification::centred, false);
        // Adds the character's outline to the path that already holds the shape, so that one fill
        // deals with both.
        glyphs.createPath (icon);

        // Even-odd, so the character is cut out of the shape.
        icon.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (icon);

        const auto& logo = sharedResources->logoImage;
        g.drawImageAt (logo, alert.getWidth() - logo.getWidth(), 0);

        const juce::Rectangle<float> logoArea (10.0f, 10.0f, (float) alert.getWidth() - 20.0f, 50.0f);

        if (! logoArea.isEmpty())
            g.drawImage (logo, logoArea, juce::RectanglePlacement::centred);

        iconSpace = 80;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // Moves the left edge right by iconSpace and narrows the width by the same amount, so the
    // right edge stays where it was.
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + iconSpace, textArea.getY(),
                                              textArea.getWidth() - iconSpace, textArea.getHeight()).toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // Drawn last, so that neither the icon nor the logo covers the border.
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight());
}

// Asks for a taskbar entry and a drop shadow; with no title bar flag, the border drawn by
// drawAlertBox() is the window's frame.
int LookAndFeelVK::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int LookAndFeelVK::getAlertWindowButtonHeight()
{
    // At this height getTextButtonFont() reaches its cap of 15.
    return 20;
}

juce::Font LookAndFeelVK::getAlertWindowMessageFont()
{
    return juce::Font (15.0f);
}

juce::Font LookAndFeelVK::getAlertWindowFont()
{
    return juce::Font (12.0f);
}

//==============================================================================
void LookAndFeelVK::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto background = findColour (juce::PopupMenu::backgroundColourId);
    g.fillAll (background);

    g.setColour (background.withMultipliedBrightness (0.9f));

    // Tints one row in three: 0, 3, 6 and so on.
    for (int i = 0; i < height; i += 3)
        g.fillRect (0, i, width, 1);

    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.2f));
    g.drawRect (0, 0, width, height);
}

// 13.5 high, through the shared instance rather than this one.
juce::Font LookAndFeelVK::getPopupMenuFont()
{
    return getDefaultFontWithExtraHeight (1.5f);
}

//==============================================================================
void LookAndFeelVK::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                  int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    const auto focused = box.isEnabled() && box.hasKeyboardFocus (false);
    const auto outline = box.findColour (juce::ComboBox::outlineColourId);

    g.setColour (focused ? outline.withMultipliedBrightness (1.3f) : outline);
    // Focus shows as a brighter outline of 2 pixels instead of 1. A disabled box does not count as
    // focused.
    g.drawRect (0, 0, width, height, focused ? 2 : 1);

    // A disabled box keeps its background and outline but gets no arrow.
    if (! box.isEnabled())
        return;

    const auto x = (float) buttonX;
    const auto y = (float) buttonY;
    const auto w = (float) buttonW;
    const auto h = (float) buttonH;

    juce::Path arrow;
    // Points down, with its base 3 pixels below the button's top and its tip 4 pixels above the
    // bottom. For a button of 20 by 20 at the origin the corners are (0, 3), (16, 3) and (8, 16).
    arrow.addTriangle (x, y + 3.0f, x + w * 0.8f, y + 3.0f, x + w * 0.4f, y + h - 4.0f);

    g.setColour (juce::Colours::grey);
    g.fillPath (arrow);
}

void LookAndFeelVK::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves a nearly square space at the right for the arrow: in a box of 100 by 20 the label is
    // 83 wide and 18 high.
    label.setBounds (1, 1, box.getWidth() - box.getHeight() + 3, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
void LookAndFeelVK::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                      float sliderPos, float minSliderPos, float maxSliderPos,
                                      juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // A vertical bar shows its value in its text box alone.
    if (style == juce::Slider::LinearBarVertical)
    {
        g.fillAll (juce::Colours::darkgrey.withBrightness (0.1f));
        return;
    }

    // The background goes first, so that the pointer lies on top of the track.
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void LookAndFeelVK::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style == juce::Slider::LinearBarVertical)
        return;

    // Styles other than the plain horizontal one keep JUCE's V2 track.
    if (style != juce::Slider::LinearHorizontal)
    {
        juce::LookAndFeel_V2::drawLinearSliderBackground (g, x, y, width, height, sliderPos,
                                                          minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto hot = slider.isMouseOverOrDragging();
    const auto trackY = (float) (y + height / 2 - 2);
    // Eleven ticks divide the width less a pixel at either end. At a width of 102 the step is 10,
    // and ticks 0, 5 and 10, the major ones, fall at x + 1.5, x + 51.5 and x + 101.5.
    const auto step = (float) (width - 2) * 0.1f;

    for (int i = 0; i <= 10; ++i)
    {
        const auto major = i % 5 == 0;
        // On a pixel centre, so a 1-pixel tick stays crisp; halves round away from zero
        // (roundToInt would send every other half down on a narrow slider).
        const auto tx = (float) std::lround ((float) x + 1.0f + (float) i * step) + 0.5f;

        g.setColour (juce::Colours::grey.withAlpha (major ? 0.6f : 0.2f));
        g.drawLine (tx, (float) y, tx, (float) (y + height), major ? 1.5f : 1.0f);
    }

    // Painted after the ticks, so the track covers their middle.
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle ((float) x, trackY, (float) width, 4.0f, 2.0f);

    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId).withMultipliedBrightness (hot ? 1.0f : 0.7f));
    // A position left of the track gives a width of 0, so no fill is drawn backwards.
    g.fillRoundedRectangle (juce::jmin ((float) x, sliderPos), trackY,
                            juce::jmax (0.0f, sliderPos - (float) x), 4.0f, 2.0f);
}

// On a horizontal slider the 10-pixel pointer is centred on the value and its top touches the
// middle of the slider. On a vertical one it is centred across the width and its top marks the
// value. Other styles get no pointer here.
void LookAndFeelVK::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float, float,
                                           juce::Slider::SliderStyle style, juce::Slider&)
{
    if (style == juce::Slider::LinearHorizontal)
        drawGlassPointer (g, sliderPos - 5.0f, (float) y + (float) height * 0.5f, 10.0f, juce::Colours::grey, 0.1f, 0);
    else if (style == juce::Slider::LinearVertical)
        drawGlassPointer (g, (float) x + (float) width * 0.5f - 5.0f, sliderPos, 10.0f, juce::Colours::grey, 0.1f, 0);
}

// Creates the label for the caller to own. Vertical bars get their own label class, a grey outline
// and a smaller font, since drawLinearSlider() paints nothing but a flat background for them and
// the text carries the value.
juce::Label* LookAndFeelVK::createSliderTextBox (juce::Slider& slider)
{
    const auto style = slider.getSliderStyle();
    const auto verticalBar = style == juce::Slider::LinearBarVertical;
    const auto bar = verticalBar || style == juce::Slider::LinearBar;

    juce::Label* box = verticalBar ? static_cast<juce::Label*> (new SliderLabelCompVerticalBar())
                                   : static_cast<juce::Label*> (new SliderLabelComp());

    box->setJustificationType (juce::Justification::centred);
    box->setColour (juce::Label::textColourId, textColour);

    if (verticalBar)
    {
        box->setColour (juce::Label::outlineColourId, juce::Colour (80, 80, 80));
        box->setFont (juce::Font (10.0f));
    }
    else
    {
        box->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        box->setFont (getDefaultFontWithExtraHeight (1.0f));
    }

    box->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    // Set on the label although they are text editor colours: a JUCE label passes its own colours
    // on to the editor it opens.
    box->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    // Partly transparent on both bar styles, where the text box lies over the bar itself.
    box->setColour (juce::TextEditor::backgroundColourId,
                    slider.findColour (juce::Slider::textBoxBackgroundColourId).withAlpha (bar ? 0.7f : 1.0f));
    box->setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));

    return box;
}

//==============================================================================
void LookAndFeelVK::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colours::black.withAlpha (0.8f));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    juce::AttributedString string;
    string.setJustification (juce::Justification::left);
    string.append (text, juce::Font (12.0f), textHighlightColour);

    juce::TextLayout layout;
    // Wraps at 300 pixels whatever the tooltip's width is; balancing the lines avoids a long line
    // followed by a single word.
    layout.createLayoutWithBalancedLineLengths (string, 300.0f);
    // The 2-pixel margin is clamped, so a tiny tooltip gives an empty area and not a negative one.
    layout.draw (g, juce::Rectangle<int> (2, 2, juce::jmax (0, width - 4), juce::jmax (0, height - 4)).toFloat());
}

//==============================================================================
void LookAndFeelVK::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const auto background = button.getTabBackgroundColour();

    // The selected tab gets a gradient and the others a flat fill; p1 is the lighter end and p2
    // the darker one.
    if (button.getToggleState())
    {
        juce::Point<int> p1, p2;

        switch (orientation)
        {
            case juce::TabbedButtonBar::TabsAtBottom: p1 = area.getBottomLeft(); p2 = area.getTopLeft();    break;
            case juce::TabbedButtonBar::TabsAtRight:  p1 = area.getTopRight();   p2 = area.getTopLeft();    break;
            case juce::TabbedButtonBar::TabsAtLeft:   p1 = area.getTopLeft();    p2 = area.getTopRight();   break;
            case juce::TabbedButtonBar::TabsAtTop:    p1 = area.getTopLeft();    p2 = area.getBottomLeft(); break;
        }

        g.setGradientFill (juce::ColourGradient (background.brighter (0.2f), p1.toFloat(),
                                                 background.darker (0.1f), p2.toFloat(), false));
    }
    else
    {
        g.setColour (background);
    }

    g.fillRect (area);

    g.setColour (button.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Skips the side that faces the content, such as the bottom edge for tabs at the top, so the
    // tab seems to open into its page. Each strip is cut from what remains, so corners are not
    // painted twice, which would show with a translucent outline.
    auto edges = area;

    if (orientation != juce::TabbedButtonBar::TabsAtBottom) g.fillRect (edges.removeFromTop (1));
    if (orientation != juce::TabbedButtonBar::TabsAtTop)    g.fillRect (edges.removeFromBottom (1));
    if (orientation != juce::TabbedButtonBar::TabsAtRight)  g.fillRect (edges.removeFromLeft (1));
    if (orientation != juce::TabbedButtonBar::TabsAtLeft)   g.fillRect (edges.removeFromRight (1));

    const auto alpha = button.isEnabled() ? ((isMouseOver || isMouseDown) ? 1.0f : 0.8f) : 0.3f;
    // The fallback when no text colour was set: it contrasts with the tab and fades to 0.8 when
    // idle and 0.3 when disabled.
    auto textColourToUse = background.contrasting (1.0f).withMultipliedAlpha (alpha);

    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                            : juce::TabbedButtonBar::tabTextColourId;

        // A colour set on the bar wins over one set on this look-and-feel. Either replaces the
        // fallback along with its alpha.
        if (bar->isColourSpecified (id))
            textColourToUse = bar->findColour (id);
        else if (isColourSpecified (id))
            textColourToUse = findColour (id);
    }

    const auto textArea = button.getTextArea().toFloat();
    auto length = textArea.getWidth();
    auto depth = textArea.getHeight();

    // length runs along the text and depth across it. A vertical tab with a text area of 30 by 120
    // is laid out as 120 by 30, with a font height of 15.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    juce::Font font (depth * 0.5f);
    font.setUnderline (button.hasKeyboardFocus (false));

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (button.getButtonText().trim(), font, textColourToUse);

    juce::TextLayout layout;
    layout.createLayout (string, length);

    juce::AffineTransform transform;

    switch (orientation)
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            // Turned a quarter anticlockwise about the origin, the text would lie above it, so it
            // is moved to the tab's bottom-left corner and reads upwards.
            transform = transform.rotated (-juce::MathConstants<float>::halfPi)
                                 .translated ((float) area.getX(), (float) area.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            // The mirror case: turned clockwise and moved to the top-right corner, the text reads
            // downwards.
            transform = transform.rotated (juce::MathConstants<float>::halfPi)
                                 .translated ((float) area.getRight(), (float) area.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
            transform = transform.translated ((float) area.getX(), (float) area.getY());
            break;
    }

    // The transform stays on the graphics context, so anything drawn after this would be turned as
    // well.
    g.addTransform (transform);
    layout.draw (g, { length, depth });
}

//==============================================================================
void LookAndFeelVK::drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& name,
                                                    bool isOpen, int width, int height)
{
    // The box area takes three quarters of the height and is centred in it. A header 20 high gives
    // an area of 15 at an indent of 2.5, and the text starts at 22.
    const auto buttonSize = (float) height * 0.75f;
    const auto indent = ((float) height - buttonSize) * 0.5f;

    drawTreeviewPlusMinusBox (g, { indent, indent, buttonSize, buttonSize }, juce::Colours::white, isOpen, false);

    const auto textX = (int) ((float) height + 2.0f);

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font ((float) height * 0.7f, juce::Font::bold));
    g.drawText (name, textX, 0, width - textX - 4, height, juce::Justification::centredLeft, true);
}

void LookAndFeelVK::drawPropertyComponentBackground (juce::Graphics& g, int width, int height,
                                                     juce::PropertyComponent& component)
{
    g.setColour (component.findColour (juce::PropertyComponent::backgroundColourId));
    // Leaves the bottom row unpainted, which separates one property from the next.
    g.fillRect (0, 0, width, height - 1);
}

void LookAndFeelVK::drawPropertyComponentLabel (juce::Graphics& g, int, int, juce::PropertyComponent& component)
{
    g.setColour (component.findColour (juce::PropertyComponent::labelTextColourId)
                          .withMultipliedAlpha (component.isEnabled() ? 1.0f : 0.6f));
    g.setFont (11.0f);

    const auto r = getPropertyComponentContentPosition (component);
    // The label column follows from the content position: with content at 150 the text runs from 3
    // to 148, two pixels short of it.
    g.drawFittedText (component.getName(), 3, r.getY(), r.getX() - 5, r.getHeight(),
                      juce::Justification::centredLeft, 2);
}

// A fixed label column of 150 pixels, with a margin of 1 at the top and right and 2 at the bottom.
// A component of 300 by 25 gives content of 149 by 22. drawPropertyComponentLabel() relies on this
// for its own width.
juce::Rectangle<int> LookAndFeelVK::getPropertyComponentContentPosition (juce::PropertyComponent& component)
{
    return { 150, 1, component.getWidth() - 151, component.getHeight() - 3 };
}

//==============================================================================
void drawShadedEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                        float sizeProportion, bool withShadow)
{
    // The width sets the reduction for both directions: 0.8 of a 100 by 100 area takes 10 off each
    // side and leaves 80 by 80. In an area that is not square, the height loses the same number of
    // pixels, not the same share.
    const auto e = area.reduced ((1.0f - sizeProportion) * area.getWidth() * 0.5f);

    // Also keeps the shadow's gradient from having no radius.
    if (e.isEmpty() || ! e.isFinite())
        return;

    // The shadow comes first and sits 30% of the height lower, so the ellipse hides its upper part
    // and a soft rim shows below.
    if (withShadow)
    {
        const auto shadowY = e.getY() + e.getHeight() * 0.8f;
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.9f), e.getCentreX(), shadowY,
                                                 juce::Colours::transparentBlack, e.getRight(), shadowY, true));
        g.fillEllipse (e.translated (0.0f, e.getHeight() * 0.3f));
    }

    // Equal colours need no gradient.
    if (top == bottom)
        g.setColour (top);
    else
        g.setGradientFill (juce::ColourGradient::vertical (top, e.getY(), bottom, e.getBottom()));

    g.fillEllipse (e);
}

void drawArc (juce::Graphics& g, juce::Rectangle<float> area, float thickness,
              float fromRadians, float toRadians, bool roundedEnds)
{
    // Pulled in by half the thickness, so that the stroke's outer edge just touches the area's
    // sides: a width of 40 and a thickness of 4 give a radius of 18. The height does not affect
    // the radius.
    const auto radius = area.getWidth() * 0.5f - thickness * 0.5f;

    // An infinite sweep would never finish the path.
    if (! std::isfinite (fromRadians) || ! std::isfinite (toRadians) || ! area.isFinite()
        || ! std::isfinite (thickness) || ! (radius > 0.0f))
        return;

    const auto fullTurn = juce::MathConstants<float>::twoPi;
    // Holds the sweep to one turn in either direction; from 0 to 10 radians becomes 0 to about
    // 6.28. More would just retrace the circle.
    toRadians = juce::jlimit (fromRadians - fullTurn, fromRadians + fullTurn, toRadians);

    juce::Path arc;
    arc.addCentredArc (area.getCentreX(), area.getCentreY(), radius, radius, 0.0f, fromRadians, toRadians, true);

    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved,
                                             roundedEnds ? juce::PathStrokeType::rounded
                                                         : juce::PathStrokeType::butt));
}

} // namespace vesk
