namespace kvshading
{

//==============================================================================
/** Where a layer's shadow falls, in knob radii. */
struct ShadowProjection
{
    /** Shift of the shadow's far end; screen y grows downward. */
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /** Magnification of the shape at the far end; 1 for a distant lamp. */
    float scale = 1.0f;
    /** Width of the soft edge. */
    float blur = 0.0f;
    /** How far the far end lies from the footprint: growth of the radius plus the shift's length. */
    float growth = 0.0f;
    /** How far from the centre the blurred shadow reaches. */
    float extent = 0.0f;

    /** The shadow of one slice of the body. */
    struct Slice
    {
        float scale = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };

    /** The perspective projection of the slice at fraction t (limited to 0..1) of the height;
        the far end's own values at t = 1.
    */
    Slice at (float t) const noexcept;
};

/** The shadow of a body of height h and radius outer under the lamp; lightDistance above 0 is
    a point lamp that also magnifies the shadow (at most four times). Knob radii throughout.
*/
ShadowProjection projectShadow (const Lamp& lamp, float lightDistance, float height, float outer, float softness) noexcept;

/** The projection of a Shadow layer under the style's light. */
ShadowProjection getShadowProjection (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer) noexcept;

/** The footprint of shape (as a disc when it is a ring) swept along the projection, in
    logical units; radius is the knob radius. May allocate.
*/
ShadowShape makeShadowShape (juce::Point<float> centre, const ShapeGeometry& shape,
                             const ShadowProjection& projection, float radius);

/** The part of whole within part, widened to whole's pixel grid at scale (pixel edges at
    whole's corner plus whole pixels), so that an image of it has the same pixels there.
*/
juce::Rectangle<float> alignedPart (juce::Rectangle<float> whole, juce::Rectangle<float> part, float scale);

/** Paints a Shadow layer's soft shadow from the render caches; colour carries the style's
    ambient weakening already. scale is device pixels per logical unit. A shadow whose image
    would pass maxImagePixels is made for the part the clip of g shows, and coarser when
    that is still too large. May allocate.
*/
void paintShadowLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                       const Lamp& lamp, const ResolvedStyle& style, const KnobState& state,
                       juce::Colour colour, RenderCaches& caches, float scale);

} // namespace kvshading
