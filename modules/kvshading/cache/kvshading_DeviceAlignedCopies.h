namespace kvshading
{

//==============================================================================
/** Copies of one cached image, each resampled once onto the device pixel grid of a context
    it was drawn into, so that later paints blit it at a whole device pixel instead of
    resampling it again. A copy is keyed exactly by the device scale, the fraction of a pixel
    at which the image's corner falls and the context's opacity, and keeps the strips of itself that hold any
    pixel, so an empty middle (a ring's, a bevel's) is never blended. The pixels are those the
    resampled draw would give (at an opacity below 1, within a step of rounding), and the same
    whatever the clip. Message thread only.
*/
class DeviceAlignedCopies
{
public:
    DeviceAlignedCopies() = default;

    /** Draws image, mapped from its pixels into g's logical units by placement, with g's
        opacity and clip: a blit of a device-aligned copy, made on the first paint at a new
        scale or fraction, when g is the software renderer and placement only scales and
        moves the image on the device; resampled as drawImageTransformed does otherwise (a
        rotation, another renderer, or an image too large to copy). May allocate.
    */
    void draw (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement) const;

    /** Bytes of pixels the copies hold beyond the image itself. */
    juce::uint64 getBytes() const noexcept;

    /** How many copies were made since construction or the last clear. */
    int getCopiesMade() const noexcept { return made; }

    /** Forgets every copy; call it whenever the image changes. */
    void clear() noexcept;

    /** Most copies one image keeps, the least recently used going first. */
    static constexpr size_t maxCopies = 4;
    /** Larger copies are not made: such an image is drawn resampled, as one made at a
        lower density for the budget's sake would have to be copied at full size. */
    static constexpr juce::int64 maxCopyPixels = maxImagePixels / 4;

    /** A part of a copy that holds pixels, at its offset within the copy. */
    struct Strip
    {
        juce::Point<int> offset;
        juce::Image pixels;
    };

    struct Copy
    {
        float scaleX = 1.0f, scaleY = 1.0f, fractionX = 0.0f, fractionY = 0.0f;
        /** The context's opacity, which the copy carries. */
        juce::uint8 alpha = 255;
        /** The resampled pixels; the image itself when nothing was to be done to it. */
        juce::Image image;
        bool ownPixels = false;
        std::vector<Strip> strips;
    };

    /** The copies held, least recently used first. */
    const std::vector<Copy>& getCopies() const noexcept { return copies; }

private:
    mutable std::vector<Copy> copies;
    mutable int made = 0;
};

/** The rectangles of image, in rows of a few pixels, that hold any pixel with alpha; columns
    without any are left out where they run long enough to be worth another blit.
*/
std::vector<juce::Rectangle<int>> findInkedStrips (const juce::Image& image);

/** Takes out of g's clip, in its current state, bands of whole device pixels that lie a few
    pixels inside the circle, so that what is drawn next there is not blended: for what an
    opaque fill of the circle covers fully. Nothing is taken on another renderer or under a
    rotation or an uneven scale. [message thread]
*/
void excludeInsideCircle (juce::Graphics& g, juce::Point<float> centre, float radius);

} // namespace kvshading
