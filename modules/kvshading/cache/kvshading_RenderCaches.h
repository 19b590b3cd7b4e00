namespace kvshading
{

//==============================================================================
/** The rendered images of all knobs of the process, keyed exactly by everything that goes
    into them, so that unchanged knobs repaint with image blits and knobs that look alike share
    entries. Each list keeps at most maxEntries and an estimated maxBytes of pixels, dropping
    the least recently used first (grain in order of creation). Message thread only.
*/
class RenderCaches
{
public:
    struct BevelEntry
    {
        std::unique_ptr<BevelCache> cache;
        juce::Rectangle<float> bounds;
        float scale = 0.0f;
        ShapeGeometry shape;
        BevelParams params;
    };

    struct ConeEntry
    {
        std::unique_ptr<ConeCache> cache;
        juce::Rectangle<float> bounds;
        float scale = 0.0f;
        ConeParams params;
    };

    struct ShadowEntry
    {
        ShadowImage image;
        juce::Rectangle<float> bounds;
        float scale = 0.0f;
        ShadowKey key;
        juce::Colour colour;
    };

    RenderCaches() = default;

    /** The bevel overlay for these values, rendered from path on a miss; shape stands for the
        path in the key. Valid until the next request for a bevel. May allocate.
    */
    BevelCache& getBevel (const juce::Path& path, juce::Rectangle<float> bounds, float scale,
                          const BevelParams& params, const ShapeGeometry& shape);

    /** The cone ring overlay for these values, rendered on a miss. Valid until the next request for a cone. */
    ConeCache& getCone (juce::Rectangle<float> bounds, float scale, const ConeParams& params);

    /** The shadow for these values, rendered from shape on a miss; key stands for the shape.
        Valid until the next request for a shadow. May allocate.
    */
    const ShadowImage& getShadow (const ShadowShape& shape, juce::Rectangle<float> bounds, float scale,
                                  const ShadowKey& key, juce::Colour colour);

    /** The grain texture for exactly these values, made on a miss. Valid until the next call
        that adds to the list. May allocate.
    */
    const GrainTexture& getGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed);

    /** Most entries any list keeps. */
    static constexpr size_t maxEntries = 160;
    /** Most image bytes a list keeps, the newest entry aside: the images as made (within
        the pixel budget, so a huge key does not count as huge) and their device copies. */
    static constexpr juce::uint64 maxBytes = 0x3000000;

    /** Images rendered on a miss, over all lists, since construction. */
    juce::uint64 misses = 0;

    /** Oldest (least recently used) first. */
    std::vector<BevelEntry> bevels;
    std::vector<ShadowEntry> shadows;
    /** In order of creation. */
    std::vector<GrainTexture> grainTextures;
    std::vector<ConeEntry> cones;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenderCaches)
};

} // namespace kvshading
