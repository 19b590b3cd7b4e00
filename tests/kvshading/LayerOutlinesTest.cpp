/*
 * Checks how far layers reach, both as numbers for a whole style and as the outline of a single
 * layer. Layout bounds and body extent are in knob radii around the origin and never shrink below
 * the knob itself in these cases, while outlines are in the pixels of the area passed in. Points
 * just inside and just outside an expected edge test the outlines.
 */
#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

using namespace kvshading;

namespace
{
// Radians clockwise from the top: 5/4 pi and 11/4 pi, a travel of 270 degrees. The end is counted
// past a full turn so that it stays above the start, which puts the middle at 2 pi, straight up.
constexpr float travelStart = 3.9269907f, travelEnd = 8.6393795f;
} // namespace

TEST (LayerOutlines, CircleLayersKeepTheLayoutToTheKnob)
{
    ResolvedStyle style;
    Layer big;
    big.outer = 1.6f;
    style.layers = { big, Layer() };

    EXPECT_EQ (style.getLayoutBounds (nullptr, travelStart, travelEnd), juce::Rectangle<float> (-1.0f, -1.0f, 2.0f, 2.0f));
    EXPECT_EQ (style.getMaxBodyExtent (nullptr, travelStart, travelEnd), 1.0f);
}

TEST (LayerOutlines, LabelsWidenTheLayoutByTheirBoxes)
{
    ResolvedStyle style;
    Layer labels;
    labels.type = LayerType::labels;
    labels.outer = 1.2f;
    style.layers = { labels };

    const auto bounds = style.getLayoutBounds (nullptr, travelStart, travelEnd);
    // A centre at the origin and a radius of 1 give the boxes in knob radii, the same units as the
    // bounds.
    const auto boxes = getLabelBoxes (labels, getLabelTexts (labels, nullptr), {}, 1.0f, travelStart, travelEnd);
    ASSERT_EQ (boxes.size(), 3u);
    for (const auto& box : boxes)
        EXPECT_TRUE (bounds.expanded (1.0e-4f).contains (box)) << box.toString();

    EXPECT_LT (bounds.getY(), -1.2f) << "the middle label stands above the circle of radius outer";
    EXPECT_GT (bounds.getBottom(), 1.0f);
    EXPECT_GT (style.getMaxBodyExtent (nullptr, travelStart, travelEnd), 1.2f);

    labels.enabled = false;
    // The style holds its own copy of the layer, so the change has to be assigned again to take
    // effect.
    style.layers = { labels };
    EXPECT_EQ (style.getLayoutBounds (nullptr, travelStart, travelEnd), juce::Rectangle<float> (-1.0f, -1.0f, 2.0f, 2.0f));

    Layer shadow;
    shadow.type = LayerType::shadow;
    shadow.height = 2.0f;
    style.layers = { shadow };
    EXPECT_EQ (style.getMaxBodyExtent (nullptr, travelStart, travelEnd), 1.0f) << "shadows are not the body";
}

TEST (LayerOutlines, PointerOutlineIsItsStroke)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 100.0f);
    KnobState state;
    state.proportion = 0.5f; // straight up

    Layer pointer;
    pointer.type = LayerType::pointer;
    pointer.outer = 0.8f;
    pointer.inner = 0.2f;
    pointer.width = 0.1f;

    for (bool rounded : { true, false })
    {
        pointer.rounded = rounded;
        const auto outline = getLayerOutline (area, Lamp(), {}, pointer, state);
        const auto tip = makePointerPath (area.getCentre(), 50.0f, pointer, state).getBounds();
        // The stroke is 0.1 x 50 = 5 pixels wide, so 2 pixels off the axis is still inside its
        // half width of 2.5. The same half width lets a rounded end cover the point 1.5 pixels
        // past the tip.
        EXPECT_TRUE (outline.contains (tip.getCentreX() + 2.0f, tip.getCentreY())) << "as wide as the stroke";
        // A rounded end reaches past the path's end, a butt end does not.
        EXPECT_EQ (outline.contains (tip.getCentreX(), tip.getY() - 1.5f), rounded) << rounded;
    }
}

TEST (LayerOutlines, TicksOutlineIsTheRingSectorOverTheTravel)
{
    const juce::Rectangle<float> area (10.0f, 10.0f, 100.0f, 100.0f);
    KnobState state;
    Layer ticksLayer;
    ticksLayer.type = LayerType::ticks;
    ticksLayer.outer = 0.9f;
    ticksLayer.inner = 0.7f;
    ticksLayer.count = 3;

    const auto outline = getLayerOutline (area, Lamp(), {}, ticksLayer, state);
    const auto range = getTicksRadialRange (ticksLayer);
    // The range is in knob radii; its middle times 50, half the area's width, is a distance in
    // pixels.
    const auto mid = (range.first + range.second) * 0.5f * 50.0f;
    const auto centre = area.getCentre();

    // Between the ticks as well as on them, but not in the gap at the bottom nor inside the ring.
    for (auto angle : { travelStart + 0.3f, juce::MathConstants<float>::twoPi + 0.4f, travelEnd - 0.3f })
        EXPECT_TRUE (outline.contains (centre.getPointOnCircumference (mid, angle))) << angle;

    // Pi is straight down, in the quarter turn that the travel leaves out.
    EXPECT_FALSE (outline.contains (centre.getPointOnCircumference (mid, juce::MathConstants<float>::pi)));
    EXPECT_FALSE (outline.contains (centre));
}
