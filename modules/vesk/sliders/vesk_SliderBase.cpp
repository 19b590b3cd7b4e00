namespace vesk
{

namespace
{
    // Whether getDoubleValue finds a number at the start: a sign, then digits or a point and
    // a digit.
    bool startsWithNumber (const juce::String& text)
    {
        const auto trimmed = text.trimStart();
        auto p = trimmed.getCharPointer();

        if (*p == '+' || *p == '-')
            ++p;

        if (*p == '.')
            ++p;

        return juce::CharacterFunctions::isDigit (*p);
    }
} // namespace

SliderBase::SliderBase() = default;

// valuePopup is the last member, so it goes first.
SliderBase::~SliderBase() = default;

void SliderBase::setValueFromText (const juce::String& text)
{
    setValue (getValueFromText (text), juce::dontSendNotification);
}

//==============================================================================
juce::String SliderBase::getTextFromValue (double value)
{
    if (valueToText)
        return valueToText (value);

    if (offAtZero && ! percentMode && value == 0.0)
        return "OFF";

    if (decibelMode)
    {
        // A gain at or below zero has no level; log10 of it would print "nandb".
        if (! (value > 0.0))
            return "-inf";

        return juce::String (20.0 * std::log10 (value), 1) + "db";
    }

    if (noteMode)
    {
        // A frequency at or below zero has no note number to name.
        const auto note = frequencyToNoteNumber (value);

        if (std::isfinite (note) && frequencyToCents (value) == 0)
            return noteNumberToName (juce::roundToInt (note));

        return juce::String (value, decimalPlaces) + suffix;
    }

    if (percentMode)
    {
        // A range of no width has no proportion: it reads as its bottom.
        const auto length = getMaximum() - getMinimum();
        const auto proportion = length != 0.0 ? (value - getMinimum()) / length : 0.0;

        if (proportion == 0.0 && offAtZero)
            return "OFF";

        return formatPercent (proportion);
    }

    if (decimalPlaces == 0)
        return juce::String (std::round (value)) + suffix;

    return juce::String (value, decimalPlaces) + suffix;
}

double SliderBase::getValueFromText (const juce::String& text)
{
    if (textToValue)
        return textToValue (juce::String (text));

    if (percentMode)
        return valueFromPercentText (text, getMinimum(), getMaximum());

    if (decibelMode)
    {
        if (text == "-inf")
            return 0.0;

        return std::pow (10.0, text.getDoubleValue() * 0.05);
    }

    if (noteMode && text.containsAnyOf ("abcdefgABCDEFG"))
    {
        // A name without an octave keeps the current value's octave; no name keeps the value.
        auto frequency = getValue();
        noteNameToFrequency (frequency, text);
        return frequency;
    }

    // Neither a note nor a number (such as "H2"): reading it as 0 would drop to the minimum.
    if (noteMode && ! startsWithNumber (text))
        return getValue();

    return text.getDoubleValue();
}

//==============================================================================
void SliderBase::mouseEnter (const juce::MouseEvent& event)
{
    juce::Slider::mouseEnter (event);
    showLabelHover (true);
}

void SliderBase::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);
    showLabelHover (false);
}

void SliderBase::showLabelHover (bool over)
{
    if (label == nullptr)
        return;

    label->mouseOver = over;

    if (! label->keepTextColour)
    {
        label->setColour (juce::Label::textColourId, over ? textHighlightColour : textColour);
        label->repaint();
    }
}

void SliderBase::mouseDrag (const juce::MouseEvent& event)
{
    juce::Slider::mouseDrag (event);

    if (valuePopup == nullptr)
        return;

    // A strip about 14 pixels high across the middle; a negative trim grows it.
    auto strip = getLocalBounds().reduced (2);
    const auto trim = (strip.getHeight() - 14) / 2;
    strip.removeFromTop (trim);
    strip.removeFromBottom (trim);

    valuePopup->setBounds (strip);
    const auto text = getTextFromValue (getValue());
    valuePopup->setVisible (true);
    valuePopup->toFront (false);
    valuePopup->startTimer (750);
    valuePopup->text = text;
    valuePopup->repaint();
}

} // namespace vesk
