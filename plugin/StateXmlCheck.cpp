#include "StateXmlCheck.h"

#include <cstring>

namespace
{
using XmlText = juce::String::CharPointerType;

bool startsWith (XmlText p, const char* ascii)
{
    return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (ascii), (int) std::strlen (ascii)) == 0;
}

/** Moves p past the next occurrence of ascii; false when there is none. */
bool skipPast (XmlText& p, const char* ascii)
{
    const auto index = p.indexOf (juce::CharPointer_ASCII (ascii));

    if (index < 0)
        return false;

    p += index + (int) std::strlen (ascii);
    return true;
}

/** ASCII letters, digits and "_-:.", all of which the parser takes in names too. */
bool isNameChar (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == '-' || c == ':' || c == '.';
}

void skipSpace (XmlText& p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
}

/** Moves p (at '&') past an entity the parser reads exactly as far: the five named ones or a
    character number. Any other makes the parser read on to the next ';', past quotes and tags.
*/
bool skipEntity (XmlText& p)
{
    ++p;

    for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
    {
        if (startsWith (p, name))
        {
            p += (int) std::strlen (name);
            return true;
        }
    }

    if (*p != '#')
        return false;

    ++p;
    const auto hex = *p == 'x' || *p == 'X';

    if (hex)
        ++p;

    int digits = 0;

    for (; hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'); ++p)
        ++digits;

    if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
        return false;

    ++p;
    return true;
}

} // namespace

/** The XML text of a blob in the framework's binary XML form (copyXmlToBinary: magic number,
    length, UTF-8 text), read as getXmlFromBinary reads it, but from a copy with zeros after
    it: a multi-byte character cut off at the end then reads nothing beyond the blob.
*/
juce::String xmlTextFromBinary (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto numBytes = (size_t) juce::jmin (sizeInBytes - 8, length);
    juce::MemoryBlock padded (numBytes + 4, true);
    padded.copyFrom (juce::addBytesToPointer (data, 8), 0, numBytes);
    return juce::String::fromUTF8 (static_cast<const char*> (padded.getData()), (int) numBytes);
}

/** True when text is one XML document (after an optional header, comments and processing
    instructions) whose elements nest at most maxDepth deep, the root being depth 1. One pass,
    no recursion. It follows the parser's reading of the plain XML that JUCE writes (tags,
    quoted attributes, text, comments, CDATA); anything else gives false, since the parser
    reads on past faults in ways not followed here: a DOCTYPE (whose entities the parser
    expands into elements), another entity, a tag it would reject, text that ends inside an
    element. Whatever follows the root's end is never parsed, so it is not looked at.
*/
bool isNestedWithin (const juce::String& text, int maxDepth)
{
    auto p = text.getCharPointer();
    int depth = 0;

    for (;;)
    {
        if (depth == 0)
            skipSpace (p);

        const auto c = *p;

        if (c == 0)
            return false;

        if (c != '<')
        {
            // Text, which only an element may hold.
            if (depth == 0)
                return false;

            if (c != '&')
                ++p;
            else if (! skipEntity (p))
                return false;

            continue;
        }

        if (startsWith (p, "<!--"))
        {
            p += 4;

            if (! skipPast (p, "-->"))
                return false;

            continue;
        }

        if (startsWith (p, "<?"))
        {
            p += 2;

            if (! skipPast (p, "?>"))
                return false;

            continue;
        }

        if (depth > 0 && startsWith (p, "<![CDATA["))
        {
            p += 9;

            if (! skipPast (p, "]]>"))
                return false;

            continue;
        }

        if (p[1] == '/')
        {
            // The parser takes everything up to the next '>' as the end tag.
            if (depth == 0 || ! skipPast (p, ">"))
                return false;

            if (--depth == 0)
                return true;

            continue;
        }

        ++p;

        if (! isNameChar (*p) || ++depth > maxDepth)
            return false;

        while (isNameChar (*p))
            ++p;

        for (;;)
        {
            skipSpace (p);

            if (*p == '/' && p[1] == '>')
            {
                p += 2;

                if (--depth == 0)
                    return true;

                break;
            }

            if (*p == '>')
            {
                ++p;
                break;
            }

            if (! isNameChar (*p))
                return false;

            while (isNameChar (*p))
                ++p;

            skipSpace (p);

            if (*p != '=')
                return false;

            ++p;
            skipSpace (p);
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            for (++p; *p != quote;)
            {
                if (*p == 0)
                    return false;

                if (*p != '&')
                    ++p;
                else if (! skipEntity (p))
                    return false;
            }

            ++p;
        }
    }
}

