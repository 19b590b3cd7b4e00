/*
 * Renders a lit conical ring into a transparent image. The cone has one steepness throughout, so
 * the normal's height and radial part are worked out once and a pixel merely turns them to its own
 * angle about the centre. Two soft ramps mask the ring, and the light is added in the order
 * shading, room light and rim, gloss. As with the bevel, the density must be settled by place()
 * before lengths in pixels are used.
 */
namespace kvshading
{

bool ConeParams::operator== (const ConeParams& o) const noexcept
{
    return SurfaceLighting::operator== (o) && lamp.degrees == o.lamp.degrees && lamp.height == o.lamp.height
           && lamp.sizeDegrees == o.lamp.sizeDegrees && pointLight == o.pointLight && lightPosition == o.lightPosition
           && centre == o.centre && innerRadius == o.innerRadius && outerRadius == o.outerRadius && rise == o.rise
           && out == o.out && softness == o.softness;
}

void ConeCache::render (juce::Rectangle<float> newBounds, float newScale, const ConeParams& p)
{
    bounds = newBounds;
    scale = newScale;
    params = p;

    const auto requested = renderScale (newScale);
    const auto outer = juce::jmax (p.outerRadius, 0.0f);
    const auto inner = juce::jlimit (0.0f, outer, p.innerRadius);
    const auto thickness = outer - inner;

    // Written as a negation so that a NaN thickness clears the overlay too, along with an inner
    // radius that reaches the outer one.
    if (! (thickness > 0.0f))
    {
        clear();
        return;
    }

    // One requested pixel of space beyond the outer radius for the antialiased edge.
    const auto halfSide = outer + 1.0f / requested;
    const auto area = juce::Rectangle<float> (p.centre.x - halfSide, p.centre.y - halfSide, 2.0f * halfSide, 2.0f * halfSide)
                          .getIntersection (newBounds);

    int W = 0, H = 0;

    if (! place (area, requested, W, H))
        return;

    const auto s = density;

    const bool surfaceTerms = p.glossColour.getAlpha() > 0 || p.roomLight > 0.0f || p.rim > 0.0f;
    const auto [glossExponent, glossStrength] = glossLobe (p, p.lamp);
    const auto skyTint = tintColour (p.sky, p.baseColour);
    const auto groundTint = tintColour (p.ground, p.baseColour);

    // The sign decides whether the normals lean away from the centre or towards it. A rise of 1
    // gives nz and radialFactor of about 0.71 each.
    const auto slope = juce::jmax (p.rise, 0.0f) * (p.out ? 1.0f : -1.0f);
    const auto nz = 1.0f / std::sqrt (slope * slope + 1.0f);
    const auto radialFactor = slope * nz;
    const bool linearSheen = p.sheen == 1.0f;
    const auto sheenExponent = juce::jmax (p.sheen, 0.05f);
    // Width of the soft edge in logical units, at least one pixel: thickness 10 and softness 0.2
    // give 2, while softness 0 at density 2 gives 0.5.
    const auto edge = juce::jmax (juce::jmax (juce::jlimit (0.0f, 0.5f, p.softness) * thickness, 1.0f / s), 0.0001f);

    const auto lampHeight = juce::jmax (p.lamp.height, 0.0f);
    // Scaled by the light's distance from the centre, so a point light is seen from there at the
    // elevation lampHeight gives a directional one.
    const auto pointZ = lampHeight * juce::jmax (p.lightPosition.getDistanceFrom (p.centre), 1.0f);
    const auto theta = p.lamp.degrees * 0.017453292f;
    const auto dirX = std::cos (theta), dirY = -std::sin (theta);

    juce::Image overlay (juce::Image::ARGB, W, H, true);
    {
        juce::Image::BitmapData pixels (overlay, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < H; ++y)
        {
            for (int x = 0; x < W; ++x)
            {
                const auto px = origin.x + ((float) x + 0.5f) / s;
                const auto py = origin.y + ((float) y + 0.5f) / s;
                const auto dx = px - p.centre.x, dy = py - p.centre.y;
                const auto r = std::sqrt (dx * dx + dy * dy);

                // The centre has no radial direction, and dividing by r below would fail there.
                if (r <= 0.0001f)
                    continue;

                // Each ramp is centred on its radius: with outer 20 and edge 2 the ring fades from
                // r = 19 to 21 and is at half strength at 20.
                const auto a = juce::jlimit (0.0f, 1.0f, (r - outer) / edge + 0.5f);
                const auto b = juce::jlimit (0.0f, 1.0f, (r - inner) / edge + 0.5f);
                const auto mask = (1.0f - smoothstep (a)) * smoothstep (b);

                if (mask <= 0.0f)
                    continue;

                const auto nx = dx / r * radialFactor;
                const auto ny = dy / r * radialFactor;

                float lx = dirX, ly = dirY, lz = lampHeight;

                if (p.pointLight)
                    lx = p.lightPosition.x - px, ly = p.lightPosition.y - py, lz = pointZ;

                const auto invLength = 1.0f / std::sqrt (juce::jmax (lx * lx + ly * ly + lz * lz, 1.0e-8f));
                lx *= invLength, ly *= invLength, lz *= invLength;

                // The full dot product, height included, so even a level ring is lit: with rise 0
                // it is lz everywhere, about 0.71 for a directional lamp of height 1.
                auto v = nx * lx + ny * ly + nz * lz;

                if (! linearSheen)
                    v = (v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f)) * std::pow (std::abs (v), sheenExponent);

                // Masked after the sheen curve, so the exponent does not change the shape of the
                // soft edges.
                v *= mask;

                float acc[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
                const auto colour = v > 0.0f ? p.highlight : p.shadow;
                const auto amount = juce::jlimit (0.0f, 1.0f, std::abs (v)) * colour.getFloatAlpha();

                if (amount > 0.0f)
                {
                    acc[0] = colour.getFloatRed() * amount;
                    acc[1] = colour.getFloatGreen() * amount;
                    acc[2] = colour.getFloatBlue() * amount;
                    acc[3] = amount;
                }

                if (surfaceTerms)
                {
                    // The mask takes the place of shape coverage, which keeps these terms within
                    // the same soft edges as the shading.
                    addRoomLightAndRim (acc, p, skyTint, groundTint, -ny, nz, mask);

                    if (p.glossColour.getAlpha() > 0)
                    {
                        // The light vector is already of unit length here, so adding the view
                        // direction takes just the 1 on z.
                        addGloss (acc, p.glossColour, nx, ny, nz, lx, ly, lz + 1.0f, glossExponent, glossStrength, mask);
                    }
                }

                writeAccumulator (pixels, x, y, acc);
            }
        }
    }

    image = overlay;
}

} // namespace kvshading
