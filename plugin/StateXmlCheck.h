#pragma once

#include <juce_core/juce_core.h>

// Checks on a saved state before JUCE's XML parser sees it. The parser recurses once per level
// of nesting, so a damaged blob nested some ten thousand deep overflows the stack.

/** The XML text of a blob in the framework's binary XML form (copyXmlToBinary: magic number,
    length, UTF-8 text), read as getXmlFromBinary reads it; empty when the blob is not in that form.
*/
juce::String xmlTextFromBinary (const void* data, int sizeInBytes);

/** True when text is one XML document whose elements nest at most maxDepth deep (the root
    being depth 1), read in one pass without recursion; false for anything the check does not follow.
*/
bool isNestedWithin (const juce::String& text, int maxDepth);
