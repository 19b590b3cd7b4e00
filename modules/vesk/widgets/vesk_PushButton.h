#pragma once

namespace vesk
{

//==============================================================================
/** A bevelled hardware-style push button with a built-in light (a lamp bar, a lamp dot or
    lit text) that shows its toggle state and can flash, and one or two lines of centred text.

    Set the public members after construction; shape, lightMode, flashing and the up-state
    sheen's bodyColour take effect at the next resized(), the other settings at each paint.
    [message thread]
*/
class PushButton : public juce::Button,
                   private juce::Timer
{
public:
    /** Takes its font from the shared LookAndFeelVK; not a toggle until the client makes it one. */
    PushButton();
    ~PushButton() override;

    //==============================================================================
    /** Rebuilds the shapes, sheens and text area; does nothing at a width or height of 0. */
    void resized() override;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Draws the text in the colour set on g: "first second" as two lines, else one line
        centred in textArea. Override to draw it differently. */
    virtual void paintText (juce::Graphics& g, juce::Rectangle<float> area);

    //==============================================================================
    juce::Colour textHighlightColour { vesk::textHighlightColour };   /**< text under the mouse */
    juce::Colour textColour { vesk::textColour };
    juce::Colour outlineColour { juce::Colours::black };
    juce::Colour bodyColour { juce::Colours::darkgrey.withMultipliedBrightness (0.5f) };
    juce::Colour lightColour { juce::Colours::yellow };

    /** 0 rectangle, 1 rounded rectangle, 2/3 triangle pointing left/right, 4/5 tag pointing
        left/right, 6/7 rounded tag pointing left/right; any other value has no outline. */
    int shape = 1;
    juce::Font font;

    /** 0 no light, 1 lamp dot at the left, 2 lamp bar across the top, 3 the text lights up. */
    int lightMode = 2;

    /** While set, the light blinks every 250 ms. */
    bool flashing = false;

protected:
    //==============================================================================
    // Derived by resized().
    juce::Path lightPath;
    juce::Path outlinePath;
    juce::Path facePath;
    juce::Path bodyPath;
    juce::Rectangle<float> bounds;
    juce::Rectangle<float> textArea;
    juce::ColourGradient normalSheen;
    juce::ColourGradient pressedSheen;

    /** Height / width of bounds, times 0.9 when below 1; 0 while bounds has no area. */
    float aspect = 0.0f;

    /** The light shows only while this is even. */
    int animationCounter = 0;

public:
    /** Shows the light while the toggle state is off too. */
    bool alwaysLit = false;

private:
    void timerCallback() override;
    void paintBody (juce::Graphics& g, bool isDown);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PushButton)
};

} // namespace vesk
