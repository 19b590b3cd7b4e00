namespace vesk
{

LookAndFeelVK::LookAndFeelVK()
{
    sharedResources = SharedResources::getSharedInstance();
    tooltipWindow = getSharedTooltipWindow();

    const juce::Colour highlight (136, 76, 79);
    const juce::Colour dialogBackground (46, 46, 46);

    setColour (juce::Label::textColourId, textColour);
    setColour (juce::TextButton::textColourOnId, textHighlightColour);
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
    if (! ownership->deleted.exchange (true))
    {
        // Not deleted through a shared pointer: either an owner of its own (a derived
        // look-and-feel held by a component) or the shut-down list. In the second case a
        // holder outlived the GUI, so the cache must not hand this instance out again.
        auto& cache = getCache();
        const juce::SpinLock::ScopedLockType scope (cache.lock);

        if (! cache.weak.expired() && cache.weak.lock().get() == this)
        {
            jassertfalse; // a holder kept the shared look-and-feel past the GUI's shut-down
            cache.weak.reset();
        }
    }

    tooltipWindow.reset();
    sharedResources.reset();
}

std::shared_ptr<LookAndFeelVK> LookAndFeelVK::makeShared()
{
    auto* instance = new LookAndFeelVK();

    return std::shared_ptr<LookAndFeelVK> (instance, [ownership = instance->ownership] (LookAndFeelVK* p)
    {
        if (! ownership->deleted.exchange (true))
            delete p;
    });
}

juce::Font LookAndFeelVK::getDefaultFont() const
{
    juce::Font font;
    font.setTypefaceName ("Segoe UI");
    font.setTypefaceStyle ("Bold");
    font.setHeight (12.0f);
    return withStandInTypeface (font);
}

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

} // namespace vesk
