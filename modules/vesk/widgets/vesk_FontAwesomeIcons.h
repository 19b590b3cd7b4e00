#pragma once

namespace vesk
{

/** Drawing with the embedded FontAwesome icon font; a glyph is the icon's code point.
    [message thread] */
namespace FontAwesomeIcons
{
    /** The one icon typeface of the process. */
    juce::Typeface::Ptr getTypeface();

    /** Draws the glyph centred in the area, as tall as the area, in the current colour. */
    void drawIcon (juce::Graphics& g, int glyph, juce::Rectangle<float> area);

    /** As drawIcon, fitted to the area and rotated by the angle about its centre. */
    void drawRotatedIcon (juce::Graphics& g, int glyph, juce::Rectangle<float> area, float angleRadians);

    /** A white glyph with a black rim as a mouse cursor. */
    juce::MouseCursor createCursor (int glyph, int size, juce::Point<int> hotspot);

    /** The glyph as a drawable text in a 20 x 20 box. */
    std::unique_ptr<juce::DrawableText> createDrawable (int glyph, float height, juce::Colour colour);

    /** Shows one glyph in a colour that it reads at every paint. */
    class IconComponent : public juce::Component
    {
    public:
        /** The colour object must outlive the component. */
        IconComponent (int glyph, const juce::Colour& colour);
        ~IconComponent() override;

        void paint (juce::Graphics& g) override;

    private:
        const juce::Colour& colour;
        int glyph;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconComponent)
    };
}

} // namespace vesk
