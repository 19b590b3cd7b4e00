namespace kvshading
{

juce::StringArray getLabelTexts (const Layer& layer, const juce::StringArray* labels)
{
    if (labels != nullptr && ! labels->isEmpty())
        return *labels;

    auto texts = juce::StringArray::fromTokens (layer.text, ",", "");
    texts.trim();
    texts.removeEmptyStrings();
    return texts;
}

juce::Font getLabelFont (const Layer& layer, float height)
{
    if (layer.font.isEmpty())
        return juce::Font (height, juce::Font::plain);

    return juce::Font (layer.font, height, juce::Font::plain);
}

std::vector<juce::Rectangle<float>> getLabelBoxes (const Layer& layer, const juce::StringArray& texts,
                                                   juce::Point<float> centre, float radius, float startAngle,
                                                   float endAngle)
{
    std::vector<juce::Rectangle<float>> boxes;
    const auto h = radius * layer.size;

    if (texts.isEmpty() || h <= 0.0f)
        return boxes;

    const auto positions = getLayerPositions (layer, texts.size());
    const auto font = getLabelFont (layer, h);
    const auto numBoxes = std::min (static_cast<size_t> (texts.size()), positions.size());
    boxes.reserve (numBoxes);

    for (size_t i = 0; i < numBoxes; ++i)
    {
        const auto& text = texts.getReference (static_cast<int> (i));
        const auto w = font.getStringWidthFloat (text);
        const auto angle = startAngle + (endAngle - startAngle) * positions[i];
        const auto p = centre.getPointOnCircumference (radius * layer.outer, angle);

        // Scaling the direction so its larger component is 1 puts the point on the edge of
        // the box rather than on a circle around it: the box touches p at any angle.
        const auto delta = p - centre;
        const auto unit = delta / juce::jmax (delta.getDistanceFromOrigin(), 0.0001f);
        // At outer 0 the point is the centre itself and has no outward direction: the box is
        // centred on it instead of being pushed by 0 / 0.
        const auto m = juce::jmax (std::abs (unit.x), std::abs (unit.y));
        const auto push = m > 0.0f ? 0.5f / m : 0.0f;

        const auto x = (2.0f * radius * layer.padX + w) * unit.x * push + p.x - w * 0.5f;
        const auto y = unit.y * h * push + p.y + radius * layer.offsetY - h * 0.5f;
        boxes.emplace_back (x, y, w, h);
    }

    return boxes;
}

void paintLabelsLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                       const KnobState& state, juce::Colour colour)
{
    const auto texts = getLabelTexts (layer, state.labels);
    const auto boxes = getLabelBoxes (layer, texts, centre, radius, state.rotaryStart, state.rotaryEnd);

    if (boxes.empty())
        return;

    g.setColour (colour);
    g.setFont (getLabelFont (layer, radius * layer.size));

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& box = boxes[i];
        // A pixel of slack each side, so rounding in the layout never cuts off a word's last glyph.
        g.drawText (texts[static_cast<int> (i)],
                    juce::Rectangle<float> (box.getX() - 1.0f, box.getY(), juce::jmax (box.getWidth() + 2.0f, 0.0f),
                                            juce::jmax (box.getHeight(), 0.0f)),
                    juce::Justification::centred, false);
    }
}

} // namespace kvshading
