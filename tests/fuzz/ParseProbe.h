#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

/** libFuzzer's entry point, one per target. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

namespace juce
{
/** The probes juce-xml-parser-probes.patch calls from the parser. */
void probeXmlParserStep() noexcept;
void probeXmlParserLevel (int change) noexcept;
} // namespace juce

// Shared by the fuzz targets: JUCE's parser, run as setStateInformation runs it, watched by
// the probes that juce-xml-parser-probes.patch puts into its loops and its element levels.

namespace nivo_fuzz
{
/** The parse may take at most this many probe steps per character of its text (and as many
    again for an empty one). Every loop of the parser probes on each pass, and the scans it
    leaves to library calls (indexOf, skipping white space or a name) move it past what they
    scanned or end the parse; so a loop without progress, or work growing faster than the text,
    runs into the budget. The accepted texts of the corpus take under 2 steps per character.
*/
constexpr juce::int64 stepsPerCharacter = 8;

/** Enough for the few levels the check lets through, far too little for deep recursion. */
constexpr size_t parseStackBytes = 256 * 1024;

struct ProbedParse
{
    std::unique_ptr<juce::XmlElement> xml;
    juce::String error;
    /** The deepest level of elements the parser was in, counted while it parsed. */
    int deepestLevel = 0;
    juce::int64 steps = 0;
};

/** Parses text as juce::parseXML does, on a thread with a small stack; ends the process with a
    report when the parse takes more steps than its budget.
*/
ProbedParse parseOnSmallStack (const juce::String& text);

/** Reports a broken property and ends the process, which the fuzzer records as a finding. */
[[noreturn]] void fail (const char* property, const juce::String& detail = {});
} // namespace nivo_fuzz
