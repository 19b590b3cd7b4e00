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
    if (! (x > 0.0f))
        return 6;

    if (x >= 6.0f)
        return 48;

    return juce::jlimit (6, 48, 8 * juce::roundToInt (x));
}

/** 0 over the tip, 1 over the gap, a straight or smooth ramp between. */
float lobeProfile (float u, const ShapeGeometry& shape) noexcept
{
    const auto t = 2.0f * juce::jmin (u, 1.0f - u);

    if (t <= shape.lobeTip)
        return 0.0f;

    if (t >= 1.0f - shape.lobeGap)
        return 1.0f;

    const auto s = (t - shape.lobeTip) / ((1.0f - shape.lobeGap) - shape.lobeTip);
    return s + (smoothstep (s) - s) * shape.lobeCorner;
}

bool hasHole (float outerRadius, float innerRadius) noexcept
{
    return innerRadius > 0.0f && innerRadius < outerRadius;
}
} // namespace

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

    if (tip + gap > 1.0f)
    {
        const auto sum = tip + gap;
        tip /= sum;
        gap /= sum;
    }

    shape.lobeTip = tip;
    shape.lobeGap = gap;
    shape.lobeCorner = juce::jlimit (0.0f, 1.0f, layer.lobeCorner);

    const auto room = hasHole (shape.outerRadius, shape.innerRadius) ? shape.outerRadius - shape.innerRadius
                                                                     : shape.outerRadius;
    shape.lobeDepth = juce::jlimit (0.0f, 0.9f * room, layer.lobeDepth * radius);

    const auto angle = knobAngle (state, state.proportion);

    // A value that is not a number would make every point of the outline one.
    if (layer.lobesRotate && std::isfinite (angle))
    {
        // Stepped so that a turning knob asks the bevel cache for few distinct shapes.
        const auto step = twoPi / (float) shape.lobes;
        const auto x = step * shape.outerRadius * 1.3333334f;
        const auto n = (float) (x >= 16.0f ? 16 : juce::jlimit (4, 16, (int) std::ceil (x)));
        const auto q = std::floor (angle / step);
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
    const auto count = samplesPerLobe (step * shape.outerRadius * 0.2857143f);

    std::vector<float> samples;
    samples.reserve ((size_t) count + 4);

    for (int i = 0; i < count; ++i)
        samples.push_back ((float) i / (float) count);

    // The corners of tip and gap sit exactly on a sample.
    for (const auto v : { shape.lobeTip * 0.5f, (1.0f - shape.lobeGap) * 0.5f })
    {
        if (v > 0.0f && v < 0.5f)
        {
            samples.push_back (v);
            samples.push_back (1.0f - v);
        }
    }

    std::sort (samples.begin(), samples.end());

    bool first = true;

    for (int i = 0; i < lobes; ++i)
    {
        for (const auto u : samples)
        {
            const auto distance = shape.outerRadius - lobeProfile (u, shape) * shape.lobeDepth;
            const auto angle = ((float) i + u) * step + shape.lobeRotation;
            const juce::Point<float> point { centre.x + std::sin (angle) * distance, centre.y - std::cos (angle) * distance };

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

} // namespace kvshading
