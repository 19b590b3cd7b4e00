#pragma once

namespace vesk
{

/** A component that draws its drawable, if it has one, centred within its bounds. */
class DrawableComponent : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    /** May be empty. */
    std::unique_ptr<juce::Drawable> drawable;
};

/** Moves the components up or down together so that the group is centred vertically in
    the area; sizes and horizontal positions are kept. A group taller than the area, or of
    no height, stays where it is. [message thread] */
void centreComponentsVertically (std::vector<juce::Component*> components, juce::Rectangle<int> area);

} // namespace vesk
