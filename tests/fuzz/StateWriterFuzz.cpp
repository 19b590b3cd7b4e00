// Trees of elements and attributes, up to the nesting bound, written by JUCE's writer in its
// single-line form (copyXmlToBinary's) and its indented ones: the check must accept every one,
// and the parser must give back the same tree.
#include "../tests/plugin/StateBlobSupport.h"
#include "ParseProbe.h"
#include "StateXmlCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

namespace
{
// Builds a name of 1 to 9 characters. Digits, '-' and '.' are kept to the later places, since XML
// forbids them at the start of a name.
juce::String makeName (FuzzedDataProvider& in)
{
    static constexpr char first[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_:";
    static constexpr char rest[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_:0123456789-.";

    // The range is inclusive and sizeof counts the closing zero, hence the 2 taken off: an array
    // holding "abc" has size 4 and last index 2.
    juce::String name = juce::String::charToString (first[in.ConsumeIntegralInRange<size_t> (0, sizeof (first) - 2)]);
    const auto length = in.ConsumeIntegralInRange (0, 8);

    for (int i = 0; i < length; ++i)
        name += rest[in.ConsumeIntegralInRange<size_t> (0, sizeof (rest) - 2)];

    return name;
}

/** Any Unicode scalar value, with markup, white space and control characters often. */
juce::juce_wchar makeCharacter (FuzzedDataProvider& in)
{
    static constexpr char markup[] = "<>&\"'=/?!;#[] \t\r\n";

    switch (in.ConsumeIntegralInRange (0, 4))
    {
        case 0: return (juce::juce_wchar) markup[in.ConsumeIntegralInRange<size_t> (0, sizeof (markup) - 2)];
        // Starts at 1: a zero would end the string early in makeValue.
        case 1: return (juce::juce_wchar) in.ConsumeIntegralInRange (1, 0x7f);
        // This range and the next leave out 0xd800 to 0xdfff, the surrogates, which are not
        // characters on their own.
        case 2: return (juce::juce_wchar) in.ConsumeIntegralInRange (0x80, 0xd7ff);
        case 3: return (juce::juce_wchar) in.ConsumeIntegralInRange (0xe000, 0xffff);
        default: return (juce::juce_wchar) in.ConsumeIntegralInRange (0x10000, 0x10ffff);
    }
}

juce::String makeValue (FuzzedDataProvider& in)
{
    std::vector<juce::juce_wchar> chars;
    const auto length = in.ConsumeIntegralInRange (0, 16);

    for (int i = 0; i < length; ++i)
        chars.push_back (makeCharacter (in));

    // CharPointer_UTF32 is given no length and finds the end of the text by this zero.
    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

/** The root is level 1; no element goes below maxSavedStateDepth. */
void addContent (juce::XmlElement& element, FuzzedDataProvider& in, int level, int& elementsLeft)
{
    const auto numAttributes = in.ConsumeIntegralInRange (0, 4);

    // A name drawn twice replaces the earlier value, so the element may end up with fewer
    // attributes than were drawn.
    for (int i = 0; i < numAttributes; ++i)
        element.setAttribute (makeName (in), makeValue (in));

    if (level == maxSavedStateDepth)
        return;

    const auto numChildren = in.ConsumeIntegralInRange (0, 3);

    for (int i = 0; i < numChildren && elementsLeft > 0; ++i)
    {
        // One count serves the whole tree and is lowered before the descent, so an early branch
        // can use up what its later siblings would have had.
        --elementsLeft;
        addContent (*element.createNewChildElement (makeName (in)), in, level + 1, elementsLeft);
    }
}

juce::XmlElement::TextFormat makeFormat (FuzzedDataProvider& in)
{
    juce::XmlElement::TextFormat format;

    switch (in.ConsumeIntegralInRange (0, 3))
    {
        case 0: return format.singleLine();
        case 1: format.newLineChars = "\n"; break;
        case 2: format = format.withoutHeader(); break;
        default: break;
    }

    format.lineWrapLength = in.ConsumeIntegralInRange (0, 120);
    return format;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // When the data runs out, the provider returns the lowest value of each range: no more
    // attributes or children, so every input yields a finished tree.
    FuzzedDataProvider in (data, size);
    const auto format = makeFormat (in);

    juce::XmlElement tree (makeName (in));
    // Counts elements below the root, so a tree has at most 65.
    int elementsLeft = 64;
    addContent (tree, in, 1, elementsLeft);

    const auto blob = nivo_test::binaryXml (tree.toString (format));

    // The check may refuse a blob over the size bound, so such a tree proves nothing either way.
    if (blob.getSize() > (size_t) maxSavedStateBytes)
        return 0;

    const auto text = checkedStateXmlText (blob.getData(), (int) blob.getSize(), maxSavedStateBytes, maxSavedStateDepth);

    if (text.isEmpty())
        nivo_fuzz::fail ("the check accepts every tree JUCE writes within the bounds", tree.toString (format));

    const auto parse = nivo_fuzz::parseOnSmallStack (text);

    // The false makes the order of attributes count as well.
    if (parse.xml == nullptr || parse.error.isNotEmpty() || ! parse.xml->isEquivalentTo (&tree, false))
        nivo_fuzz::fail ("the tree loads exactly", parse.error + "\n" + text);

    if (parse.deepestLevel > maxSavedStateDepth)
        nivo_fuzz::fail ("the parser nests no deeper than the bound");

    return 0;
}
