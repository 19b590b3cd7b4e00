#pragma once

namespace vesk
{

//==============================================================================
/** The framework's rotary knob: a vesk::SliderBase in rotary style drawn by a vesk::KnobLaf
    it owns. The public style fields are read at every paint; the size-related ones
    (insets, ring, shadow tip, knurl, pointer width) show from the next size change.
    [message thread]
*/
class Knob : public SliderBase
{
public:
    Knob();
    ~Knob() override;

    /** The knob square of the last paint, rounded outwards; empty before the first paint. */
    juce::Rectangle<int> getPaintedKnobBounds() const;

    //==============================================================================
    /** Extra inset in pixels of ring and body inside the knob square. */
    float extraInset = 0.0f;
    /** Pointer thickness in units of a thirtieth of the knob's side. */
    float pointerWidthFactor = 1.2f;
    /** Value ring thickness as a proportion of its radius. */
    float ringThickness = 0.12f;
    float sheenOpacity = 0.5f;
    /** Radius of the shadow's far end as a proportion of the body radius. */
    float shadowTipRadius = 0.75f;
    /** A rounded star rim behind the body instead of an outline. */
    bool knurled = false;
    /** Capped face, short pointer and lit end dots; false gives the classic face with a full
        pointer and a blurred drop shadow. */
    bool modernStyle = true;
    juce::Colour bodyColour { juce::Colours::grey.withBrightness (0.2f) };
    juce::Colour tickColour { juce::Colours::grey };
    /** Draws the value ring around the body and leaves room for it. */
    bool showValueRing = true;
    /** Draws the modern style's short pointer. */
    bool showPointer = true;
    /** Spacing between ring and body, as a multiple of ringThickness. */
    float ringGapFactor = 1.2f;
    LookAndFeelVK::Owned<KnobLaf> knobLaf;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

} // namespace vesk
