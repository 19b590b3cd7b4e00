#include "gui/DevicePixelImage.h"

#include <cmath>
#include <cstring>

namespace
{
int paintCount = 0;
} // namespace

DevicePixelImage::Grid DevicePixelImage::Grid::of (juce::Graphics& g, const juce::Component& component)
{
    Grid grid;
    grid.scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! (std::isfinite (grid.scale) && grid.scale > 0.0f))
        grid.scale = 1.0f;

    // The context's scale is the product of every transform down from the top-level
    // component; what the component's own ancestors do not account for is the peer's.
    const auto* top = component.getTopLevelComponent();
    const auto origin = top->getLocalPoint (&component, juce::Point<float>());
    const auto unit = top->getLocalPoint (&component, juce::Point<float> (1.0f, 0.0f)).getDistanceFrom (origin);
    grid.origin = origin * (unit > 0.0f ? grid.scale / unit : grid.scale);
    return grid;
}

bool DevicePixelImage::update (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> newArea,
                               bool newOpaque, const std::function<void (juce::Graphics&)>& paintArea)
{
    const auto grid = Grid::of (g, component);
    const auto deviceArea = (newArea * grid.scale + grid.origin).getSmallestIntegerContainer();

    if (deviceArea.isEmpty())
    {
        invalidate();
        return false;
    }

    const auto newOffset = grid.origin - deviceArea.getPosition().toFloat();

    if (image.isValid() && grid.scale == scale && newOffset == offset && newArea == area && newOpaque == opaque && key == paintedKey
        && deviceArea.getWidth() == image.getWidth() && deviceArea.getHeight() == image.getHeight())
        return false;

    image = juce::Image (newOpaque ? juce::Image::RGB : juce::Image::ARGB, deviceArea.getWidth(), deviceArea.getHeight(), true);
    scale = grid.scale;
    area = newArea;
    offset = newOffset;
    opaque = newOpaque;
    paintedKey = key;
    ++paintCount;

    juce::Graphics ig (image);
    ig.addTransform (juce::AffineTransform::scale (scale).translated (offset));
    paintArea (ig);
    return true;
}

void DevicePixelImage::blit (juce::Graphics& g) const
{
    if (image.isNull())
        return;

    const auto part = (g.getClipBounds().toFloat() * scale + offset).getSmallestIntegerContainer().getIntersection (image.getBounds());

    if (part.isEmpty())
        return;

    // Back from the device pixels to the component's units: a whole-pixel translation in all,
    // so the renderer copies (the low quality rounds the last float error away).
    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    // A large part is most likely one area, repainted whole: drawn as an image, it is copied row
    // by row. A small one may be many small areas: as a fill of the image's own area, it is
    // copied area by area, where drawing the image would first make a clip shape of all of it.
    if ((juce::int64) part.getWidth() * part.getHeight() * 2 >= (juce::int64) image.getWidth() * image.getHeight())
    {
        g.setOpacity (1.0f);
        g.drawImageTransformed (image.getClippedImage (part),
                                juce::AffineTransform::translation (part.getPosition().toFloat() - offset).scaled (1.0f / scale));
    }
    else
    {
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.setFillType (asFill());
        g.fillAll();
    }
}

juce::FillType DevicePixelImage::asFill() const
{
    return { image, juce::AffineTransform::translation (-offset).scaled (1.0f / scale) };
}

void DevicePixelImage::clipTo (juce::Graphics& g) const
{
    const auto part = image.isNull() ? juce::Rectangle<int>()
                                     : (g.getClipBounds().toFloat() * scale + offset).getSmallestIntegerContainer().getIntersection (image.getBounds());

    if (part.isEmpty())
    {
        g.excludeClipRegion (g.getClipBounds());
        return;
    }

    // Only the part the clip reaches: the renderer turns all of the image into a clip shape.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.reduceClipRegion (image.getClippedImage (part),
                        juce::AffineTransform::translation (part.getPosition().toFloat() - offset).scaled (1.0f / scale));
}

void DevicePixelImage::draw (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> newArea,
                             bool newOpaque, const std::function<void (juce::Graphics&)>& paintArea)
{
    update (g, component, newArea, newOpaque, paintArea);
    blit (g);
}

bool DevicePixelImage::isClear (juce::Rectangle<float> part) const
{
    return ! opaque && allAlpha (part, 0);
}

bool DevicePixelImage::isOpaque (juce::Rectangle<float> part) const
{
    return opaque ? image.isValid() : allAlpha (part, 255);
}

bool DevicePixelImage::allAlpha (juce::Rectangle<float> part, int alpha) const
{
    if (image.isNull())
        return false;

    const auto pixels = (part * scale + offset).getSmallestIntegerContainer().getIntersection (image.getBounds());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != alpha)
                return false;

    return true;
}

void DevicePixelImage::adoptPainting (DevicePixelImage&& other)
{
    const auto wanted = key;
    *this = std::move (other);
    key = wanted;
}

size_t DevicePixelImage::getBytes() const noexcept
{
    if (image.isNull())
        return 0;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return (size_t) data.lineStride * (size_t) image.getHeight();
}

DevicePixelImage::Key& DevicePixelImage::Key::add (juce::uint32 v) noexcept
{
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 4; ++i, v >>= 8)
        value = (value ^ (v & 0xff)) * 1099511628211ull;

    return *this;
}

DevicePixelImage::Key& DevicePixelImage::Key::add (float v) noexcept
{
    juce::uint32 bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return add (bits);
}

int DevicePixelImage::getPaintCount() noexcept { return paintCount; }

//==============================================================================
void DevicePixelImageStore::keep (const juce::String& name, const DevicePixelImage& image)
{
    if (auto old = kept.find (name); old != kept.end())
    {
        bytes -= old->second.getBytes();
        kept.erase (old);
    }

    const auto size = image.getBytes();

    if (size == 0 || bytes + size > budget)
        return;

    kept.emplace (name, image);
    bytes += size;
}

void DevicePixelImageStore::restore (const juce::String& name, DevicePixelImage& image)
{
    auto found = kept.find (name);

    if (found == kept.end())
        return;

    bytes -= found->second.getBytes();
    image.adoptPainting (std::move (found->second));
    kept.erase (found);
}
