#include "StateXmlCheck.h"

#include <cstring>

namespace
{
using XmlText = juce::String::CharPointerType;

bool startsWith (XmlText p, const char* ascii)
{
    return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (ascii), (int) std::strlen (ascii)) == 0;
}

/** ASCII letters, digits and "_-:.", all of which the parser takes in names too. */
bool isNameChar (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == '-' || c == ':' || c == '.';
}

/** Moves p past a name; false when there is none. */
bool skipName (XmlText& p)
{
    if (! isNameChar (*p))
        return false;

    while (isNameChar (*p))
        ++p;

    return true;
}

bool isSpace (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void skipSpace (XmlText& p)
{
    while (isSpace (*p))
        ++p;
}

/** Moves p (at '&') past an entity the parser reads exactly as far: the five named ones or the
    number of a Unicode character. Any other makes the parser read on to the next ';', past
    quotes and tags.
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

    juce::int64 code = 0;
    int digits = 0;

    for (;; ++p, ++digits)
    {
        const auto value = hex ? juce::CharacterFunctions::getHexDigitValue (*p)
                               : (*p >= '0' && *p <= '9' ? (int) (*p - '0') : -1);

        if (value < 0)
            break;

        // The parser's own limits on the number of digits.
        if (digits == (hex ? 8 : 12))
            return false;

        code = code * (hex ? 16 : 10) + value;
    }

    if (digits == 0 || *p != ';' || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return false;

    ++p;
    return true;
}
} // namespace

bool isWellFormedUtf8 (const char* bytes, size_t numBytes)
{
    const auto* b = reinterpret_cast<const juce::uint8*> (bytes);

    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = b[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra;
        juce::uint32 smallest;

        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1, smallest = 0x80;
        else if (lead >= 0xe0 && lead <= 0xef)
            extra = 2, smallest = 0x800;
        else if (lead >= 0xf0 && lead <= 0xf4)
            extra = 3, smallest = 0x10000;
        else
            return false;

        if (numBytes - i <= extra)
            return false;

        auto code = (juce::uint32) (lead & (0x3f >> extra));

        for (size_t k = 1; k <= extra; ++k)
        {
            if ((b[i + k] & 0xc0) != 0x80)
                return false;

            code = (code << 6) | (b[i + k] & 0x3fu);
        }

        if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
}

/** The text's bytes are checked where they lie, before anything steps through them as
    characters: JUCE's character pointers skip the continuation bytes a lead byte announces
    without looking at them, past the end of the text too.
*/
juce::String xmlTextFromBinary (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    const auto limit = (size_t) juce::jmin (sizeInBytes - 8, length);
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, limit));
    const auto numBytes = zero != nullptr ? (size_t) (zero - text) : limit;

    if (numBytes == 0 || ! isWellFormedUtf8 (text, numBytes))
        return {};

    return juce::String::fromUTF8 (text, (int) numBytes);
}

/** Follows the parser's reading of the markup JUCE's writer puts out for a state. Everything
    else is refused, as the parser reads on past it in ways not followed here, or worse: a
    processing instruction inside an element followed by text sends it round a loop for ever,
    a DOCTYPE's entities expand into elements, CDATA and comments hide tags. Whatever follows
    the root's end is never parsed, so it is not looked at.
*/
bool isNestedWithin (const juce::String& text, int maxDepth)
{
    auto p = text.getCharPointer();

    if (startsWith (p, "<?xml") && isSpace (p[5]))
    {
        const auto end = p.indexOf (juce::CharPointer_ASCII ("?>"));

        if (end < 0)
            return false;

        p += end + 2;
    }

    skipSpace (p);
    int depth = 0;

    for (;;)
    {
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

        ++p;

        if (*p == '/')
        {
            ++p;

            if (depth == 0 || ! skipName (p))
                return false;

            skipSpace (p);

            if (*p != '>')
                return false;

            ++p;

            if (--depth == 0)
                return true;

            continue;
        }

        if (++depth > maxDepth || ! skipName (p))
            return false;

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

            if (! skipName (p))
                return false;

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

juce::String checkedStateXmlText (const void* data, int sizeInBytes, int maxBytes, int maxDepth)
{
    if (sizeInBytes > maxBytes)
        return {};

    auto text = xmlTextFromBinary (data, sizeInBytes);
    return isNestedWithin (text, maxDepth) ? text : juce::String();
}
