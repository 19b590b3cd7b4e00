#pragma once

namespace kvshading
{

//==============================================================================
/** The knob's four base colours, which colour sources of those kinds resolve to. */
struct KnobColours
{
    juce::Colour accent;
    juce::Colour panel;
    juce::Colour face;
    juce::Colour pointer;
};

/** The value state of one knob at the moment of drawing. */
struct KnobState
{
    /** The value as a proportion of the travel, 0 to 1. */
    float proportion = 0.5f;
    /** A gauge's value arc starts at the middle of the travel. */
    bool fromCentre = false;
    /** Mouse over or dragging, and enabled. */
    bool hover = false;
    bool enabled = true;
    /** Angle of proportion 0 and 1, radians clockwise from 12 o'clock. */
    float rotaryStart = 3.9269907f;
    float rotaryEnd = 8.6393795f;
    /** Words for Labels layers; null or empty means the layer's own text. */
    const juce::StringArray* labels = nullptr;
    /** When set, replaces the Curve layers' waveform. */
    const std::function<float (float)>* curveFunction = nullptr;
    /** Resolution factor of the cached images. */
    float renderScale = 1.0f;
};

/** The style's lighting values, worked out once per knob drawing and shared by its layers. */
struct StyleLighting
{
    /** A point light at lightPosition rather than a distant one. */
    bool pointLight = false;
    juce::Point<float> lightPosition;
    float intensity = 1.0f;
    /** The style's ambient, limited to -1..1; shade = 1 - ambient, room = 1 + ambient. */
    float ambient = 0.0f;
    float shade = 1.0f;
    float room = 1.0f;
};

/** The angle of proportion p of the knob's travel (p limited to 0..1). */
float knobAngle (const KnobState& state, float proportion) noexcept;

/** A colour source against the knob's colours, the layer's own colour and the style's
    resolved sky and ground (skyGround points at the two, in that order). */
juce::Colour resolveColour (const ColourSource& source, const KnobColours& colours,
                            juce::Colour layerColour, const juce::Colour* skyGround);

/** The style's brightness and contrast applied to a colour's HSB brightness. */
juce::Colour applyBrightnessContrast (juce::Colour colour, const ResolvedStyle& style);

/** A layer's value colour: its value source with the style's brightness and contrast, opaque
    while hovered, and base when the knob is disabled. */
juce::Colour getValueColour (const Layer& layer, const ResolvedStyle& style, const KnobColours& colours,
                             const KnobState& state, juce::Colour layerColour, const juce::Colour* skyGround,
                             juce::Colour base);

/** The lighting values of a style for a knob of radius r centred at centre. */
StyleLighting makeStyleLighting (const Lamp& lamp, const ResolvedStyle& style,
                                 juce::Point<float> centre, float radius) noexcept;

} // namespace kvshading
