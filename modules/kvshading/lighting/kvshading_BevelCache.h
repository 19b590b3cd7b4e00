namespace kvshading
{

//==============================================================================
/** Lighting of a bevel that follows a shape's outline. Compared exactly, field by field. */
struct BevelParams : SurfaceLighting
{
    Lamp lamp = Lamp::styleFallback();
    /** When set, the light is a point at lightPosition rather than a direction. */
    bool pointLight = false;
    juce::Point<float> lightPosition;
    /** Logical units. */
    float bevelWidth = 1.0f;
    /** Softness of the bevel's edges as a fraction of its width. */
    float softness = 0.6f;
    /** Steepness of the slope seen by the room light, rim and gloss. */
    float rise = 1.0f;
    BevelProfile profile = BevelProfile::roundOver;
    BevelSide side = BevelSide::raised;

    bool operator== (const BevelParams& other) const noexcept;
    bool operator!= (const BevelParams& other) const noexcept { return ! operator== (other); }
};

//==============================================================================
/** The pixel density an image is actually made at for a requested scale. */
inline float renderScale (float scale) noexcept { return juce::jmax (scale, 0.25f); }

/** The display's pixels per logical unit under g, limited to 1..4 (1 when not finite). */
inline float physicalPixelScale (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return std::isfinite (scale) ? juce::jlimit (1.0f, 4.0f, scale) : 1.0f;
}

/** Draws an image made at density pixels per unit back at its logical size with its top-left
    at origin, through its device-aligned copies. */
void drawScaledImage (juce::Graphics& g, const juce::Image& image, const DeviceAlignedCopies& copies,
                      juce::Point<float> origin, float density, float opacity);

/** What a lit overlay keeps of its last render: the image, where it goes, and what it was made from. */
template <typename Params>
struct OverlayImage
{
    /** True when nothing is rendered or any of the values differs from the last render's. */
    bool needsRender (juce::Rectangle<float> newBounds, float newScale, const Params& newParams) const noexcept
    {
        return image.isNull() || newBounds != bounds || newScale != scale || newParams != params;
    }

    /** Draws the overlay back at its logical size and place. */
    void draw (juce::Graphics& g, float opacity) const { drawScaledImage (g, image, copies, origin, density, opacity); }

    void clear() noexcept
    {
        image = {};
        copies.clear();
        scale = 0.0f;
        density = 0.0f;
    }

    /** Puts the image's corner at area's and gives its pixel size at density s, or at the
        lower density that keeps it within maxImagePixels (kept in density); an empty or
        unbounded area clears the overlay instead and gives false. */
    bool place (juce::Rectangle<float> area, float s, int& width, int& height) noexcept
    {
        const auto fitted = densityWithinBudget (area.getWidth(), area.getHeight(), s);
        copies.clear();

        if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f && fitted > 0.0f))
        {
            clear();
            return false;
        }

        origin = area.getTopLeft();
        density = fitted;
        width = juce::jmax ((int) std::ceil (area.getWidth() * density), 1);
        height = juce::jmax ((int) std::ceil (area.getHeight() * density), 1);
        return true;
    }

    juce::Image image;
    /** Logical position of the image's top-left corner. */
    juce::Point<float> origin;
    /** Pixels per logical unit the image was made at: renderScale (scale) unless that would
        have made it larger than the budget. */
    float density = 0.0f;
    juce::Rectangle<float> bounds;
    float scale = 0.0f;
    Params params;
    /** The image as blitted into the contexts it was drawn into. */
    DeviceAlignedCopies copies;
};

//==============================================================================
/** A transparent overlay with the lit bevel of a shape, rendered at the display's pixel density.
    The caller fills the shape first and then draws this over it. Message thread only.
*/
class BevelCache : public OverlayImage<BevelParams>
{
public:
    /** Renders the overlay of path within bounds, at scale device pixels per logical unit. May allocate. */
    void render (const juce::Path& path, juce::Rectangle<float> bounds, float scale, const BevelParams& params);
};

} // namespace kvshading
