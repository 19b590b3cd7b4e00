/*
 * Checks the knob design text built into the binary data, from parsing through to validation. The
 * tests start from readEmbeddedDesign, which parses the text afresh, so no state passes between
 * them. One test lists the expected values, one rebuilds the design from the module's default plus
 * a few edits, and one writes it out and reads it back. The last two cover the split between
 * canvas and knob layers, and the validator.
 */
#include "../kvshading/KnobDesignPrinters.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

using namespace kvshading;

namespace
{
juce::String embeddedDesignText()
{
    // The size is passed along, so the length comes from the resource itself and not from a search
    // for a terminator.
    return juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize);
}

KnobDesign readEmbeddedDesign()
{
    // EXPECT is used because gtest's ASSERT macros only work in functions returning void. After a
    // failed parse the caller goes on with whatever the design then holds, so tests check sizes
    // before indexing.
    KnobDesign design;
    EXPECT_TRUE (parseKnobDesign (embeddedDesignText(), design));
    return design;
}

juce::String toText (const KnobDesign& design)
{
    return writeKnobDesign (design).toXmlString (knobDesignTextFormat());
}
} // namespace

TEST (EmbeddedDesign, ReadsAsLampStyleAndVariant)
{
    const auto design = readEmbeddedDesign();

    EXPECT_EQ (design.lamp.degrees, 120.0f);
    EXPECT_EQ (design.lamp.height, 0.72f);
    EXPECT_EQ (design.lamp.sizeDegrees, 17.5f);

    ASSERT_EQ (design.styles.size(), 1u);
    EXPECT_EQ (design.styles[0].name, "default");

    // Order counts as well as content: position 5 is the ticks, 6 the gauge and 7 the pointer.
    const std::pair<LayerType, const char*> expectedLayers[] = {
        { LayerType::shadow, "cast shadow" }, { LayerType::circle, "recess" }, { LayerType::shadow, "body shadow" },
        { LayerType::circle, "body" },        { LayerType::circle, "face" },   { LayerType::ticks, "ticks" },
        { LayerType::gauge, "gauge" },        { LayerType::pointer, "pointer" },
    };
    const auto& layers = design.styles[0].look.layers;
    ASSERT_EQ (layers.size(), std::size (expectedLayers));

    for (size_t i = 0; i < layers.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (layers[i].type, expectedLayers[i].first);
        EXPECT_EQ (layers[i].name, expectedLayers[i].second);
        EXPECT_EQ (layers[i].enabled, layers[i].type != LayerType::gauge);
    }

    ASSERT_EQ (design.variants.size(), 1u);
    EXPECT_EQ (design.variants[0].name, "no gauge");
    EXPECT_EQ (design.variants[0].base, "default");
    ASSERT_EQ (design.variants[0].ops.size(), 1u);
    EXPECT_EQ (design.variants[0].ops[0].kind, VariantOpKind::disable);
    EXPECT_EQ (design.variants[0].ops[0].layerName, "gauge");
}

TEST (EmbeddedDesign, IsTheModuleDesignWithItsOwnBodyFaceTicksGaugeAndPointer)
{
    auto expected = createDefaultDesign();
    // A reference, so the edits below change expected itself. Whatever they leave alone has to
    // equal the module's default.
    auto& layers = expected.styles[0].look.layers;

    auto& body = layers[3];
    body.colour = ColourSource::fromText ("fixed:ff8f8f8f");
    body.lobed = false;

    auto& face = layers[4];
    face.colour = ColourSource::fromText ("fixed:ff921c57");
    face.bevelWidth = 0.122f;

    layers[5].enabled = false; // gauge

    auto& pointer = layers[6];
    pointer.outer = 0.57f;
    pointer.inner = 0.12f;
    pointer.width = 0.1f;

    // The ticks come from the older round and taper attributes.
    auto ticks = createDefaultLayer (LayerType::ticks);
    ticks.outer = 1.2f;
    ticks.inner = 1.05f;
    ticks.count = 22;
    ticks.tickShape = TickShape::dot;
    ticks.widthTaper = 0.73f;
    ticks.lengthTaper = 0.73f;
    ticks.anchor = 0.5f;
    ticks.width = 0.116f;
    ticks.value = ColourSource::fromText ("accent@0.8");
    // Inserted last, because the indices above count without ticks: gauge 5 and pointer 6 become 6
    // and 7 here. The insertion may also invalidate the references taken to body, face and
    // pointer.
    layers.insert (layers.begin() + 5, ticks);

    EXPECT_EQ (readEmbeddedDesign(), expected);
}

TEST (EmbeddedDesign, WritingAndReadingAgainIsStable)
{
    const auto first = readEmbeddedDesign();
    const auto firstText = toText (first);

    KnobDesign second;
    ASSERT_TRUE (parseKnobDesign (firstText, second));
    const auto secondText = toText (second);

    // The comparison is between two written texts, not with the embedded one, which still uses
    // older attributes and so differs from its rewritten form.
    EXPECT_EQ (secondText, firstText);
    EXPECT_EQ (second, first);

    // Written back, the ticks carry the newer attributes in place of round and taper.
    EXPECT_FALSE (firstText.contains (" round="));
    EXPECT_TRUE (firstText.contains ("shape=\"dot\""));
    EXPECT_FALSE (firstText.containsChar ('\r'));
}

TEST (EmbeddedDesign, ShadowPartEndsWithTheTicks)
{
    const auto design = readEmbeddedDesign();
    ASSERT_EQ (design.styles.size(), 1u);
    const auto& style = design.styles[0].look;

    // Shadow, shadow, recess, body, face and ticks go to the canvas; gauge and pointer stay.
    EXPECT_EQ (style.getShadowLayerCount (design.lamp), 6);
    // A count of 6 covers positions 0 to 5, so position 5 must be the ticks, the last layer drawn
    // by the canvas.
    ASSERT_GE (style.layers.size(), 8u);
    EXPECT_EQ (style.layers[5].type, LayerType::ticks);
}

TEST (EmbeddedDesign, ValidatesWithoutProblems)
{
    const auto problems = validateDesign (readEmbeddedDesign());
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
}
