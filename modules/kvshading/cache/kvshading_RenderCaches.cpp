namespace kvshading
{

namespace
{
/** Removes entries from the oldest end while the list is too long or too large, never the newest. */
template <typename Entry, typename BytesOf>
void trimOldest (std::vector<Entry>& list, BytesOf bytesOf)
{
    if (list.size() < 2)
        return;

    juce::uint64 total = 0;

    for (const auto& entry : list)
        total += bytesOf (entry);

    size_t removed = 0;

    while (list.size() - removed > 1 && (list.size() - removed > RenderCaches::maxEntries || total > RenderCaches::maxBytes))
        total -= bytesOf (list[removed++]);

    list.erase (list.begin(), list.begin() + (std::ptrdiff_t) removed);
}
} // namespace

const GrainTexture& RenderCaches::getGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed)
{
    for (const auto& entry : grainTextures)
        if (entry.matches (area, scale, grain, seed))
            return entry;

    grainTextures.push_back (makeGrainTexture (area, scale, grain, seed));

    // The texture's own size is known exactly, unlike the rendered overlays' areas.
    trimOldest (grainTextures, [] (const GrainTexture& t)
                { return (juce::uint64) t.image.getWidth() * (juce::uint64) t.image.getHeight() * 4; });

    return grainTextures.back();
}

} // namespace kvshading
