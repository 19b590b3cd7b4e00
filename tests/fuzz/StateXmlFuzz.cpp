// The saved-state path of setStateInformation on any text: the size bound, the UTF-8 check and
// the nesting check, then JUCE's parser on a small stack. Whatever the check lets through must
// parse without error, within the nesting bound and within the step budget; nothing may read
// outside the blob (it is allocated to its exact size, with no zero after the text).
#include "ParseProbe.h"
#include "StateXmlCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // The input is the XML text; the blob around it is the framework's binary XML form.
    if (size > (size_t) maxSavedStateBytes)
        return -1;

    std::vector<std::uint8_t> blob (8 + size);
    const auto magic = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x21324356);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) size);
    std::memcpy (blob.data(), &magic, 4);
    std::memcpy (blob.data() + 4, &length, 4);

    if (size > 0)
        std::memcpy (blob.data() + 8, data, size);

    const auto text = checkedStateXmlText (blob.data(), (int) blob.size(), maxSavedStateBytes, maxSavedStateDepth);

    if (text.isEmpty())
        return 0;

    const auto parse = nivo_fuzz::parseOnSmallStack (text);

    if (parse.deepestLevel > maxSavedStateDepth)
        nivo_fuzz::fail ("the parser nests no deeper than the bound",
                         "it went " + juce::String (parse.deepestLevel) + " levels deep");

    if (parse.xml == nullptr || parse.error.isNotEmpty())
        nivo_fuzz::fail ("what the check accepts parses without error", parse.error);

    return 0;
}
