/*
 * Draws single glyphs of an embedded icon font onto a graphics context, a mouse cursor or a
 * drawable. One lazily created holder keeps the typeface, and each drawing path gets its font
 * through iconFont and its one-character string through glyphText, so a glyph's size is set by a
 * font height in pixels.
 */
namespace vesk
{

namespace
{
    class TypefaceHolder : public juce::DeletedAtShutdown
    {
    public:
        TypefaceHolder()
            : typeface (juce::Typeface::createSystemTypefaceFor (VeskBinaryData::FontAwesome_otf,
                                                                 (size_t) VeskBinaryData::FontAwesome_otfSize))
        {
        }

        // Clears the singleton pointer, which would otherwise dangle after the shutdown deletion.
        // As the macro below is given false, a later getInstance() builds a new holder.
        ~TypefaceHolder() override { clearSingletonInstance(); }

        juce::Typeface::Ptr typeface;

        JUCE_DECLARE_SINGLETON_SINGLETHREADED (TypefaceHolder, false)
    };

    JUCE_IMPLEMENT_SINGLETON (TypefaceHolder)

    juce::Font iconFont (float height)
    {
        return juce::Font (FontAwesomeIcons::getTypeface()).withHeight (height);
    }

    juce::String glyphText (int glyph)
    {
        return juce::String::charToString ((juce::juce_wchar) glyph);
    }
}

namespace FontAwesomeIcons
{

juce::Typeface::Ptr getTypeface()
{
    return TypefaceHolder::getInstance()->typeface;
}

void drawIcon (juce::Graphics& g, int glyph, juce::Rectangle<float> area)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.setFont (iconFont (area.getHeight()));
    g.drawText (glyphText (glyph), area, juce::Justification::centred, false);
}

void drawRotatedIcon (juce::Graphics& g, int glyph, juce::Rectangle<float> area, float angleRadians)
{
    // Restores the caller's state on return. The rotation itself is passed to draw() as a
    // transform, so the glyph is first laid out upright in the area and then turned.
    const juce::Graphics::ScopedSaveState saved (g);
    juce::GlyphArrangement arrangement;
    arrangement.addFittedText (iconFont (area.getHeight()), glyphText (glyph), area.getX(), area.getY(),
                               area.getWidth(), area.getHeight(), juce::Justification::centred, 1, 0.0f);
    arrangement.draw (g, juce::AffineTransform::rotation (angleRadians, area.getCentreX(), area.getCentreY()));
}

juce::MouseCursor createCursor (int glyph, int size, juce::Point<int> hotspot)
{
    const int side = juce::jmax (1, size); // an image needs at least one pixel
    juce::Image image (juce::Image::ARGB, side, side, true);

    {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff000000));
        // The black glyph fills the image and the white one is inset by 2 pixels a side, which
        // leaves the rim: size 24 gives an inner glyph of 20. At size 4 or less the inner area is
        // empty.
        drawIcon (g, glyph, { 0.0f, 0.0f, (float) size, (float) size });
        g.setColour (juce::Colour (0xffffffff));
        const auto inner = (float) juce::jmax (0, size - 4);
        drawIcon (g, glyph, { 2.0f, 2.0f, inner, inner });
    }

    return juce::MouseCursor (image, hotspot.x, hotspot.y, 1.0f);
}

std::unique_ptr<juce::DrawableText> createDrawable (int glyph, float height, juce::Colour colour)
{
    auto drawable = std::make_unique<juce::DrawableText>();
    drawable->setColour (colour);
    drawable->setText (glyphText (glyph));
    drawable->setFont (iconFont (height), true);
    drawable->setJustification (juce::Justification::centred);
    // The box stays 20 x 20 whatever the height, so height changes just the glyph inside it.
    drawable->setBoundingBox (juce::Parallelogram<float> ({ 0.0f, 0.0f }, { 20.0f, 0.0f }, { 0.0f, 20.0f }));
    return drawable;
}

IconComponent::IconComponent (int g, const juce::Colour& c) : colour (c), glyph (g) {}

IconComponent::~IconComponent() = default;

void IconComponent::paint (juce::Graphics& g)
{
    g.setColour (colour);
    drawIcon (g, glyph, getLocalBounds().toFloat());
}

} // namespace FontAwesomeIcons

} // namespace vesk
