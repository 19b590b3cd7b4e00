/*
 * Tests the arithmetic that turns a knob's settings into colours, an angle and a light. A
 * ColourSource picks a base colour by its kind and then applies its own multiplier and alpha; a
 * style's brightness and contrast are a separate step on a finished colour. The last two tests
 * cover the travel of the knob and the placing of the lamp. Several cases use out-of-range inputs,
 * which the functions have to limit.
 */
#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

using namespace kvshading;

namespace
{
// The colours in these constants and in the cases below all differ, so a kind that picks the wrong
// source cannot pass by chance.
const KnobColours colours { juce::Colour (0xffec468e), juce::Colour (0xff202020),
                            juce::Colour (0xff606060), juce::Colour (0xfff0f0f0) };
const juce::Colour skyGround[2] { juce::Colour (0xff8494a4), juce::Colour (0xff302010) };
const juce::Colour layerColour (0xff123456);
} // namespace

TEST (KnobColours, EveryKindResolvesToItsBase)
{
    struct Case { ColourKind kind; juce::Colour expected; };
    const Case cases[] = {
        { ColourKind::fixed, juce::Colour (0xff336699) },
        { ColourKind::accent, colours.accent },
        { ColourKind::panel, colours.panel },
        { ColourKind::face, colours.face },
        { ColourKind::pointer, colours.pointer },
        { ColourKind::layer, layerColour },
        { ColourKind::white, juce::Colours::white },
        { ColourKind::black, juce::Colours::black },
        { ColourKind::sky, skyGround[0] },
        { ColourKind::ground, skyGround[1] },
        { static_cast<ColourKind> (42), juce::Colour() },
    };

    for (const auto& c : cases)
    {
        // With multiplier and alpha at 1 the base comes through unchanged; the argb value counts
        // for fixed alone.
        const ColourSource source { c.kind, 0xff336699, 1.0f, 1.0f };
        EXPECT_EQ (resolveColour (source, colours, layerColour, skyGround), c.expected) << (int) c.kind;
    }

    const ColourSource sky { ColourKind::sky, 0, 1.0f, 1.0f };
    EXPECT_EQ (resolveColour (sky, colours, layerColour, nullptr), juce::Colour()) << "no sky given";
}

TEST (KnobColours, MultiplierAndAlphaApplyToTheBase)
{
    const ColourSource source { ColourKind::accent, 0, 0.5f, 0.55f };
    const auto resolved = resolveColour (source, colours, layerColour, skyGround);
    EXPECT_NEAR (resolved.getBrightness(), colours.accent.getBrightness() * 0.5f, 0.01f);
    EXPECT_NEAR (resolved.getFloatAlpha(), 0.55f, 0.01f);

    const ColourSource overdriven { ColourKind::white, 0, 1.0f, 3.0f };
    EXPECT_EQ (resolveColour (overdriven, colours, layerColour, skyGround).getAlpha(), 255) << "alpha limited to 1";
}

TEST (KnobColours, BrightnessAndContrast)
{
    ResolvedStyle style;
    const juce::Colour grey (0xff996633);
    EXPECT_EQ (applyBrightnessContrast (grey, style), grey) << "both exactly 1: unchanged";

    struct Case { float brightness, contrast, expectedV; };
    const auto v = grey.getBrightness();
    // Contrast spreads the value around 0.5 first, then brightness scales it and the result is
    // limited to 0 to 1. For this colour v is 0x99 / 255 = 0.6, so contrast 2 gives 0.7, and
    // brightness 2 gives 1.2, limited to 1.
    const Case cases[] = {
        { 1.0f, 0.0f, 0.5f },                            // contrast 0: every colour at 0.5
        { 0.5f, 0.0f, 0.25f },                           // ... times the brightness
        { 1.0f, 2.0f, juce::jlimit (0.0f, 1.0f, (v - 0.5f) * 2.0f + 0.5f) },
        { 2.0f, 1.0f, 1.0f },                            // limited to 1
        { -1.0f, 1.0f, 0.0f },                           // negative brightness counts as 0
        { 1.0f, -3.0f, 0.5f },                           // negative contrast counts as 0
    };

    for (const auto& c : cases)
    {
        style.brightness = c.brightness;
        style.contrast = c.contrast;
        const auto out = applyBrightnessContrast (grey, style);
        EXPECT_NEAR (out.getBrightness(), c.expectedV, 0.005f) << c.brightness << " " << c.contrast;
        if (c.expectedV > 0.0f) // black has no hue
        {
            // Despite its name the colour is a brown, so it has a hue to keep.
            EXPECT_NEAR (out.getHue(), grey.getHue(), 0.01f);
        }
        EXPECT_EQ (out.getAlpha(), grey.getAlpha());
    }
}

TEST (KnobColours, KnobAngleCoversTheTravel)
{
    KnobState state;
    EXPECT_FLOAT_EQ (knobAngle (state, 0.0f), state.rotaryStart);
    EXPECT_FLOAT_EQ (knobAngle (state, 1.0f), state.rotaryEnd);
    // The default start and end lie symmetrically around a full turn, so half the travel gives two
    // pi. Positions outside 0 to 1 are held at the ends.
    EXPECT_FLOAT_EQ (knobAngle (state, 0.5f), juce::MathConstants<float>::twoPi);
    EXPECT_FLOAT_EQ (knobAngle (state, -2.0f), state.rotaryStart);
    EXPECT_FLOAT_EQ (knobAngle (state, 7.0f), state.rotaryEnd);
}

TEST (KnobColours, StyleLightingFromTheLamp)
{
    ResolvedStyle style;
    style.lightDistance = 2.0f;
    style.lightIntensity = -1.0f;
    style.ambient = 1.5f;
    const Lamp above { 90.0f, 0.72f, 17.5f };

    // The lamp stands at 90 degrees and 2 times 10 units from the centre; screen y grows
    // downwards, so 50 - 20 gives 30. The negative intensity is raised to 0 and the ambient of 1.5
    // lowered to 1.
    const auto lighting = makeStyleLighting (above, style, { 50.0f, 50.0f }, 10.0f);
    EXPECT_TRUE (lighting.pointLight);
    EXPECT_NEAR (lighting.lightPosition.x, 50.0f, 1e-4f);
    EXPECT_NEAR (lighting.lightPosition.y, 30.0f, 1e-4f) << "above is up the screen";
    EXPECT_EQ (lighting.intensity, 0.0f);
    EXPECT_EQ (lighting.ambient, 1.0f);
    EXPECT_EQ (lighting.shade, 0.0f);
    EXPECT_EQ (lighting.room, 2.0f);

    style.lightDistance = 0.0f;
    EXPECT_FALSE (makeStyleLighting (above, style, {}, 10.0f).pointLight) << "a distant light";
}
