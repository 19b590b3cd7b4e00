namespace kvshading
{

//==============================================================================
/** The outline of a shadow and the footprint of what casts it, in logical units. */
struct ShadowShape
{
    juce::Path outline;
    /** Where the shadow touches its caster and is crisp. */
    juce::Path footprint;
    /** How far the shadow reaches from the footprint; the softness grows to full over it. */
    float length = 0.0f;
};

/** A soft-edged shadow image made at a display's pixel density. */
struct ShadowImage
{
    /** ARGB, premultiplied; null when the outline covers no pixel. */
    juce::Image image;
    /** Logical position of the image's top-left corner. */
    float x = 0.0f;
    float y = 0.0f;
    /** Device pixels per logical unit. */
    float scale = 1.0f;
    /** The image as blitted into the contexts it was drawn into. */
    DeviceAlignedCopies copies;

    /** Draws the image back at its logical size; the context's opacity applies. */
    void draw (juce::Graphics& g) const;
};

/** The shadow of shape over area, with an edge softness logical units wide far from the
    footprint and one pixel wide at it. Made at scale, or at the lower density at which the
    image stays within maxImagePixels (the result's scale tells). May allocate.
*/
ShadowImage renderShadowImage (const ShadowShape& shape, juce::Rectangle<float> area, float scale, float softness, juce::Colour colour);

} // namespace kvshading
