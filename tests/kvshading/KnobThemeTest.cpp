/*
 * Checks how a KnobDesign turns a name into a list of layers, and how KnobTheme holds those looks,
 * swaps them and records names it lacks. Small hand-built designs go through resolveStyle or a
 * theme, and many results are compared as layer names, with "-off" marking a disabled layer.
 * Change messages are counted only after dispatchPendingMessages, because a ChangeBroadcaster
 * delivers them asynchronously. The last two tests use the shared instances, which live only as
 * long as somebody holds them, so a leftover holder would upset them.
 */
#include "KnobDesignPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kvshading;

namespace
{
Layer namedLayer (const juce::String& name, float outer = 1.0f)
{
    Layer l;
    l.name = name;
    l.outer = outer;
    return l;
}

/** Base styles "plain" (layers back, face, mark, face) and "other" (one layer "solo"). */
KnobDesign twoStyleDesign()
{
    KnobDesign design;
    ResolvedStyle plain;
    // Two layers share the name "face", so the tests can see that an operation on a name reaches
    // the first match only.
    plain.layers = { namedLayer ("back"), namedLayer ("face", 0.9f), namedLayer ("mark"), namedLayer ("face", 0.5f) };
    design.styles.push_back ({ "plain", plain });
    ResolvedStyle other;
    other.layers = { namedLayer ("solo") };
    design.styles.push_back ({ "other", other });
    return design;
}

std::vector<juce::String> layerNames (const ResolvedStyle& s)
{
    std::vector<juce::String> names;
    for (const auto& l : s.layers)
        names.push_back (l.name + (l.enabled ? "" : "-off"));
    return names;
}

struct ChangeCounter : juce::ChangeListener
{
    int changes = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
};
} // namespace

TEST (KnobTheme, ModuleDesignResolvesItsStylesAndFallsBackForOtherNames)
{
    KnobTheme theme;
    const auto defaultStyle = createDefaultStyle();
    ASSERT_EQ (defaultStyle.layers.size(), 7u);

    EXPECT_EQ (theme.getStyle ("default"), defaultStyle);
    const auto& noGauge = theme.getStyle ("no gauge");
    // The loop below indexes both layer lists with the same i, so a differing size has to stop the
    // test here.
    ASSERT_EQ (noGauge.layers.size(), 7u);
    const auto gauge = noGauge.findLayerIndex ("gauge");
    ASSERT_GE (gauge, 0);
    // "no gauge" keeps the gauge layer in the list and only switches it off; the other layers keep
    // the default's enabled flag.
    for (size_t i = 0; i < noGauge.layers.size(); ++i)
        EXPECT_EQ (noGauge.layers[i].enabled, (int) i != gauge && defaultStyle.layers[i].enabled);

    // Comparing addresses shows that an unknown name gets the fallback object itself, not an equal
    // copy.
    EXPECT_EQ (&theme.getStyle ("master"), &theme.fallbackStyle);
    EXPECT_EQ (theme.fallbackStyle, defaultStyle);
    theme.getStyle ("master");
    theme.getStyle ("noise");
    theme.getStyle ({});
    theme.getStyle ("Default"); // names compare with case
    // A missing name is listed once however often it is asked for ("master" twice here), in the
    // order of first request, and the empty name is not listed.
    EXPECT_EQ (theme.missingStyleNames, juce::StringArray ({ "master", "noise", "Default" }));
}

TEST (KnobTheme, VariantsApplyTheirOperationsToTheirBase)
{
    auto design = twoStyleDesign();

    Variant orphan; // its base names no style: built on the first
    orphan.name = "orphan";
    orphan.base = "missing";
    orphan.ops.push_back ({ VariantOpKind::disable, "face", {} });
    // The repeat finds the first "face" again, already off, so the second "face" stays on.
    orphan.ops.push_back ({ VariantOpKind::disable, "face", {} });
    design.variants.push_back (orphan);

    Variant shadowing; // named like a base style, which it shadows
    shadowing.name = "other";
    shadowing.base = "plain";
    // An add inserts before the first layer of the given name. An unknown or empty name appends
    // instead, so the list grows to back, new, face, mark, face, then tail, then end.
    shadowing.ops.push_back ({ VariantOpKind::add, "face", namedLayer ("new") });
    shadowing.ops.push_back ({ VariantOpKind::add, "nowhere", namedLayer ("tail") });
    shadowing.ops.push_back ({ VariantOpKind::add, {}, namedLayer ("end") });
    shadowing.ops.push_back ({ VariantOpKind::disable, "new", {} });
    // An operation on a name that no layer has changes nothing.
    shadowing.ops.push_back ({ VariantOpKind::enable, "nowhere", {} });
    design.variants.push_back (shadowing);

    using Names = std::vector<juce::String>;
    EXPECT_EQ (layerNames (design.resolveStyle ("orphan")), (Names { "back", "face-off", "mark", "face" }));
    EXPECT_EQ (layerNames (design.resolveStyle ("other")), (Names { "back", "new-off", "face", "mark", "face", "tail", "end" }));
    // An unknown name resolves to the first style, as this design has nothing with an empty name.
    EXPECT_EQ (layerNames (design.resolveStyle ("unknown")), (Names { "back", "face", "mark", "face" }));

    // Styles come first, then variants, and a shadowed name is listed twice. The theme's map below
    // holds one entry per name, so these four names make three styles.
    EXPECT_EQ (design.getStyleNames(), juce::StringArray ({ "plain", "other", "orphan", "other" }));

    KnobTheme theme;
    theme.setDesign (design);
    EXPECT_EQ (theme.styles.size(), 3u);
    EXPECT_EQ (theme.getStyle ("other"), design.resolveStyle ("other"));
    EXPECT_EQ (theme.getStyle ("orphan"), design.resolveStyle ("orphan"));
    EXPECT_EQ (theme.fallbackStyle, design.styles.front().look);

    // Re-enabling addresses the first layer of the name as well.
    ResolvedStyle style = design.styles.front().look;
    style.applyVariantOp ({ VariantOpKind::disable, "face", {} });
    style.applyVariantOp ({ VariantOpKind::enable, "face", {} });
    EXPECT_EQ (style, design.styles.front().look);
}

TEST (KnobTheme, EmptyNameFallbackPrefersAnEmptyVariantThenAnEmptyStyle)
{
    auto design = twoStyleDesign();
    design.styles.push_back ({ {}, {} });
    design.styles.back().look.layers = { namedLayer ("unnamed style") };
    EXPECT_EQ (layerNames (design.resolveStyle ({})), (std::vector<juce::String> { "unnamed style" }));

    Variant unnamed;
    unnamed.base = "other";
    unnamed.ops.push_back ({ VariantOpKind::add, {}, namedLayer ("from variant") });
    design.variants.push_back (unnamed);
    // The variant wins over the style with the same empty name: "solo" comes from its base, and
    // the add with no target goes to the end.
    EXPECT_EQ (layerNames (design.resolveStyle ({})), (std::vector<juce::String> { "solo", "from variant" }));

    EXPECT_EQ (KnobDesign().resolveStyle ("anything"), createDefaultStyle());
}

TEST (KnobTheme, SetDesignIgnoresEmptyDesignsAndBroadcastsReplacements)
{
    KnobTheme theme;
    ChangeCounter counter;
    theme.addChangeListener (&counter);
    // Leaves one missing name behind, to show that an ignored design keeps the list while an
    // accepted one clears it.
    theme.getStyle ("master");

    theme.setDesign (KnobDesign());
    theme.dispatchPendingMessages();
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (theme.design, createDefaultDesign());
    EXPECT_EQ (theme.missingStyleNames, juce::StringArray ({ "master" }));

    // A design equal to the current one still counts as a replacement: it broadcasts and clears
    // the missing names.
    theme.setDesign (createDefaultDesign());
    theme.dispatchPendingMessages();
    EXPECT_EQ (counter.changes, 1);
    EXPECT_TRUE (theme.missingStyleNames.isEmpty());

    theme.setDesign (twoStyleDesign());
    theme.dispatchPendingMessages();
    EXPECT_EQ (counter.changes, 2);
    EXPECT_EQ (theme.styles.count ("default"), 0u);
    EXPECT_EQ (&theme.getStyle ("default"), &theme.fallbackStyle);
    // The counter is declared after the theme and so destroyed first; removing it keeps a dead
    // listener out of the theme's list.
    theme.removeChangeListener (&counter);
}

TEST (KnobTheme, VariantLabelsOnlyWhenTheVariantHasAny)
{
    auto design = twoStyleDesign();
    Variant bare;
    bare.name = "bare";
    design.variants.push_back (bare);
    Variant labelled;
    labelled.name = "labelled";
    labelled.labels = { "LOW", "HIGH" };
    design.variants.push_back (labelled);

    EXPECT_EQ (design.getVariantLabels ("bare"), nullptr);
    EXPECT_EQ (design.getVariantLabels ("plain"), nullptr);
    ASSERT_NE (design.getVariantLabels ("labelled"), nullptr);
    EXPECT_EQ (*design.getVariantLabels ("labelled"), juce::StringArray ({ "LOW", "HIGH" }));
    // The result points into design.styles, so it is valid only until that vector changes.
    EXPECT_EQ (design.findStyle ("other"), &design.styles[1]);
    EXPECT_EQ (design.findVariant ("other"), nullptr);
}

TEST (SharedInstancesThreaded, ThreadsRacingForTheThemeShareOne)
{
    for (int round = 0; round < 10; ++round)
    {
        // Nobody holds a theme: both threads want to make it.
        std::shared_ptr<KnobTheme> a, b;
        // Both threads spin on this flag, so neither can finish its call before the other has
        // started.
        std::atomic<bool> go { false };
        std::thread ta ([&] { while (! go) {} a = KnobTheme::getSharedInstance(); });
        std::thread tb ([&] { while (! go) {} b = KnobTheme::getSharedInstance(); });
        go = true;
        ta.join();
        tb.join();

        // Two null pointers would compare equal below, so null is ruled out first.
        ASSERT_NE (a, nullptr);
        EXPECT_EQ (a, b);
    }
}

TEST (SharedInstances, OneLiveInstanceWhileHeldAndAFreshOneAfter)
{
    // A weak_ptr watches the instance without keeping it alive, which a shared_ptr here would do.
    std::weak_ptr<KnobTheme> released;
    {
        auto theme = KnobTheme::getSharedInstance();
        EXPECT_EQ (KnobTheme::getSharedInstance(), theme);
        theme->setDesign (twoStyleDesign());
        released = theme;
    }
    EXPECT_TRUE (released.expired());
    const auto fresh = KnobTheme::getSharedInstance();
    EXPECT_EQ (fresh->design, createDefaultDesign());
    // The two are "default" and "no gauge"; the replaced design went away with the old instance.
    EXPECT_EQ (fresh->styles.size(), 2u);

    std::weak_ptr<PanelLight> releasedLight;
    {
        auto light = PanelLight::getSharedInstance();
        EXPECT_EQ (light->lamp, (Lamp { 120.0f, 0.72f, 17.5f }));
        light->lamp.degrees = 45.0f;
        EXPECT_EQ (PanelLight::getSharedInstance()->lamp.degrees, 45.0f);
        releasedLight = light;
    }
    EXPECT_TRUE (releasedLight.expired());
    // The 45 degrees set above were lost with the last holder, so a new light starts from its
    // default again.
    EXPECT_EQ (PanelLight::getSharedInstance()->lamp.degrees, 120.0f);
}
