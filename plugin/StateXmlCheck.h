#pragma once

#include <juce_core/juce_core.h>

// Checks on a saved state before JUCE's XML parser sees it. The parser recurses once per level
// of nesting, so a damaged blob nested some ten thousand deep overflows the stack; it steps over
// malformed UTF-8 without looking for the end of the text; and some markup it reads without
// progress. The checks let through only text that the parser is known to read soundly.

/** The bounds setStateInformation puts on a saved state (NivoAudioProcessor::maxStateBytes and
    maxStateDepth): the state Nivo writes is about 200 bytes, nested two deep.
*/
constexpr int maxSavedStateBytes = 64 * 1024;
constexpr int maxSavedStateDepth = 8;

/** True when the bytes are well-formed UTF-8 (no stray or missing continuation byte, no overlong
    form, no surrogate, nothing above U+10FFFF). Reads only the numBytes given.
*/
bool isWellFormedUtf8 (const char* bytes, size_t numBytes);

/** The XML text of a blob in the framework's binary XML form (copyXmlToBinary: magic number,
    length, UTF-8 text), read as getXmlFromBinary reads it (up to the length, or a zero byte
    before it); empty when the blob is not in that form or the text is not well-formed UTF-8.
    Reads only the sizeInBytes given.
*/
juce::String xmlTextFromBinary (const void* data, int sizeInBytes);

/** True when text is one XML element whose elements nest at most maxDepth deep (the root being
    depth 1), written with no other markup than an XML declaration at the very start, start and
    end tags, attributes in quotes, white space, the five named entities and numeric character
    references. Read in one pass without recursion; false for anything else.
*/
bool isNestedWithin (const juce::String& text, int maxDepth);

/** What setStateInformation hands to the parser: the blob's XML text when the blob has at most
    maxBytes, its text is well-formed UTF-8 and it passes isNestedWithin (maxDepth); empty otherwise.
*/
juce::String checkedStateXmlText (const void* data, int sizeInBytes, int maxBytes, int maxDepth);
