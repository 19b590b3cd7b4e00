namespace kvshading
{

//==============================================================================
/** A seeded grid of light and dark specks, one pixel per grain cell, stretched over area when drawn. */
struct GrainTexture
{
    /** ARGB, premultiplied. */
    juce::Image image;
    /** The logical rectangle the texture covers. */
    juce::Rectangle<float> area;
    float scale = 1.0f;
    /** Cell size in logical units. */
    float grain = 1.0f;
    int seed = 0;
    /** The texture as blitted where it does not turn with the knob. */
    DeviceAlignedCopies copies;

    /** True when made for exactly these values. */
    bool matches (juce::Rectangle<float> area, float scale, float grain, int seed) const noexcept;
};

/** Makes the grain for these values; the same values always give the same pixels. May allocate. */
GrainTexture makeGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed);

} // namespace kvshading
