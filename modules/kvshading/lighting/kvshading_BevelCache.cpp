/*
 * Renders the light and shade of a bevel into a transparent image by way of a signed distance
 * field of the outline. The field's value tells how far a pixel is from the outline, and its
 * gradient tells which way the bevel faces. From these each inner pixel gets a highlight or
 * shadow, then room light, rim and gloss where they are switched on. The render settles the pixel
 * density first, since later pixel lengths depend on it.
 */
namespace kvshading
{

bool BevelParams::operator== (const BevelParams& o) const noexcept
{
    return SurfaceLighting::operator== (o) && lamp.degrees == o.lamp.degrees && lamp.height == o.lamp.height
           && lamp.sizeDegrees == o.lamp.sizeDegrees && pointLight == o.pointLight && lightPosition == o.lightPosition
           && bevelWidth == o.bevelWidth && softness == o.softness && rise == o.rise && profile == o.profile
           && side == o.side;
}

void drawScaledImage (juce::Graphics& g, const juce::Image& image, const DeviceAlignedCopies& copies,
                      juce::Point<float> origin, float density, float opacity)
{
    if (! image.isValid())
        return;

    // The image's pixels are shrunk by its density, so 100 pixels made at density 2 cover 50
    // units. On return g is at full opacity, whatever it had before.
    g.setOpacity (opacity);
    // Drawn back with the density it was made at, which may be below the requested scale.
    copies.draw (g, image, juce::AffineTransform::scale (1.0f / density).translated (origin.x, origin.y));
    g.setOpacity (1.0f);
}

void BevelCache::render (const juce::Path& path, juce::Rectangle<float> newBounds, float newScale, const BevelParams& p)
{
    // Stored before the early exits below: there clear() drops the image, so needsRender() keeps
    // answering true.
    bounds = newBounds;
    scale = newScale;
    params = p;

    const auto requested = renderScale (newScale);
    // Room for the bevel plus three pixels, in logical units: at scale 2 and bevelWidth 4 that is
    // (8 + 3) / 2 = 5.5. newBounds may cut it shorter.
    const auto margin = (juce::jmax (requested * p.bevelWidth, 0.25f) + 3.0f) / requested;
    const auto area = path.getBounds().expanded (margin).getIntersection (newBounds);

    int W = 0, H = 0;

    if (! place (area, requested, W, H))
        return;

    // Every length in pixels follows the density actually used.
    const auto s = density;
    const auto widthPx = juce::jmax (s * p.bevelWidth, 0.25f);
    const auto softPx = juce::jmax (juce::jmax (p.softness, 0.0f) * widthPx, 1.0f);
    // Places the soft ramps so that they start half a pixel outside the outline and end half a
    // pixel past the bevel's width. With s = 2, bevelWidth 4 and softness 0.6, widthPx is 8,
    // softPx 4.8 and half 1.9.
    const auto half = (softPx - 1.0f) * 0.5f;

    const bool surfaceTerms = p.glossColour.getAlpha() > 0 || p.roomLight > 0.0f || p.rim > 0.0f;
    const auto [glossExponent, glossStrength] = glossLobe (p, p.lamp);
    const auto skyTint = tintColour (p.sky, p.baseColour);
    const auto groundTint = tintColour (p.ground, p.baseColour);

    const auto field = makeSignedDistanceField (path, area, s);

    if (field.isEmpty())
    {
        clear();
        return;
    }

    // The field's grid is W x H by construction; a mismatch would index out of range.
    jassert (field.width == W && field.height == H);

    // A blurred copy supplies distances and gradients, which evens out creases where the nearest
    // outline point jumps; coverage stays sharp. The blur amount is 0.9 up to a widthPx of 22.5
    // and reaches 6 at 150.
    auto smooth = field.distances;
    gaussianBlur (smooth, W, H, juce::jlimit (0.9f, 6.0f, widthPx * 0.04f));

    const auto theta = p.lamp.degrees * 0.017453292f;
    // Image y grows downwards, hence the minus: 90 degrees gives (0, -1), light from the top.
    const juce::Point<float> L2 { std::cos (theta), -std::sin (theta) };

    // The field is negative inside the shape. A raised bevel lies inside and is bright towards the
    // lamp; a cut lies outside and is dark there; the remaining case lies inside with both shading
    // and surface slope reversed.
    float depthSign = -1.0f, slopeSign = 1.0f, riseSign = 1.0f;

    if (p.side == BevelSide::cut)
        depthSign = 1.0f, slopeSign = -1.0f;
    else if (p.side != BevelSide::raised)
        slopeSign = -1.0f, riseSign = -1.0f;

    const bool chamfer = p.profile == BevelProfile::chamfer;
    // A point light's height grows with its distance from the centre, so it is seen there at the
    // same elevation as a directional lamp: height 0.5 at 200 units gives 100.
    const auto lampZ = juce::jmax (p.lamp.height, 0.0f)
                       * (p.pointLight ? juce::jmax (p.lightPosition.getDistanceFrom (newBounds.getCentre()), 1.0f) : 1.0f);
    const bool linearSheen = p.sheen == 1.0f;
    const auto sheenExponent = juce::jmax (p.sheen, 0.05f);
    const auto rise = juce::jmax (p.rise, 0.0f) * riseSign;

    juce::Image overlay (juce::Image::ARGB, W, H, true);
    {
        juce::Image::BitmapData pixels (overlay, juce::Image::BitmapData::readWrite);
        auto at = [&] (int x, int y) { return smooth[(size_t) y * (size_t) W + (size_t) x]; };

        // The outermost ring stays transparent, since the gradient reads a neighbour on either
        // side.
        for (int y = 1; y < H - 1; ++y)
        {
            for (int x = 1; x < W - 1; ++x)
            {
                const auto d = at (x, y);
                const auto c = surfaceTerms ? field.coverage[(size_t) y * (size_t) W + (size_t) x] : 0.0f;

                const auto gx = (at (x + 1, y) - at (x - 1, y)) * 0.5f;
                const auto gy = (at (x, y + 1) - at (x, y - 1)) * 0.5f;
                const auto g = std::sqrt (gx * gx + gy * gy);
                // Where the field is flat there is no facing direction; such a pixel gets no bevel
                // shading and counts as level for the surface terms.
                const bool hasSlope = g > 0.0001f;
                const auto ux = hasSlope ? gx / g : 0.0f;
                const auto uy = hasSlope ? gy / g : 0.0f;

                float w = 0.0f;

                if (hasSlope)
                {
                    const auto depth = depthSign * d;
                    // With the numbers above this rises from 0 at depth -0.5 to 1 at depth 4.3.
                    const auto a = juce::jlimit (0.0f, 1.0f, (depth - half) / softPx + 0.5f);
                    // A chamfer holds full strength and then fades between depths 3.7 and 8.5; a
                    // round-over fades evenly from the outline to widthPx.
                    const auto b = chamfer ? 1.0f - smoothstep (juce::jlimit (0.0f, 1.0f, (depth - (widthPx - half)) / softPx + 0.5f))
                                           : juce::jlimit (0.0f, 1.0f, 1.0f - depth / widthPx);
                    w = smoothstep (a) * b;
                }

                if (w <= 0.0f && c <= 0.0f)
                    continue;

                const auto px = origin.x + ((float) x + 0.5f) / s;
                const auto py = origin.y + ((float) y + 0.5f) / s;
                auto L = L2;
                auto D = L2;

                if (p.pointLight)
                {
                    // L keeps its length for the gloss, where lampZ joins it; D is the unit
                    // direction for the shading, with the lamp's angle standing in right at the
                    // light.
                    L = p.lightPosition - juce::Point<float> { px, py };
                    const auto length = L.getDistanceFromOrigin();
                    D = length > 0.0001f ? L / length : L2;
                }

                float acc[4] = { 0.0f, 0.0f, 0.0f, 0.0f };

                if (w > 0.0f)
                {
                    auto v = slopeSign * (D.x * ux + D.y * uy);

                    // The sign is taken out first because pow of a negative base with a fractional
                    // exponent is NaN. With sheen 2, -0.5 becomes -0.25.
                    if (! linearSheen)
                        v = (v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f)) * std::pow (std::abs (v), sheenExponent);

                    v *= w;
                    const auto colour = v > 0.0f ? p.highlight : p.shadow;
                    const auto amount = juce::jlimit (0.0f, 1.0f, std::abs (v)) * colour.getFloatAlpha();

                    if (amount > 0.0f)
                    {
                        // Colour is stored multiplied by its alpha, as the later terms add to the
                        // same accumulator.
                        acc[0] = colour.getFloatRed() * amount;
                        acc[1] = colour.getFloatGreen() * amount;
                        acc[2] = colour.getFloatBlue() * amount;
                        acc[3] = amount;
                    }
                }

                if (surfaceTerms && c > 0.0f)
                {
                    const auto inside = hasSlope ? -d : 0.0f;
                    float slope = 0.0f;

                    if (inside > 0.0f && inside < widthPx)
                    {
                        if (chamfer)
                        {
                            slope = 1.0f;
                        }
                        else
                        {
                            const auto t = juce::jlimit (0.0f, 1.0f, 1.0f - inside / widthPx);
                            // Slope of a quarter circle: 0 at the inner edge, about 0.58 halfway,
                            // and limited to 100 at the outline, where it would be infinite.
                            slope = t / std::sqrt (juce::jmax (1.0f - t * t, 0.0001f));
                        }
                    }

                    slope *= rise;
                    const auto nz = 1.0f / std::sqrt (slope * slope + 1.0f);
                    const auto nx = slope * ux * nz;
                    const auto ny = slope * uy * nz;

                    // Negating ny turns the downward image axis into an upward one for the sky and
                    // ground tints.
                    addRoomLightAndRim (acc, p, skyTint, groundTint, -ny, nz, c);

                    if (p.glossColour.getAlpha() > 0)
                    {
                        const auto lengthSquared = juce::jmax (L.x * L.x + L.y * L.y + lampZ * lampZ, 1.0e-8f);
                        const auto invLength = 1.0f / std::sqrt (lengthSquared);
                        // Adding 1 to z adds the view direction (0, 0, 1) to the unit light
                        // vector, which gives the half vector before normalising.
                        addGloss (acc, p.glossColour, nx, ny, nz, L.x * invLength, L.y * invLength, lampZ * invLength + 1.0f,
                                  glossExponent, glossStrength, c);
                    }
                }

                writeAccumulator (pixels, x, y, acc);
            }
        }
    }

    // Assigned once the pixel access has gone out of scope, so the image is not shared while it is
    // still being written.
    image = overlay;
}

} // namespace kvshading
