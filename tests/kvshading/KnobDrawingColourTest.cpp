#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

#include "LayerPainterTestSupport.h"

using namespace kvshading;
using kvshading::testing::isColour;
using kvshading::testing::rawPixel;

// drawKnob's colour handling under a style whose brightness, contrast and ambient all move
// colours, checked against values worked out here rather than through the painters.
namespace
{
const KnobColours colours { juce::Colour (0xffec468e), juce::Colour (0xff283c50),
                            juce::Colour (0xff606060), juce::Colour (0xfff0f0f0) };

constexpr float brightness = 1.25f, contrast = 0.6f, ambient = 0.4f;

ResolvedStyle offNeutralStyle()
{
    ResolvedStyle style;
    style.brightness = brightness;
    style.contrast = contrast;
    style.ambient = ambient;
    return style;
}

/** The colour with the style's brightness and contrast applied once, from the HSB brightness. */
juce::Colour adjustedOnce (juce::Colour c)
{
    const auto v = (float) juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) / 255.0f;
    return c.withBrightness (juce::jlimit (0.0f, 1.0f, brightness * ((v - 0.5f) * contrast + 0.5f)));
}

// The knob fills (50, 50, 100, 100) of a 200 x 200 image: centre (100, 100), radius 50.
constexpr float knobRadius = 50.0f;
const juce::Point<float> knobCentre { 100.0f, 100.0f };

juce::Image draw (const ResolvedStyle& style, KnobState state, RenderCaches& caches)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    drawKnob (g, { 50.0f, 50.0f, 100.0f, 100.0f }, Lamp(), style, colours, state, caches, drawWholeKnob);
    return image;
}

juce::Image draw (const ResolvedStyle& style, KnobState state = {})
{
    RenderCaches caches;
    return draw (style, state, caches);
}

/** The pixel straight above the centre at this many knob radii. */
juce::PixelARGB above (const juce::Image& image, float distance)
{
    return rawPixel (image, (int) knobCentre.x, (int) std::floor (knobCentre.y - distance * knobRadius));
}

Layer layerOf (LayerType type, juce::uint32 argb)
{
    Layer layer;
    layer.type = type;
    layer.colour = { ColourKind::fixed, argb };
    return layer;
}
} // namespace

TEST (KnobDrawingColours, EachLayerTypeTakesTheAdjustedColourOnce)
{
    // Bright enough that adjusting twice moves it visibly further than adjusting once.
    const juce::Colour fixed (0xff4080c0);
    ASSERT_GT (std::abs ((int) adjustedOnce (adjustedOnce (fixed)).getBlue() - (int) adjustedOnce (fixed).getBlue()), 8);
    ASSERT_GT (std::abs ((int) adjustedOnce (fixed).getBlue() - (int) fixed.getBlue()), 8);

    auto pointer = layerOf (LayerType::pointer, fixed.getARGB());
    pointer.outer = 0.8f;
    pointer.inner = 0.2f;
    pointer.width = 0.1f;

    // One bar at the middle of the travel, straight up.
    auto ticks = layerOf (LayerType::ticks, fixed.getARGB());
    ticks.count = 1;
    ticks.inner = 0.6f;
    ticks.outer = 0.9f;
    ticks.width = 0.15f;

    // The track only: the value arc is empty at proportion 0, and no outline.
    auto gauge = layerOf (LayerType::gauge, fixed.getARGB());
    gauge.inner = 0.7f;
    gauge.outer = 0.95f;
    gauge.width = 0.0f;

    // A flat ramp: a ring of radius outer.
    auto curve = layerOf (LayerType::curve, fixed.getARGB());
    curve.curveShape = CurveShape::ramp;
    curve.amplitude = 0.0f;
    curve.outer = 0.8f;
    curve.width = 0.1f;

    const auto circle = layerOf (LayerType::circle, fixed.getARGB());

    const struct
    {
        const char* name;
        Layer layer;
        float probe; // knob radii above the centre
    } cases[] {
        { "circle", circle, 0.0f },
        { "pointer", pointer, 0.5f },
        { "ticks", ticks, 0.75f },
        { "gauge", gauge, 0.82f },
        { "curve", curve, 0.8f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto style = offNeutralStyle();
        style.layers = { c.layer };
        KnobState state;
        state.proportion = c.layer.type == LayerType::gauge ? 0.0f : 0.5f;

        EXPECT_TRUE (isColour (above (draw (style, state), c.probe), adjustedOnce (fixed), 3));
    }
}

TEST (KnobDrawingColours, ShadowIsWeakenedByTheAmbientLight)
{
    const juce::Colour fixed (0xff102040);
    auto style = offNeutralStyle();
    auto shadow = layerOf (LayerType::shadow, fixed.getARGB());
    shadow.height = 0.05f;
    style.layers = { shadow };

    // Deep inside the footprint the soft shadow is solid: the adjusted colour at 1 - ambient.
    const auto expected = adjustedOnce (fixed).withMultipliedAlpha (1.0f - ambient);
    EXPECT_TRUE (isColour (above (draw (style), 0.0f), expected, 3));
}

TEST (KnobDrawingColours, SkyAndGroundNamingEachOtherResolveToTransparent)
{
    const ColourSource blue { ColourKind::fixed, 0xff3060a0 }, olive { ColourKind::fixed, 0xff807020 };
    const ColourSource skyKind { ColourKind::sky }, groundKind { ColourKind::ground }, panelKind { ColourKind::panel };

    const struct
    {
        const char* name;
        ColourSource sky, ground, layerColour;
        juce::Colour expected; // before brightness and contrast
    } cases[] {
        { "fixed sky", blue, panelKind, skyKind, juce::Colour (blue.argb) },
        { "panel ground", blue, panelKind, groundKind, colours.panel },
        { "sky naming the ground", groundKind, olive, skyKind, {} },
        { "ground naming the sky", blue, skyKind, groundKind, {} },
        { "sky naming itself", skyKind, olive, skyKind, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto style = offNeutralStyle();
        style.sky = c.sky;
        style.ground = c.ground;
        Layer layer;
        layer.colour = c.layerColour;
        style.layers = { layer };

        const auto pixel = above (draw (style), 0.0f);

        if (c.expected.isTransparent())
            EXPECT_EQ (pixel.getAlpha(), 0);
        else
            EXPECT_TRUE (isColour (pixel, adjustedOnce (c.expected), 3));
    }
}

TEST (KnobDrawingColours, BevelOverlaysReachAFractionOfTheRadiusPastTheArea)
{
    // A recess wall much wider than the margin, so that only the margin stops it.
    auto style = offNeutralStyle();
    auto body = layerOf (LayerType::circle, 0xff808080);
    body.bevel = true;
    body.side = BevelSide::cut;
    body.bevelWidth = 0.4f;
    style.layers = { body };

    RenderCaches caches;
    const auto image = draw (style, {}, caches);
    ASSERT_EQ (caches.bevels.size(), 1u);
    const auto margin = 0.15f * knobRadius;
    EXPECT_EQ (caches.bevels.front().bounds, juce::Rectangle<float> (-margin, -margin, 100.0f + 2.0f * margin, 100.0f + 2.0f * margin));

    // The wall shows up to the margin above and below the knob's square, and no further.
    const auto inked = kvshading::testing::opaqueBounds (image);
    EXPECT_NEAR ((float) inked.getY(), 50.0f - margin, 1.0f);
    EXPECT_NEAR ((float) inked.getBottom(), 150.0f + margin, 1.0f);
}
