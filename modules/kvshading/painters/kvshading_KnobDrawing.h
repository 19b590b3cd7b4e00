#pragma once

namespace kvshading
{

//==============================================================================
/** What drawKnob draws of a knob's layers. */
enum KnobDrawMode
{
    drawWholeKnob = 0,
    /** The leading layers that reach outside the knob's square, drawn by its canvas. */
    drawShadowPart = 1,
    /** The rest, drawn by the knob itself. */
    drawBodyPart = 2
};

/** Paints a knob's layers in order, the first at the back, into the square-ish area.
    mode is one of KnobDrawMode; any other value draws the whole knob. [message thread] */
void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
               const KnobColours& colours, const KnobState& state, RenderCaches& caches, int mode);

/** The bounds, in area's coordinates, of what drawKnob draws in area in this mode at this
    state: each layer's own reach (a shadow's cast toward its far end, a cut bevel's margin,
    each tick), with a pixel to spare at scales of 1 and above. Empty when nothing is drawn.
*/
juce::Rectangle<float> getKnobDrawnBounds (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                                           const KnobState& state, int mode);

/** The bounds, in area's coordinates, of what drawKnob draws differently at after than at
    before, in this mode: where only the value differs, the layers that turn or fill with it
    (a turning grain's outline, the pointer at both values, a gauge, lit ticks); where
    anything else differs, or a turning shape casts its shadow, everything either draws.
    Empty when the two draw alike.
*/
juce::Rectangle<float> getKnobChangedBounds (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                                             const KnobState& before, const KnobState& after, int mode);

/** How far a layer reaches from the knob's centre, in knob radii. */
float getLayerExtent (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer,
                      const juce::StringArray* labels, float startAngle, float endAngle);

} // namespace kvshading
