/*
 * Loads the embedded typefaces and logo images in the constructor and lets go of them in the
 * destructor. The shared getter decides when both run, so the decoding is paid again when a new
 * holder arrives after the last has gone.
 */
namespace vesk
{

namespace
{
    juce::Typeface::Ptr makeTypeface (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    juce::Image decodeImage (const char* data, int size)
    {
        // The stream reads the embedded bytes in place.
        juce::MemoryInputStream stream (data, (size_t) size, false);
        return juce::ImageFileFormat::loadFrom (stream);
    }
}

SharedResources::SharedResources()
{
    entypoTypeface = makeTypeface (VeskBinaryData::entypo_ttf, VeskBinaryData::entypo_ttfSize);
    fontAwesomeTypeface = makeTypeface (VeskBinaryData::FontAwesome_otf, VeskBinaryData::FontAwesome_otfSize);
    logoImage = decodeImage (VeskBinaryData::TollmereLogo_png, VeskBinaryData::TollmereLogo_pngSize);
    secondLogoImage = decodeImage (VeskBinaryData::TollmereLogoStacked_png, VeskBinaryData::TollmereLogoStacked_pngSize);
}

SharedResources::~SharedResources()
{
    entypoTypeface = nullptr;
    fontAwesomeTypeface = nullptr;

    // Counts down, so a removal leaves the indices still to visit unchanged; an empty array skips
    // the loop.
    for (int i = images.size(); --i >= 0;)
        images.remove (i);

    secondLogoImage = {};
    logoImage = {};
}

} // namespace vesk
