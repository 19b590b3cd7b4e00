/*
 * Renders small bevel overlays through a BevelCache and reads single premultiplied pixels back to
 * check which slopes are lit, shaded or clear. It also checks when the cache asks for a new render
 * and what it holds after a shape that gives no overlay. A fixture test alters params, calls
 * render() and then reads pixels with at(), which sees just the latest image, so the order of
 * those three steps matters. The closing tests call two lighting helpers, glossLobe and blendOver,
 * directly with no image.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// A disc of radius 20 centred in a 60 x 60 area, lit from straight above.
struct BevelFixture : ::testing::Test
{
    juce::Rectangle<float> bounds { 0, 0, 60, 60 };
    juce::Path disc;
    BevelParams params;
    BevelCache cache;

    BevelFixture()
    {
        disc.addEllipse (10, 10, 40, 40);
        params.lamp = { 90.0f, 0.6f, 8.5f };
        // Pure white and pure black let isHighlight and isShadow tell the two apart from the
        // channels alone. Full strength is an alpha of 204.
        params.bevelWidth = 4.0f;
        params.highlight = juce::Colours::white.withAlpha (0.8f);
        params.shadow = juce::Colours::black.withAlpha (0.8f);
    }

    void render (float scale = 1.0f) { cache.render (disc, bounds, scale, params); }

    /** The overlay's premultiplied pixel under a logical point. */
    juce::PixelARGB at (float x, float y) const
    {
        // The origin is in logical units and renderScale gives the pixel density the image was
        // made with. At scale 1 the origin is 10 - 7 = 3, so the point (30, 11.5) reads pixel (27,
        // 8).
        const auto s = renderScale (cache.scale);
        return rawPixel (cache.image, (int) std::floor ((x - cache.origin.x) * s), (int) std::floor ((y - cache.origin.y) * s));
    }
};

// In premultiplied form white has red and blue equal to its alpha, and black has both at 0. The
// alpha limit of 60 keeps faint edge pixels from counting as either.
bool isHighlight (juce::PixelARGB p) { return p.getAlpha() > 60 && p.getRed() == p.getAlpha() && p.getBlue() == p.getAlpha(); }
bool isShadow (juce::PixelARGB p) { return p.getAlpha() > 60 && p.getRed() == 0 && p.getBlue() == 0; }
} // namespace

TEST_F (BevelFixture, RaisedBevelLitFromAboveHighlightsTheTopAndShadesTheBottom)
{
    render();
    ASSERT_TRUE (cache.image.isValid());

    // The disc spans 10 to 50 and the band is 4 wide, so 11.5 and 48.5 both lie 1.5 inside the
    // outline, on the upper and lower slope.
    EXPECT_TRUE (isHighlight (at (30.0f, 11.5f)));
    EXPECT_TRUE (isShadow (at (30.0f, 48.5f)));
    // Side edges face across the light and stay faint.
    EXPECT_LT (at (11.5f, 30.0f).getAlpha(), 30);
    // Without surface terms the flat face and the outside stay clear.
    EXPECT_EQ (at (30.0f, 30.0f).getAlpha(), 0);
    // Both points are 3 units outside the outline, where a raised bevel must leave nothing.
    EXPECT_EQ (at (30.0f, 7.0f).getAlpha(), 0);
    EXPECT_EQ (at (30.0f, 53.0f).getAlpha(), 0);
}

TEST_F (BevelFixture, CutBevelLiesOutsideTheOutlineWithLitAndShadedEdgesSwapped)
{
    // The band now runs outward from the outline, about 6 to 10 at the top. Its upper slope faces
    // away from the lamp, so 8.5 is dark and 51.5 is lit, while the points inside that were
    // coloured for a raised bevel are clear.
    params.side = BevelSide::cut;
    render();
    ASSERT_TRUE (cache.image.isValid());

    EXPECT_TRUE (isShadow (at (30.0f, 8.5f)));
    EXPECT_TRUE (isHighlight (at (30.0f, 51.5f)));
    EXPECT_EQ (at (30.0f, 11.5f).getAlpha(), 0);
    EXPECT_EQ (at (30.0f, 48.5f).getAlpha(), 0);
    EXPECT_EQ (at (30.0f, 30.0f).getAlpha(), 0);
}

TEST_F (BevelFixture, OutermostRowsAndColumnsStayTransparent)
{
    // Gloss, room light and rim are all switched on so that flat faces and slopes alike add
    // colour; a term that reached the border would then show.
    params.glossColour = juce::Colours::white;
    params.roomLight = 1.0f;
    params.rim = 1.0f;

    for (const auto side : { BevelSide::raised, BevelSide::cut, BevelSide::dished })
        for (const float scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE ((int) side * 10 + (int) scale);
            params.side = side;
            // A shape filling its bounds puts its band right against the image's edge.
            juce::Path square;
            square.addRectangle (bounds);
            cache.render (square, bounds, scale, params);
            ASSERT_TRUE (cache.image.isValid());

            const auto w = cache.image.getWidth(), h = cache.image.getHeight();
            bool anyInside = false;

            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const auto alpha = rawPixel (cache.image, x, y).getAlpha();

                    // The assertion ends the test at the first bad pixel instead of reporting a
                    // whole row of them.
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                        ASSERT_EQ (alpha, 0) << x << ", " << y;
                    else
                        anyInside = anyInside || alpha > 0;
                }

            // A fully clear image would pass the border check, so some pixel inside must have
            // colour.
            EXPECT_TRUE (anyInside);
        }
}

TEST_F (BevelFixture, ScaleTwoMakesTwiceThePixelsDrawnBackAtLogicalSize)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        render (scale);
        // The area is the disc grown by a margin of (bevel pixels + 3) device pixels, centred on the disc.
        const auto margin = (4.0f * scale + 3.0f) / scale;
        // At scale 1 the margin is 7, giving origin 3 and a width of 54. At scale 2 it is 11 / 2 =
        // 5.5, giving origin 4.5 and a width of 51 x 2 = 102 pixels.
        EXPECT_FLOAT_EQ (cache.origin.x, 10.0f - margin);
        EXPECT_EQ (cache.image.getWidth(), (int) std::ceil ((40.0f + 2.0f * margin) * scale));
        EXPECT_EQ (cache.image.getHeight(), (int) std::ceil ((40.0f + 2.0f * margin) * scale));
        EXPECT_TRUE (isHighlight (at (30.0f, 11.5f)));
    }

    // Scales below the floor render at the floor and must be drawn back with it too.
    for (const float scale : { 2.0f, 1.0f, 0.1f })
    {
        SCOPED_TRACE (scale);
        params.bevelWidth = 8.0f;
        render (scale);
        // The canvas is larger than bounds, so an overlay drawn back at the wrong size has room to
        // spill out and be noticed.
        juce::Image canvas (juce::Image::ARGB, 100, 100, true);
        {
            // The inner block ends the Graphics object before the canvas pixels are read.
            juce::Graphics g (canvas);
            cache.draw (g, 1.0f);
        }

        const auto drawn = opaqueBounds (canvas);
        ASSERT_FALSE (drawn.isEmpty());
        EXPECT_TRUE (bounds.toNearestInt().contains (drawn)) << drawn.toString();
        // With a bevel 8 wide, y = 12 is 2 units into the upper slope, while the centre is 20
        // units from the outline and stays flat.
        EXPECT_GT (rawPixel (canvas, 30, 12).getAlpha(), 0);
        EXPECT_EQ (rawPixel (canvas, 30, 30).getAlpha(), 0);
    }
}

TEST_F (BevelFixture, NeedsRenderUntilRenderedThenOnAnyChange)
{
    EXPECT_TRUE (cache.needsRender (bounds, 1.0f, params));
    render();
    EXPECT_FALSE (cache.needsRender (bounds, 1.0f, params));

    // Each row alters one input, and must set a value different from the fixture's or the default.
    // A new field in BevelParams that affects the picture needs its own row here, or a stale
    // overlay after changing it would go unnoticed.
    const struct
    {
        const char* name;
        std::function<void (juce::Rectangle<float>&, float&, BevelParams&)> change;
    } changes[] = {
        { "bounds x", [] (auto& b, auto&, auto&) { b.setX (0.5f); } },
        { "bounds height", [] (auto& b, auto&, auto&) { b.setHeight (61.0f); } },
        { "scale", [] (auto&, auto& s, auto&) { s = 1.0001f; } },
        { "sheen", [] (auto&, auto&, auto& p) { p.sheen = 1.5f; } },
        { "highlight alpha", [] (auto&, auto&, auto& p) { p.highlight = p.highlight.withAlpha ((juce::uint8) 203); } },
        { "shadow", [] (auto&, auto&, auto& p) { p.shadow = juce::Colours::red; } },
        { "gloss alpha", [] (auto&, auto&, auto& p) { p.glossColour = p.glossColour.withAlpha ((juce::uint8) 1); } },
        { "gloss tightness", [] (auto&, auto&, auto& p) { p.glossTightness = 12.0f; } },
        { "sky", [] (auto&, auto&, auto& p) { p.sky = juce::Colours::blue; } },
        { "ground", [] (auto&, auto&, auto& p) { p.ground = juce::Colours::blue; } },
        { "room light", [] (auto&, auto&, auto& p) { p.roomLight = 0.1f; } },
        { "base colour", [] (auto&, auto&, auto& p) { p.baseColour = juce::Colours::grey; } },
        { "rim", [] (auto&, auto&, auto& p) { p.rim = 0.1f; } },
        { "rim tightness", [] (auto&, auto&, auto& p) { p.rimTightness = 2.0f; } },
        { "lamp degrees", [] (auto&, auto&, auto& p) { p.lamp.degrees = 91.0f; } },
        { "lamp height", [] (auto&, auto&, auto& p) { p.lamp.height = 0.7f; } },
        { "lamp size", [] (auto&, auto&, auto& p) { p.lamp.sizeDegrees = 9.0f; } },
        { "point light", [] (auto&, auto&, auto& p) { p.pointLight = true; } },
        { "light position", [] (auto&, auto&, auto& p) { p.lightPosition = { 0.0f, 1.0f }; } },
        { "bevel width", [] (auto&, auto&, auto& p) { p.bevelWidth = 4.5f; } },
        { "softness", [] (auto&, auto&, auto& p) { p.softness = 0.5f; } },
        { "rise", [] (auto&, auto&, auto& p) { p.rise = 2.0f; } },
        { "profile", [] (auto&, auto&, auto& p) { p.profile = BevelProfile::chamfer; } },
        { "side", [] (auto&, auto&, auto& p) { p.side = BevelSide::dished; } },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        // Fresh copies for each row keep an earlier change from hiding a field that needsRender
        // ignores.
        auto b = bounds;
        auto s = 1.0f;
        auto p = params;
        c.change (b, s, p);
        EXPECT_TRUE (cache.needsRender (b, s, p));
        // For a row that touches params, bounds and scale are still equal, so this holds only if
        // the comparison of BevelParams sees the changed field.
        EXPECT_FALSE (p == params && b == bounds && s == 1.0f);
    }
}

TEST_F (BevelFixture, ShapesWithoutHalfCoveredPixelsClearTheCache)
{
    // The strip is 0.2 wide, so at scale 1 it covers at most a fifth of any pixel. The ellipse
    // starts at 100, wholly beyond the 60 x 60 bounds.
    juce::Path hairline;
    hairline.addRectangle (10, 10, 0.2f, 40);
    juce::Path outside;
    outside.addEllipse (100, 100, 10, 10);

    for (const auto& path : { juce::Path(), hairline, outside })
    {
        // A good render first gives the cache an image, so the null image afterwards shows it was
        // cleared and not merely never filled.
        render();
        ASSERT_TRUE (cache.image.isValid());
        cache.render (path, bounds, 1.0f, params);

        EXPECT_TRUE (cache.image.isNull());
        // Scale 0 goes with the empty state, and needsRender stays true even for the inputs just
        // tried.
        EXPECT_EQ (cache.scale, 0.0f);
        EXPECT_TRUE (cache.needsRender (bounds, 1.0f, params));

        juce::Image canvas (juce::Image::ARGB, 60, 60, true);
        {
            juce::Graphics g (canvas);
            // Drawing an empty cache must be harmless and leave the canvas untouched.
            cache.draw (g, 1.0f);
        }
        EXPECT_TRUE (opaqueBounds (canvas).isEmpty());
    }
}

TEST_F (BevelFixture, SheenShapesTheTermAndIsFlooredAtOneTwentieth)
{
    params.sheen = 0.01f;
    render();
    // Copying a juce::Image shares its pixels, so these comparisons need each render to give the
    // cache a new image instead of drawing into the old one.
    const auto floored = cache.image;
    params.sheen = 0.05f;
    render();
    EXPECT_TRUE (samePixels (floored, cache.image));

    params.sheen = 1.0f;
    render();
    // This image is read by raw pixel below: with the origin at 3, pixel (13, 13) is the logical
    // point (16, 16) on the upper left slope.
    const auto linear = cache.image;
    params.sheen = 3.0f;
    render();
    EXPECT_FALSE (samePixels (linear, cache.image));
    // A higher exponent narrows the highlight toward where the slope faces the lamp squarely.
    EXPECT_LT (at (16.0f, 16.0f).getAlpha(), rawPixel (linear, 13, 13).getAlpha());
}

TEST_F (BevelFixture, RoomLightReflectsSkyAboveAndGroundBelowOnTheSlopeOnly)
{
    // Clear highlight and shadow colours leave the room light as the one source of colour.
    params.highlight = juce::Colours::transparentWhite;
    params.shadow = juce::Colours::transparentBlack;
    params.sky = juce::Colours::red;
    params.ground = juce::Colours::blue;
    params.roomLight = 1.0f;
    render();

    const auto top = at (30.0f, 11.5f);
    const auto bottom = at (30.0f, 48.5f);
    EXPECT_GT (top.getAlpha(), 60);
    EXPECT_EQ (top.getRed(), top.getAlpha());
    EXPECT_EQ (top.getBlue(), 0);
    EXPECT_GT (bottom.getAlpha(), 60);
    EXPECT_EQ (bottom.getBlue(), bottom.getAlpha());
    EXPECT_EQ (bottom.getRed(), 0);
    // The flat face faces neither sky nor ground.
    EXPECT_EQ (at (30.0f, 30.0f).getAlpha(), 0);

    // The base colour tints the reflection: a green surface reflects the red sky as black.
    params.baseColour = juce::Colours::lime;
    render();
    // The alpha shows that the reflection is still laid down. Lime has no red and the sky has no
    // green, so their product is black.
    EXPECT_GT (at (30.0f, 11.5f).getAlpha(), 60);
    EXPECT_EQ (at (30.0f, 11.5f).getRed(), 0);
}

TEST_F (BevelFixture, RimLightsSteepSlopesAndGlossFacesTheLamp)
{
    params.highlight = juce::Colours::transparentWhite;
    params.shadow = juce::Colours::transparentBlack;
    params.rim = 1.0f;
    params.rimTightness = 1.0f;
    render();
    // This side point stays under alpha 30 with the lamp's highlight and shadow, so the brightness
    // here comes from the rim, which needs no slope toward the lamp.
    EXPECT_GT (at (11.5f, 30.0f).getAlpha(), 30);
    EXPECT_EQ (at (30.0f, 30.0f).getAlpha(), 0);

    // The rim is turned off again so that the gloss is measured alone.
    params.rim = 0.0f;
    params.glossColour = juce::Colours::white;
    params.lamp.height = 0.3f;
    render();
    // A low lamp above puts the gloss on the upper slope, not the lower one.
    EXPECT_GT (at (30.0f, 12.5f).getAlpha(), at (30.0f, 47.5f).getAlpha() + 20);
    // Unlike the rim, the gloss also reaches the flat face.
    EXPECT_GT (at (30.0f, 30.0f).getAlpha(), 0);
}

TEST (GlossLobe, LampSizeWidensAndWeakensTheLobe)
{
    SurfaceLighting s;
    s.glossTightness = 24.0f;

    // The pair holds the lobe's exponent and its strength. With the default gloss colour both come
    // back unchanged, even for a lamp size of 20.
    EXPECT_EQ (glossLobe (s, { 90.0f, 0.6f, 20.0f }), std::make_pair (24.0f, 1.0f)); // gloss off

    s.glossColour = juce::Colours::white;
    EXPECT_EQ (glossLobe (s, { 90.0f, 0.6f, 0.0f }), std::make_pair (24.0f, 1.0f));

    // A tiny lamp must give nearly the same lobe as size 0, so there is no jump between the two
    // cases.
    const auto small = glossLobe (s, { 90.0f, 0.6f, 1.0e-4f });
    EXPECT_NEAR (small.first, 24.0f, 0.01f);
    EXPECT_NEAR (small.second, 1.0f, 1.0e-4f);

    auto previous = small;
    // Sizes run past 180 degrees on purpose. Neither value may rise as the lamp grows, but they
    // may level off; the exponent stops at 1 and the strength stays above 0.
    for (const float size : { 5.0f, 20.0f, 60.0f, 179.0f, 500.0f })
    {
        SCOPED_TRACE (size);
        const auto lobe = glossLobe (s, { 90.0f, 0.6f, size });
        EXPECT_LE (lobe.first, previous.first);
        EXPECT_LE (lobe.second, previous.second);
        EXPECT_GE (lobe.first, 1.0f);
        EXPECT_GT (lobe.second, 0.0f);
        previous = lobe;
    }

    s.glossTightness = -3.0f;
    EXPECT_EQ (glossLobe (s, { 90.0f, 0.6f, 0.0f }).first, 1.0f);
}

TEST (BlendOver, ClampsTheAmountAndSkipsClearColours)
{
    float acc[4] = { 0.2f, 0.2f, 0.2f, 0.4f };
    blendOver (acc, juce::Colours::white.withAlpha (0.0f), 1.0f);
    EXPECT_EQ (acc[3], 0.4f);
    // A negative amount counts as 0, so the red leaves the accumulated colour as it was.
    blendOver (acc, juce::Colours::red, -1.0f);
    EXPECT_EQ (acc[0], 0.2f);

    // The amount is cut to 1 and opaque red replaces what was there. Unclamped, the usual sum
    // would give 7 + 0.2 x (1 - 7) = 5.8 for red.
    blendOver (acc, juce::Colours::red, 7.0f);
    EXPECT_FLOAT_EQ (acc[0], 1.0f);
    EXPECT_FLOAT_EQ (acc[1], 0.0f);
    EXPECT_FLOAT_EQ (acc[3], 1.0f);
}
