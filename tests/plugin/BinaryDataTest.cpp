/*
 * Checks the resources built into the plugin in two steps: first the lookup by name, then what the
 * bytes hold. The lookup tests compare returned pointers and sizes with the symbols of BinaryData,
 * including names that must not be found. The content tests then read the same bytes as text, as
 * XML and as a drawing, and the logo is painted into an image whose pixels are counted.
 */
#include <BinaryData.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstring>

TEST (BinaryData, NamedResourceLookup)
{
    struct Case
    {
        const char* name;
        const char* expectedData;
        int expectedSize;
    };

    const Case cases[] = {
        { "nivo_knobdesign", BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize },
        { "NivoLogo_svg", BinaryData::NivoLogo_svg, BinaryData::NivoLogo_svgSize },
        { "nivo.knobdesign", nullptr, 0 }, // the file name, not the resource name
        { "NivoLogo.svg", nullptr, 0 },
        { "nivo_knobdesig", nullptr, 0 },
        { "", nullptr, 0 },
        { nullptr, nullptr, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name != nullptr ? c.name : "(null)");
        // Starts at a value that no case expects, so a lookup that finds nothing must itself set
        // the size to 0.
        int size = -1;
        // Both sides are char pointers, so this compares addresses: the lookup must return the
        // embedded data itself, not an equal copy.
        EXPECT_EQ (BinaryData::getNamedResource (c.name, size), c.expectedData);
        EXPECT_EQ (size, c.expectedSize);
    }

    EXPECT_EQ (BinaryData::namedResourceListSize, 2);
    EXPECT_STREQ (BinaryData::namedResourceList[0], "NivoLogo_svg");
    EXPECT_STREQ (BinaryData::namedResourceList[1], "nivo_knobdesign");
}

TEST (BinaryData, OriginalFilenames)
{
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("NivoLogo_svg"), "NivoLogo.svg");
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("nivo_knobdesign"), "nivo.knobdesign");
    // Only the resource name is a key here. The file name and a name in the wrong case both give
    // null.
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("NivoLogo.svg"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("nivologo_svg"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (""), nullptr);
}

TEST (BinaryData, KnobDesignIsTheXmlOfItsTable)
{
    // The knob design's bytes are fixed: JUCE's XML writer with CR LF line ends.
    EXPECT_EQ (BinaryData::nivo_knobdesignSize, 2423);

    const juce::String text (juce::CharPointer_UTF8 (BinaryData::nivo_knobdesign),
                             (size_t) BinaryData::nivo_knobdesignSize);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KnobDesign>\r\n"));
    EXPECT_TRUE (text.endsWith ("</KnobDesign>\r\n"));
    // With each CR LF pair taken out, a line feed that is left would be one without its carriage
    // return.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1);
    EXPECT_EQ (text.indexOfChar ('\t'), -1);
}

TEST (BinaryData, LogoIsAWhiteWordmarkOnTransparency)
{
    const auto xml = juce::parseXML (juce::String::fromUTF8 (BinaryData::NivoLogo_svg, BinaryData::NivoLogo_svgSize));
    // Fatal, because the next lines dereference the result, which is null when the text does not
    // parse.
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("svg"));
    EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 304 112");

    const auto logo = juce::Drawable::createFromSVG (*xml);
    ASSERT_NE (logo, nullptr);

    const auto bounds = logo->getDrawableBounds();
    EXPECT_GT (bounds.getWidth(), 200.0f);
    EXPECT_GT (bounds.getHeight(), 50.0f);
    EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 304.0f, 112.0f).contains (bounds));

    juce::Image image (juce::Image::ARGB, 304, 112, true);
    {
        // The inner scope ends the Graphics, and with it the drawing, before the pixels are read.
        juce::Graphics g (image);
        logo->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

    int white = 0, other = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // Colours come back without their alpha multiplied in, so a faint white edge still
            // reads as nearly 255 per channel; 240 leaves room for rounding.
            const bool whiteish = c.getRed() >= 240 && c.getGreen() >= 240 && c.getBlue() >= 240;

            if (c.getAlpha() == 255)
                ++(whiteish ? white : other);
            else if (c.getAlpha() > 0 && ! whiteish)
                ++other; // anti-aliased edges stay white, only less opaque
        }
    }

    // A wordmark covers a good part of its box but not all of it; the corners are clear.
    const auto area = image.getWidth() * image.getHeight();
    // The area is 304 * 112 = 34048 pixels, so the opaque white ones must number more than 4256
    // and fewer than 17024.
    EXPECT_GT (white, area / 8);
    EXPECT_LT (white, area / 2);
    EXPECT_EQ (other, 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (303, 111).getAlpha(), 0);
}
