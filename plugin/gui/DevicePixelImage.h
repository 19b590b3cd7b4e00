#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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
};
