namespace kvshading
{

double gridPixels (float width, float height, float density) noexcept
{
    // In float, as the grids themselves are sized; an overflow is infinity, not a wrapped int.
    const auto side = [density] (float length) { return juce::jmax ((double) std::ceil (length * density), 1.0); };
    return side (width) * side (height);
}

float densityWithinBudget (float width, float height, float scale) noexcept
{
    if (! (scale > 0.0f) || ! std::isfinite (width) || ! std::isfinite (height) || ! std::isfinite (scale))
        return 0.0f;

    const auto budget = (double) maxImagePixels;

    if (gridPixels (width, height, scale) <= budget)
        return scale;

    // The area alone, then a side that shrinks to one pixel (whose ceiling no longer helps).
    const auto w = juce::jmax ((double) width, 0.0), h = juce::jmax ((double) height, 0.0);
    auto density = juce::jmin ((double) scale, std::sqrt (budget / juce::jmax (w * h, 1.0e-30)),
                               budget / juce::jmax (juce::jmax (w, h), 1.0e-30));

    // Rounding each side up can still overshoot by a row and a column.
    for (int i = 0; i < 64 && gridPixels (width, height, (float) density) > budget; ++i)
        density *= 0.98;

    return gridPixels (width, height, (float) density) <= budget ? (float) density : 0.0f;
}

} // namespace kvshading
