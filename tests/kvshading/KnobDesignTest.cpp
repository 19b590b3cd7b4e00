/*
 * Checks the parts of a design that need no XML: the tables pairing enum values with their written
 * words, the defaults for layers and for a whole design, and the comparison of layers. Lookups run
 * in both directions and fall back when nothing matches, to the caller's value for an unknown word
 * and to the first table entry for an unknown value. Where the default tests compare whole
 * records, they also catch a default changed by accident.
 */
#include "KnobDesignPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvshading;

namespace
{
template <typename Enum, std::size_t numPairs>
void expectWordsAndValuesMatch (const NameTable<Enum, numPairs>& table)
{
    for (const auto& pair : table)
    {
        SCOPED_TRACE (pair.text);
        // The fallback of -1 stands apart from the listed values, so a failed lookup cannot pass
        // as the right answer. A word or value paired with two different partners would fail for
        // one of them, which is what makes the mapping one to one.
        EXPECT_EQ (valueOf (table, pair.text, static_cast<Enum> (-1)), pair.value);
        EXPECT_EQ (nameOf (table, pair.value), juce::String (pair.text));
    }
}
} // namespace

TEST (NameTables, EveryWordAndValueMapOneToOne)
{
    expectWordsAndValuesMatch (layerTypeNames);
    expectWordsAndValuesMatch (fillKindNames);
    expectWordsAndValuesMatch (bevelSideNames);
    expectWordsAndValuesMatch (bevelProfileNames);
    expectWordsAndValuesMatch (tickShapeNames);
    expectWordsAndValuesMatch (curveShapeNames);
    expectWordsAndValuesMatch (colourKindNames);
    expectWordsAndValuesMatch (variantOpKindNames);
}

TEST (NameTables, LookupsFallBack)
{
    // The table lists cone before linear; the values are not in table order.
    EXPECT_EQ (valueOf (fillKindNames, "cone", FillKind::none), FillKind::cone);
    // The numbers are pinned as well as the names, so reordering the enumerators fails here even
    // if the table is kept in step.
    EXPECT_EQ ((int) valueOf (fillKindNames, "cone", FillKind::none), 4);
    EXPECT_EQ ((int) valueOf (fillKindNames, "linear", FillKind::none), 3);
    EXPECT_EQ ((int) BevelProfile::roundOver, 1);

    // Exact words only; the caller's fallback otherwise.
    EXPECT_EQ (valueOf (layerTypeNames, "circle", LayerType::curve), LayerType::curve);
    // No trimming: the trailing space is enough to miss.
    EXPECT_EQ (valueOf (fillKindNames, "solid ", FillKind::radial), FillKind::radial);
    EXPECT_EQ (valueOf (fillKindNames, "", FillKind::cone), FillKind::cone);

    // A value outside the table names the table's first word.
    EXPECT_EQ (nameOf (fillKindNames, static_cast<FillKind> (7)), "none");
    EXPECT_EQ (nameOf (colourKindNames, static_cast<ColourKind> (12)), "fixed");
    EXPECT_EQ (nameOf (layerTypeNames, static_cast<LayerType> (-3)), "Circle");
    EXPECT_EQ (nameOf (bevelProfileNames, static_cast<BevelProfile> (5)), "roundOver");
    EXPECT_EQ (nameOf (variantOpKindNames, static_cast<VariantOpKind> (3)), "Disable");
}

TEST (DefaultLayers, TypeOutsideTheTableKeepsThePlainDefault)
{
    const auto layer = createDefaultLayer (static_cast<LayerType> (7));
    Layer expected;
    // Even an unlisted type is stored in the layer; everything else stays as in a plain Layer.
    expected.type = static_cast<LayerType> (7);
    EXPECT_EQ (layer, expected);

    // Each listed type changes only its own name, radii, colour and width.
    for (const auto& pair : layerTypeNames)
    {
        SCOPED_TRACE (pair.text);
        auto typed = createDefaultLayer (pair.value);
        EXPECT_EQ (typed.type, pair.value);
        EXPECT_EQ (typed.name, juce::String (pair.text).toLowerCase());

        // Takes back the differences allowed for a type, then compares the whole record. A
        // per-type default for any other field fails the comparison until it is taken back here
        // too.
        typed.type = LayerType::circle;
        typed.name = "circle";
        typed.outer = 1.0f;
        typed.inner = 0.0f;
        typed.colour = Layer().colour;
        typed.width = Layer().width;
        EXPECT_EQ (typed, Layer());
    }
}

TEST (DefaultDesign, HoldsTheModuleStyleAndTheNoGaugeVariant)
{
    const auto design = createDefaultDesign();

    EXPECT_EQ (design.lamp, Lamp());
    ASSERT_EQ (design.styles.size(), 1u);
    EXPECT_EQ (design.styles[0].name, "default");
    EXPECT_EQ (design.styles[0].look, createDefaultStyle());

    const auto& layers = design.styles[0].look.layers;
    const std::pair<LayerType, const char*> expectedLayers[] = {
        { LayerType::shadow, "cast shadow" }, { LayerType::circle, "recess" }, { LayerType::shadow, "body shadow" },
        { LayerType::circle, "body" },        { LayerType::circle, "face" },   { LayerType::gauge, "gauge" },
        { LayerType::pointer, "pointer" },
    };
    // Stops the test on a size mismatch, since the loop indexes both arrays by the layer count.
    ASSERT_EQ (layers.size(), std::size (expectedLayers));

    for (size_t i = 0; i < layers.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (layers[i].type, expectedLayers[i].first);
        EXPECT_EQ (layers[i].name, expectedLayers[i].second);
        EXPECT_TRUE (layers[i].enabled);
    }

    ASSERT_EQ (design.variants.size(), 1u);
    const auto& variant = design.variants[0];
    EXPECT_EQ (variant.name, "no gauge");
    // The base and the op's layer are found by name: default is the style above and gauge its
    // sixth layer.
    EXPECT_EQ (variant.base, "default");
    EXPECT_TRUE (variant.labels.isEmpty());
    ASSERT_EQ (variant.ops.size(), 1u);
    EXPECT_EQ (variant.ops[0].kind, VariantOpKind::disable);
    EXPECT_EQ (variant.ops[0].layerName, "gauge");
    EXPECT_EQ (variant.ops[0].layer, Layer());
}

TEST (DesignEquality, NoticesEveryLayerField)
{
    // Caches key on equality, so a field missed by the comparison would serve a stale image.
    const Layer base;
    // Each entry has to set something other than the default, or the two layers would stay equal
    // and the test would fail. A field added to Layer needs an entry of its own, as the loop knows
    // nothing beyond this list.
    const std::function<void (Layer&)> changes[] = {
        [] (Layer& l) { l.type = LayerType::ticks; },     [] (Layer& l) { l.name = "x"; },
        [] (Layer& l) { l.enabled = false; },             [] (Layer& l) { l.inner = 0.5f; },
        [] (Layer& l) { l.colour.alpha = 0.5f; },         [] (Layer& l) { l.lobes = 3; },
        [] (Layer& l) { l.edge.argb = 1; },               [] (Layer& l) { l.coneSoftness = 2.0f; },
        [] (Layer& l) { l.seed = 9; },                    [] (Layer& l) { l.profile = BevelProfile::chamfer; },
        [] (Layer& l) { l.glossColour.kind = ColourKind::sky; },
        [] (Layer& l) { l.rimTightness = 1.0f; },         [] (Layer& l) { l.shadowSoftness = 3.0f; },
        [] (Layer& l) { l.outline.multiplier = 2.0f; },   [] (Layer& l) { l.rounded = false; },
        [] (Layer& l) { l.positions = "0.5"; },           [] (Layer& l) { l.anchor = 1.0f; },
        [] (Layer& l) { l.lit = true; },                  [] (Layer& l) { l.font = "f"; },
        [] (Layer& l) { l.offsetY = 1.0f; },              [] (Layer& l) { l.curveShape = CurveShape::ramp; },
        [] (Layer& l) { l.exponent = 2.0f; },
    };

    for (size_t i = 0; i < std::size (changes); ++i)
    {
        SCOPED_TRACE (i);
        // A fresh copy per change keeps it the sole difference; changes that piled up would hide a
        // field left out of the comparison.
        auto changed = base;
        changes[i] (changed);
        EXPECT_NE (changed, base);
    }
}
