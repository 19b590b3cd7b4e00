namespace vesk
{

LabelVK::LabelVK() : juce::Label ({}, {}) {}

void LabelVK::resized() {}

void LabelVK::editorShown (juce::TextEditor* shownEditor)
{
    // juce::Label opens its editor at 10 x 10 and relies on resized() to fit it.
    if (shownEditor != nullptr)
        shownEditor->setBounds (getLocalBounds());

    juce::Label::editorShown (shownEditor);
}

void LabelVK::componentMovedOrResized (juce::Component& component, bool, bool)
{
    const auto labelFont = getLookAndFeel().getLabelFont (*this);

    setBounds (component.getX(), component.getBottom() - 3,
               component.getWidth(), juce::roundToInt (labelFont.getHeight()) + 8);
}

} // namespace vesk
