/*
 * Renders a swept shadow into an ARGB image whose edge is sharp at the footprint and softens with
 * distance from it, and draws that image back at its logical place. Two distance fields over one
 * grid drive it: the outline's sets where the edge lies, the footprint's how wide it is.
 */
namespace kvshading
{

void ShadowImage::draw (juce::Graphics& g) const
{
    // Pixels go back to logical units first; the shift to x and y is already logical.
    copies.draw (g, image, juce::AffineTransform::scale (1.0f / scale).translated (x, y));
}

ShadowImage renderShadowImage (const ShadowShape& shape, juce::Rectangle<float> area, float scale, float softness, juce::Colour colour)
{
    ShadowImage result;
    result.x = area.getX();
    result.y = area.getY();
    result.scale = scale;

    // Both fields and the image share one grid, coarser than asked when the area is huge.
    scale = densityWithinBudget (area.getWidth(), area.getHeight(), scale);

    if (! (scale > 0.0f))
        return result;

    result.scale = scale;
    const auto outlineField = makeSignedDistanceField (shape.outline, area, scale);

    if (outlineField.isEmpty())
        return result;

    // At least one pixel wide, so that a hard shadow still has a smooth edge.
    const auto blurPx = juce::jmax (scale * softness, 1.0f);
    const auto lengthPx = scale * shape.length;

    SignedDistanceField footprintField;

    // A short or hard shadow has one edge width throughout, so the second field is spared; this
    // also keeps lengthPx clear of 0 as a divisor.
    if (lengthPx > 0.5f && blurPx > 1.0f)
        footprintField = makeSignedDistanceField (shape.footprint, area, scale);

    const bool hasFootprint = ! footprintField.isEmpty();
    const auto W = outlineField.width, H = outlineField.height;
    const auto red = colour.getFloatRed(), green = colour.getFloatGreen(), blue = colour.getFloatBlue();
    const auto alpha = colour.getFloatAlpha();

    juce::Image image (juce::Image::ARGB, W, H, true);
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int py = 0; py < H; ++py)
        {
            for (int px = 0; px < W; ++px)
            {
                const auto index = (size_t) py * (size_t) W + (size_t) px;
                const auto d = outlineField.distances[index];
                // With lengthPx 40 and blurPx 12, a pixel 20 from the footprint gets an edge 6
                // wide. Inside the footprint the distance is negative, which leaves the minimum of
                // 1.
                const auto edge = hasFootprint
                                      ? juce::jmax (juce::jlimit (0.0f, 1.0f, footprintField.distances[index] / lengthPx) * blurPx, 1.0f)
                                      : blurPx;
                const auto t = juce::jlimit (0.0f, 1.0f, 0.5f - d / edge);
                const auto a = smoothstep (t) * alpha;

                // PixelARGB holds premultiplied colour, hence the factor a in each channel;
                // skipped pixels stay transparent from the cleared image.
                if (a > 0.0f)
                    reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (px, py))
                        ->setARGB ((juce::uint8) juce::roundToInt (a * 255.0f),
                                   (juce::uint8) juce::roundToInt (red * a * 255.0f),
                                   (juce::uint8) juce::roundToInt (green * a * 255.0f),
                                   (juce::uint8) juce::roundToInt (blue * a * 255.0f));
            }
        }
    }

    result.image = image;
    return result;
}

} // namespace kvshading
