/*
 * Checks that validateDesign reports the right messages in the right order and leaves the design
 * as it was. Small builders put together a design of two base styles. Each case in a table changes
 * a fresh one and lists the messages it expects, while separate tests cover designs without
 * problems and operations that build on one another. Messages are compared as whole strings, so a
 * change of wording in the validator has to be made here too.
 */
#include "KnobDesignPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvshading;

namespace
{
// Names are what operations address layers by, and enabled decides whether a labels layer counts
// as drawing words, so these two are set and the rest stays at the type's defaults.
Layer namedLayer (LayerType type, const juce::String& name, bool enabled = true)
{
    auto layer = createDefaultLayer (type);
    layer.name = name;
    layer.enabled = enabled;
    return layer;
}

KnobStyle namedStyle (const juce::String& name, std::vector<Layer> layers = {})
{
    KnobStyle style;
    style.name = name;
    style.look.layers = std::move (layers);
    return style;
}

Variant namedVariant (const juce::String& name, const juce::String& base, std::vector<VariantOp> ops = {},
                      juce::StringArray labels = {})
{
    return { name, base, std::move (ops), std::move (labels) };
}

// Both switches address an existing layer by name. The default Layer merely fills the member that
// an add uses for its new layer.
VariantOp disable (const juce::String& layerName) { return { VariantOpKind::disable, layerName, Layer() }; }
VariantOp enable (const juce::String& layerName) { return { VariantOpKind::enable, layerName, Layer() }; }

// An empty inFrontOf puts the layer at the end and addresses no other layer, so it cannot fail for
// want of one.
VariantOp add (const juce::String& inFrontOf, const Layer& layer) { return { VariantOpKind::add, inFrontOf, layer }; }

/** One base "plain" of a body and a face, and a base "labelled" whose labels are switched off. */
KnobDesign twoBaseDesign()
{
    KnobDesign design;
    // "plain" has to stay the first style: a variant with an empty base is built on the first one,
    // and several expected messages name it.
    design.styles.push_back (namedStyle ("plain", { namedLayer (LayerType::circle, "body"),
                                                    namedLayer (LayerType::circle, "face") }));
    design.styles.push_back (namedStyle ("labelled", { namedLayer (LayerType::circle, "body"),
                                                       namedLayer (LayerType::labels, "words", false) }));
    return design;
}

/** A design that uses every kind of operation and variant labels correctly. */
KnobDesign cleanHandMadeDesign()
{
    auto design = twoBaseDesign();
    design.variants.push_back (namedVariant ("no face", "plain", { disable ("face") }));
    // The labels are fine here because the variant switches "words" on, which the base leaves off.
    design.variants.push_back (namedVariant ("pan", "labelled", { enable ("words") }, { "L", "R" }));
    // Its empty base stands for "plain", which has the "face" that the first operation needs.
    // "scale" is an enabled labels layer, so the two labels have a place to go, and "ring" can be
    // switched off because the first operation has added it.
    design.variants.push_back (namedVariant ("ringed", "", { add ("face", namedLayer (LayerType::gauge, "ring")),
                                                             add ("", namedLayer (LayerType::labels, "scale")),
                                                             disable ("ring") },
                                             { "0", "10" }));
    return design;
}

// One row of the table: a title for the failure trace, a change made to a fresh twoBaseDesign(),
// and the messages expected in that order. An empty list means that the changed design must report
// nothing.
struct ProblemCase
{
    const char* what;
    std::function<void (KnobDesign&)> change;
    std::vector<juce::String> expected;
};
} // namespace

TEST (DesignValidator, CleanDesignsReportNothing)
{
    EXPECT_TRUE (validateDesign (createDefaultDesign()).isEmpty()) << validateDesign (createDefaultDesign()).joinIntoString ("\n");
    EXPECT_TRUE (validateDesign (cleanHandMadeDesign()).isEmpty()) << validateDesign (cleanHandMadeDesign()).joinIntoString ("\n");
}

TEST (DesignValidator, ReportsEachProblemInOrder)
{
    // The rows also fix how messages relate to one another. An empty base name is an error once
    // there are no styles at all, since there is no first one to stand in for it, and that is
    // reported after the message about the missing styles.
    const ProblemCase cases[] = {
        { "no base style, no variant",
          [] (KnobDesign& d) { d = {}; },
          { "There is no base style, so every knob falls back to the module's own design." } },
        { "no base style, a variant without base",
          [] (KnobDesign& d) { d = {}; d.variants.push_back (namedVariant ("lonely", "")); },
          { "There is no base style, so every knob falls back to the module's own design.",
            "Variant \"lonely\" is built on \"\", which is not a base here." } },
        { "unnamed base and variant",
          [] (KnobDesign& d)
          {
              d.styles.push_back (namedStyle (""));
              // The base and the variant now share the empty name, yet no message about two things
              // of one name is expected: a missing name is reported as missing, not as a
              // duplicate.
              d.variants.push_back (namedVariant ("", "plain"));
          },
          { "A base has no name.", "A variant has no name." } },
        { "base and variant share a name: reported at the variant",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("plain", "plain")); },
          { "Two things are called \"plain\"." } },
        { "three styles of one name: reported twice",
          [] (KnobDesign& d)
          {
              // The first use of a name is fine and each further one is reported, so three styles
              // give two messages.
              d.styles.push_back (namedStyle ("default"));
              d.styles.push_back (namedStyle ("default"));
              d.styles.push_back (namedStyle ("default"));
          },
          { "Two things are called \"default\".", "Two things are called \"default\"." } },
        { "names compare case-sensitively",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("Plain", "plain")); },
          {} },
        { "missing base: only the built-on message",
          [] (KnobDesign& d)
          {
              // "Plain" is not "plain", so the base is not found. The unknown layer and the labels
              // would each give a message of their own, but without a base there are no layers to
              // check them against, so one message is expected.
              d.variants.push_back (namedVariant ("ghost", "Plain", { disable ("nowhere") }, { "a", "b" }));
          },
          { "Variant \"ghost\" is built on \"Plain\", which is not a base here." } },
        { "missing layer for each kind of operation, named after the base found",
          [] (KnobDesign& d)
          {
              // "face" exists in "plain" but not in "labelled", and "Body" differs from "body" by
              // its capital, so both are missing. One failed operation does not stop the check of
              // the next.
              d.variants.push_back (namedVariant ("v", "labelled", { disable ("face"), enable ("Body"),
                                                                     add ("dial", namedLayer (LayerType::ticks, "t")) }));
          },
          { "Variant \"v\" switches off a layer called \"face\", which \"labelled\" does not have.",
            "Variant \"v\" switches on a layer called \"Body\", which \"labelled\" does not have.",
            "Variant \"v\" adds a layer in front of one called \"dial\", which \"labelled\" does not have." } },
        { "an empty base names the first base style in the message",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("v", "", { disable ("words") })); },
          { "Variant \"v\" switches off a layer called \"words\", which \"plain\" does not have." } },
        { "an operation of an unknown kind has no verb",
          [] (KnobDesign& d)
          {
              // The cast makes a kind outside the enumerators used here. The message then has
              // nothing between the variant's name and the layer's, which leaves two spaces in a
              // row.
              d.variants.push_back (namedVariant ("v", "plain", { { static_cast<VariantOpKind> (9), "x", Layer() } }));
          },
          { "Variant \"v\"  \"x\", which \"plain\" does not have." } },
        { "labels with a disabled labels layer",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("v", "labelled", {}, { "L" })); },
          { "Variant \"v\" gives words to a labels layer, but nothing in it draws any." } },
        { "labels with no labels layer at all",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("v", "plain", {}, { "L" })); },
          { "Variant \"v\" gives words to a labels layer, but nothing in it draws any." } },
        { "labels whose layer the variant itself switches off",
          [] (KnobDesign& d)
          {
              // The labels layer exists and starts enabled, but is off once both operations have
              // run. Labels are therefore judged by the final layers, not by what an operation
              // added on the way.
              d.variants.push_back (namedVariant ("v", "plain", { add ("", namedLayer (LayerType::labels, "l")),
                                                                  disable ("l") },
                                                  { "L" }));
          },
          { "Variant \"v\" gives words to a labels layer, but nothing in it draws any." } },
        { "names already in quotes get no further quotes",
          [] (KnobDesign& d) { d.variants.push_back (namedVariant ("\"q\"", "\"p\"")); },
          { "Variant \"q\" is built on \"p\", which is not a base here." } },
        { "each variant is checked on its own, in order",
          [] (KnobDesign& d)
          {
              // Both variants are called "a" and each has a fault of its own. The shared name
              // comes first in the list, before the fault of the first variant, so names are
              // checked ahead of what the variants contain.
              d.variants.push_back (namedVariant ("a", "none"));
              d.variants.push_back (namedVariant ("a", "plain", { enable ("x") }));
          },
          { "Two things are called \"a\".", "Variant \"a\" is built on \"none\", which is not a base here.",
            "Variant \"a\" switches on a layer called \"x\", which \"plain\" does not have." } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Built anew for each row, so the changes of one do not reach the next.
        auto design = twoBaseDesign();
        c.change (design);
        // A copy to compare with afterwards: validating must not alter the design, for instance by
        // applying a variant's operations to the base itself.
        const auto before = design;

        const auto problems = validateDesign (design);

        EXPECT_EQ (design, before);
        // Stops this test when the counts differ, since the loop below would otherwise index past
        // the end of the expected messages.
        ASSERT_EQ (problems.size(), (int) c.expected.size()) << problems.joinIntoString ("\n");

        for (int i = 0; i < problems.size(); ++i)
            EXPECT_EQ (problems[i], c.expected[(size_t) i]);
    }
}

TEST (DesignValidator, OperationsSeeEarlierOperationsOfTheSameVariant)
{
    auto design = twoBaseDesign();
    // Each operation after the first needs an earlier one: "hand" goes in front of the "ticks"
    // just added, and is then switched off and on again. None of these layers is in "plain", so
    // checking against the base alone would report three problems.
    design.variants.push_back (namedVariant ("stacked", "plain", { add ("face", namedLayer (LayerType::ticks, "ticks")),
                                                                   add ("ticks", namedLayer (LayerType::pointer, "hand")),
                                                                   disable ("hand"), enable ("hand") }));
    // An Add at the end never addresses a layer, even on a base without any.
    design.styles.push_back (namedStyle ("bare"));
    design.variants.push_back (namedVariant ("grown", "bare", { add ("", namedLayer (LayerType::circle, "disc")) }));

    EXPECT_TRUE (validateDesign (design).isEmpty()) << validateDesign (design).joinIntoString ("\n");

    // The same operations on another variant do not carry over.
    design.variants.push_back (namedVariant ("later", "plain", { disable ("hand") }));
    // The variants added before are still in the design and still report nothing, so the one
    // message belongs to "later". "hand" exists within "stacked" and is unknown to a variant that
    // starts again from "plain".
    EXPECT_EQ (validateDesign (design),
               juce::StringArray ("Variant \"later\" switches off a layer called \"hand\", which \"plain\" does not have."));
}
