#pragma once

namespace vesk
{

//==============================================================================
/** A number shown as text that the user changes by dragging over it (up or right
    increases), with the wheel, or by typing into an editor a double-click opens. Like a
    slider without a track: a normalisable range, a shareable juce::Value, listeners for
    value changes and gestures. [message thread]
*/
class AdjustableBox : public juce::TextEditor::Listener,
                      public juce::AsyncUpdater,
                      public juce::Value::Listener,
                      public juce::Component,
                      public juce::SettableTooltipClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void adjustableBoxValueChanged (AdjustableBox* box) = 0;
        virtual void adjustableBoxDragStarted (AdjustableBox*) {}
        virtual void adjustableBoxDragEnded (AdjustableBox*) {}
    };

    /** Brackets a gesture: drag start when made, drag end when destroyed (unless a listener
        deleted the box meanwhile). */
    class ScopedDragNotification
    {
    public:
        explicit ScopedDragNotification (AdjustableBox& boxToNotify);
        ~ScopedDragNotification();

        /** False once a listener has deleted the box. */
        bool boxIsAlive() const noexcept { return box != nullptr; }

    private:
        juce::Component::SafePointer<AdjustableBox> box;

        JUCE_DECLARE_NON_COPYABLE (ScopedDragNotification)
    };

    AdjustableBox();
    ~AdjustableBox() override;

    /** Replaces the built-in text form when set. */
    std::function<juce::String (double)> textFromValueFunction;
    /** Replaces the built-in parsing when set. */
    std::function<double (const juce::String&)> valueFromTextFunction;

    //==============================================================================
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    /** The text shown for a value. */
    virtual juce::String getTextFromValue (double v);
    /** The value a typed text stands for; text without a number reads as 0. */
    virtual double getValueFromText (const juce::String& text);
    virtual void startedDragging();
    virtual void stoppedDragging();
    /** Runs at once on every notifying change, before the listeners hear of it. */
    virtual void valueChanged();
    /** Lets a subclass adjust a value; dragKind is 1 for a drag, 0 for wheel and text. */
    virtual double snapValue (double attemptedValue, int dragKind);

    //==============================================================================
    void setRange (double start, double end, double interval);
    double getMinimum() const noexcept { return range.start; }
    double getMaximum() const noexcept { return range.end; }
    double getSkewFactor() const noexcept { return range.skew; }
    void setSkewFactor (double skew) noexcept { range.skew = skew; }
    /** Puts centre at proportion 0.5; ignored unless centre lies inside the range. */
    void setSkewFactorFromMidPoint (double centre);

    double getValue() const;
    /** Limits the value to the range and its interval. */
    void setValue (double newValue, juce::NotificationType notification);
    /** The value's storage, for sharing with other juce::Values. */
    juce::Value& getValueObject() noexcept { return value; }

    int getNumDecimalPlacesToDisplay() const noexcept { return numDecimalPlaces; }

    void setDoubleClickReturnValue (bool enabled, double valueToReturn) noexcept;
    double getDoubleClickReturnValue() const noexcept { return doubleClickReturnValue; }
    bool isDoubleClickReturnEnabled() const noexcept { return doubleClickReturnEnabled; }

    void setPercentMode (bool shouldShowPercent) noexcept { percentMode = shouldShowPercent; }
    /** In percent mode, shows the range's start as "OFF". */
    void setOffAtMinimum (bool shouldShowOff) noexcept { offAtMinimum = shouldShowOff; }
    void setTextValueSuffix (const juce::String& suffix);
    juce::String getTextValueSuffix() const { return textSuffix; }
    /** Drag distance covering the whole range; ignored unless positive. */
    void setDragSensitivity (double pixels) noexcept;
    void setChangeNotificationOnlyOnRelease (bool onlyOnRelease) noexcept { changeNotificationOnlyOnRelease = onlyOnRelease; }
    void setScrollWheelEnabled (bool enabled) noexcept { scrollWheelEnabled = enabled; }
    void setEditableOnDoubleClick (bool editable) noexcept { editableOnDoubleClick = editable; }
    /** The font of the editor. */
    void setFont (const juce::Font& newFont) { font = newFont; }

    /** An optional label kept in step with the value; textChanged commits its text. */
    void setLabel (std::unique_ptr<juce::Label> newLabel);
    juce::Label* getLabel() const noexcept { return label.get(); }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    double proportionToValue (double proportion) const;
    double valueToProportion (double v) const;
    float getPositionOfValue (double v) const;

    void showEditor();
    void hideEditor();
    juce::TextEditor* getCurrentTextEditor() const noexcept { return editor.get(); }
    /** Commits the label's text. */
    void textChanged();

    //==============================================================================
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value& changed) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;
    void inputAttemptWhenModal() override;

private:
    void updateText();
    void triggerChangeMessage (juce::NotificationType notification);
    void sendDragStart();
    void sendDragEnd();
    void restoreMouseIfHidden();
    void commitEditor();
    std::unique_ptr<juce::TextEditor> createEditorComponent();

    juce::ListenerList<Listener> listeners;
    juce::Value value;
    double lastCurrentValue = 0.0;
    double doubleClickReturnValue = 0.0;
    double valueOnMouseDown = 0.0;
    juce::Point<float> mouseDownPosition;
    juce::Point<float> lastMousePosition;
    int regionStart = 0;
    int regionSize = 1;
    juce::Time lastMouseWheelTime;
    std::unique_ptr<ScopedDragNotification> dragNotification;
    juce::String textSuffix;
    int numDecimalPlaces = 7;
    bool doubleClickReturnEnabled = false;
    bool changeNotificationOnlyOnRelease = false;
    bool isDragging = false;
    bool scrollWheelEnabled = true;
    bool fineDrag = false;
    juce::Font font;
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextEditor> editor;
    double dragPixels = 1000.0;
    bool percentMode = false;
    bool offAtMinimum = false;
    bool editableOnDoubleClick = true;
    juce::NormalisableRange<double> range { 0.0, 1.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdjustableBox)
};

} // namespace vesk
