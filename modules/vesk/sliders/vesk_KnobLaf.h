#pragma once

namespace vesk
{

class Knob;

//==============================================================================
/** The look-and-feel a vesk::Knob owns: the framework look-and-feel with a vector knob for
    rotary sliders (a 21-mark scale, a soft shadow, body and rim, crescent and sheen, a
    pointer and an optional value ring). It draws vesk::Knob sliders only. Paths and
    gradients are rebuilt when the painted size changes. [message thread]
*/
class KnobLaf : public LookAndFeelVK
{
public:
    /** A classic-style drop shadow rendered for one knob size. */
    struct ShadowImage
    {
        juce::Image image;
        int width = 0;
        int height = 0;
    };

    KnobLaf();

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    //==============================================================================
    /** Classic-style drop shadows, oldest first; at most 40 after each insertion. */
    juce::OwnedArray<ShadowImage> shadowImages;
    /** Outlines the layout rectangles. */
    bool drawDebugOutlines = false;

    // The state of the last paint; the geometry is that of the size it was built for.
    bool hover = false;
    float valueAngle = 0.0f;
    float radius = 0.0f;
    juce::Rectangle<float> area;
    int lastWidth = -1;
    int lastHeight = -1;
    juce::Point<float> centre;
    float unit = 0.0f;
    float outlineThickness = 0.0f;
    float pointerThickness = 0.0f;
    juce::Colour pointerColour { juce::Colours::lightgrey };
    juce::Colour bodyColour;
    juce::Colour fillColour;
    juce::Path shadowPath, knurlPath, crescentPath;
    juce::ColourGradient crescentGradient;
    juce::Rectangle<float> bodyRect, areaRect, ringRect;
    Knob* knob = nullptr;

private:
    void rebuildGeometry (float side);
    void drawScale (juce::Graphics& g, float side, float startAngle, float endAngle, bool atEnd);
    void drawValueRing (juce::Graphics& g, float startAngle, float endAngle, float zeroAngle);
    void drawCappedFace (juce::Graphics& g);
    void drawDropShadow (juce::Graphics& g, float side);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLaf)
};

} // namespace vesk
