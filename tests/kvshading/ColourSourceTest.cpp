#include "KnobDesignPrinters.h"

#include <gtest/gtest.h>

using kvshading::ColourKind;
using kvshading::ColourSource;

namespace
{
struct ColourTextCase
{
    const char* text;
    ColourSource expected;
    const char* writtenBack;
};

constexpr juce::uint32 grey = 0xff808080;
} // namespace

TEST (ColourSource, TextFormsReadAndWriteBack)
{
    const ColourTextCase cases[] = {
        { "fixed:ff8494a4", { ColourKind::fixed, 0xff8494a4, 1.0f, 1.0f }, "fixed:ff8494a4" },
        { "black@0.19", { ColourKind::black, grey, 1.0f, 0.19f }, "black@0.19" },
        { "layer*2.2@0.55", { ColourKind::layer, grey, 2.2f, 0.55f }, "layer*2.2@0.55" },
        { "panel", { ColourKind::panel, grey, 1.0f, 1.0f }, "panel" },
        { "fixed:0000ff00", { ColourKind::fixed, 0x0000ff00, 1.0f, 1.0f }, "fixed:0000ff00" },
        { "fixed:FF8494A4", { ColourKind::fixed, 0xff8494a4, 1.0f, 1.0f }, "fixed:ff8494a4" },
        { "  accent @0.8", { ColourKind::accent, grey, 1.0f, 0.8f }, "accent@0.8" },
        { "sky*0.33333", { ColourKind::sky, grey, 0.33333f, 1.0f }, "sky*0.3333" },
        // No hexadecimal word: transparent black, not the grey default.
        { "fixed", { ColourKind::fixed, 0x00000000, 1.0f, 1.0f }, "fixed:00000000" },
        { "", { ColourKind::fixed, 0x00000000, 1.0f, 1.0f }, "fixed:00000000" },
        // A bare hexadecimal word is not a kind.
        { "ff8494a4", { ColourKind::fixed, 0x00000000, 1.0f, 1.0f }, "fixed:00000000" },
        // Kind words are case-sensitive.
        { "Black@0.5", { ColourKind::fixed, 0x00000000, 1.0f, 0.5f }, "fixed:00000000@0.5" },
        // The multiplier ends at "@"; the alpha's number ends at the "*".
        { "white@0.5*2", { ColourKind::white, grey, 2.0f, 0.5f }, "white*2@0.5" },
        { "layer*abc", { ColourKind::layer, grey, 0.0f, 1.0f }, "layer*0" },
        // Factors that are not finite, or lie beyond the float range, keep their defaults.
        { "layer*nan@inf", { ColourKind::layer, grey, 1.0f, 1.0f }, "layer" },
        { "black*-inf@1e39", { ColourKind::black, grey, 1.0f, 1.0f }, "black" },
        // A tiny negative factor is written as 0, never "-0".
        { "white@-0.00001", { ColourKind::white, grey, 1.0f, -0.00001f }, "white@0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto read = ColourSource::fromText (c.text);
        EXPECT_EQ (read, c.expected);
        EXPECT_EQ (read.toText(), juce::String (c.writtenBack));
    }
}

TEST (ColourSource, EveryKindSurvivesItsTextForm)
{
    for (const auto& pair : kvshading::colourKindNames)
    {
        SCOPED_TRACE (pair.text);
        const ColourSource original { pair.value, 0x12345678, 1.23456f, 0.5f };
        const auto back = ColourSource::fromText (original.toText());

        EXPECT_EQ (back.kind, original.kind);
        // Only fixed carries its word; the factors come back rounded to four decimals.
        EXPECT_EQ (back.argb, pair.value == ColourKind::fixed ? 0x12345678u : grey);
        EXPECT_EQ (back.multiplier, 1.2346f);
        EXPECT_EQ (back.alpha, 0.5f);
    }
}

TEST (FormatNumber, EdgeCases)
{
    const std::pair<float, const char*> cases[] = {
        { 1.0f, "1" },
        { 0.72f, "0.72" },
        { -0.47f, "-0.47" },
        { 0.7008f, "0.7008" },
        { 24.0f, "24" },
        { 2.5f, "2.5" },
        { 100.0f, "100" },
        { -3.0f, "-3" },
        { 1.23456f, "1.2346" },
        { 0.0f, "0" },
        { 0.00004f, "0" },
        // Zero and small negatives never keep their sign.
        { -0.0f, "0" },
        { -0.00004f, "0" },
        { -0.00006f, "-0.0001" },
        { 1000000.0f, "1000000" },
    };

    for (const auto& [value, expected] : cases)
    {
        SCOPED_TRACE (value);
        EXPECT_EQ (kvshading::formatNumber (value), juce::String (expected));
    }
}
