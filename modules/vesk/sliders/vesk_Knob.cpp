namespace vesk
{

Knob::Knob() : knobLaf (LookAndFeelVK::makeOwned<KnobLaf>())
{
    setLookAndFeel (knobLaf.get());
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

Knob::~Knob()
{
    // A look-and-feel must not die while a component still uses it.
    setLookAndFeel (nullptr);
}

juce::Rectangle<int> Knob::getPaintedKnobBounds() const
{
    return knobLaf->area.getSmallestIntegerContainer();
}

} // namespace vesk
