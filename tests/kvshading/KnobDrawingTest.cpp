/*
 * Draws knobs into off-screen images and checks the pixels, along with the extents, bounds and
 * cache entries that go with them. The early tests go through one helper that fixes the knob's
 * area and starts with empty caches, while the later ones build their own images to vary scale,
 * position and backdrop. Sizes on a layer are in knob radii and areas are in units before the
 * graphics scale, so bounds have to be multiplied by that scale before they are compared with
 * device pixels. The last tests compare two pictures of one knob: drawn whole against layer by
 * layer, and before against after a change of state.
 */
#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace kvshading;

namespace
{
// All four are opaque, so a solid pixel read back from an ARGB image gives exactly the value
// written here, with no rounding from premultiplied alpha.
const KnobColours colours { juce::Colour (0xffec468e), juce::Colour (0xff202020),
                            juce::Colour (0xff606060), juce::Colour (0xfff0f0f0) };

// The radius is given in knob radii: in the 50-unit area that draw uses, an outer of 0.5 makes a
// disc of radius 12.5 pixels. The fixed kind makes the result independent of the knob's colours.
Layer circle (float outer, juce::uint32 argb)
{
    Layer layer;
    layer.type = LayerType::circle;
    layer.outer = outer;
    layer.colour = { ColourKind::fixed, argb };
    return layer;
}

// The bars span the last tenth of a knob radius before outer, so ticks (1.2f) starts at 1.1 and
// lies wholly outside the knob.
Layer ticks (float outer)
{
    Layer layer;
    layer.type = LayerType::ticks;
    layer.name = "ticks";
    layer.outer = outer;
    layer.inner = outer - 0.1f;
    return layer;
}

// The knob's centre is at (50, 50) and its radius is 25 whatever the image size, so pixel probes
// can be worked out by hand. At the default size there are 25 pixels of room on every side, enough
// for layers reaching two radii. The image starts transparent, so alpha alone tells what was
// drawn, and the caches are new for each call, so no picture depends on an earlier one.
juce::Image draw (const ResolvedStyle& style, int mode, KnobState state = {}, int size = 100)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    RenderCaches caches;
    drawKnob (g, { 25.0f, 25.0f, 50.0f, 50.0f }, Lamp(), style, colours, state, caches, mode);
    return image;
}

// Image pixels are stored premultiplied, so comparing the result exactly is reliable for opaque
// pixels only; translucent ones need a tolerance.
juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

bool isBlank (const juce::Image& image)
{
    return kvshading::testing::opaqueBounds (image).isEmpty();
}
} // namespace

// The shadow part runs from the first layer up to and including the last one that reaches past the
// knob, and the body part is the rest. Order counts, not type: a narrow layer below a wide one has
// to go with it, or the two parts painted in turn would stack differently from the whole knob.
TEST (KnobDrawing, ModesSplitTheLayersAtTheLastWideOne)
{
    ResolvedStyle narrow;
    narrow.layers = { circle (1.0f, 0xff336699), circle (0.5f, 0xffcc3300) };
    ASSERT_EQ (narrow.getShadowLayerCount (Lamp()), 0);

    EXPECT_TRUE (isBlank (draw (narrow, drawShadowPart))) << "nothing reaches past the knob";
    EXPECT_TRUE (kvshading::testing::samePixels (draw (narrow, drawBodyPart), draw (narrow, drawWholeKnob)));
    // A value that is none of the modes draws the whole knob.
    EXPECT_TRUE (kvshading::testing::samePixels (draw (narrow, 7), draw (narrow, drawWholeKnob))) << "unknown mode";

    // A circle drawn before a wide tick ring belongs to the shadow part.
    ResolvedStyle wide;
    wide.layers = { circle (1.0f, 0xff336699), ticks (1.2f), circle (0.5f, 0xffcc3300) };
    // The tick ring at index 1 is the last wide layer, so the count is 2: the large circle and the
    // ring go to the shadow part, the small circle to the body part.
    ASSERT_EQ (wide.getShadowLayerCount (Lamp()), 2);

    const auto shadowPart = draw (wide, drawShadowPart);
    const auto bodyPart = draw (wide, drawBodyPart);
    EXPECT_EQ (argbAt (shadowPart, 50, 50), 0xff336699u) << "the back circle with the shadow part";
    EXPECT_EQ (argbAt (bodyPart, 50, 50), 0xffcc3300u);
    // This pixel is about 20 above the centre, or 0.8 radii: inside the large circle (25), outside
    // the small one (12.5) and short of the ticks (from 27.5). Ink here could only come from the
    // large circle.
    EXPECT_EQ (bodyPart.getPixelAt (50, 30).getAlpha(), 0) << "the body part holds only the small circle";
}

TEST (KnobDrawing, ExtentsPerLayerType)
{
    ResolvedStyle style;
    const Lamp lamp;
    // Holds the lamp, style and angles fixed, so that only the layer differs between the cases
    // below.
    const auto extent = [&] (const Layer& l) { return getLayerExtent (lamp, style, l, nullptr, 3.9269907f, 8.6393795f); };

    auto big = circle (1.5f, 0xffffffff);
    EXPECT_EQ (extent (big), 0.0f) << "circles never widen the shadow area";
    style.layers = { big };
    EXPECT_EQ (style.getShadowLayerCount (lamp), 0);
    // The circle's own extent is 0, but the maximum over the layers does not drop below one knob
    // radius.
    EXPECT_EQ (style.getMaxLayerExtent (lamp, nullptr, 3.9269907f, 8.6393795f), 1.0f) << "at least the knob";

    Layer gauge;
    gauge.type = LayerType::gauge;
    gauge.outer = 1.1f;
    gauge.inner = 0.9f;
    gauge.taper = 1.0f;
    gauge.width = 0.04f;
    // The band is 0.2 thick and a taper of 1 doubles it outwards from inner; half the outline
    // width comes on top: 0.9 + 0.4 + 0.02 = 1.32.
    EXPECT_FLOAT_EQ (extent (gauge), 2.0f * 0.2f + 0.9f + 0.02f);

    Layer curve;
    curve.type = LayerType::curve;
    curve.outer = 1.0f;
    curve.width = 0.02f;
    curve.amplitude = -0.1f;
    curve.ampSlope = 0.5f;
    // Half the line width and the swing add to the radius. The amplitude counts by its size, so
    // -0.1 adds 0.1, and the slope of 0.5 adds half of that again: 1 + 0.01 + 0.1 + 0.05 = 1.16.
    EXPECT_FLOAT_EQ (extent (curve), 1.0f + 0.01f + 0.1f + 0.05f);

    // Enabled, this ring would widen the shadow area, so the zero comes from the switch alone.
    auto disabled = ticks (1.4f);
    disabled.enabled = false;
    EXPECT_EQ (extent (disabled), 0.0f);

    Layer labels;
    labels.type = LayerType::labels;
    labels.outer = 1.3f;
    EXPECT_GT (extent (labels), 1.3f) << "the label boxes reach past their radius";

    Layer shadow;
    shadow.type = LayerType::shadow;
    EXPECT_FLOAT_EQ (extent (shadow), getShadowProjection (lamp, style, shadow).extent);
}

TEST (KnobDrawing, DisabledKnobFadesAsAWhole)
{
    ResolvedStyle style;
    style.layers = { circle (1.0f, 0xff0000ff), circle (1.0f, 0xffff0000) };
    KnobState state;
    state.enabled = false;

    const auto pixel = draw (style, drawWholeKnob, state).getPixelAt (50, 50);
    // One layer at 55 %: pure red at that alpha; layers faded one by one would let blue through.
    EXPECT_NEAR (pixel.getAlpha(), 140, 2);
    // Fading the two discs separately would leave 0.45 x 0.55, about a quarter, of the blue under
    // the red and raise the alpha to about 203. Drawn together and faded once, the opaque red
    // hides the blue completely and the alpha is 0.55 x 255, about 140.
    EXPECT_EQ (pixel.getBlue(), 0);
}

// A layer whose colour is of the kind that refers to the layer has only itself to refer to, so it
// must end at the panel colour.
TEST (KnobDrawing, LayerColourOfKindLayerIsThePanel)
{
    ResolvedStyle style;
    auto layer = circle (1.0f, 0);
    layer.colour = { ColourKind::layer };
    style.layers = { layer };

    EXPECT_EQ (argbAt (draw (style, drawWholeKnob), 50, 50), colours.panel.getARGB());
}

// One side of zero is enough: the area is 0 wide but 10 high, and lies well inside the image, so a
// blank result is not just clipping.
TEST (KnobDrawing, EmptyAreaDrawsNothing)
{
    ResolvedStyle style;
    style.layers = { circle (1.0f, 0xffffffff) };
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    RenderCaches caches;
    drawKnob (g, { 5.0f, 5.0f, 0.0f, 10.0f }, Lamp(), style, colours, {}, caches, drawWholeKnob);
    EXPECT_TRUE (isBlank (image));
}

// The scale is read back from the cached bevel, which is why the body needs one: a plain circle
// would give nothing to inspect. A scale of 0.5 is raised to 1, 2 is kept and 8 is cut to 4.
TEST (KnobDrawing, DisplayScaleIsLimitedToOneToFour)
{
    ResolvedStyle style;
    auto body = circle (1.0f, 0xff808080);
    body.bevel = true;
    style.layers = { body };

    struct Case { float graphicsScale, expectedScale; };
    for (auto [graphicsScale, expectedScale] : { Case { 0.5f, 1.0f }, Case { 2.0f, 2.0f }, Case { 8.0f, 4.0f } })
    {
        juce::Image image (juce::Image::ARGB, 400, 400, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (graphicsScale));
        RenderCaches caches;
        drawKnob (g, { 0.0f, 0.0f, 40.0f, 40.0f }, Lamp(), style, colours, {}, caches, drawWholeKnob);
        // Stops the test here if nothing was cached, since back() on an empty container is
        // undefined.
        ASSERT_FALSE (caches.bevels.empty()) << graphicsScale;
        EXPECT_FLOAT_EQ (caches.bevels.back().scale, expectedScale) << graphicsScale;
    }
}

namespace
{
/** The default design with a pointer and labels added, and its recess's bevel cut, so that
    every kind of reach is there. */
ResolvedStyle styleWithEveryReach()
{
    auto style = createDefaultDesign().styles.front().look;

    Layer labels;
    labels.type = LayerType::labels;
    labels.text = "MIN, MAX";
    labels.outer = 1.25f;
    // Placed at index 2, the labels are painted over the first two layers and under the others.
    // The default look must have at least two layers for this position to exist.
    style.layers.insert (style.layers.begin() + 2, labels);
    return style;
}

/** The device pixels with any alpha when the knob is drawn alone into a large image. */
juce::Rectangle<int> drawnPixels (const ResolvedStyle& style, const Lamp& lamp, const KnobState& state, int mode,
                                  juce::Rectangle<float> area, float scale)
{
    // The image is 420 units square at every scale. The caller's knob has a radius of 42 and sits
    // near the middle, which leaves more than 160 units around it, so a long shadow is not cut off
    // and the measured pixels show the real reach.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (420 * scale), juce::roundToInt (420 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    RenderCaches caches;
    drawKnob (g, area, lamp, style, colours, state, caches, mode);
    return kvshading::testing::opaqueBounds (image);
}
} // namespace

// Checks the bounds in both directions: too small would leave stale pixels behind after a repaint,
// too large would repaint for nothing. The area sits at fractional coordinates, so edges fall
// between pixels.
TEST (KnobDrawing, DrawnBoundsHoldEveryPixelDrawnAndLittleMore)
{
    const auto style = styleWithEveryReach();
    const juce::Rectangle<float> area { 168.3f, 166.5f, 84.0f, 84.0f };

    for (const auto degrees : { 120.0f, 300.0f, 10.0f, 200.0f })
        for (const auto height : { 0.72f, 0.3f })
            for (const auto proportion : { 0.0f, 0.6f, 1.0f })
                for (const auto mode : { drawWholeKnob, drawShadowPart, drawBodyPart })
                    for (const auto scale : { 1.0f, 1.5f })
                    {
                        SCOPED_TRACE (juce::String (degrees) + " degrees, height " + juce::String (height) + ", value "
                                      + juce::String (proportion) + ", mode " + juce::String (mode) + ", scale "
                                      + juce::String (scale));
                        const Lamp lamp { degrees, height, 17.5f };
                        KnobState state;
                        state.proportion = proportion;
                        // Hover is on for 0.6 and 1 and off for 0, which covers both without
                        // another loop.
                        state.hover = proportion > 0.5f;

                        const auto drawn = drawnPixels (style, lamp, state, mode, area, scale);
                        // Must be given the same state and mode as the drawing. The result is in
                        // units before scaling, so it is multiplied by the scale and rounded
                        // outwards to whole pixels for the comparison.
                        const auto bounds = getKnobDrawnBounds (area, lamp, style, state, mode);

                        // Each side within a few units of the pixels (a soft edge's faintest
                        // alphas round to nothing): no symmetric extent.
                        EXPECT_TRUE (kvshading::testing::holdsTightly ((bounds * scale).getSmallestIntegerContainer(), drawn,
                                                                       juce::roundToInt (8.0f * scale)));
                    }
}

namespace
{
/** A graded opaque window, so that a blend left out or added shows. */
juce::Image windowImage (float scale)
{
    // The gradient's end points are in device pixels, because no scale has been set on this
    // context. Two calls with the same scale give identical pictures, which the comparison of
    // whole and layered drawing relies on.
    const auto side = juce::roundToInt (140.0f * scale);
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.setGradientFill ({ juce::Colour (0xff204060), 0.0f, 0.0f, juce::Colour (0xffa0c080), (float) side, (float) side, false });
    g.fillAll();
    return image;
}
} // namespace

TEST (KnobDrawing, LayersUnderAnOpaqueDiscLeaveEveryPixelAsDrawnOneByOne)
{
    // A layer drawn alone has nothing over it to leave out, so the knob drawn in one call must
    // come out as its layers drawn one call each, at fractional positions and every scale.
    const auto style = createDefaultDesign().styles.front().look;
    const Lamp lamp { 120.0f, 0.72f, 17.5f };

    for (const auto scale : { 0.75f, 1.0f, 1.25f, 1.5f, 2.0f })
        for (const auto origin : { juce::Point<float> (7.0f, 9.0f), juce::Point<float> (8.37f, 6.71f) })
            for (const auto proportion : { 0.0f, 0.43f, 1.0f })
            {
                SCOPED_TRACE (juce::String (scale) + " scale, at " + origin.toString() + ", value " + juce::String (proportion));
                KnobState state;
                state.proportion = proportion;
                const juce::Rectangle<float> area { origin.x + 20.0f, origin.y + 20.0f, 84.0f, 84.0f };
                // Shared by the whole drawing and the single-layer ones, so an entry made for one
                // must also be right for the other.
                RenderCaches caches;

                auto whole = windowImage (scale), layered = windowImage (scale);
                {
                    juce::Graphics g (whole);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    drawKnob (g, area, lamp, style, colours, state, caches, drawWholeKnob);
                }

                // Paints from the first layer to the last onto the same image, so each call blends
                // over what the earlier ones left, as the layers do within one call.
                for (size_t i = 0; i < style.layers.size(); ++i)
                {
                    auto one = style;

                    // Layers are switched off rather than removed, so the list keeps its length
                    // and order. A layer that the style already disables stays off, and its turn
                    // draws nothing.
                    for (size_t j = 0; j < one.layers.size(); ++j)
                        one.layers[j].enabled = one.layers[j].enabled && i == j;

                    juce::Graphics g (layered);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    drawKnob (g, area, lamp, one, colours, state, caches, drawWholeKnob);
                }

                EXPECT_TRUE (kvshading::testing::samePixels (whole, layered));
            }
}

namespace
{
/** The default style with a round body and no gauge, so that only the pointer and what the
    cases switch on follow the value. */
ResolvedStyle roundBodiedStyle (const std::function<void (ResolvedStyle&)>& change)
{
    auto style = createDefaultDesign().styles.front().look;
    // The index is used unchecked, so the default look must contain layers with the names asked
    // for here.
    auto layer = [&style] (const char* name) -> Layer& { return style.layers[(size_t) style.findLayerIndex (name)]; };
    layer ("body").lobed = false;
    layer ("face").textureRotates = false;
    layer ("gauge").enabled = false;
    // Runs last, so a case can switch back on what was just turned off, as the gauge and lobe
    // cases do.
    change (style);
    return style;
}

/** The device pixels that differ between two pictures of the same size. */
juce::Rectangle<int> differingPixels (const juce::Image& a, const juce::Image& b)
{
    // Starts empty, and the union with an empty rectangle is the other one, so the origin is not
    // pulled in. Differences at (3, 4) and (10, 6) give the box (3, 4, 8, 3); an empty result
    // means the pictures are identical.
    juce::Rectangle<int> result;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                result = result.getUnion ({ x, y, 1, 1 });

    return result;
}
} // namespace

// Paints the knob before and after a change and requires every differing pixel to lie within the
// reported bounds, since anything outside would stay stale on a partial repaint. Bounds larger
// than the difference are accepted here, apart from the two limits at the end.
TEST (KnobDrawing, ChangedBoundsHoldEveryPixelANewStateDrawsDifferently)
{
    const auto named = [] (ResolvedStyle& s, const char* name) -> Layer& { return s.layers[(size_t) s.findLayerIndex (name)]; };

    const struct
    {
        const char* name;
        std::function<void (ResolvedStyle&)> change;
    } styles[] {
        { "nothing turns", [] (ResolvedStyle&) {} },
        { "turning grain", [&] (ResolvedStyle& s) { named (s, "face").textureRotates = true; } },
        { "lit ticks", [] (ResolvedStyle& s)
          {
              // Lit ticks change with the value although they do not move, and the ring lies
              // outside the knob. Its place in the list also moves the layers below it into the
              // shadow part.
              auto t = ticks (1.2f);
              t.lit = true;
              t.value = { ColourKind::accent };
              s.layers.insert (s.layers.begin() + 5, t);
          } },
        { "a gauge", [&] (ResolvedStyle& s) { named (s, "gauge").enabled = true; named (s, "gauge").width = 0.08f; } },
        { "turning lobes", [&] (ResolvedStyle& s) { named (s, "body").lobed = true; named (s, "body").lobesRotate = true; } },
        { "labels and a curve", [] (ResolvedStyle& s)
          {
              Layer words;
              words.type = LayerType::labels;
              words.text = "MIN, MAX";
              words.outer = 1.25f;
              Layer curve;
              curve.type = LayerType::curve;
              curve.outer = 1.1f;
              curve.amplitude = 0.05f;
              s.layers.insert (s.layers.begin() + 2, words);
              // As the last layer and one that reaches past the knob, the curve takes the whole
              // stack into the shadow part.
              s.layers.push_back (curve);
          } },
    };

    // A small turn, the full travel, no change at all, then hover alone and disabling alone, so
    // that each cause of a repaint is tested without the others.
    const struct
    {
        float from, to;
        bool hoverAfter, disabledAfter;
    } steps[] { { 0.30f, 0.34f, false, false }, { 0.0f, 1.0f, false, false }, { 0.5f, 0.5f, false, false },
                { 0.5f, 0.5f, true, false }, { 0.5f, 0.5f, false, true } };

    const Lamp lamp { 120.0f, 0.72f, 17.5f };
    const juce::Rectangle<float> area { 48.37f, 46.71f, 84.0f, 84.0f };

    for (const auto& s : styles)
        for (const auto& step : steps)
            for (const auto mode : { drawWholeKnob, drawShadowPart, drawBodyPart })
                for (const auto scale : { 1.0f, 1.5f })
                {
                    SCOPED_TRACE (juce::String (s.name) + ", " + juce::String (step.from) + " to " + juce::String (step.to)
                                  + (step.hoverAfter ? " hovered" : "") + (step.disabledAfter ? " disabled" : "") + ", mode " + juce::String (mode) + ", scale "
                                  + juce::String (scale));
                    const auto style = roundBodiedStyle (s.change);
                    KnobState before, after;
                    before.proportion = step.from;
                    after.proportion = step.to;
                    after.hover = step.hoverAfter;
                    after.enabled = ! step.disabledAfter;

                    const auto paint = [&] (const KnobState& state)
                    {
                        // Over a graded window, so that a blend that differs shows as much as a fill.
                        juce::Image image (juce::Image::ARGB, juce::roundToInt (240 * scale), juce::roundToInt (240 * scale), true);
                        juce::Graphics g (image);
                        g.setGradientFill ({ juce::Colour (0xff204060), 0.0f, 0.0f, juce::Colour (0xffa0c080), 240.0f * scale,
                                             240.0f * scale, false });
                        g.fillAll();
                        g.addTransform (juce::AffineTransform::scale (scale));
                        // New for each picture, so the second cannot reuse anything rendered for
                        // the first state.
                        RenderCaches caches;
                        drawKnob (g, area, lamp, style, colours, state, caches, mode);
                        return image;
                    };

                    const auto differing = differingPixels (paint (before), paint (after));
                    const auto changed = getKnobChangedBounds (area, lamp, style, before, after, mode);
                    // The empty case is let through first: an empty rectangle sits at the origin,
                    // which the changed bounds need not contain.
                    EXPECT_TRUE (differing.isEmpty() || (changed * scale).getSmallestIntegerContainer().contains (differing))
                        << changed.toString() << " against the pixels that differ, " << differing.toString();

                    if (step.from == step.to && ! step.hoverAfter && ! step.disabledAfter)
                    {
                        EXPECT_TRUE (changed.isEmpty()) << "the same state draws alike";
                    }

                    // A new value alone repaints what turns, not the whole knob.
                    if (juce::String (s.name) == "turning grain" && mode == drawWholeKnob && step.from != step.to)
                    {
                        const auto drawn = getKnobDrawnBounds (area, lamp, style, after, mode);
                        // Only the grain and the pointer follow the value in this case, so even
                        // the full travel from 0 to 1 must stay below half the area of the whole
                        // drawing with its shadow.
                        EXPECT_LT (changed.getWidth() * changed.getHeight(), 0.5f * drawn.getWidth() * drawn.getHeight());
                    }
                }
}
