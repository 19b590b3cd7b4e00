namespace vesk
{

void DrawableComponent::paint (juce::Graphics& g)
{
    if (drawable != nullptr)
        drawable->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void centreComponentsVertically (std::vector<juce::Component*> components, juce::Rectangle<int> area)
{
    if (components.empty())
        return;

    // The group's span is measured from its own top component, so a group placed anywhere
    // in its parent is centred the same way.
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();

    for (auto* c : components)
    {
        top = juce::jmin (top, c->getY());
        bottom = juce::jmax (bottom, c->getBottom());
    }

    const int span = bottom - top;

    if (span == 0 || span > area.getHeight())
        return;

    const int offset = (area.getHeight() - span) / 2 + area.getY();

    for (auto* c : components)
        c->setTopLeftPosition (c->getX(), c->getY() - top + offset);
}

} // namespace vesk
