#include "ProcessorFixture.h"
#include "StateBlobSupport.h"
#include "StateXmlCheck.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** The framework's binary XML form around bytes, allocated to its exact size with no zero
    after the text, so that a read past the end is the sanitizer's to see.
*/
std::vector<char> exactBlob (const std::string& text)
{
    std::vector<char> blob (8 + text.size());
    const auto magic = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    std::memcpy (blob.data(), &magic, 4);
    std::memcpy (blob.data() + 4, &length, 4);
    std::memcpy (blob.data() + 8, text.data(), text.size());
    return blob;
}

juce::String checked (const std::string& text)
{
    const auto blob = exactBlob (text);
    return checkedStateXmlText (blob.data(), (int) blob.size(), maxSavedStateBytes, maxSavedStateDepth);
}
} // namespace

TEST (StateXmlCheck, Utf8IsCheckedWithinTheGivenBytes)
{
    const struct
    {
        const char* name;
        std::string bytes;
        bool wellFormed;
    } cases[] {
        { "ASCII", "<state a=\"1\"/>", true },
        { "two, three and four byte forms", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true },
        { "a lead byte at the end", "<d>\xe2", false },
        { "0xff", "<d>\xff", false },
        { "a lead byte whose continuation is missing", "<e>\xe2" "b>]]>", false },
        { "a stray continuation byte", "a\x80" "b", false },
        { "an overlong '<'", "\xc0\xbc", false },
        { "an overlong three-byte form", "\xe0\x80\xbc", false },
        { "a surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "a five-byte lead", "\xf8\x88\x80\x80\x80", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Exactly the bytes, in a block of their own size.
        const std::vector<char> bytes (c.bytes.begin(), c.bytes.end());
        EXPECT_EQ (isWellFormedUtf8 (bytes.data(), bytes.size()), c.wellFormed);

        if (! c.wellFormed)
        {
            EXPECT_TRUE (checked ("<state a=\"" + c.bytes + "\"/>").isEmpty());
        }
    }

    // Only the bytes up to the length count: the cut-off character lies beyond it.
    const std::string cutOff = "<state/>\xe2\x82";
    const auto blob = exactBlob (cutOff);
    auto shortened = blob;
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 8);
    std::memcpy (shortened.data() + 4, &length, 4);
    EXPECT_TRUE (checkedStateXmlText (blob.data(), (int) blob.size(), maxSavedStateBytes, maxSavedStateDepth).isEmpty());
    EXPECT_EQ (checkedStateXmlText (shortened.data(), (int) shortened.size(), maxSavedStateBytes, maxSavedStateDepth), "<state/>");
}

TEST (StateXmlCheck, RefusesTheTextsThatHangOrDesynchroniseTheParser)
{
    // Each of these hangs the parser, lets it nest past the bound or reads past the end of
    // the text, once the check lets it through.
    const char* const texts[] = {
        "<e><?\?>T</>",
        "<d><?\?>></>",
        "<e><?pi?>T</e>",
        "<?\?><s><![CDATA[\xe2" "b>]]><P i</<b><b><b><b><b><e><P><b><b><",
        "<e><![CDATA[\xe2" "b>]]><M d=\"\"1</<s><s>&;<1><2><3><3><d><8></",
        "<d>\xff",
        "<t>\xef",
    };

    for (const auto* text : texts)
    {
        SCOPED_TRACE (juce::String (juce::CharPointer_UTF8 (text)).quoted().toStdString());
        EXPECT_TRUE (checked (text).isEmpty());
    }
}

//==============================================================================
namespace
{
struct SavedValues
{
    const char* name;
    float master, noiseLevel, enable;
};

struct WriterForm
{
    const char* name;
    juce::XmlElement::TextFormat format;
};

juce::XmlElement::TextFormat withNewLines (juce::XmlElement::TextFormat f, const char* newLine, int wrap)
{
    f.newLineChars = newLine;
    f.lineWrapLength = wrap;
    return f;
}

bool sameValue (float a, float b)
{
    return a == b;
}
} // namespace

using StateCompatibility = ProcessorFixture;

TEST_F (StateCompatibility, EveryStateNivoWritesLoadsExactly)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();

    // Plain values, each within its parameter's range, and values no host sets but a damaged
    // or hand-made state may hold, which keep the current value.
    const SavedValues values[] = {
        { "defaults", 1.0f, 0.25f, 1.0f },
        { "all at zero", 0.0f, 0.0f, 0.0f },
        { "the top of each range", 1.0f, 2.0f, 1.0f },
        { "the smallest subnormal", 1.4e-45f, 1.4e-45f, 1.4e-45f },
        { "awkward decimals", 0.70794576f, 1.7000001f, 0.5f },
        { "just above the enable threshold", 0.3f, 0.6f, 0.50000006f },
        { "not a number", nan, 0.5f, 0.0f },
        { "infinite", 0.25f, inf, 1.0f },
        { "minus infinity", -inf, -inf, -inf },
    };

    // No editor ever opened, each speed as the editor stores it, and the numbers older
    // states and hosts' defaults hold.
    const juce::var speeds[] = { {}, "slow", "medium", "fast", 0, 1, 2 };

    const juce::XmlElement::TextFormat plain;
    const WriterForm forms[] = {
        { "single line, as getStateInformation writes", plain.singleLine() },
        { "single line, no header", plain.singleLine().withoutHeader() },
        { "indented, CR LF", plain },
        { "indented, LF, no header", withNewLines (plain.withoutHeader(), "\n", 60) },
        { "indented, attributes wrapped", withNewLines (plain, "\r\n", 1) },
    };

    const SavedValues current { "current", 0.4f, 0.9f, 0.0f };

    for (const auto& v : values)
    {
        for (const auto& speed : speeds)
        {
            // The state as the processor writes it, with the stored values put in.
            NivoAudioProcessor source;

            if (! speed.isVoid())
                source.parameters.state.setProperty ("analyserSpeed", speed, nullptr);

            juce::MemoryBlock written;
            source.getStateInformation (written);
            auto xml = juce::AudioProcessor::getXmlFromBinary (written.getData(), (int) written.getSize());
            ASSERT_NE (xml, nullptr);

            for (const auto& [id, value] : { std::pair { "master", v.master }, std::pair { "noise_level", v.noiseLevel }, std::pair { "enable", v.enable } })
                if (auto* param = xml->getChildByAttribute ("id", id))
                    param->setAttribute ("value", (double) value);

            for (const auto& form : forms)
            {
                SCOPED_TRACE (juce::String (v.name) + ", speed " + speed.toString().quoted() + ", " + form.name);
                processor = std::make_unique<NivoAudioProcessor>();
                setParam ("master", current.master);
                setParam ("noise_level", current.noiseLevel);
                setParam ("enable", current.enable);

                const SavedValues before { "before", getParam (*processor, "master"), getParam (*processor, "noise_level"),
                                           getParam (*processor, "enable") };
                const auto blob = nivo_test::binaryXml (xml->toString (form.format));
                processor->setStateInformation (blob.getData(), (int) blob.getSize());

                // A stored value goes through the parameter's normalised range; one that is not
                // finite leaves the current value.
                const auto expected = [this] (const char* id, float stored, float now)
                {
                    auto* param = processor->parameters.getParameter (id);
                    return std::isfinite (stored) ? param->convertFrom0to1 (param->convertTo0to1 (stored)) : now;
                };
                EXPECT_PRED2 (sameValue, getParam (*processor, "master"), expected ("master", v.master, before.master));
                EXPECT_PRED2 (sameValue, getParam (*processor, "noise_level"), expected ("noise_level", v.noiseLevel, before.noiseLevel));
                EXPECT_PRED2 (sameValue, getParam (*processor, "enable"), expected ("enable", v.enable, before.enable));
                EXPECT_EQ (processor->parameters.state.getProperty ("analyserSpeed").toString(), speed.toString());
            }
        }
    }
}
