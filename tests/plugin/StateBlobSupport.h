#pragma once

#include <juce_core/juce_core.h>

namespace nivo_test
{

/** Text in the framework's binary XML form (magic number, length, UTF-8 text, a zero byte),
    written by hand: JUCE's own writer recurses, and would overflow on a deep tree too.
*/
inline juce::MemoryBlock binaryXml (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    const auto numBytes = xmlText.getNumBytesAsUTF8();
    out.writeInt (0x21324356);
    out.writeInt ((int) numBytes);
    out.write (xmlText.toRawUTF8(), numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Plain values of the state that nestedState restores. */
constexpr float nestedMaster = 0.25f, nestedNoiseLevel = 0.5f, nestedEnable = 0.0f;

/** A Nivo state (master 0.25, noise level 0.5, enable 0) with a chain of elements under its
    root, so that it nests depth deep, the root being depth 1.
*/
inline juce::String nestedState (int depth)
{
    juce::MemoryOutputStream out;
    out << R"(<?xml version="1.0" encoding="UTF-8"?><state analyserSpeed="slow">)"
        << R"(<PARAM id="master" value="0.25"/><PARAM id="noise_level" value="0.5"/><PARAM id="enable" value="0.0"/>)";

    for (int i = 1; i < depth; ++i)
        out << "<n>";

    for (int i = 1; i < depth; ++i)
        out << "</n>";

    out << "</state>";
    return out.toString();
}

} // namespace nivo_test
