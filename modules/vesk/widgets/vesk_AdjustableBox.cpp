/*
 * Shows one number and lets the user change it by drag, wheel, Alt-click or typed text. Mouse
 * input is turned into a proportion of the range and back into a legal value, while text is
 * parsed; both end in setValue(), which stores the number, refreshes the label and sends the
 * notifications. Drags, wheel steps and label edits are wrapped in a ScopedDragNotification, so
 * listeners hear a start and an end around them. A listener may delete the box during a
 * synchronous notification, so code that goes on afterwards first checks that the box still
 * exists.
 */
namespace vesk
{

namespace
{
    // As roundToInt (halves to even) but in 64 bits, bounded first: the cast is undefined
    // for values an int64 cannot hold.
    juce::int64 roundToWholeNumber (double v)
    {
        return std::isfinite (v) ? (juce::int64) std::nearbyint (juce::jlimit (-9.0e18, 9.0e18, v)) : 0;
    }
} // namespace

// The start is sent from inside the constructor, so the box may already be gone when it returns;
// callers ask boxIsAlive() before they touch the box again.
AdjustableBox::ScopedDragNotification::ScopedDragNotification (AdjustableBox& boxToNotify) : box (&boxToNotify)
{
    box->sendDragStart();
}

AdjustableBox::ScopedDragNotification::~ScopedDragNotification()
{
    if (box != nullptr)
        box->sendDragEnd();
}

//==============================================================================
AdjustableBox::AdjustableBox()
{
    setWantsKeyboardFocus (false);
    setRepaintsOnMouseActivity (true);
    updateText();
    value.addListener (this);
}

AdjustableBox::~AdjustableBox()
{
    // A drag still running ends while the box is whole: its listeners may read the box.
    dragNotification.reset();
    value.removeListener (this);
}

//==============================================================================
void AdjustableBox::textEditorTextChanged (juce::TextEditor&)
{
    // Keystrokes arrive here too, so nothing is committed while the focus is inside the box. The
    // modal test keeps the editor open while another modal component blocks the box.
    if (editor != nullptr && ! hasKeyboardFocus (true) && ! isCurrentlyBlockedByAnotherModalComponent())
        commitEditor();
}

void AdjustableBox::textEditorReturnKeyPressed (juce::TextEditor&) { commitEditor(); }

void AdjustableBox::textEditorEscapeKeyPressed (juce::TextEditor&) { hideEditor(); }

void AdjustableBox::textEditorFocusLost (juce::TextEditor& e) { textEditorTextChanged (e); }

// showEditor() makes the box modal, so a click elsewhere in the application arrives here and
// commits the text.
void AdjustableBox::inputAttemptWhenModal()
{
    if (editor != nullptr)
        commitEditor();
}

void AdjustableBox::commitEditor()
{
    if (editor == nullptr)
        return;

    // The box's listeners are told later, so none of them can delete the box before hideEditor()
    // runs.
    setValue (getValueFromText (editor->getText()), juce::sendNotificationAsync);
    hideEditor();
}

//==============================================================================
juce::String AdjustableBox::getTextFromValue (double v)
{
    if (textFromValueFunction)
        return textFromValueFunction (v);

    if (percentMode)
    {
        const auto length = range.end - range.start;
        // Linear, without the range's skew, to match valueFromPercentText(). On 20 to 220 the
        // value 70 gives 50 / 200 = 0.25, shown as "25%".
        const auto p = length != 0.0 ? (v - range.start) / length : 0.0;

        if (p == 0.0 && offAtMinimum)
            return "OFF";

        return formatPercent (p);
    }

    const auto number = numDecimalPlaces < 1 ? juce::String (roundToWholeNumber (v))
                                             : juce::String (v, numDecimalPlaces);
    return number + textSuffix;
}

double AdjustableBox::getValueFromText (const juce::String& text)
{
    if (valueFromTextFunction)
        return valueFromTextFunction (text);

    auto t = text.trimStart();

    if (percentMode)
        return valueFromPercentText (t, range.start, range.end);

    if (t.endsWith (textSuffix))
        t = t.dropLastCharacters (textSuffix.length());

    while (t.startsWithChar ('+'))
        t = t.substring (1).trimStart();

    // Reading stops at the first other character, so "12.5 dB" gives 12.5; text that starts with a
    // letter leaves an empty section, which reads as 0.
    return t.initialSectionContainingOnly ("0123456789.,-").getDoubleValue();
}

void AdjustableBox::startedDragging() {}

void AdjustableBox::stoppedDragging() {}

void AdjustableBox::valueChanged() {}

// A hook for overrides. The second argument is 1 for a drag and 0 for wheel steps and label text.
double AdjustableBox::snapValue (double attemptedValue, int) { return attemptedValue; }

//==============================================================================
void AdjustableBox::setRange (double start, double end, double interval)
{
    range = juce::NormalisableRange<double> (start, end, interval);
    numDecimalPlaces = 7;

    if (interval != 0.0)
    {
        // Counted in 64 bits, and only while digits remain, so tiny or huge intervals end.
        const auto scaled = std::abs (interval) * 10000000.0;

        if (scaled < 9.0e18)
        {
            // Each trailing zero of the scaled interval is a decimal place not needed: 0.25
            // becomes 2500000, which loses five zeros and leaves 2 places. An interval of 10 gives
            // -1, which getTextFromValue() treats as whole numbers.
            for (auto n = std::llround (scaled); n != 0 && n % 10 == 0; n /= 10)
                --numDecimalPlaces;
        }
        else
        {
            numDecimalPlaces = 0;
        }
    }

    setValue (getValue(), juce::dontSendNotification);
    // setValue() returns early when the number is unchanged, yet the decimal places may differ
    // now, so the text is refreshed here as well.
    updateText();
}

void AdjustableBox::setSkewFactorFromMidPoint (double centre)
{
    // Outside the range the logarithm has no finite ratio to give.
    if (! (centre > range.start && centre < range.end))
        return;

    range.symmetricSkew = false;
    // On 0 to 100 with centre 25 the ratio is 0.25 and the skew comes to 0.5; 0.25 to the power
    // 0.5 is 0.5, which puts the centre halfway along.
    range.skew = -0.6931471805599453 / std::log ((centre - range.start) / (range.end - range.start));
}

double AdjustableBox::getValue() const { return (double) value.getValue(); }

void AdjustableBox::setValue (double newValue, juce::NotificationType notification)
{
    const auto v = range.snapToLegalValue (newValue);

    // Compared with the last number handled here, not with value, which may already hold a change
    // made from outside. It also ends the echo when the write to value below comes back through
    // valueChanged (juce::Value&).
    if (v == lastCurrentValue)
        return;

    // Discards half-typed text, which would otherwise overwrite the new number when the label's
    // editor closes.
    if (label != nullptr)
        label->hideEditor (true);

    lastCurrentValue = v;

    // Skipped when the change came in through value itself, unless snapping altered the number;
    // then the legal one is written back.
    if ((double) value.getValue() != v)
        value = v;

    updateText();
    repaint();
    triggerChangeMessage (notification);
}

void AdjustableBox::triggerChangeMessage (juce::NotificationType notification)
{
    if (notification == juce::dontSendNotification)
        return;

    // This hook runs at once even when the listeners are to be told asynchronously.
    valueChanged();

    if (notification == juce::sendNotificationSync)
        handleAsyncUpdate();
    else
        triggerAsyncUpdate();
}

void AdjustableBox::handleAsyncUpdate()
{
    // triggerChangeMessage() also calls this directly; cancelling the queued update then keeps
    // listeners from hearing of the same change twice.
    cancelPendingUpdate();
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.adjustableBoxValueChanged (this); });
}

void AdjustableBox::sendDragStart()
{
    startedDragging();
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.adjustableBoxDragStarted (this); });
}

void AdjustableBox::sendDragEnd()
{
    stoppedDragging();
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.adjustableBoxDragEnded (this); });
}

void AdjustableBox::valueChanged (juce::Value& changed)
{
    // Takes in a change made through a juce::Value that shares the source. The text and the number
    // follow, but the box's own listeners are not told.
    if (changed.refersToSameSourceAs (value))
        setValue ((double) changed.getValue(), juce::dontSendNotification);
}

//==============================================================================
void AdjustableBox::setDoubleClickReturnValue (bool enabled, double valueToReturn) noexcept
{
    doubleClickReturnEnabled = enabled;
    doubleClickReturnValue = valueToReturn;
}

void AdjustableBox::setTextValueSuffix (const juce::String& suffix)
{
    if (suffix != textSuffix)
    {
        textSuffix = suffix;
        updateText();
    }
}

void AdjustableBox::setDragSensitivity (double pixels) noexcept
{
    // No distance would divide the drag by zero.
    if (pixels > 0.0)
        dragPixels = pixels;
}

void AdjustableBox::setLabel (std::unique_ptr<juce::Label> newLabel)
{
    label = std::move (newLabel);
    updateText();
}

void AdjustableBox::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void AdjustableBox::removeListener (Listener* listener) { listeners.remove (listener); }

void AdjustableBox::updateText()
{
    if (label == nullptr)
        return;

    const auto text = getTextFromValue (getValue());

    if (label->getText() != text)
        label->setText (text, juce::dontSendNotification);
}

void AdjustableBox::textChanged()
{
    if (label == nullptr)
        return;

    // Text typed into the label passes through snapValue() first, and setValue() then fits it to
    // the range and interval.
    const auto v = snapValue (getValueFromText (label->getText()), 0);

    if (v != getValue())
    {
        // Listeners may delete the box at any of the gesture's notifications.
        const SafePointer<AdjustableBox> alive (this);
        {
            ScopedDragNotification gesture (*this);

            if (! gesture.boxIsAlive())
                return;

            // Synchronous, so that the change reaches listeners between the start and the end of
            // the gesture.
            setValue (v, juce::sendNotificationSync);
        }

        // Tested after the inner block, because leaving the block sends the drag end, which is one
        // more chance for a listener to delete the box.
        if (alive == nullptr)
            return;
    }

    // Done even when the number is unchanged, to replace what was typed with the standard form.
    updateText();
}

//==============================================================================
double AdjustableBox::proportionToValue (double proportion) const
{
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0, 1.0, proportion)));
}

double AdjustableBox::valueToProportion (double v) const
{
    // Snapping first also limits the value to the range, so a number outside it gives the
    // proportion of the nearest end.
    return range.convertTo0to1 (range.snapToLegalValue (v));
}

float AdjustableBox::getPositionOfValue (double v) const
{
    double p;

    // A range of no width has no proportion to compute, so the position is the middle of the
    // region.
    if (range.end <= range.start)
        p = 0.5;
    else if (v < range.start)
        p = 0.0;
    else if (v > range.end)
        p = 1.0;
    else
        p = valueToProportion (v);

    return (float) (regionStart + regionSize * p);
}

//==============================================================================
void AdjustableBox::mouseDown (const juce::MouseEvent& e)
{
    isDragging = false;
    mouseDownPosition = lastMousePosition = e.position;

    // Ending the earlier gesture, or starting this one, may let a listener delete the box.
    const SafePointer<AdjustableBox> alive (this);
    // The earlier gesture ends before a new one can start, so starts and ends stay paired.
    dragNotification.reset();

    if (alive == nullptr || ! isEnabled())
        return;

    fineDrag = e.mods.isCtrlDown();

    const auto returnValueInRange = doubleClickReturnValue >= range.start && doubleClickReturnValue <= range.end;

    // Alt must be the only modifier held. isDragging stays false on this path, so the mouseDrag()
    // and mouseUp() that follow leave the value alone. A return value outside the range turns the
    // shortcut off.
    if (doubleClickReturnEnabled && returnValueInRange
        && e.mods.withoutMouseButtons() == juce::ModifierKeys (juce::ModifierKeys::altModifier))
    {
        setValue (doubleClickReturnValue, juce::sendNotificationAsync);
        return;
    }

    if (range.start < range.end)
    {
        isDragging = true;

        if (label != nullptr)
            label->hideEditor (true);

        valueOnMouseDown = getValue();
        // Lets the drag go on past the edge of the screen; restoreMouseIfHidden() undoes it.
        e.source.enableUnboundedMouseMovement (true);
        // Held in a local first: if the start notification deletes the box, the member
        // dragNotification must not be written.
        auto gesture = std::make_unique<ScopedDragNotification> (*this);

        if (! gesture->boxIsAlive())
            return;

        dragNotification = std::move (gesture);
        mouseDrag (e);
    }
}

void AdjustableBox::mouseDrag (const juce::MouseEvent& e)
{
    // Only a drag that mouseDown started moves the value (not after an Alt-click).
    if (! isDragging)
        return;

    const auto dx = (double) (e.x - juce::roundToInt (mouseDownPosition.x));
    const auto dy = (double) (e.y - juce::roundToInt (mouseDownPosition.y));
    // Keeps the sign through squaring, so right and up raise the value while left and down lower
    // it. With dx 30 and dy -40, 900 + 1600 gives a distance of 50; with dx 30 and dy 30 the two
    // cancel to 0.
    const auto signedSquare = [] (double a) { return a > 0.0 ? a * a : -a * a; };
    const auto s = signedSquare (dx) - signedSquare (dy);
    const auto distance = s < 0.0 ? -std::sqrt (-s) : std::sqrt (s);

    const auto pixels = dragPixels * (fineDrag ? 5.0 : 1.0);
    // Measured from the press, not from the previous event, so rounding to the interval does not
    // add up and slow movement is not lost. With dragPixels at 250, 50 pixels move a fifth of the
    // range, or a twenty-fifth in a fine drag.
    const auto p = distance / pixels + valueToProportion (valueOnMouseDown);
    const auto raw = proportionToValue (juce::jlimit (0.0, 1.0, p));
    const auto v = snapValue (juce::jlimit (range.start, range.end, raw), 1);

    const SafePointer<AdjustableBox> alive (this);
    setValue (v, changeNotificationOnlyOnRelease ? juce::dontSendNotification : juce::sendNotificationSync);

    if (alive != nullptr)
        lastMousePosition = e.position;
}

void AdjustableBox::mouseUp (const juce::MouseEvent&)
{
    if (isEnabled() && isDragging && range.start < range.end)
    {
        restoreMouseIfHidden();

        // mouseDrag() stayed silent in this mode, so the whole drag is reported here as one
        // change, and not at all if it ended where it began.
        if (changeNotificationOnlyOnRelease && getValue() != valueOnMouseDown)
            triggerChangeMessage (juce::sendNotificationAsync);
    }

    // Outside the condition, so that listeners get their drag end even if the box was disabled
    // during the drag.
    dragNotification.reset();
}

void AdjustableBox::mouseDoubleClick (const juce::MouseEvent&)
{
    if (editableOnDoubleClick)
        showEditor();
}

void AdjustableBox::modifierKeysChanged (const juce::ModifierKeys&) { restoreMouseIfHidden(); }

void AdjustableBox::restoreMouseIfHidden()
{
    for (auto source : juce::Desktop::getInstance().getMouseSources()) // handles: copies are cheap
    {
        if (source.isUnboundedMouseMovementEnabled())
        {
            source.enableUnboundedMouseMovement (false);
            // The pointer reappears at the centre of the box instead of wherever the unbounded
            // movement left it.
            source.setScreenPosition (localPointToGlobal (juce::Point<int> (getWidth() / 2, getHeight() / 2)).toFloat());
        }
    }
}

void AdjustableBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! scrollWheelEnabled)
        return;

    // An event with the same time as the last one handled counts as that event arriving again and
    // is dropped.
    if (e.eventTime == lastMouseWheelTime)
        return;

    lastMouseWheelTime = e.eventTime;

    if (! (range.start < range.end) || e.mods.isAnyMouseButtonDown())
        return;

    if (label != nullptr)
        label->hideEditor (false);

    // The axis that moved further decides, with the horizontal one negated.
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        amount = -amount;

    const auto current = getValue();
    // The step is taken in proportions, so it follows the skew. On an unskewed 0 to 100 with
    // interval 1, a wheel amount of 0.2 at 50 adds about 0.03 and gives 53, a delta of 3.
    const auto delta = proportionToValue (juce::jlimit (0.0, 1.0, valueToProportion (current) + amount * (double) 0.15f))
                       - current;

    if (delta != 0.0)
    {
        // At least one interval per step, so a coarse interval still moves.
        const auto step = std::max (range.interval, std::abs (delta));
        const auto newValue = current + (delta < 0.0 ? -step : step);
        ScopedDragNotification gesture (*this);

        // The gesture's end is skipped when a listener deleted the box.
        if (gesture.boxIsAlive())
            setValue (snapValue (newValue, 0), juce::sendNotificationSync);
    }
}

//==============================================================================
std::unique_ptr<juce::TextEditor> AdjustableBox::createEditorComponent()
{
    auto newEditor = std::make_unique<juce::TextEditor> (getName());
    newEditor->setFont (font);
    newEditor->applyFontToAllText (font);
    // Colours set on the box itself carry over to the editor under the same ids.
    copyAllExplicitColoursTo (*newEditor);
    return newEditor;
}

void AdjustableBox::showEditor()
{
    if (editor != nullptr)
        return;

    editor = createEditorComponent();
    addAndMakeVisible (*editor);
    editor->setText (getTextFromValue (getValue()), false);
    editor->addListener (this);
    editor->grabKeyboardFocus();
    editor->setHighlightedRegion ({ 0, juce::String (getValue()).length() });
    // Gives the new editor its bounds, as no change of size would do so.
    resized();
    repaint();
    enterModalState (false);
    editor->grabKeyboardFocus();
}

void AdjustableBox::hideEditor()
{
    if (editor == nullptr)
        return;

    // Detached first so that its focus loss on the way out cannot commit again.
    auto closing = std::move (editor);
    closing->removeListener (this);
    // Ends the modal state that showEditor() entered; left on, it would keep blocking input to
    // other components.
    exitModalState (0);
    closing.reset();
    repaint();
}

//==============================================================================
void AdjustableBox::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff808080));
    g.drawRect (getLocalBounds(), 1);
    g.setColour (juce::Colour (0xff000000));
    g.drawText (getTextFromValue (getValue()), getLocalBounds(), juce::Justification::centred, false);
}

void AdjustableBox::resized()
{
    // getPositionOfValue() spreads the range over this length, so its results hold only for the
    // current height.
    regionSize = getHeight();

    if (editor != nullptr)
        editor->setBounds (getLocalBounds());
}

} // namespace vesk
