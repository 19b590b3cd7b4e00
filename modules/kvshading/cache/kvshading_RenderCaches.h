namespace kvshading
{

//==============================================================================
/** The rendered images of all knobs of the process, keyed exactly by everything that goes
    into them, so that unchanged knobs repaint with image blits. Message thread only.
*/
class RenderCaches
{
public:
    RenderCaches() = default;

    /** The grain texture for exactly these values, made on a miss. The reference stays valid
        until the next call that adds to the list. May allocate.
    */
    const GrainTexture& getGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed);

    /** Most entries any list keeps. */
    static constexpr size_t maxEntries = 160;
    /** Most estimated image bytes a list keeps, the newest entry aside. */
    static constexpr juce::uint64 maxBytes = 0x3000000;

    /** Grain images in order of creation. */
    std::vector<GrainTexture> grainTextures;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenderCaches)
};

} // namespace kvshading
