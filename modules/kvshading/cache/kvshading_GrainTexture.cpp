/*
 * Builds a grid of light and dark specks from a seed, and tells whether one already made still
 * fits the values now asked for.
 */
namespace kvshading
{

bool GrainTexture::matches (juce::Rectangle<float> a, float s, float g, int sd) const noexcept
{
    return scale == s && grain == g && seed == sd && area.getX() == a.getX() && area.getY() == a.getY()
           && area.getWidth() == a.getWidth() && area.getHeight() == a.getHeight();
}

GrainTexture makeGrainTexture (juce::Rectangle<float> area, float scale, float grain, int seed)
{
    const auto cell = juce::jmax (grain, 0.25f);
    // An area 100 units wide at scale 2 with grain 0.5 gives 400 pixels across.
    const auto W = juce::jlimit (2, 2048, juce::roundToInt (scale * area.getWidth() / cell));
    const auto H = juce::jlimit (2, 2048, juce::roundToInt (scale * area.getHeight() / cell));

    // The size enters the seed, so one layer at another size shows another pattern.
    juce::Random random ((juce::int64) seed * (juce::int64) 2654435761LL + H + (juce::int64) W * 40503);

    juce::Image image (juce::Image::ARGB, W, H, true);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < H; ++y)
        {
            for (int x = 0; x < W; ++x)
            {
                const auto n = 2.0f * random.nextFloat() - 1.0f;
                const auto a = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (std::abs (n) * 255.0f));
                // An n of 0.4 gives white at alpha 102, an n of -0.4 black at the same alpha;
                // premultiplied channels may not exceed alpha.
                const auto level = n > 0.0f ? a : (juce::uint8) 0;
                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))->setARGB (a, level, level, level);
            }
        }
    }

    // Keeps grain as passed, not as limited, since matches compares raw values.
    return { image, area, scale, grain, seed, {} };
}

} // namespace kvshading
