/*
 * Turns a lamp and a layer's height into a projection, sweeps the layer's footprint along it into
 * one outline, and passes outline, area and key to the render caches, whose shadow is then drawn.
 * The projection is in knob radii, so makeShadowShape and paintShadowLayer multiply by the radius
 * to reach logical units. It has to come first, since the swept shape, the image margin and the
 * cache key all derive from it.
 */
namespace kvshading
{

ShadowProjection::Slice ShadowProjection::at (float t) const noexcept
{
    const auto tt = juce::jlimit (0.0f, 1.0f, t);
    const auto S = scale;

    // The general formula divides by 1 - S, so an unmagnified shadow takes this linear path
    // instead.
    if (std::abs (S - 1.0f) < 1.0e-6f)
        return { 1.0f, tt * offsetX, tt * offsetY };

    // Perspective bunches the slices near the body: with scale 2, t = 0.5 gives s = 2 / 1.5 = 1.33
    // and f = 0.33, so half the height covers a third of the shift.
    const auto s = S / juce::jmax (S - (S - 1.0f) * tt, 0.001f);
    const auto f = (1.0f - s) / (1.0f - S);
    return { s, f * offsetX, f * offsetY };
}

ShadowProjection projectShadow (const Lamp& lamp, float lightDistance, float height, float outer, float softness) noexcept
{
    const auto h = juce::jmax (height, 0.0f);
    const auto R = juce::jmax (outer, 0.0f);
    const auto D = juce::jmax (lightDistance, 0.0f);
    const auto a = lamp.degrees * 0.017453292f;
    const auto H = juce::jmax (lamp.height, 0.05f);

    // The limit keeps the half angle below 90 degrees, where the tangent has no finite value.
    auto penumbra = std::tan (juce::jlimit (0.0f, 179.0f, lamp.sizeDegrees) * 0.008726646f) * h;

    ShadowProjection p;

    if (D > 0.0f)
    {
        // L is the lamp's height and L - h its gap above the body's top; the floor of 0.05 and the
        // cap of 4 keep a lamp level with or below that top from giving an infinite or negative
        // scale. With D = 4, H = 1 and h = 1 the scale is 4 / 3 and k is -1.33, a shift away from
        // the lamp.
        const auto L = D * H;
        p.scale = juce::jmin (L / juce::jmax (L - h, 0.05f), 4.0f);
        const auto k = (1.0f - p.scale) * D;
        p.offsetX = k * std::cos (a);
        p.offsetY = -k * std::sin (a);
        const auto dist = std::sqrt (L * L + D * D);
        penumbra *= dist / juce::jmax (dist - h, 0.05f);
    }
    else
    {
        p.scale = 1.0f;
        p.offsetX = -std::cos (a) * h / H;
        p.offsetY = std::sin (a) * h / H;
    }

    p.blur = juce::jmax (softness, 0.0f) * penumbra;
    const auto shift = std::sqrt (p.offsetX * p.offsetX + p.offsetY * p.offsetY);
    p.growth = juce::jmax (p.scale - 1.0f, 0.0f) * R + shift;
    p.extent = juce::jmax (R * p.scale + shift, R) + p.blur;
    return p;
}

ShadowProjection getShadowProjection (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer) noexcept
{
    return projectShadow (lamp, style.lightDistance, layer.height, layer.outer, layer.shadowSoftness);
}

ShadowShape makeShadowShape (juce::Point<float> centre, const ShapeGeometry& shape,
                             const ShadowProjection& projection, float radius)
{
    auto disc = shape;
    disc.innerRadius = 0.0f;
    const auto footprint = makeShapePath (centre, disc);

    // Two circles of radius r set s apart leave a notch about s * s / (8 r) deep between them, so
    // this step keeps it near half a unit: r = 100 gives a step of 20. Lobes need a finer step,
    // 0.3 of a lobe's period along the outer circle.
    auto step = 2.0f * std::sqrt (juce::jmax (shape.outerRadius, 1.0f));

    if (shape.lobes > 0)
        step = juce::jmin (shape.outerRadius * 1.8849556f / (float) shape.lobes, step);

    ShadowShape result;
    result.length = radius * projection.growth;

    // A NaN slice count would make the int conversion undefined; one slice is enough then.
    const auto slices = std::ceil (result.length / juce::jmax (step, 1.0f));
    const auto n = std::isfinite (slices) ? (int) juce::jlimit (1.0f, 96.0f, slices) : 1;

    result.outline = footprint;

    // Slice 0 would be the footprint itself, which the outline already holds.
    for (int i = 1; i <= n; ++i)
    {
        const auto slice = projection.at ((float) i / (float) n);
        result.outline.addPath (footprint, juce::AffineTransform::scale (slice.scale, slice.scale, centre.x, centre.y)
                                               .translated (slice.offsetX * radius, slice.offsetY * radius));
    }

    // The copies overlap; even-odd filling would punch holes where they do.
    result.outline.setUsingNonZeroWinding (true);
    result.footprint = footprint;
    return result;
}

juce::Rectangle<float> alignedPart (juce::Rectangle<float> whole, juce::Rectangle<float> part, float scale)
{
    const auto clipped = whole.getIntersection (part);

    if (clipped.isEmpty() || ! (scale > 0.0f))
        return clipped;

    const auto snap = [scale] (float v, float origin, bool up)
    {
        const auto pixels = (v - origin) * scale;
        return origin + (up ? std::ceil (pixels) : std::floor (pixels)) / scale;
    };

    // With whole at x = 0.3 and scale 2, a left edge at 5.0 is 9.4 pixels in, goes down to 9 and
    // lands on 4.8. The right and bottom are capped because whole need not end on a pixel edge.
    return juce::Rectangle<float>::leftTopRightBottom (snap (clipped.getX(), whole.getX(), false),
                                                       snap (clipped.getY(), whole.getY(), false),
                                                       juce::jmin (snap (clipped.getRight(), whole.getX(), true), whole.getRight()),
                                                       juce::jmin (snap (clipped.getBottom(), whole.getY(), true), whole.getBottom()));
}

void paintShadowLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                       const Lamp& lamp, const ResolvedStyle& style, const KnobState& state,
                       juce::Colour colour, RenderCaches& caches, float scale)
{
    if (colour.isTransparent() || layer.outer <= 0.0f)
        return;

    const auto projection = getShadowProjection (lamp, style, layer);
    const auto shape = getShapeGeometry (layer, state, radius);
    const auto shadowShape = makeShadowShape (centre, shape, projection, radius);
    const auto softness = projection.blur * radius;

    // The soft edge is centred on the outline, so only half of it lies outside.
    const auto margin = softness * 0.5f + 2.0f;
    auto area = shadowShape.outline.getBounds().expanded (margin);

    // A shadow too large for one image is made only for what this paint can show: the clip,
    // grown so that distances near its edge still see the outline beyond it, and the
    // footprint, whose distance sets the edge's width. The pixel grid stays the whole one's.
    if (gridPixels (area.getWidth(), area.getHeight(), scale) > (double) maxImagePixels)
    {
        const auto visible = g.getClipBounds().toFloat().expanded (margin).getUnion (shadowShape.footprint.getBounds().expanded (2.0f));
        area = alignedPart (area, visible, scale);

        if (area.isEmpty())
            return;
    }

    // The same hole-free disc that makeShadowShape sweeps, so the size of a ring's hole does not
    // change the key.
    auto disc = shape;
    disc.innerRadius = 0.0f;
    const ShadowKey key { disc, projection.scale, projection.offsetX * radius, projection.offsetY * radius, softness };

    caches.getShadow (shadowShape, area, scale, key, colour).draw (g);
}

} // namespace kvshading
