/*
 * Reads a layer's tick positions from its text or spaces them evenly, turns each into geometry
 * around the knob and draws it. One tokenizer, forEachGivenPosition, serves both the trimming of a
 * text and the reading of it, so the two agree on what counts as a position. getTicksRadialRange
 * repeats the radius arithmetic of getTickGeometry in knob radii and for the whole travel, so a
 * change to one has to be carried over to the other.
 */
namespace kvshading
{

namespace
{
/** Breaks of a positions text: commas, blanks and tabs. */
bool isPositionBreak (juce::juce_wchar c) noexcept { return c == ',' || c == ' ' || c == '\t'; }

/** Calls visit (position, end of its token) for each token that gives a position, in order,
    until visit returns false. */
template <typename Visit>
void forEachGivenPosition (const juce::String& text, Visit visit)
{
    auto p = text.getCharPointer();

    // The index counts characters in step with p, so that a caller can cut the text with
    // substring. The text "0, x 0.5" yields (0, 1) and (0.5, 8); the x has no digit and is passed
    // over.
    for (int index = 0; ! p.isEmpty();)
    {
        if (isPositionBreak (*p))
        {
            ++p;
            ++index;
            continue;
        }

        const auto start = p;

        while (! p.isEmpty() && ! isPositionBreak (*p))
        {
            ++p;
            ++index;
        }

        const juce::String token (start, p);

        if (! token.containsAnyOf ("0123456789"))
            continue;

        // "nan5" has a digit but no number; jlimit would let the NaN through into the geometry.
        const auto value = token.getFloatValue();

        // Numbers outside the travel are kept but pulled to its ends: 1.5 becomes 1.
        if (! std::isnan (value) && ! visit (juce::jlimit (0.0f, 1.0f, value), index))
            return;
    }
}
} // namespace

juce::String limitLayerPositions (const juce::String& text)
{
    int given = 0, end = 0;

    forEachGivenPosition (text, [&] (float, int tokenEnd)
    {
        if (++given == Layer::maxCount)
            end = tokenEnd;

        // The walk goes on until one position beyond the limit turns up, as only that proves a cut
        // is needed. Were the limit 3, "0 0.5 1 0.2" would be cut at 7 to "0 0.5 1", while a text
        // with exactly 3 comes back unchanged, trailing characters included.
        return given <= Layer::maxCount;
    });

    return given > Layer::maxCount ? text.substring (0, end) : text;
}

std::vector<float> getLayerPositions (const Layer& layer, int count)
{
    std::vector<float> positions;

    // A list written out by hand is bounded like a count: a paint costs per tick.
    forEachGivenPosition (layer.positions, [&] (float position, int)
    {
        positions.push_back (position);
        return positions.size() < (size_t) Layer::maxCount;
    });

    // One valid number in the text is enough for count to be ignored.
    if (! positions.empty() || count <= 0)
        return positions;

    // A layer built in code is not clamped by the reader; a count of 2e9 would take 8 GB here.
    count = juce::jmin (count, Layer::maxCount);

    // The even spacing below divides by count - 1, which is 0 here. A count of 5 gives 0, 0.25,
    // 0.5, 0.75 and 1.
    if (count == 1)
        return { 0.5f };

    positions.reserve (static_cast<size_t> (count));

    for (int i = 0; i < count; ++i)
        positions.push_back (static_cast<float> (i) / static_cast<float> (count - 1));

    return positions;
}

void paintTicksLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const ResolvedStyle& style, const KnobColours& colours, const KnobState& state,
                      juce::Colour layerColour, const juce::Colour* skyGround)
{
    const auto positions = getLayerPositions (layer, layer.count);

    if (positions.empty())
        return;

    const auto base = applyBrightnessContrast (layerColour, style);
    const auto value = getValueColour (layer, style, colours, state, layerColour, skyGround, base);

    for (const auto p : positions)
    {
        const auto tick = getTickGeometry (centre, radius, layer, state, p);
        // The comparison is inclusive, so a lit layer shows a tick at 0 in the value colour even
        // with the knob at its minimum.
        g.setColour (layer.lit && p <= state.proportion ? value : base);

        switch (layer.tickShape)
        {
            case TickShape::bar:
                g.drawLine ({ tick.start, tick.end }, tick.width);
                break;

            case TickShape::dot:
                g.fillEllipse (tick.dot);
                break;

            case TickShape::wedge:
                g.fillPath (tick.wedge);
                break;

            default:
                break;
        }
    }
}

TickGeometry getTickGeometry (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state, float p)
{
    const auto innerRadius = radius * layer.inner;
    const auto outerRadius = radius * layer.outer;
    const auto length = outerRadius - innerRadius;
    const auto anchor = juce::jlimit (0.0f, 1.0f, layer.anchor);
    const auto anchorRadius = anchor * length + innerRadius;

    const auto widthFactor = p * layer.widthTaper + 1.0f;
    const auto tickLength = (p * layer.lengthTaper + 1.0f) * length;
    // The anchor is the point of the tick that stays put while its length tapers: 0 holds the
    // inner end, 1 the outer. With radii 80 and 100, anchor 0.5, length taper 1 and p = 1, the
    // length doubles to 40 around 90, giving 70 to 110.
    const auto r0 = anchorRadius - tickLength * anchor;
    const auto r1 = r0 + tickLength;
    const auto angle = knobAngle (state, p);

    TickGeometry tick;
    // A width taper below -1 would turn the width negative towards the end of the travel.
    tick.width = juce::jmax (widthFactor * radius * layer.width, 0.0f);
    tick.start = centre.getPointOnCircumference (r0, angle);
    tick.end = centre.getPointOnCircumference (r1, angle);
    // Dots sit on the outer radius whatever the inner radius, anchor and length taper.
    tick.dot = juce::Rectangle<float> (tick.width, tick.width).withCentre (centre.getPointOnCircumference (outerRadius, angle));

    if (layer.tickShape == TickShape::wedge)
        tick.wedge = makeTickWedge (centre, r0, r1, r0 + tickLength * 0.5f, tick.width, angle);

    return tick;
}

juce::Rectangle<float> TickGeometry::getBounds (TickShape shape) const
{
    switch (shape)
    {
        // Half the width on every side covers the bar at any angle, and gives a size to an upright
        // or level one, whose two ends span an empty rectangle.
        case TickShape::bar:   return juce::Rectangle<float> (start, end).expanded (width * 0.5f);
        case TickShape::dot:   return dot;
        case TickShape::wedge: return wedge.getBounds();
        default:               return {};
    }
}

juce::Path makeTickWedge (juce::Point<float> centre, float innerRadius, float outerRadius, float middleRadius,
                          float width, float angle)
{
    juce::Path wedge;

    // Also keeps the division by outerRadius below from meeting 0.
    if (outerRadius <= 0.0f)
        return wedge;

    // Half the width is the chord's half at middleRadius: width 10 at 90 gives asin (0.056), about
    // 3.2 degrees to each side. The limit to 1 keeps asin from returning NaN when the tick is
    // wider than its circle.
    const auto half = std::asin (juce::jlimit (0.0f, 1.0f, width * 0.5f / juce::jmax (middleRadius, 0.001f)));
    wedge.addPieSegment (centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2.0f, outerRadius * 2.0f,
                         angle - half, angle + half, juce::jlimit (0.0f, outerRadius, innerRadius) / outerRadius);
    return wedge;
}

std::pair<float, float> getTicksRadialRange (const Layer& layer)
{
    if (layer.tickShape == TickShape::dot)
    {
        const auto half = (juce::jmax (layer.widthTaper, 0.0f) + 1.0f) * layer.width * 0.5f;
        return { layer.outer - half, juce::jmax (layer.outer + half, layer.outer - half) };
    }

    // Only a growing tick reaches past its own radii; the taper's far end is the one that counts.
    const auto anchor = juce::jlimit (0.0f, 1.0f, layer.anchor);
    const auto taper = juce::jmax (layer.lengthTaper, 0.0f) + 1.0f;
    const auto length = layer.outer - layer.inner;
    // The inner end at p = 1: with radii 0.8 and 1, anchor 0.5 and taper 2 the range is 0.7 to
    // 1.1.
    const auto r0 = anchor * length * (1.0f - taper) + layer.inner;
    const auto r1 = r0 + length * taper;
    // The layer's own radii stand for the tick at p = 0, and taking min and max of all four also
    // covers an inner radius larger than the outer.
    return { std::min ({ r0, r1, layer.outer, layer.inner }), std::max ({ r0, r1, layer.outer, layer.inner }) };
}

} // namespace kvshading
