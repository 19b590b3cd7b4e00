/*
 * Checks how RenderCaches finds, keeps and drops rendered images. The fixture asks for bevels,
 * shadows and cones of a small disc, and the tests read the cache's lists, which run from the
 * least to the most recently used entry. A request moves its entry to the end or adds one there,
 * and entries leave from the front once the count or the byte budget is exceeded. The last tests
 * paint a whole knob twice and use the miss counter to show that one paint's images fit together.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// Requests for a small disc; `look` tells one key from another through the shape geometry.
struct CachesFixture : ::testing::Test
{
    RenderCaches caches;
    juce::Path disc;
    juce::Rectangle<float> bounds { 0, 0, 20, 20 };
    BevelParams bevel;
    ConeParams cone;

    // The ellipse in the 12 unit square at (4, 4) has its centre at (10, 10) and a radius of 6,
    // which the cone repeats so that both describe the same disc.
    CachesFixture()
    {
        disc.addEllipse (4, 4, 12, 12);
        cone.centre = { 10, 10 };
        cone.outerRadius = 6.0f;
    }

    // The lobe count serves as a label only: the path drawn stays the plain disc, so entries that
    // differ in it cost the same to make.
    static ShapeGeometry look (int n)
    {
        ShapeGeometry g;
        g.outerRadius = 6.0f;
        g.lobes = n;
        return g;
    }

    // Hands back the cached entry itself, so tests can tell a hit from a new render by its
    // address.
    BevelCache& bevelFor (int n, float scale = 1.0f, juce::Rectangle<float> b = { 0, 0, 20, 20 })
    {
        return caches.getBevel (disc, b, scale, bevel, look (n));
    }

    // Reads the labels in list order, the next entry to be dropped first.
    std::vector<int> bevelLooks() const
    {
        std::vector<int> result;
        for (const auto& e : caches.bevels)
            result.push_back (e.shape.lobes);
        return result;
    }
};
} // namespace

TEST_F (CachesFixture, RepeatedRequestsRenderOnceAndNewScalesAddEntries)
{
    // This reference is used again after more entries have been added, so adding one must not move
    // those already there.
    auto& first = bevelFor (1);
    ASSERT_TRUE (first.image.isValid());
    const auto* pixels = first.image.getPixelData();

    auto& again = bevelFor (1);
    EXPECT_EQ (&again, &first);
    EXPECT_EQ (again.image.getPixelData(), pixels);
    EXPECT_EQ (caches.bevels.size(), 1u);

    // The path is not in the key: the geometry stands for it.
    juce::Path other;
    other.addRectangle (2, 2, 5, 5);
    EXPECT_EQ (&caches.getBevel (other, bounds, 1.0f, bevel, look (1)), &first);

    auto& doubled = bevelFor (1, 2.0f);
    EXPECT_NE (&doubled, &first);
    EXPECT_EQ (doubled.scale, 2.0f);
    // More than half as wide again rather than exactly double, which leaves room for rounding and
    // margins that do not scale.
    EXPECT_GT (doubled.image.getWidth(), first.image.getWidth() * 3 / 2);
    EXPECT_EQ (caches.bevels.size(), 2u);

    const auto& shadowA = caches.getShadow ({ disc, disc, 0.0f }, bounds, 1.0f, {}, juce::Colours::black);
    const auto* shadowPixels = shadowA.image.getPixelData();
    // An empty shape gets the first shadow's pixels back: as with the bevels, the key stands for
    // the paths. The colour does belong to the key, so red adds a second entry.
    EXPECT_EQ (caches.getShadow ({}, bounds, 1.0f, {}, juce::Colours::black).image.getPixelData(), shadowPixels);
    caches.getShadow ({ disc, disc, 0.0f }, bounds, 1.0f, {}, juce::Colours::red);
    EXPECT_EQ (caches.shadows.size(), 2u);

    auto& coneA = caches.getCone (bounds, 1.0f, cone);
    EXPECT_EQ (&caches.getCone (bounds, 1.0f, cone), &coneA);
    EXPECT_EQ (caches.cones.size(), 1u);
}

TEST_F (CachesFixture, EveryKeyFieldTellsEntriesApart)
{
    // The base entry. Each change below departs from it in one field, so a field left out of the
    // comparison would find this entry and add none.
    bevelFor (0);

    const struct
    {
        const char* name;
        // The tiny step in the bounds shows that keys are compared exactly; rounding them to
        // pixels would merge the two.
        std::function<void (juce::Rectangle<float>&, float&, BevelParams&, ShapeGeometry&)> change;
    } changes[] = {
        { "bounds", [] (auto& b, auto&, auto&, auto&) { b.setY (-0.0001f); } },
        { "scale", [] (auto&, auto& s, auto&, auto&) { s = 1.5f; } },
        { "params", [] (auto&, auto&, auto& p, auto&) { p.shadow = p.shadow.withAlpha ((juce::uint8) 10); } },
        { "shape radius", [] (auto&, auto&, auto&, auto& g) { g.outerRadius = 6.5f; } },
        { "shape rotation", [] (auto&, auto&, auto&, auto& g) { g.lobeRotation = 0.1f; } },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        auto b = bounds;
        auto s = 1.0f;
        auto p = bevel;
        auto g = look (0);
        c.change (b, s, p, g);
        const auto before = caches.bevels.size();
        caches.getBevel (disc, b, s, p, g);
        EXPECT_EQ (caches.bevels.size(), before + 1);
    }

    // The key is not reset between rounds: a field keeps its 0.5, so each request differs from the
    // one before it in the newly set field alone.
    ShadowKey key;
    caches.getShadow ({ disc, disc, 0.0f }, bounds, 1.0f, key, juce::Colours::black);
    for (auto* field : { &key.projectionScale, &key.offsetX, &key.offsetY, &key.softness, &key.shape.lobeDepth })
    {
        *field = 0.5f;
        const auto before = caches.shadows.size();
        caches.getShadow ({ disc, disc, 0.0f }, bounds, 1.0f, key, juce::Colours::black);
        EXPECT_EQ (caches.shadows.size(), before + 1);
    }
}

TEST_F (CachesFixture, TheLeastRecentlyUsedGoesFirstWhenTheCountIsFull)
{
    // Fills the list to its limit of 160, labelled 0 to 159 from oldest to newest.
    for (int n = 0; n < 160; ++n)
        bevelFor (n);

    bevelFor (0); // used again: now the newest
    EXPECT_EQ (bevelLooks().back(), 0);
    EXPECT_EQ (bevelLooks().front(), 1);

    bevelFor (160);
    const auto looks = bevelLooks();
    ASSERT_EQ (looks.size(), 160u);
    EXPECT_EQ (looks.front(), 2); // 1 went, not 0
    // Using an entry again must move it, not add a second copy at the end.
    EXPECT_EQ (std::count (looks.begin(), looks.end(), 0), 1);
    EXPECT_EQ (looks.back(), 160);

    // One more than the limit, each with its own radius, so the first cone, of radius 1, must have
    // gone and 1.01 leads the list.
    for (int n = 0; n < 161; ++n)
    {
        cone.outerRadius = 1.0f + (float) n * 0.01f;
        caches.getCone (bounds, 1.0f, cone);
    }
    ASSERT_EQ (caches.cones.size(), 160u);
    EXPECT_EQ (caches.cones.front().params.outerRadius, 1.0f + 0.01f);
}

TEST_F (CachesFixture, ByteBudgetCountsTheImagesAsMade)
{
    // A huge key whose image is small counts as small: 1800 x 1800 at scale 2 would be 49 MiB.
    const juce::Rectangle<float> huge { 0, 0, 1800, 1800 };
    for (int n = 0; n < 5; ++n)
        bevelFor (n);
    // The image covers the small disc and not the bounds asked for. Charging the bounds' 49 MiB
    // instead would push out the earlier entries.
    bevelFor (99, 2.0f, huge);
    EXPECT_EQ (bevelLooks(), (std::vector<int> { 0, 1, 2, 3, 4, 99 }));

    // Rings that fill 1024 x 1024 at scale 2 are made within the pixel budget, 16 MiB at most
    // each: three fit, a fourth drops the least recently used.
    const juce::Rectangle<float> large { 0, 0, 1024, 1024 };
    cone.centre = large.getCentre();
    cone.outerRadius = 512.0f;
    // The rise only makes the keys differ; the rings' size, and so their cost, stays the same.
    const auto ring = [&] (float rise) { cone.rise = rise; return caches.getCone (large, 2.0f, cone).image; };

    for (int n = 0; n < 3; ++n)
        ring ((float) n);
    ASSERT_EQ (caches.cones.size(), 3u);
    // Full density would be 2048 pixels across, and 2048 * 2048 * 4 bytes is 16 MiB. A ring made
    // much coarser would be cheap enough to make the count of three meaningless.
    EXPECT_GT (caches.cones.back().cache->image.getWidth(), 2000);
    // Uses ring 0 again, which turns the order 0, 1, 2 into 1, 2, 0; ring 3 then drops 1 and
    // leaves 2, 0, 3.
    ring (0.0f);
    ring (3.0f);
    ASSERT_EQ (caches.cones.size(), 3u);
    EXPECT_EQ (caches.cones[0].params.rise, 2.0f);
    EXPECT_EQ (caches.cones[1].params.rise, 0.0f);
    EXPECT_EQ (caches.cones[2].params.rise, 3.0f);
}

namespace
{
/** The module's design painted at size units on a display scale, through the caches. */
void paintKnob (RenderCaches& caches, const KnobDesign& design, float size, float scale)
{
    // An editor's window; the images of the knob are made whole whatever part is on screen.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (560 * scale), juce::roundToInt (380 * scale), true);
    // The image's size gives the context its clip, so a large knob reaches well past what can be
    // seen: 700 units at scale 4 are 2800 pixels in a window 2240 wide.
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    const KnobColours colours { juce::Colours::hotpink, juce::Colour::greyLevel (0.11f), juce::Colours::grey, juce::Colours::lightgrey };
    drawKnob (g, { 4.0f, 4.0f, size, size }, design.lamp, design.styles.front().look, colours, {}, caches, drawWholeKnob);
}
} // namespace

TEST (RenderCachesBudget, TheSecondPaintOfAHugeKnobIsACacheHit)
{
    // A lamp at the horizon and both shadows cast from a height: each long shadow is made for
    // the window's part only, at a density within the budget.
    auto lowLamp = createDefaultDesign();
    lowLamp.lamp.height = 0.0f;
    lowLamp.lamp.sizeDegrees = 90.0f;
    for (auto& layer : lowLamp.styles.front().look.layers)
        if (layer.type == LayerType::shadow)
            layer.height = 1.0f;

    const struct
    {
        const char* name;
        KnobDesign design;
        float size, scale;
    } cases[] = {
        { "700 units at scale 4", createDefaultDesign(), 700.0f, 4.0f },
        { "1500 units at scale 2", createDefaultDesign(), 1500.0f, 2.0f },
        { "a lamp at the horizon, 84 units at scale 4", lowLamp, 84.0f, 4.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // New for each case, so neither hits nor evictions carry over from the last design.
        RenderCaches caches;
        paintKnob (caches, c.design, c.size, c.scale);
        const auto misses = caches.misses;
        // Without misses in the first paint the comparison below would hold even if the painting
        // went round the caches.
        EXPECT_GT (misses, 0u);
        paintKnob (caches, c.design, c.size, c.scale);
        // If the images of one paint did not fit the budget together, the later ones would push
        // out the earlier ones, and the second paint would miss again.
        EXPECT_EQ (caches.misses, misses);
    }
}

TEST_F (CachesFixture, EntriesThatDrawNothingStayCached)
{
    // An empty path gives a null image. The entry must still count as a hit, or a layer that draws
    // nothing would be worked out anew at each paint.
    auto& empty = caches.getBevel ({}, bounds, 1.0f, bevel, look (7));
    EXPECT_TRUE (empty.image.isNull());
    EXPECT_EQ (&caches.getBevel ({}, bounds, 1.0f, bevel, look (7)), &empty);
    EXPECT_EQ (caches.bevels.size(), 1u);
}
