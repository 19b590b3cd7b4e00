/*
 * Serves rendered knob images from lists that are searched by exact key. A request that matches
 * returns the stored image; otherwise the image is rendered, appended at the back and the list
 * trimmed from the front. Bevel, cone and shadow hits move their entry to the back, so the front
 * holds the least recently used one, while grain hits leave the order alone. Trimming spares the
 * back entry, which lets a miss return a reference to what it has just added.
 */
namespace kvshading
{

namespace
{
/** The bytes an entry's images actually take: its overlay or shadow and their device copies. */
juce::uint64 imageBytes (const juce::Image& image, const DeviceAlignedCopies& copies) noexcept
{
    return (image.isValid() ? (juce::uint64) image.getWidth() * (juce::uint64) image.getHeight() * 4 : 0)
           + copies.getBytes();
}

juce::uint64 bytesOf (const RenderCaches::BevelEntry& e) noexcept { return imageBytes (e.cache->image, e.cache->copies); }
juce::uint64 bytesOf (const RenderCaches::ConeEntry& e) noexcept { return imageBytes (e.cache->image, e.cache->copies); }
juce::uint64 bytesOf (const RenderCaches::ShadowEntry& e) noexcept { return imageBytes (e.image.image, e.image.copies); }
juce::uint64 bytesOf (const GrainTexture& t) noexcept { return imageBytes (t.image, t.copies); }

/** Removes entries from the oldest end while the list is too long or too large, never the newest. */
template <typename Entry>
void trimOldest (std::vector<Entry>& list)
{
    // A lone entry stays even when it exceeds maxBytes by itself, since the caller is about to
    // receive a reference to it.
    if (list.size() < 2)
        return;

    // Summed afresh on each trim because device copies come into being as images are drawn, after
    // their entry was added.
    juce::uint64 total = 0;

    for (const auto& entry : list)
        total += bytesOf (entry);

    size_t removed = 0;

    // Size can push out several entries at once: with four images of 2000 x 2000 pixels,
    // 16,000,000 bytes each without copies, the total of 64,000,000 exceeds maxBytes and one goes,
    // leaving 48,000,000, which fits.
    while (list.size() - removed > 1 && (list.size() - removed > RenderCaches::maxEntries || total > RenderCaches::maxBytes))
        total -= bytesOf (list[removed++]);

    list.erase (list.begin(), list.begin() + (std::ptrdiff_t) removed);
}

/** A hit moves to the newest end, keeping the others' order; null on a miss. */
template <typename Entry, typename Matches>
Entry* findAndTouch (std::vector<Entry>& list, Matches matches)
{
    const auto found = std::find_if (list.begin(), list.end(), matches);

    if (found == list.end())
        return nullptr;

    // With A, B, C, D and a hit on B the list becomes A, C, D, B. Entries change places, so
    // pointers into the list taken earlier may now show another entry.
    std::rotate (found, found + 1, list.end());
    return &list.back();
}

// Compares floats exactly: bounds that differ by a rounding error get separate entries, and a NaN
// coordinate matches nothing, so it misses on each request.
bool sameRectangle (juce::Rectangle<float> a, juce::Rectangle<float> b) noexcept
{
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}
} // namespace

BevelCache& RenderCaches::getBevel (const juce::Path& path, juce::Rectangle<float> bounds, float scale,
                                    const BevelParams& params, const ShapeGeometry& shape)
{
    // The path itself is not compared, so equal shapes must come with equal paths; otherwise the
    // first one's image is returned for both.
    if (auto* hit = findAndTouch (bevels, [&] (const BevelEntry& e)
                                  { return sameRectangle (e.bounds, bounds) && e.scale == scale && e.shape == shape && e.params == params; }))
        return *hit->cache;

    ++misses;
    // Held by pointer so that the cache stays at its address while the list grows or is rotated.
    auto cache = std::make_unique<BevelCache>();
    cache->render (path, bounds, scale, params);
    bevels.push_back ({ std::move (cache), bounds, scale, shape, params });
    trimOldest (bevels);
    return *bevels.back().cache;
}

ConeCache& RenderCaches::getCone (juce::Rectangle<float> bounds, float scale, const ConeParams& params)
{
    if (auto* hit = findAndTouch (cones, [&] (const ConeEntry& e)
                                  { return sameRectangle (e.bounds, bounds) && e.scale == scale && e.params == params; }))
        return *hit->cache;

    ++misses;
    auto cache = std::make_unique<ConeCache>();
    cache->render (bounds, scale, params);
    cones.push_back ({ std::move (cache), bounds, scale, params });
    trimOldest (cones);
    return *cones.back().cache;
}

const ShadowImage& RenderCaches::getShadow (const ShadowShape& shape, juce::Rectangle<float> bounds, float scale,
                                            const ShadowKey& key, juce::Colour colour)
{
    if (auto* hit = findAndTouch (shadows, [&] (const ShadowEntry& e)
                                  { return sameRectangle (e.bounds, bounds) && e.scale == scale && e.key == key && e.colour == colour; }))
        return hit->image;

    ++misses;
    // The colour is rendered into the image, so one shape in two colours takes two entries.
    shadows.push_back ({ renderShadowImage (shape, bounds, scale, key.softness, colour), bounds, scale, key, colour });
    trimOldest (shadows);
    // Refers into the vector itself, so a later hit that rotates the list can invalidate it as
    // well as a later miss.
    return shadows.back().image;
}

const GrainTexture& RenderCaches::getGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed)
{
    for (const auto& entry : grainTextures)
        if (entry.matches (area, scale, grain, seed))
            return entry;

    ++misses;
    grainTextures.push_back (makeGrainTexture (area, scale, grain, seed));

    trimOldest (grainTextures);

    return grainTextures.back();
}

} // namespace kvshading
