/*
 * Works out the light on a pixel as translucent colours laid one over another in a premultiplied
 * float accumulator, then stores the result in an image. The reflection, rim and gloss terms each
 * reduce to a colour and an amount and go through blendOver, so a later term covers an earlier
 * one. glossLobe supplies the exponent and strength that addGloss takes, and writeAccumulator
 * comes last.
 */
namespace kvshading
{

bool SurfaceLighting::operator== (const SurfaceLighting& o) const noexcept
{
    // A field added to the struct must join this chain, or two different lightings would compare
    // equal.
    return sheen == o.sheen && highlight == o.highlight && shadow == o.shadow && glossColour == o.glossColour
           && glossTightness == o.glossTightness && sky == o.sky && ground == o.ground && roomLight == o.roomLight
           && baseColour == o.baseColour && rim == o.rim && rimTightness == o.rimTightness;
}

std::pair<float, float> glossLobe (const SurfaceLighting& s, const Lamp& lamp) noexcept
{
    const auto n = juce::jmax (s.glossTightness, 1.0f);

    if (s.glossColour.getAlpha() == 0 || ! (lamp.sizeDegrees > 0.0f))
        return { n, 1.0f };

    // A wider lamp spreads the same energy over a wider, weaker lobe.
    const auto k = 2.0f / (n + 2.0f);
    // The constant turns degrees into half the angle in radians, and the limit of 179 keeps the
    // tangent finite. With tightness 24 and a lamp of 17.5 degrees, k is 0.077 and t about 0.354,
    // giving an exponent near 13.9 and a strength near 0.61. A lamp of almost no size gives back n
    // and 1, matching the early return.
    const auto t = juce::jmin (std::tan (juce::jlimit (0.0f, 179.0f, lamp.sizeDegrees) * 0.008726646f) * 0.5f + std::sqrt (k), 1.0f);
    return { juce::jmax (2.0f / (t * t) - 2.0f, 1.0f), k / (t * t) };
}

juce::Colour tintColour (juce::Colour a, juce::Colour b) noexcept
{
    return juce::Colour::fromFloatRGBA (a.getFloatRed() * b.getFloatRed(),
                                        a.getFloatGreen() * b.getFloatGreen(),
                                        a.getFloatBlue() * b.getFloatBlue(),
                                        a.getFloatAlpha());
}

void blendOver (float* accumulator, juce::Colour c, float amount) noexcept
{
    const auto a = juce::jlimit (0.0f, 1.0f, amount) * c.getFloatAlpha();

    if (! (a > 0.0f))
        return;

    accumulator[0] = (1.0f - a) * accumulator[0] + a * c.getFloatRed();
    accumulator[1] = (1.0f - a) * accumulator[1] + a * c.getFloatGreen();
    accumulator[2] = (1.0f - a) * accumulator[2] + a * c.getFloatBlue();
    accumulator[3] = (1.0f - a) * accumulator[3] + a;
}

void addGloss (float* accumulator, juce::Colour gloss, float nx, float ny, float nz,
               float hx, float hy, float hz, float exponent, float strength, float weight) noexcept
{
    // Only h is normalised here, so n must already have unit length. The floor keeps a zero h from
    // dividing by zero.
    const auto spec = (nx * hx + ny * hy + nz * hz) / std::sqrt (juce::jmax (hx * hx + hy * hy + hz * hz, 1.0e-8f));

    // Also keeps std::pow from a negative base, which gives NaN with a fractional exponent.
    if (spec > 0.0f)
        blendOver (accumulator, gloss, std::pow (spec, exponent) * strength * weight);
}

void addRoomLightAndRim (float* accumulator, const SurfaceLighting& s, juce::Colour skyTint, juce::Colour groundTint,
                         float up, float nz, float weight) noexcept
{
    if (s.roomLight > 0.0f)
        blendOver (accumulator, up > 0.0f ? skyTint : groundTint, std::abs (up) * s.roomLight * weight);

    if (s.rim > 0.0f)
    {
        // Zero for a surface facing the viewer (nz = 1); the floor on the exponent keeps it so,
        // since pow (0, 0) is 1.
        const auto amount = std::pow (1.0f - nz, juce::jmax (s.rimTightness, 0.1f)) * s.rim * weight;
        blendOver (accumulator, s.ground.interpolatedWith (s.sky, (up + 1.0f) * 0.5f), amount);
    }
}

void writeAccumulator (juce::Image::BitmapData& pixels, int x, int y, const float* accumulator) noexcept
{
    if (! (accumulator[3] > 0.0f))
        return;

    // Truncates, so 0.5 becomes 127. Alpha is cut the same way, so a colour channel no larger than
    // alpha stays so.
    auto toByte = [] (float v) { return (juce::uint8) (int) juce::jlimit (0.0f, 255.0f, v * 255.0f); };

    reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))
        ->setARGB ((juce::uint8) (int) (juce::jlimit (0.0f, 1.0f, accumulator[3]) * 255.0f),
                   toByte (accumulator[0]), toByte (accumulator[1]), toByte (accumulator[2]));
}

} // namespace kvshading
