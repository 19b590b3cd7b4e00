/*
 * Tests reading a knob design from XML text and writing it back. Short documents go through parse,
 * parseLayers or parseLayer, which hand back the records read from them; other tests call the
 * reader and writer for single layers directly. Reading is lenient: older attributes are
 * converted, unknown elements skipped and numbers forced into range, while text without a design
 * root is refused and leaves the caller's design untouched. Writing leaves out settings that have
 * no effect, so a round trip keeps a setting if the switch for its group is on, as in
 * makeRichDesign.
 */
#include "KnobDesignPrinters.h"

#include <gtest/gtest.h>

using namespace kvshading;

namespace
{
/** Parses text that must be read, wrapping bare layer elements in a style when asked. */
KnobDesign parse (const juce::String& xml)
{
    KnobDesign design;
    // A style left in beforehand shows whether the parser replaces the design: if it appended, the
    // counts of styles in the tests would be one too high.
    design.styles.push_back ({ "left over", {} });
    EXPECT_TRUE (parseKnobDesign (xml, design)) << xml;
    return design;
}

/** The layers of one style holding the given layer elements. */
std::vector<Layer> parseLayers (const juce::String& layerElements, const juce::String& styleAttributes = {})
{
    const auto design = parse ("<KnobDesign><KnobStyle " + styleAttributes + ">" + layerElements
                               + "</KnobStyle></KnobDesign>");
    // An empty list makes the caller's size check fail instead of indexing a style that is not
    // there.
    return design.styles.empty() ? std::vector<Layer>() : design.styles[0].look.layers;
}

Layer parseLayer (const juce::String& layerElement, const juce::String& styleAttributes = {})
{
    const auto layers = parseLayers (layerElement, styleAttributes);
    EXPECT_EQ (layers.size(), 1u) << layerElement;
    return layers.empty() ? Layer() : layers[0];
}

juce::String toText (const KnobDesign& design)
{
    return writeKnobDesign (design).toXmlString (knobDesignTextFormat());
}
} // namespace

//==============================================================================
TEST (KnobDesignXml, KnobStyleRootIsOneStyleCalledDefault)
{
    // The root's own name is dropped in favour of default. light gives 90 degrees, lightHeight
    // gives 2 and is then replaced by the Lamp child's 0.5, and the size stays at its default of
    // 17.5. The Lamp child does not count as a layer.
    const auto design = parse (R"(<KnobStyle name="mine" light="90" lightHeight="2" lightDistance="3">
                                    <Pointer name="p"/><Lamp height="0.5"/></KnobStyle>)");

    ASSERT_EQ (design.styles.size(), 1u);
    EXPECT_EQ (design.styles[0].name, "default");
    EXPECT_EQ (design.styles[0].look.lightDistance, 3.0f);
    ASSERT_EQ (design.styles[0].look.layers.size(), 1u);
    EXPECT_EQ (design.styles[0].look.layers[0].name, "p");
    EXPECT_TRUE (design.variants.empty());

    // Older root attributes first, then the Lamp child where it has a value.
    EXPECT_EQ (design.lamp, (Lamp { 90.0f, 0.5f, 17.5f }));
}

TEST (KnobDesignXml, OlderLampAttributes)
{
    struct Case
    {
        const char* root;
        Lamp expected;
    };

    // Values given in neither place are the lamp's defaults: 120, 0.72 and 17.5. In the first case
    // the Lamp attribute replaces its older counterpart, in the third the size in degrees wins
    // over lightSize, and in the others older and newer attributes fill different fields.
    const Case cases[] = {
        { R"(<KnobDesign light="30"><Lamp degrees="200"/></KnobDesign>)", { 200.0f, 0.72f, 17.5f } },
        { R"(<KnobDesign light="30"><Lamp height="0.4"/></KnobDesign>)", { 30.0f, 0.4f, 17.5f } },
        { R"(<KnobDesign lightSize="0.15" lightSizeDegrees="3"/>)", { 120.0f, 0.72f, 3.0f } },
        { R"(<KnobDesign lightHeight="0.3"><Lamp sizeDegrees="5"/></KnobDesign>)", { 120.0f, 0.3f, 5.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.root);
        EXPECT_EQ (parse (c.root).lamp, c.expected);
    }

    // The tangent of the half angle, turned into the full angle in degrees.
    const auto sized = parse (R"(<KnobDesign lightSize="0.15"/>)").lamp;
    // 2 * atan (0.15) is 17.06 degrees.
    EXPECT_NEAR (sized.sizeDegrees, 17.06f, 0.005f);
    EXPECT_EQ (sized.degrees, 120.0f);
    EXPECT_EQ (sized.height, 0.72f);
}

TEST (KnobDesignXml, OlderShadowDistanceUsesTheStylesOwnLamp)
{
    // The style's lamp falls back to height 0.6; the design's Lamp plays no part.
    const auto design = parse (R"(<KnobDesign><Lamp height="3"/>
        <KnobStyle><Shadow distance="0.2"/></KnobStyle>
        <KnobStyle lightHeight="0.02"><Shadow distance="0.2"/></KnobStyle>
        <KnobStyle><Lamp height="1.5"/><Shadow distance="0.2"/></KnobStyle>
        <KnobStyle><Shadow distance="0.2" height="0.3"/></KnobStyle></KnobDesign>)");

    ASSERT_EQ (design.styles.size(), 4u);
    // The distance is multiplied by the lamp's height to give the shadow's: 0.2 * 0.6 = 0.12, then
    // 0.2 * 0.05 = 0.01 and 0.2 * 1.5 = 0.3. Had the design's Lamp been used, the first would be
    // 0.6.
    EXPECT_FLOAT_EQ (design.styles[0].look.layers[0].height, 0.12f);
    EXPECT_FLOAT_EQ (design.styles[1].look.layers[0].height, 0.01f); // lamp height counts as 0.05 at least
    EXPECT_FLOAT_EQ (design.styles[2].look.layers[0].height, 0.3f);
    EXPECT_FLOAT_EQ (design.styles[3].look.layers[0].height, 0.3f); // height, read next, replaces it
    EXPECT_EQ (design.lamp.height, 3.0f);
}

TEST (KnobDesignXml, OlderTickAttributesAreConvertedAndNotWrittenBack)
{
    const auto ticks = parseLayer (R"(<Ticks round="1" taper="0.73"/>)");
    // A round of 1 stands for the dot shape, and one taper fills both the width and the length
    // taper.
    EXPECT_EQ (ticks.tickShape, TickShape::dot);
    EXPECT_EQ (ticks.widthTaper, 0.73f);
    EXPECT_EQ (ticks.lengthTaper, 0.73f);
    EXPECT_EQ (ticks.anchor, 0.5f);

    // These older names are not used for writing, so a design read in the older form is saved in
    // the newer one.
    const auto written = writeLayer (ticks);
    EXPECT_FALSE (written.hasProperty ("round"));
    EXPECT_FALSE (written.hasProperty ("taper"));
    EXPECT_EQ (written["shape"].toString(), "dot");
    EXPECT_EQ (written["widthTaper"].toString(), "0.73");
    EXPECT_EQ (written["lengthTaper"].toString(), "0.73");
    EXPECT_EQ (written["anchor"].toString(), "0.5");

    // The newer attributes, read after the older ones, win; an unlisted shape does not.
    const auto newer = parseLayer (R"(<Ticks round="1" shape="wedge" taper="0.73" widthTaper="2" anchor="1"/>)");
    EXPECT_EQ (newer.tickShape, TickShape::wedge);
    EXPECT_EQ (newer.widthTaper, 2.0f);
    EXPECT_EQ (newer.lengthTaper, 0.73f);
    EXPECT_EQ (newer.anchor, 1.0f);
    // Words match by case, so Wedge is unknown and the shape already set by round stays.
    EXPECT_EQ (parseLayer (R"(<Ticks round="1" shape="Wedge"/>)").tickShape, TickShape::dot);
    EXPECT_EQ (parseLayer (R"(<Ticks round="0" taper="abc"/>)").anchor, 0.5f); // unreadable reads as 0
}

TEST (KnobDesignXml, AttributesStoredUnderOtherFieldNames)
{
    // A Gauge fills its width field from outlineWidth, and a plain width attribute has no effect
    // on it.
    const auto gauge = parseLayer (R"(<Gauge outlineWidth="0.3" width="0.9"/>)");
    EXPECT_EQ (gauge.width, 0.3f);

    const auto shadow = parseLayer (R"(<Shadow softness="5" inner="0.4"/>)");
    EXPECT_EQ (shadow.shadowSoftness, 5.0f);
    EXPECT_EQ (shadow.softness, Layer().softness);
    EXPECT_EQ (shadow.inner, 0.4f); // read for every type, though never written for Shadow
    EXPECT_FALSE (writeLayer (shadow).hasProperty ("inner"));

    const auto curve = parseLayer (R"(<Curve shape="square"/>)");
    EXPECT_EQ (curve.curveShape, CurveShape::square);
    EXPECT_EQ (curve.tickShape, TickShape::bar);
}

TEST (KnobDesignXml, FillKindsAndTheGroupsWrittenForThem)
{
    struct Case
    {
        const char* word;
        FillKind fill;
        bool gradient, cone;
    };

    // The capital in Cone makes it an unknown word, so the circle keeps its default fill, solid.
    const Case cases[] = {
        { "none", FillKind::none, false, false },    { "solid", FillKind::solid, false, false },
        { "radial", FillKind::radial, true, false }, { "linear", FillKind::linear, true, false },
        { "cone", FillKind::cone, false, true },     { "Cone", FillKind::solid, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.word);
        const auto circle = parseLayer (juce::String ("<Circle fill=\"") + c.word + "\"/>");
        EXPECT_EQ (circle.fill, c.fill);

        const auto written = writeLayer (circle);
        EXPECT_EQ (written.hasProperty ("gradRadius"), c.gradient);
        EXPECT_EQ (written.hasProperty ("edge"), c.gradient);
        EXPECT_EQ (written.hasProperty ("coneWidth"), c.cone);
        EXPECT_EQ (written.hasProperty ("coneSoftness"), c.cone);
    }
}

TEST (KnobDesignXml, VariantsSkipWhatTheyDoNotKnow)
{
    // Of the five ops three are kept. Twist is no known op, and the first Add holds no known
    // layer, so both are dropped; the second Add skips Knob, takes Pointer and ignores the Ticks
    // after it. Enable without a layer is kept with an empty name. The labels are trimmed and the
    // blank one between the commas is dropped.
    const auto design = parse (R"(<KnobDesign>
        <Variant name="v" labels=" lo ,  , hi ">
          <Disable layer="a"/><Twist layer="b"/><Enable/>
          <Add before="c"><Knob/></Add>
          <Add><Knob/><Pointer name="p" outer="0.3"/><Ticks/></Add>
        </Variant>
        <Variant/></KnobDesign>)");

    EXPECT_TRUE (design.styles.empty());
    ASSERT_EQ (design.variants.size(), 2u);

    const auto& v = design.variants[0];
    EXPECT_EQ (v.name, "v");
    EXPECT_EQ (v.base, "");
    EXPECT_EQ (v.labels, juce::StringArray ("lo", "hi"));
    ASSERT_EQ (v.ops.size(), 3u);
    EXPECT_EQ (v.ops[0].kind, VariantOpKind::disable);
    EXPECT_EQ (v.ops[0].layerName, "a");
    EXPECT_EQ (v.ops[1].kind, VariantOpKind::enable);
    EXPECT_EQ (v.ops[1].layerName, "");
    EXPECT_EQ (v.ops[2].kind, VariantOpKind::add);
    EXPECT_EQ (v.ops[2].layerName, "");
    EXPECT_EQ (v.ops[2].layer.type, LayerType::pointer);
    EXPECT_EQ (v.ops[2].layer.name, "p");
    EXPECT_EQ (v.ops[2].layer.outer, 0.3f);

    EXPECT_EQ (design.variants[1], Variant());
}

TEST (KnobDesignXml, UnknownLayersAreSkippedAndEmptyNamesKept)
{
    // An empty name attribute is a given name and is not replaced by the default one. The
    // lower-case circle and the Lamp are passed over, and Labels without attributes gets its
    // type's defaults.
    const auto layers = parseLayers (R"(<Circle name=""/><circle/><Lamp/><Labels/>)");
    ASSERT_EQ (layers.size(), 2u);
    EXPECT_EQ (layers[0].type, LayerType::circle);
    EXPECT_EQ (layers[0].name, "");
    EXPECT_EQ (layers[1], createDefaultLayer (LayerType::labels));

    // Starts as true so the check shows that readLayer sets it to false.
    bool listed = true;
    const auto unknown = readLayer (juce::ValueTree ("Knob"), Lamp(), listed);
    EXPECT_FALSE (listed);
    EXPECT_EQ (unknown, Layer());
}

TEST (KnobDesignXml, TextThatIsNotADesignLeavesTheDesignAlone)
{
    // The last three are well-formed XML whose root is not a design. Root names match by case, so
    // knobdesign is refused as well.
    const char* texts[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?>",
        "</KnobDesign>",
        R"(<Lamp degrees="10"/>)",
        R"(<Variant name="v"/>)",
        "<knobdesign/>",
    };

    const auto before = createDefaultDesign();

    for (auto* text : texts)
    {
        SCOPED_TRACE (text);
        auto design = before;
        EXPECT_FALSE (parseKnobDesign (text, design));
        EXPECT_EQ (design, before);
    }

    // A design root, even an empty one, replaces everything.
    auto design = before;
    EXPECT_TRUE (parseKnobDesign ("<KnobDesign/>", design));
    EXPECT_EQ (design, KnobDesign());
}

TEST (KnobDesignXml, HostileValuesReadIntoBoundedOnes)
{
    // Two rules apply. Text that gives no finite float, such as nan, inf or 1e39, leaves the
    // default in place; a finite number outside the range is moved to the nearest bound, so a lobe
    // count of 2000000000 becomes 1000. The unreadable factors of the sky colour fall back in the
    // same way.
    const auto design = parse (R"(<KnobDesign light="nan" lightHeight="inf" lightSizeDegrees="1e39">
        <Lamp height="-5" sizeDegrees="400"/>
        <KnobStyle lightDistance="1e30" brightness="nan" sky="fixed:ff000000*inf@nan">
          <Circle outer="1e39" inner="-inf" lobes="2000000000" softness="1e30" coneSoftness="-1"
                  bevelWidth="1e20" gradRadius="1e9" texture="nan" seed="99999999999"/>
          <Ticks count="2000000000" taper="1e38" width="nan" outer="5"/>
          <Ticks count="-2000000000" lengthTaper="-inf"/>
          <Shadow distance="1e38" softness="1e38"/>
          <Shadow height="nan" softness="inf"/>
          <Labels size="1e39" padX="-1e30" offsetY="1e30"/>
          <Curve amplitude="1e30" ampSlope="-1e30" width="1e30" frequency="inf"/>
        </KnobStyle></KnobDesign>)");

    const Lamp defaultLamp;
    EXPECT_EQ (design.lamp.degrees, defaultLamp.degrees);
    EXPECT_EQ (design.lamp.height, 0.0f);
    EXPECT_EQ (design.lamp.sizeDegrees, 90.0f);

    ASSERT_EQ (design.styles.size(), 1u);
    const auto& look = design.styles[0].look;
    EXPECT_EQ (look.lightDistance, 1000.0f);
    EXPECT_EQ (look.brightness, 1.0f);
    EXPECT_EQ (look.sky, (ColourSource { ColourKind::fixed, 0xff000000 }));
    ASSERT_EQ (look.layers.size(), 7u);

    const auto& circle = look.layers[0];
    EXPECT_EQ (circle.outer, createDefaultLayer (LayerType::circle).outer); // 1e39 is beyond a float
    EXPECT_EQ (circle.inner, 0.0f);
    EXPECT_EQ (circle.lobes, 1000);
    EXPECT_EQ (circle.softness, 16.0f);
    EXPECT_EQ (circle.coneSoftness, 0.0f);
    EXPECT_EQ (circle.bevelWidth, 4.0f);
    EXPECT_EQ (circle.gradRadius, 16.0f);
    EXPECT_EQ (circle.texture, 0.0f);
    // 99999999999 does not fit an int and ends at the largest one instead of wrapping round.
    EXPECT_EQ (circle.seed, std::numeric_limits<int>::max());

    EXPECT_EQ (look.layers[1].count, 1000);
    EXPECT_EQ (look.layers[1].widthTaper, 16.0f);
    EXPECT_EQ (look.layers[1].width, createDefaultLayer (LayerType::ticks).width);
    EXPECT_EQ (look.layers[1].outer, 4.0f);
    EXPECT_EQ (look.layers[2].count, 0);
    EXPECT_EQ (look.layers[2].lengthTaper, 0.0f);

    // 1e38 times the style's lamp height of 0.6 is still a finite float, so the height ends at its
    // bound of 4 and not at the default.
    EXPECT_EQ (look.layers[3].height, 4.0f);
    EXPECT_EQ (look.layers[3].shadowSoftness, 32.0f);
    EXPECT_EQ (look.layers[4].height, createDefaultLayer (LayerType::shadow).height);
    EXPECT_EQ (look.layers[4].shadowSoftness, createDefaultLayer (LayerType::shadow).shadowSoftness);

    EXPECT_EQ (look.layers[5].size, 0.28f);
    EXPECT_EQ (look.layers[5].padX, -4.0f);
    EXPECT_EQ (look.layers[5].offsetY, 4.0f);

    EXPECT_EQ (look.layers[6].amplitude, 4.0f);
    EXPECT_EQ (look.layers[6].ampSlope, -16.0f);
    EXPECT_EQ (look.layers[6].width, 4.0f);
    EXPECT_EQ (look.layers[6].frequency, createDefaultLayer (LayerType::curve).frequency);

    // Whatever was read is finite and writes as plain numbers.
    const auto text = toText (design);
    EXPECT_FALSE (text.containsIgnoreCase ("nan"));
    EXPECT_FALSE (text.containsIgnoreCase ("inf"));
}

//==============================================================================
namespace
{
/** A design that uses every layer type and every group the writer can leave out, with
    values the text form keeps exactly.
*/
KnobDesign makeRichDesign()
{
    // The writer rounds layer numbers to four decimals, so a layer value added here with more of
    // them would come back different.
    KnobDesign design;
    design.lamp = { 33.3f, 1.25f, 4.0f };

    ResolvedStyle look;
    look.lightDistance = 2.5f;
    look.lightIntensity = 0.8f;
    look.sky = ColourSource::fromText ("sky*1.5");
    look.ground = ColourSource::fromText ("fixed:80102030@0.25");
    look.ambient = -0.1f;
    look.brightness = 0.9f;
    look.contrast = 1.2f;

    auto lobedCone = createDefaultLayer (LayerType::circle);
    lobedCone.name = "lobed cone";
    // Switches the lobe settings on; without it the writer drops them and they come back as
    // defaults. The cone fill, the texture and the bevel flag do the same for their own groups
    // further down.
    lobedCone.lobed = true;
    lobedCone.lobes = 7;
    lobedCone.lobeDepth = 0.1f;
    lobedCone.lobeTip = 0.25f;
    lobedCone.lobeGap = 0.5f;
    lobedCone.lobeCorner = 0.0f;
    lobedCone.lobesRotate = false;
    lobedCone.fill = FillKind::cone;
    lobedCone.coneWidth = 0.2f;
    lobedCone.coneRise = 2.0f;
    lobedCone.coneOut = false;
    lobedCone.coneSoftness = 0.3f;
    lobedCone.texture = 0.5f;
    lobedCone.grain = 2.0f;
    lobedCone.seed = -4;
    lobedCone.textureRotates = false;
    lobedCone.bevel = true;
    lobedCone.side = BevelSide::dished;
    lobedCone.profile = BevelProfile::chamfer;
    lobedCone.bevelWidth = 0.05f;
    lobedCone.softness = 0.9f;
    lobedCone.sheen = 2.0f;
    lobedCone.rise = 0.5f;
    lobedCone.highlight = ColourSource::fromText ("face*3");
    lobedCone.shadow = ColourSource::fromText ("ground@0.1");
    lobedCone.gloss = 0.7f;
    lobedCone.glossTightness = 12.0f;
    lobedCone.glossColour = ColourSource::fromText ("pointer");
    lobedCone.roomLight = 0.4f;
    lobedCone.rim = 0.3f;
    lobedCone.rimTightness = 2.0f;
    look.layers.push_back (lobedCone);

    // A layer has a single fill, so the gradient settings need a circle of their own next to the
    // cone.
    auto gradient = createDefaultLayer (LayerType::circle);
    gradient.name = "gradient";
    gradient.fill = FillKind::linear;
    gradient.edge = ColourSource::fromText ("black@0.5");
    gradient.gradOffset = -0.2f;
    gradient.gradRadius = 2.0f;
    gradient.gradFollowsLight = false;
    gradient.gradAngle = 45.0f;
    look.layers.push_back (gradient);

    auto shadow = createDefaultLayer (LayerType::shadow);
    // The flag has to be off somewhere, as true is the default and would pass even if it were not
    // written.
    shadow.enabled = false;
    shadow.height = 0.5f;
    shadow.shadowSoftness = 3.0f;
    look.layers.push_back (shadow);

    auto gauge = createDefaultLayer (LayerType::gauge);
    gauge.taper = -0.5f;
    gauge.value = ColourSource::fromText ("accent*1.1");
    gauge.outline = ColourSource::fromText ("white");
    gauge.width = 0.02f;
    look.layers.push_back (gauge);

    auto pointer = createDefaultLayer (LayerType::pointer);
    pointer.rounded = false;
    pointer.width = 0.07f;
    look.layers.push_back (pointer);

    auto ticks = createDefaultLayer (LayerType::ticks);
    ticks.positions = "0, 0.5 1";
    ticks.count = 5;
    ticks.tickShape = TickShape::wedge;
    ticks.widthTaper = 1.5f;
    ticks.lengthTaper = -0.5f;
    ticks.anchor = 1.0f;
    ticks.lit = true;
    ticks.value = ColourSource::fromText ("layer*2");
    look.layers.push_back (ticks);

    auto labels = createDefaultLayer (LayerType::labels);
    labels.positions = "0 1";
    labels.text = "min, max";
    labels.font = "Rubik";
    labels.size = 0.3f;
    labels.padX = 0.1f;
    labels.offsetY = -0.05f;
    look.layers.push_back (labels);

    auto curve = createDefaultLayer (LayerType::curve);
    curve.curveShape = CurveShape::triangle;
    curve.amplitude = -0.1f;
    curve.ampSlope = 2.0f;
    curve.frequency = 3.5f;
    curve.offset = 0.25f;
    curve.exponent = 1.5f;
    look.layers.push_back (curve);

    design.styles.push_back ({ "rich", look });
    // A style with an empty name and no layers must not vanish from the text.
    design.styles.push_back ({ "", ResolvedStyle() });

    Variant variant;
    variant.name = "more";
    variant.labels = juce::StringArray ("one", "two words");
    variant.ops.push_back ({ VariantOpKind::enable, "", Layer() });
    variant.ops.push_back ({ VariantOpKind::add, "pointer", ticks });
    variant.ops.push_back ({ VariantOpKind::add, "", curve });
    design.variants.push_back (variant);

    Variant plain;
    plain.name = "plain";
    plain.base = "rich";
    design.variants.push_back (plain);

    return design;
}
} // namespace

TEST (KnobDesignXml, WrittenPositionsAreCutAfterTheLargestCount)
{
    juce::StringArray many;
    for (int i = 0; i < Layer::maxCount + 500; ++i)
        many.add (juce::String (i % 10) + ".0");

    const auto list = many.joinIntoString (", ");
    const auto layers = parseLayers ("<Ticks positions=\"" + list + "\"/><Labels positions=\"x " + list
                                     + "\"/><Ticks positions=\"a, 0.5 ,, 1 \"/>");
    ASSERT_EQ (layers.size(), 3u);

    // What is left is the expected result: the first maxCount numbers with their separators, and
    // no trailing comma after the cut.
    many.removeRange (Layer::maxCount, 500);
    EXPECT_EQ (layers[0].positions, many.joinIntoString (", "));
    // The x is no number and does not use up one of the allowed places, yet it stays in the text.
    EXPECT_EQ (layers[1].positions, "x " + many.joinIntoString (", "));
    EXPECT_EQ (layers[2].positions, "a, 0.5 ,, 1 ") << "a list within the bound is kept as written";
}

TEST (KnobDesignXml, WrittenDesignReadsBackTheSame)
{
    const auto design = makeRichDesign();
    const auto text = toText (design);

    KnobDesign back;
    ASSERT_TRUE (parseKnobDesign (text, back));
    EXPECT_EQ (back, design);
    // Comparing the records finds values lost on the way; comparing the texts as well shows that a
    // second save changes nothing.
    EXPECT_EQ (toText (back), text);
}

TEST (KnobDesignXml, WriterLeavesOutWhatIsNotInEffect)
{
    // Unwritten values come back as the per-type defaults, written ones rounded to four decimals.
    auto plain = createDefaultLayer (LayerType::circle);
    // 0.123456 is rounded to 0.1235. The fields set below belong to a group that is off or to
    // another layer type, so they are not written, and reading gives the defaults back.
    plain.outer = 0.123456f;
    plain.lobes = 5;               // not lobed
    plain.gradRadius = 3.0f;       // solid fill
    plain.coneWidth = 0.5f;        // not a cone
    plain.grain = 4.0f;            // no texture
    plain.texture = -1.0f;
    plain.gloss = 1.0f;            // no bevel
    plain.rim = 1.0f;
    plain.count = 3;               // not a Ticks layer

    auto expected = createDefaultLayer (LayerType::circle);
    expected.outer = 0.1235f;

    bool listed = false;
    EXPECT_EQ (readLayer (writeLayer (plain), Lamp(), listed), expected);
    EXPECT_TRUE (listed);

    // A type outside the table is written, and reads back, as a Circle.
    Layer odd;
    // nameOf gives the table's first word for an unlisted value, and the writer picks the
    // attributes to match, so fill is there too.
    odd.type = static_cast<LayerType> (9);
    const auto written = writeLayer (odd);
    EXPECT_TRUE (written.hasType ("Circle"));
    EXPECT_TRUE (written.hasProperty ("fill"));

    // Labels with a comma come back split.
    KnobDesign design;
    Variant variant;
    // One label holding a comma: the list is written as text separated by commas, so reading finds
    // two.
    variant.labels = juce::StringArray ("a, b");
    design.variants.push_back (variant);
    KnobDesign back;
    ASSERT_TRUE (parseKnobDesign (toText (design), back));
    ASSERT_EQ (back.variants.size(), 1u);
    EXPECT_EQ (back.variants[0].labels, juce::StringArray ("a", "b"));
}

TEST (KnobDesignXml, DocumentShape)
{
    // Pins the layout of the text: line feeds without carriage returns, and a blank line after the
    // declaration.
    const auto text = toText (createDefaultDesign());

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<KnobDesign>\n"));
    EXPECT_FALSE (text.containsChar ('\r'));
    // Lamp values skip the rounding used for layer numbers: the float 0.72 is written with the
    // digits of its double value, which read back as the same float.
    EXPECT_TRUE (text.contains (R"(<Lamp degrees="120.0" height="0.7200000286102295" sizeDegrees="17.5"/>)"));

    const auto tree = writeKnobDesign (createDefaultDesign());
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_TRUE (tree.getChild (0).hasType ("Lamp"));

    const auto style = tree.getChild (1);
    EXPECT_TRUE (style.hasType ("KnobStyle"));
    ASSERT_EQ (style.getNumProperties(), 8);
    EXPECT_EQ (style.getPropertyName (0).toString(), "lightDistance");
    EXPECT_EQ (style.getPropertyName (7).toString(), "name");
    // Attributes are written in a fixed order. A Shadow leaves inner out, which puts height at
    // index 4.
    EXPECT_EQ (style.getChild (0).getPropertyName (4).toString(), "height"); // Shadow: no inner

    const auto variant = tree.getChild (2);
    EXPECT_TRUE (variant.hasType (variantElementName));
    EXPECT_FALSE (variant.hasProperty ("labels"));
    EXPECT_EQ (variant.getChild (0)["layer"].toString(), "gauge");
}
