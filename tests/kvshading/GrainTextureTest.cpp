/*
 * Checks the grain textures that RenderCaches makes and keeps. A request of area, scale, grain and
 * seed is looked up in the grainTextures list; a miss renders a new entry at the back, and old
 * entries leave at the front once the count or the bytes exceed their limit. The tests compare raw
 * pixels to show that the pattern is repeatable, and read the list itself to see what was kept.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

TEST (GrainTexture, SameRequestReturnsTheSameEntryAndSameSeedTheSamePixels)
{
    const juce::Rectangle<float> area { 3.0f, 4.0f, 60.0f, 40.0f };
    RenderCaches caches;
    const auto& first = caches.getGrainTexture (area, 2.0f, 1.5f, 17);
    // A repeated request is a hit and adds nothing to the list, so the first reference can still
    // be compared and read.
    const auto& again = caches.getGrainTexture (area, 2.0f, 1.5f, 17);

    EXPECT_EQ (&first, &again);
    EXPECT_EQ (caches.grainTextures.size(), 1u);
    // Side x scale / grain gives the pixels: 60 x 2 / 1.5 = 80, and 40 x 2 / 1.5 = 53.3, cut to
    // 53.
    EXPECT_EQ (first.image.getWidth(), 80);
    EXPECT_EQ (first.image.getHeight(), 53);
    EXPECT_EQ (first.area, area);

    // Another cache, as in another run, makes the identical texture.
    RenderCaches other;
    EXPECT_TRUE (samePixels (other.getGrainTexture (area, 2.0f, 1.5f, 17).image, first.image));
}

TEST (GrainTexture, SeedAndSizeEachChangeThePattern)
{
    RenderCaches caches;
    // Holds the image, not a reference to the entry: a juce::Image shares its pixel data, which
    // therefore outlives changes to the list by the calls below.
    const auto base = caches.getGrainTexture ({ 0, 0, 40, 40 }, 1.0f, 1.0f, 5).image;
    const auto otherSeed = caches.getGrainTexture ({ 0, 0, 40, 40 }, 1.0f, 1.0f, 6).image;
    const auto negativeSeed = caches.getGrainTexture ({ 0, 0, 40, 40 }, 1.0f, 1.0f, -5).image;
    const auto wider = caches.getGrainTexture ({ 0, 0, 41, 40 }, 1.0f, 1.0f, 5).image;
    const auto moved = caches.getGrainTexture ({ 7, 9, 40, 40 }, 1.0f, 1.0f, 5).image;

    EXPECT_FALSE (samePixels (base, otherSeed));
    EXPECT_FALSE (samePixels (base, negativeSeed));
    // Position is part of the key, so the moved area counts as a fifth entry.
    EXPECT_EQ (caches.grainTextures.size(), 5u);

    // The first row of the wider texture is not the first row of the other one.
    int differing = 0;
    for (int x = 0; x < 40; ++x)
        differing += rawPixel (base, x, 0).getNativeARGB() != rawPixel (wider, x, 0).getNativeARGB() ? 1 : 0;
    // Not all 40 need differ, as two unrelated pixels can match by chance.
    EXPECT_GT (differing, 30);

    // Position alone does not enter the pattern; the entry is still its own.
    EXPECT_TRUE (samePixels (base, moved));
}

TEST (GrainTexture, SpecksAreLightOrDarkWithUniformStrength)
{
    RenderCaches caches;
    const auto& texture = caches.getGrainTexture ({ 0, 0, 256, 256 }, 1.0f, 1.0f, 99);
    ASSERT_EQ (texture.image.getWidth(), 256);

    int light = 0;
    double alphaSum = 0.0;

    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const auto p = rawPixel (texture.image, x, y);
            // The channels are premultiplied: a light speck is white with each channel equal to
            // its alpha, a dark one has zero channels. A light speck of alpha 0 counts as dark
            // here, about 1 pixel in 512, well within the tolerance below.
            const bool isLight = p.getRed() > 0;
            ASSERT_TRUE (isLight ? (p.getRed() == p.getAlpha() && p.getGreen() == p.getAlpha() && p.getBlue() == p.getAlpha())
                                 : (p.getGreen() == 0 && p.getBlue() == 0));
            light += isLight ? 1 : 0;
            alphaSum += p.getAlpha();
        }

    const auto pixels = 256.0 * 256.0;
    EXPECT_NEAR (light / pixels, 0.5, 0.02);
    // 127.5 is the mean of a uniform spread over 0 to 255.
    EXPECT_NEAR (alphaSum / pixels, 127.5, 3.0);
}

// Each side is held between 2 and 2048 on its own, so the long strip keeps its 60 rows. Grain has
// a floor of 0.25: 100 / 0.25 = 400, for grain 0 as well, which avoids a division by zero.
TEST (GrainTexture, SizesAreBoundedAndGrainFloored)
{
    const struct
    {
        juce::Rectangle<float> area;
        float scale, grain;
        int width, height;
    } cases[] = {
        { { 0, 0, 1, 1 }, 1.0f, 1.5f, 2, 2 },
        { { 0, 0, 0, 0 }, 1.0f, 1.0f, 2, 2 },
        { { 0, 0, 100, 10 }, 1.0f, 0.01f, 400, 40 },
        { { 0, 0, 100, 10 }, 1.0f, 0.0f, 400, 40 },
        { { 0, 0, 10000, 30 }, 2.0f, 1.0f, 2048, 60 },
    };

    RenderCaches caches;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.area.toString() + " grain " + juce::String (c.grain));
        const auto& texture = caches.getGrainTexture (c.area, c.scale, c.grain, 1);
        EXPECT_EQ (texture.image.getWidth(), c.width);
        EXPECT_EQ (texture.image.getHeight(), c.height);
    }
}

TEST (GrainTexture, ListKeepsTheNewest160AndItsByteBudget)
{
    RenderCaches caches;

    // This makes 161 entries, one more than the list holds, so seed 0 is dropped.
    for (int seed = 0; seed <= 160; ++seed)
        caches.getGrainTexture ({ 0, 0, 4, 4 }, 1.0f, 1.0f, seed);

    // An assertion, because front() and back() below need a list that is not empty.
    ASSERT_EQ (caches.grainTextures.size(), 160u);
    EXPECT_EQ (caches.grainTextures.front().seed, 1);
    EXPECT_EQ (caches.grainTextures.back().seed, 160);

    // 2048 x 2048 textures are 16 MiB each: three fit the 48 MiB budget, a fourth pushes out the oldest.
    const juce::Rectangle<float> huge { 0, 0, 4096, 4096 };

    // Grain 2 halves 4096 to 2048 pixels a side. Three such textures fill the budget exactly,
    // which leaves no room for the small ones from above either.
    for (int seed = 0; seed < 4; ++seed)
        caches.getGrainTexture (huge, 1.0f, 2.0f, seed);

    ASSERT_EQ (caches.grainTextures.size(), 3u);
    EXPECT_EQ (caches.grainTextures.front().seed, 1);
    EXPECT_EQ (caches.grainTextures.back().seed, 3);

    juce::uint64 bytes = 0;
    // Counts 4 bytes per ARGB pixel, in 64 bits.
    for (const auto& t : caches.grainTextures)
        bytes += (juce::uint64) t.image.getWidth() * (juce::uint64) t.image.getHeight() * 4;
    EXPECT_LE (bytes, RenderCaches::maxBytes);
}
