/*
 * Builds the outline of a Circle layer and paints it in a fixed order: fill, then texture, then
 * bevel and light. getShapeGeometry turns the layer's proportions into limited radii and lobe
 * values, and makeShapePath turns those into one path that serves as fill area, texture clip and
 * bevel outline. The costly parts (cone, grain and bevel) come from the caller's RenderCaches, so
 * the geometry is stepped to repeat itself as the knob turns.
 */
namespace kvshading
{

namespace
{
constexpr int maxLobes = 96;
constexpr float twoPi = 6.2831855f;

/** Samples per lobe for x = lobe period along the rim x 0.2857143: 8 per rounded unit, 6 to 48.
    Kept in range before rounding, as roundToInt is undefined far outside int.
*/
int samplesPerLobe (float x) noexcept
{
    // Written as a negation so that NaN also ends here instead of reaching roundToInt.
    if (! (x > 0.0f))
        return 6;

    if (x >= 6.0f)
        return 48;

    // For example, x = 2.4 rounds to 2 and gives 16 samples, while x = 0.4 rounds to 0 and is
    // lifted to 6.
    return juce::jlimit (6, 48, 8 * juce::roundToInt (x));
}

/** 0 over the tip, 1 over the gap, a straight or smooth ramp between. */
float lobeProfile (float u, const ShapeGeometry& shape) noexcept
{
    // Folds the lobe about its middle: t is 0 at both ends (u = 0 and 1) and 1 at u = 0.5, so tips
    // sit on the lobe borders and the gap lies between them.
    const auto t = 2.0f * juce::jmin (u, 1.0f - u);

    if (t <= shape.lobeTip)
        return 0.0f;

    if (t >= 1.0f - shape.lobeGap)
        return 1.0f;

    // The two returns above leave only lobeTip < t < 1 - lobeGap, so the divisor is positive. With
    // tip 0.2, gap 0.3 and t = 0.45, s is 0.25 / 0.5 = 0.5.
    const auto s = (t - shape.lobeTip) / ((1.0f - shape.lobeGap) - shape.lobeTip);
    // lobeCorner blends the two ramps: 0 keeps the straight s, 1 gives the full smoothstep.
    return s + (smoothstep (s) - s) * shape.lobeCorner;
}

// An inner radius that reaches or passes the outer one counts as no hole, so such a layer is drawn
// as a full disc.
bool hasHole (float outerRadius, float innerRadius) noexcept
{
    return innerRadius > 0.0f && innerRadius < outerRadius;
}

/** The lighting terms a Circle layer's bevel and cone share; highlight and shadow only when
    withBands, else transparent.
*/
SurfaceLighting makeSurfaceLighting (const Layer& layer, const ResolvedStyle& style, juce::Colour raw, juce::Colour adjusted,
                                     const StyleLighting& lighting, const juce::Colour* skyGround,
                                     const KnobColours& colours, bool withBands)
{
    // Sources resolve against the raw colour, because brightness and contrast are applied to the
    // result here; starting from the adjusted colour would apply them twice.
    const auto resolve = [&] (const ColourSource& source)
    { return applyBrightnessContrast (resolveColour (source, colours, raw, skyGround), style); };

    SurfaceLighting s;
    s.sheen = layer.sheen;
    s.highlight = withBands ? resolve (layer.highlight).withMultipliedAlpha (lighting.intensity) : juce::Colour();
    s.shadow = withBands ? resolve (layer.shadow).withMultipliedAlpha (lighting.shade) : juce::Colour();
    s.glossColour = resolve (layer.glossColour).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, layer.gloss) * lighting.intensity);
    s.glossTightness = layer.glossTightness;
    s.sky = applyBrightnessContrast (skyGround != nullptr ? skyGround[0] : juce::Colour(), style);
    s.ground = applyBrightnessContrast (skyGround != nullptr ? skyGround[1] : juce::Colour(), style);
    s.roomLight = lighting.room * layer.roomLight;
    // Opaque whatever the layer's own alpha is.
    s.baseColour = adjusted.withAlpha (1.0f);
    s.rim = lighting.room * layer.rim;
    s.rimTightness = layer.rimTightness;
    return s;
}
} // namespace

// Works in the units of radius. A layer that is not lobed, or whose lobe values cannot form an
// outline, returns early with just the two radii set and its lobe fields at their defaults.
ShapeGeometry getShapeGeometry (const Layer& layer, const KnobState& state, float radius)
{
    ShapeGeometry shape;
    shape.outerRadius = radius * layer.outer;
    shape.innerRadius = radius * layer.inner;

    if (layer.type != LayerType::circle || ! layer.lobed || layer.lobes < 3 || ! (layer.lobeDepth > 0.0f)
        || ! (shape.outerRadius > 0.0f))
        return shape;

    shape.lobes = juce::jmin (layer.lobes, maxLobes);

    auto tip = juce::jlimit (0.0f, 1.0f, layer.lobeTip);
    auto gap = juce::jlimit (0.0f, 1.0f, layer.lobeGap);

    // Tip and gap share one lobe, so together they may fill it but not overlap. 0.9 and 0.6 add up
    // to 1.5 and become 0.6 and 0.4, which keeps their ratio.
    if (tip + gap > 1.0f)
    {
        const auto sum = tip + gap;
        tip /= sum;
        gap /= sum;
    }

    shape.lobeTip = tip;
    shape.lobeGap = gap;
    shape.lobeCorner = juce::jlimit (0.0f, 1.0f, layer.lobeCorner);

    // Lobes are cut only into the material outside the hole. With radii 100 and 60 the room is 40,
    // the depth stops at 36 and the gaps bottom out at 64, clear of the hole.
    const auto room = hasHole (shape.outerRadius, shape.innerRadius) ? shape.outerRadius - shape.innerRadius
                                                                     : shape.outerRadius;
    shape.lobeDepth = juce::jlimit (0.0f, 0.9f * room, layer.lobeDepth * radius);

    const auto angle = knobAngle (state, state.proportion);

    // A value that is not a number would make every point of the outline one.
    if (layer.lobesRotate && std::isfinite (angle))
    {
        // Stepped so that a turning knob asks the bevel cache for few distinct shapes.
        const auto step = twoPi / (float) shape.lobes;
        // Grows with the length of one lobe along the rim, so larger lobes get finer steps. 12
        // lobes at radius 20 give x of about 13.96 and n = 14 positions per lobe.
        const auto x = step * shape.outerRadius * 1.3333334f;
        // The test against 16 comes before the cast, since converting a float beyond the range of
        // int is undefined.
        const auto n = (float) (x >= 16.0f ? 16 : juce::jlimit (4, 16, (int) std::ceil (x)));
        // Turning by a whole lobe leaves the outline unchanged, so whole lobes are dropped. Floor
        // keeps the remainder from going negative when the angle is negative.
        const auto q = std::floor (angle / step);
        // Continuing with 12 lobes and n = 14, an angle of 1.2 has q = 2 and a remainder of about
        // 0.153, which gives k = 4 and a rotation of about 0.150.
        const auto k = std::floor ((angle - q * step) / step * n);
        shape.lobeRotation = k * step / n;
    }

    return shape;
}

juce::Rectangle<float> circleBounds (juce::Point<float> centre, float radius) noexcept
{
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

juce::Path makeRingPath (juce::Point<float> centre, float outerRadius, float innerRadius)
{
    juce::Path path;
    path.addEllipse (circleBounds (centre, outerRadius));

    if (hasHole (outerRadius, innerRadius))
    {
        path.addEllipse (circleBounds (centre, innerRadius));
        // Even-odd filling is what turns the inner ellipse into a hole; under non-zero winding
        // both ellipses would fill as one disc.
        path.setUsingNonZeroWinding (false);
    }

    return path;
}

juce::Path makeLobedPath (juce::Point<float> centre, const ShapeGeometry& shape)
{
    juce::Path path;
    const auto lobes = juce::jmin (shape.lobes, maxLobes);

    if (lobes <= 0)
        return path;

    const auto step = twoPi / (float) lobes;
    // For 12 lobes at radius 20 the argument is about 2.99, which gives 24 samples per lobe.
    const auto count = samplesPerLobe (step * shape.outerRadius * 0.2857143f);

    std::vector<float> samples;
    samples.reserve ((size_t) count + 4);

    for (int i = 0; i < count; ++i)
        samples.push_back ((float) i / (float) count);

    // The corners of tip and gap sit exactly on a sample.
    for (const auto v : { shape.lobeTip * 0.5f, (1.0f - shape.lobeGap) * 0.5f })
    {
        // Each corner is added with its mirror image, as the profile is symmetric. 0 is already a
        // sample and its mirror would repeat the next lobe's first point; 0.5 is its own mirror.
        if (v > 0.0f && v < 0.5f)
        {
            samples.push_back (v);
            samples.push_back (1.0f - v);
        }
    }

    // Points are joined in sample order, so the added corners must be sorted in or the outline
    // would double back on itself.
    std::sort (samples.begin(), samples.end());

    bool first = true;

    for (int i = 0; i < lobes; ++i)
    {
        for (const auto u : samples)
        {
            const auto distance = shape.outerRadius - lobeProfile (u, shape) * shape.lobeDepth;
            // u stays below 1, so each lobe ends just before the next begins, and closing the path
            // joins the last lobe to the first.
            const auto angle = ((float) i + u) * step + shape.lobeRotation;
            const auto point = centre.getPointOnCircumference (distance, angle);

            if (first)
                path.startNewSubPath (point);
            else
                path.lineTo (point);

            first = false;
        }
    }

    path.closeSubPath();
    return path;
}

juce::Path makeShapePath (juce::Point<float> centre, const ShapeGeometry& shape)
{
    // Round layers arrive here with their lobe fields untouched by getShapeGeometry and take the
    // plain disc or ring.
    if (shape.lobes < 3 || ! (shape.lobeDepth > 0.0f))
        return makeRingPath (centre, shape.outerRadius, shape.innerRadius);

    auto path = makeLobedPath (centre, shape);

    if (hasHole (shape.outerRadius, shape.innerRadius))
    {
        path.addEllipse (circleBounds (centre, shape.innerRadius));
        path.setUsingNonZeroWinding (false);
    }

    return path;
}

void paintCircleLayer (juce::Graphics& g, juce::Point<float> centre, float radius, float width, float height,
                       const Layer& layer, const Lamp& lamp, const ResolvedStyle& style,
                       juce::Colour raw, juce::Colour adjusted, const StyleLighting& lighting,
                       const juce::Colour* skyGround, const KnobColours& colours, const KnobState& state,
                       RenderCaches& caches, float displayScale, float bevelScale, juce::Rectangle<float> bevelBounds)
{
    const auto shape = getShapeGeometry (layer, state, radius);

    if (! (shape.outerRadius > 0.0f))
        return;

    const auto R = shape.outerRadius;
    const auto path = makeShapePath (centre, shape);

    const auto edge = applyBrightnessContrast (resolveColour (layer.edge, colours, raw, skyGround), style);
    // Light angles are in degrees, anticlockwise from the right; y is negated because it grows
    // downwards on screen. 90 degrees gives (0, -1), straight up.
    const auto a = (layer.gradFollowsLight ? lamp.degrees : layer.gradAngle) * 0.017453292f;
    const juce::Point<float> toward { std::cos (a), -std::sin (a) };

    switch (layer.fill)
    {
        case FillKind::solid:
            g.setColour (adjusted);
            g.fillPath (path);
            break;

        case FillKind::radial:
        {
            const auto focus = centre + toward * (R * layer.gradOffset);
            // The second point sets the gradient's radius; the minimum of 1 keeps it apart from
            // the focus when gradRadius is zero or negative.
            g.setGradientFill ({ adjusted, focus, edge, focus.translated (juce::jmax (R * layer.gradRadius, 1.0f), 0.0f), true });
            g.fillPath (path);
            break;
        }

        case FillKind::linear:
            g.setGradientFill ({ adjusted, centre + toward * R, edge, centre - toward * R, false });
            g.fillPath (path);
            break;

        case FillKind::cone:
        {
            // The flat fill goes down first and the cone image is drawn over it.
            g.setColour (adjusted);
            g.fillPath (path);

            ConeParams params;
            // Assigns just the shared SurfaceLighting part of params; the cone's own fields follow
            // one by one. The bevel below is filled the same way.
            static_cast<SurfaceLighting&> (params) = makeSurfaceLighting (layer, style, raw, adjusted, lighting, skyGround, colours, true);
            params.lamp = lamp;
            params.pointLight = lighting.pointLight;
            params.lightPosition = lighting.lightPosition;
            params.centre = centre;
            params.outerRadius = R;
            params.innerRadius = juce::jmax (R - radius * layer.coneWidth, 0.0f);
            params.rise = layer.coneRise;
            params.out = layer.coneOut;
            params.softness = layer.coneSoftness;
            // The image area starts at the origin, so centre has to be given relative to that same
            // area.
            caches.getCone ({ 0.0f, 0.0f, width, height }, displayScale, params).draw (g, 1.0f);
            break;
        }

        case FillKind::none:
        default:
            break;
    }

    if (layer.texture > 0.0f && layer.fill != FillKind::none)
    {
        // Larger than the area, so that the texture still covers it when rotated.
        const juce::Rectangle<float> area { -0.21f * width, -0.21f * height,
                                            juce::jmax (1.42f * width, 0.0f), juce::jmax (1.42f * height, 0.0f) };
        const auto& grain = caches.getGrainTexture (area, displayScale, layer.grain, layer.seed);

        // Confines the clip, rotation and opacity to the texture; without it they would carry over
        // to the bevel drawn next.
        const juce::Graphics::ScopedSaveState saved (g);
        // The clip is set before the rotation, so the grain turns inside an outline that stays
        // where the fill was drawn.
        g.reduceClipRegion (path);

        const auto angle = knobAngle (state, state.proportion);

        if (layer.textureRotates && std::isfinite (angle))
            g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));

        g.setOpacity (juce::jlimit (0.0f, 1.0f, layer.texture));
        grain.copies.draw (g, grain.image, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                               .getTransformToFit (grain.image.getBounds().toFloat(), area));
    }

    // Gloss, room light and rim are drawn here too, even with the bevel off; makeSurfaceLighting
    // then leaves highlight and shadow transparent.
    if (layer.bevel || layer.gloss > 0.0f || layer.roomLight > 0.0f || layer.rim > 0.0f)
    {
        BevelParams params;
        static_cast<SurfaceLighting&> (params) = makeSurfaceLighting (layer, style, raw, adjusted, lighting, skyGround, colours, layer.bevel);
        params.lamp = lamp;
        params.pointLight = lighting.pointLight;
        params.lightPosition = lighting.lightPosition;
        params.bevelWidth = juce::jmax (radius * layer.bevelWidth, 0.1f);
        params.softness = layer.softness;
        params.rise = layer.rise;
        params.profile = layer.profile;
        params.side = layer.side;
        caches.getBevel (path, bevelBounds, bevelScale, params, shape).draw (g, 1.0f);
    }
}

} // namespace kvshading
