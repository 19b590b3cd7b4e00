#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

/** Part of a component's drawing kept as an image in the display's own pixels. It is painted
    again only when the area, the pixel scale or the component's place on the pixel grid
    changes (or after invalidate), and otherwise copied back on whole device pixels, without
    resampling. Where the component's origin falls between device pixels, the image holds the
    drawing as it falls there.

    The device grid is taken to start at the component's top-level component, as a window or a
    snapshot of the whole window paints it; painted otherwise, the copy is still in place, to
    within half a device pixel. Message thread only.
*/
class DevicePixelImage
{
public:
    /** Device pixels per unit of a component under a graphics context, and where its origin falls. */
    struct Grid
    {
        float scale = 1.0f;
        /** The origin's device position, counted from the top-level component's. */
        juce::Point<float> origin;

        static Grid of (juce::Graphics& g, const juce::Component& component);
    };

    /** Paints the image again with paintArea when it is stale for area of the component (its
        own coordinates) under g; true when it did. paintArea gets a context in the
        component's coordinates. An opaque image must be painted whole by paintArea; it is then
        copied, not blended. May allocate.
    */
    bool update (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> area, bool opaque,
                 const std::function<void (juce::Graphics&)>& paintArea);

    /** Copies the image to g, which is in the component's coordinates. */
    void blit (juce::Graphics& g) const;

    /** The image as a fill in the component's coordinates, on whole device pixels (draw
        with the low resampling quality). Tiled: fill only within its area.
    */
    juce::FillType asFill() const;

    /** Reduces g's clip by the image's alpha, pixel for pixel, where the clip reaches. */
    void clipTo (juce::Graphics& g) const;

    /** update, then blit. */
    void draw (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> area, bool opaque,
               const std::function<void (juce::Graphics&)>& paintArea);

    /** True when every pixel of the image that area (component coordinates) touches is fully
        transparent; false for an opaque image.
    */
    bool isClear (juce::Rectangle<float> area) const;

    /** True when every pixel of the image that area touches is fully opaque. */
    bool isOpaque (juce::Rectangle<float> area) const;

    /** The next update paints the image again. */
    void invalidate() noexcept { image = {}; }

    /** What the drawing depends on beyond the area and the pixel grid (colours, text, light):
        the image is stale when it was painted under another key.
    */
    void setKey (juce::uint64 newKey) noexcept { key = newKey; }

    /** Builds a key from the values a drawing depends on. */
    struct Key
    {
        juce::uint64 value = 14695981039346656037ull;

        Key& add (juce::uint32 v) noexcept;
        Key& add (float v) noexcept;
        Key& add (juce::Colour c) noexcept { return add (c.getARGB()); }
        Key& add (juce::Rectangle<float> r) noexcept { return add (r.getX()).add (r.getY()).add (r.getWidth()).add (r.getHeight()); }
    };

    /** Takes other's painting (not its key): an update then paints only where that is stale. */
    void adoptPainting (DevicePixelImage&& other);

    /** The image's size in bytes (0 when null). */
    size_t getBytes() const noexcept;

    /** How many times any image was painted, since the program started. */
    static int getPaintCount() noexcept;

    /** The image as last painted (null before the first update or after invalidate). */
    const juce::Image& getImage() const noexcept { return image; }

private:
    bool allAlpha (juce::Rectangle<float> area, int alpha) const;

    juce::Image image;
    float scale = 1.0f;
    juce::Rectangle<float> area;
    /** Where the component's origin falls within the image, in device pixels. */
    juce::Point<float> offset;
    bool opaque = false;
    juce::uint64 key = 0, paintedKey = 0;
};

/** Device-pixel images kept by name from one editor to the next, within a byte budget: what
    does not fit is not kept, and its next owner paints it again. Message thread only.
*/
class DevicePixelImageStore
{
public:
    /** At 200 % on a display of one pixel per unit, a panel's still images take about 7 MB. */
    static constexpr size_t defaultBudget = 16u << 20;

    explicit DevicePixelImageStore (size_t budgetBytes = defaultBudget) : budget (budgetBytes) {}

    /** Keeps image's painting under name, in place of what was kept there. */
    void keep (const juce::String& name, const DevicePixelImage& image);
    /** Hands what is kept under name to image (see DevicePixelImage::adoptPainting) and forgets it. */
    void restore (const juce::String& name, DevicePixelImage& image);

    size_t getBytes() const noexcept { return bytes; }

private:
    std::map<juce::String, DevicePixelImage> kept;
    size_t budget, bytes = 0;
};
