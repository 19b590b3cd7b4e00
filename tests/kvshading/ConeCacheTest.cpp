#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// A ring centred in a 41 x 41 area; with outer radius 10.5 the pixel centres of the middle row
// lie a whole number of units from the centre.
struct ConeFixture : ::testing::Test
{
    juce::Rectangle<float> bounds { 0, 0, 41, 41 };
    ConeParams params;
    ConeCache cache;

    ConeFixture()
    {
        params.centre = { 20.5f, 20.5f };
        params.outerRadius = 10.5f;
        params.innerRadius = 4.0f;
        params.lamp = { 90.0f, 0.6f, 8.5f };
        params.highlight = juce::Colours::white;
        params.shadow = juce::Colours::black;
    }

    void render (float scale = 1.0f) { cache.render (bounds, scale, params); }

    juce::PixelARGB at (float x, float y) const
    {
        const auto s = renderScale (cache.scale);
        return rawPixel (cache.image, (int) std::floor ((x - cache.origin.x) * s), (int) std::floor ((y - cache.origin.y) * s));
    }

    /** Mean brightness of the overlay laid over mid grey, in the upper and the lower half. */
    std::pair<double, double> halfBrightness() const
    {
        juce::Image canvas (juce::Image::ARGB, 41, 41, true);
        {
            juce::Graphics g (canvas);
            g.fillAll (juce::Colours::grey);
            cache.draw (g, 1.0f);
        }

        double upper = 0.0, lower = 0.0;

        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                (y < 20 ? upper : y > 20 ? lower : upper) += y == 20 ? 0.0 : canvas.getPixelAt (x, y).getBrightness();

        return { upper, lower };
    }
};
} // namespace

TEST_F (ConeFixture, LampAboveBrightensTheSideThatFacesIt)
{
    for (const bool out : { true, false })
    {
        SCOPED_TRACE (out);
        params.out = out;
        render();
        ASSERT_TRUE (cache.image.isValid());

        const auto [upper, lower] = halfBrightness();
        if (out)
            EXPECT_GT (upper, lower + 20.0);
        else
            EXPECT_LT (upper + 20.0, lower);

        // The nearest ring pixel above the centre faces the lamp when the cone falls outward.
        const auto top = at (20.5f, 20.5f - 7.0f);
        EXPECT_EQ (top.getRed() == top.getAlpha() && top.getAlpha() > 0, out);
    }
}

TEST_F (ConeFixture, FlatRingTakesTheLampsVerticalComponentAndMasksItsEdges)
{
    // Rise 0 and a lamp overhead: N.L is 1, so each pixel's alpha is the ring mask itself.
    params.rise = 0.0f;
    params.lamp.height = 1.0e6f;
    params.innerRadius = 0.0f;

    params.softness = 0.0f;
    render();
    EXPECT_EQ (at (30.5f, 20.5f).getAlpha(), 255); // half a pixel inside the outer edge
    EXPECT_EQ (at (31.5f, 20.5f).getAlpha(), 0);   // half a pixel outside
    EXPECT_EQ (at (20.5f, 20.5f).getAlpha(), 0);   // the exact centre has no direction
    EXPECT_EQ (at (21.5f, 20.5f).getAlpha(), 255);

    params.softness = 0.2f;
    render();
    const auto soft = at (30.5f, 20.5f).getAlpha();
    EXPECT_GT (soft, 0);
    EXPECT_LT (soft, 255);

    params.softness = 0.5f;
    render();
    const auto half = cache.image;
    params.softness = 0.8f;
    render();
    EXPECT_TRUE (samePixels (half, cache.image));

    // A low lamp lights a flat ring in proportion to the light's vertical part.
    params.softness = 0.0f;
    params.lamp.height = 1.0f;
    render();
    EXPECT_NEAR (at (25.5f, 20.5f).getAlpha(), 255.0f * std::sqrt (0.5f), 1.5f);
}

TEST_F (ConeFixture, RadiiOutOfOrderEmptyOrNegative)
{
    params.innerRadius = 10.5f;
    render();
    EXPECT_TRUE (cache.image.isNull());
    EXPECT_TRUE (cache.needsRender (bounds, 1.0f, params));

    params.outerRadius = -1.0f;
    params.innerRadius = -3.0f;
    render();
    EXPECT_TRUE (cache.image.isNull());

    params.outerRadius = 10.5f;
    params.innerRadius = -3.0f;
    render();
    const auto negative = cache.image;
    params.innerRadius = 0.0f;
    render();
    ASSERT_TRUE (negative.isValid());
    EXPECT_TRUE (samePixels (negative, cache.image));
    EXPECT_GT (at (21.5f, 20.5f).getAlpha(), 0);

    params.centre = { 200.0f, 200.0f };
    render();
    EXPECT_TRUE (cache.image.isNull());
}

TEST_F (ConeFixture, ImageAtTwiceTheDensityAndRenderedOnlyOnChange)
{
    EXPECT_TRUE (cache.needsRender (bounds, 2.0f, params));
    render (2.0f);
    EXPECT_EQ (cache.image.getWidth(), 2 * 22);
    EXPECT_EQ (cache.origin, juce::Point<float> (9.5f, 9.5f));
    EXPECT_FALSE (cache.needsRender (bounds, 2.0f, params));
    EXPECT_TRUE (cache.needsRender (bounds, 1.0f, params));
    EXPECT_TRUE (cache.needsRender (bounds.withWidth (40.0f), 2.0f, params));

    const struct
    {
        const char* name;
        std::function<void (ConeParams&)> change;
    } changes[] = {
        { "centre", [] (auto& p) { p.centre.y += 0.25f; } },
        { "inner", [] (auto& p) { p.innerRadius = 4.5f; } },
        { "outer", [] (auto& p) { p.outerRadius = 10.0f; } },
        { "rise", [] (auto& p) { p.rise = 0.5f; } },
        { "out", [] (auto& p) { p.out = false; } },
        { "softness", [] (auto& p) { p.softness = 0.2f; } },
        { "point light", [] (auto& p) { p.pointLight = true; } },
        { "light position", [] (auto& p) { p.lightPosition.x = 3.0f; } },
        { "lamp", [] (auto& p) { p.lamp.sizeDegrees = 1.0f; } },
        { "lighting", [] (auto& p) { p.rim = 0.5f; } },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        auto p = params;
        c.change (p);
        EXPECT_TRUE (cache.needsRender (bounds, 2.0f, p));
    }
}
