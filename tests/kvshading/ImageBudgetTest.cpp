#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
const KnobColours colours { juce::Colour (0xffec468e), juce::Colour (0xff202020), juce::Colour (0xff606060),
                            juce::Colour (0xfff0f0f0) };

juce::int64 pixelsOf (const juce::Image& image)
{
    return (juce::int64) image.getWidth() * (juce::int64) image.getHeight();
}

/** Every image the caches hold is within the budget. */
void expectAllWithinBudget (const RenderCaches& caches)
{
    for (const auto& e : caches.shadows)
        EXPECT_LE (pixelsOf (e.image.image), maxImagePixels) << "shadow";
    for (const auto& e : caches.bevels)
        EXPECT_LE (pixelsOf (e.cache->image), maxImagePixels) << "bevel";
    for (const auto& e : caches.cones)
        EXPECT_LE (pixelsOf (e.cache->image), maxImagePixels) << "cone";
    for (const auto& e : caches.grainTextures)
        EXPECT_LE (pixelsOf (e.image), maxImagePixels) << "grain";
}

/** A design the XML reader lets through, with the lamp on the horizon. With the defaults the
    lamp is as wide, and the shadow as high, wide and soft, as the reader allows: the shadow
    reaches 212 knob radii, in front of a small body.
*/
KnobDesign hostileDesign (float lampSize = 90.0f, float shadowOuter = 4.0f, float shadowHeight = 4.0f)
{
    const auto xml = juce::String (R"(<KnobDesign>
          <Lamp degrees="120" height="0" sizeDegrees=")") + juce::String (lampSize) + R"("/>
          <KnobStyle name="long">
            <Shadow name="long" outer=")" + juce::String (shadowOuter) + R"(" height=")" + juce::String (shadowHeight) + R"(" softness="32" colour="black@0.5"/>
            <Circle name="body" outer="0.8" colour="fixed:ff8f8f8f" bevel="1" bevelWidth="0.1"/>
          </KnobStyle>
        </KnobDesign>)";

    KnobDesign design;
    EXPECT_TRUE (parseKnobDesign (xml, design));
    return design;
}

/** The knob of radius 42 in the middle of a 200 x 200 unit image drawn at scale. */
juce::Image drawAtScale (const KnobDesign& design, float scale, RenderCaches& caches)
{
    const auto side = juce::roundToInt (200.0f * scale);
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawKnob (g, { 58.0f, 58.0f, 84.0f, 84.0f }, design.lamp, design.resolveStyle ("long"), colours, {}, caches, drawWholeKnob);
    return image;
}
} // namespace

TEST (ImageBudget, DensityKeepsEveryGridWithinTheBudget)
{
    constexpr auto big = std::numeric_limits<float>::max();

    const struct
    {
        const char* name;
        float width, height, scale;
        bool lowered;
    } cases[] = {
        { "a knob at scale 4", 84.0f, 84.0f, 4.0f, false },
        { "exactly the budget", 2048.0f, 2048.0f, 1.0f, false },
        { "one column more", 2049.0f, 2048.0f, 1.0f, true },
        { "the long shadow at scale 4", 7396.0f, 8626.0f, 4.0f, true },
        { "one long side", 1.0e30f, 1.0f, 1.0f, true },
        { "a side short of one pixel", 1.0e8f, 0.001f, 4.0f, true },
        { "largest floats", big, big, 4.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto density = densityWithinBudget (c.width, c.height, c.scale);
        EXPECT_LE (gridPixels (c.width, c.height, density), (double) maxImagePixels);

        if (! c.lowered)
        {
            EXPECT_EQ (density, c.scale);
            continue;
        }

        EXPECT_GT (density, 0.0f);
        EXPECT_LT (density, c.scale);
        EXPECT_GT (gridPixels (c.width, c.height, density * 1.05f), (double) maxImagePixels) << "coarser than it needs";
    }

    for (const auto& [w, h, s] : { std::tuple { std::numeric_limits<float>::infinity(), 10.0f, 1.0f },
                                   std::tuple { 10.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f },
                                   std::tuple { 10.0f, 10.0f, 0.0f }, std::tuple { 10.0f, 10.0f, -1.0f } })
        EXPECT_EQ (densityWithinBudget (w, h, s), 0.0f) << w << " x " << h << " at " << s;
}

TEST (ImageBudget, EveryRendererMakesAHugeAreaWithinTheBudget)
{
    // 20000 units square at scale 4 would be 6.4 billion pixels.
    const juce::Rectangle<float> huge { -10000.0f, -10000.0f, 20000.0f, 20000.0f };
    const auto scale = 4.0f;
    juce::Path disc;
    disc.addEllipse (huge.reduced (100.0f));

    // A radius of 1e30 used to overflow the grid's int size.
    juce::Path giant;
    giant.addEllipse (-1.0e30f, -1.0e30f, 2.0e30f, 2.0e30f);

    for (const auto& [path, area] : { std::pair { disc, huge }, std::pair { giant, giant.getBounds().expanded (1.0e28f) } })
    {
        SCOPED_TRACE (area.toString());
        const auto field = makeSignedDistanceField (path, area, scale);
        ASSERT_FALSE (field.isEmpty());
        EXPECT_LE ((juce::int64) field.width * field.height, maxImagePixels);
        EXPECT_LT (field.scale, scale);
        EXPECT_EQ (field.width, (int) std::ceil (area.getWidth() * field.scale)) << "the grid follows the field's own scale";
        EXPECT_LT (field.distances[(size_t) (field.height / 2) * (size_t) field.width + (size_t) field.width / 2],
                   -0.4f * (float) field.width) << "deep inside";
    }

    BevelParams bevel;
    bevel.bevelWidth = 50.0f;
    BevelCache bevels;
    bevels.render (disc, huge, scale, bevel);
    ASSERT_FALSE (bevels.image.isNull());
    EXPECT_LE (pixelsOf (bevels.image), maxImagePixels);
    EXPECT_EQ (bevels.scale, scale) << "the key keeps the scale asked for";

    ConeParams cone;
    cone.outerRadius = 9000.0f;
    cone.innerRadius = 4000.0f;
    ConeCache cones;
    cones.render (huge, scale, cone);
    ASSERT_FALSE (cones.image.isNull());
    EXPECT_LE (pixelsOf (cones.image), maxImagePixels);

    const auto shadow = renderShadowImage ({ disc, disc, 0.0f }, huge, scale, 10.0f, juce::Colours::black);
    ASSERT_FALSE (shadow.image.isNull());
    EXPECT_LE (pixelsOf (shadow.image), maxImagePixels);
    EXPECT_NEAR ((float) shadow.image.getWidth() / shadow.scale, huge.getWidth(), 1.0f / shadow.scale) << "covers the area";

    RenderCaches caches;
    EXPECT_LE (pixelsOf (caches.getGrainTexture (huge, scale, 0.25f, 1).image), maxImagePixels);

    // 4096 x 4096 units: within the noise fill's longest side, but four times the budget.
    NoiseFillCache fill;
    juce::Image target (juce::Image::ARGB, 64, 64, true);
    {
        juce::Graphics g (target);
        fill.draw (g, { 0, 0, 4096, 4096 }, juce::Colour (0xff808080), {});
    }
    ASSERT_FALSE (fill.image.isNull());
    EXPECT_LE (pixelsOf (fill.image), maxImagePixels);
    EXPECT_EQ (rawPixel (target, 40, 40).getAlpha(), 255) << "still stretched over the area";

    // The overlays are drawn back over their whole area at the density they were made at.
    const auto bevelArea = disc.getBounds().expanded (bevel.bevelWidth + 3.0f / scale);
    EXPECT_NEAR ((float) bevels.image.getWidth() / bevels.density, bevelArea.getWidth(), 1.0f / bevels.density);
    EXPECT_NEAR ((float) cones.image.getWidth() / cones.density, 2.0f * cone.outerRadius, 2.0f / cones.density);

    // Drawn back at that density: the whole area shrunk into 100 pixels shows the bevel's band
    // on the disc's rim and the ring out to 9000 units.
    const auto drawnBounds = [&] (auto& overlay)
    {
        juce::Image shrunk (juce::Image::ARGB, 100, 100, true);
        juce::Graphics g (shrunk);
        g.addTransform (juce::AffineTransform::translation (10000.0f, 10000.0f).scaled (0.005f));
        overlay.draw (g, 1.0f);
        return opaqueBounds (shrunk);
    };

    EXPECT_EQ (drawnBounds (bevels), juce::Rectangle<int> (1, 1, 99, 99));
    EXPECT_EQ (drawnBounds (cones), juce::Rectangle<int> (5, 5, 90, 90));
}

TEST (ImageBudget, TheLongestLegalShadowDrawsWithinTheBudgetAtEveryScale)
{
    const auto design = hostileDesign();
    const auto& shadowLayer = design.styles.front().look.layers.front();
    ASSERT_EQ (shadowLayer.outer, 4.0f);
    ASSERT_EQ (shadowLayer.height, 4.0f);
    ASSERT_EQ (shadowLayer.shadowSoftness, 32.0f);
    ASSERT_EQ (design.lamp.height, 0.0f);
    EXPECT_NEAR (getLayerExtent (design.lamp, design.styles.front().look, shadowLayer, nullptr, 3.9269907f, 8.6393795f), 212.0f, 1.0f);

    for (const auto scale : { 1.0f, 2.0f, 4.0f })
    {
        SCOPED_TRACE (scale);
        RenderCaches caches;
        juce::Image image;
        EXPECT_NO_THROW (image = drawAtScale (design, scale, caches));
        ASSERT_EQ (caches.shadows.size(), 1u);
        EXPECT_FALSE (caches.shadows.front().image.image.isNull());
        expectAllWithinBudget (caches);

        // The whole image lies inside the footprint (4 knob radii), where the shadow is at full strength.
        for (const auto& corner : { juce::Point<int> (0, 0), juce::Point<int> (image.getWidth() - 1, image.getHeight() - 1) })
            EXPECT_NEAR (rawPixel (image, corner.x, corner.y).getAlpha(), 128, 1) << corner.toString();

        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getAlpha(), 255) << "the body";
    }
}

TEST (ImageBudget, AClippedShadowHasTheSamePixelsWhateverTheClip)
{
    // Long shadows with soft edges, too large for one image: each paint makes the part its
    // clip shows, and two paints must agree where both show it. The knob sits off the pixel
    // grid; the smaller clip cuts into the soft edge, near the knob or far from it.
    const struct
    {
        const char* name;
        float lampSize, height, scale;
        int imageSide;
        juce::Rectangle<int> partClip;
    } cases[] = {
        { "near the knob", 16.0f, 1.0f, 4.0f, 200, { 110, 95, 70, 60 } },
        { "far from the knob", 3.6f, 2.0f, 2.0f, 300, { 180, 220, 80, 70 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto design = hostileDesign (c.lampSize, 1.0f, c.height);
        const auto paint = [&] (RenderCaches& caches, juce::Rectangle<int> clip)
        {
            const auto side = juce::roundToInt ((float) c.imageSide * c.scale);
            juce::Image image (juce::Image::ARGB, side, side, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.reduceClipRegion (clip);
            drawKnob (g, { 58.3f, 57.1f, 84.0f, 84.0f }, design.lamp, design.resolveStyle ("long"), colours, {}, caches,
                      drawWholeKnob);
            return image;
        };

        RenderCaches caches;
        const auto whole = paint (caches, { 0, 0, c.imageSide, c.imageSide });
        const auto part = paint (caches, c.partClip);
        ASSERT_EQ (caches.shadows.size(), 2u) << "one entry per visible part";
        expectAllWithinBudget (caches);

        for (const auto& entry : caches.shadows)
            EXPECT_EQ (entry.image.scale, c.scale) << "full resolution";

        // The clip's last row and column aside: there the framework blends any image it
        // draws one step differently, the same image too.
        const auto pixels = (c.partClip.toFloat() * c.scale).toNearestInt();
        int differing = 0, shaded = 0, soft = 0;

        for (int y = pixels.getY(); y < pixels.getBottom() - 1; ++y)
            for (int x = pixels.getX(); x < pixels.getRight() - 1; ++x)
            {
                const auto alpha = rawPixel (whole, x, y).getAlpha();
                differing += rawPixel (part, x, y).getNativeARGB() != rawPixel (whole, x, y).getNativeARGB() ? 1 : 0;
                shaded += alpha > 0 ? 1 : 0;
                soft += alpha > 0 && alpha < 120 ? 1 : 0;
            }

        EXPECT_EQ (differing, 0);
        EXPECT_GT (shaded, 1000) << "the part shows the shadow";
        EXPECT_GT (soft, 1000) << "and its soft edge";
    }
}

TEST (ImageBudget, AKnobOfAHugeRadiusDrawsWithinTheBudget)
{
    // Every kind of cached image: a shadow, a bevel with grain, a cone.
    auto body = createDefaultLayer (LayerType::circle);
    body.bevel = true;
    body.texture = 0.1f;
    auto cone = createDefaultLayer (LayerType::circle);
    cone.fill = FillKind::cone;
    cone.outer = 0.6f;
    cone.coneWidth = 0.3f;
    ResolvedStyle style;
    style.layers = { createDefaultLayer (LayerType::shadow), body, cone };

    // Sides whose every image would be a hundred trillion pixels; the framework itself fills
    // paths only while their device bounds fit an int, so a knob cannot be drawn much larger.
    for (const auto& [side, scale] : { std::pair { 2.0e7f, 4.0f }, std::pair { 1.0e8f, 1.0f } })
    {
        SCOPED_TRACE (juce::String (side) + " at " + juce::String (scale));
        RenderCaches caches;
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            EXPECT_NO_THROW (drawKnob (g, { -side * 0.5f, -side * 0.5f, side, side }, Lamp(), style, colours, {}, caches, drawWholeKnob));
        }

        EXPECT_FALSE (caches.bevels.empty());
        EXPECT_FALSE (caches.cones.empty());
        expectAllWithinBudget (caches);
    }
}
