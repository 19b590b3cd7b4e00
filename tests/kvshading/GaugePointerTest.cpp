#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
juce::Point<float> pathStart (const juce::Path& path)
{
    juce::Path::Iterator it (path);
    it.next();
    return { it.x1, it.y1 };
}

juce::Point<float> pathEnd (const juce::Path& path)
{
    juce::Path::Iterator it (path);
    juce::Point<float> last;

    while (it.next())
        if (it.elementType == juce::Path::Iterator::lineTo)
            last = { it.x1, it.y1 };

    return last;
}

Layer pointerLayer (float inner, float outer, float width, bool rounded)
{
    Layer layer;
    layer.type = LayerType::pointer;
    layer.inner = inner;
    layer.outer = outer;
    layer.width = width;
    layer.rounded = rounded;
    return layer;
}
} // namespace

TEST (Pointer, PathRunsFromOuterToInnerRadiusAtTheKnobsAngle)
{
    const juce::Point<float> centre (50, 50);
    KnobState straightUp;
    straightUp.rotaryStart = 0.0f;
    straightUp.rotaryEnd = juce::MathConstants<float>::twoPi;

    // Radii 10 and 40. Default travel: proportion 0 points to the lower left, 1 to the lower right.
    const struct
    {
        const char* name;
        KnobState state;
        float proportion;
        juce::Point<float> outer, inner;
    } cases[] = {
        { "middle of the default travel points up", {}, 0.5f, { 50, 10 }, { 50, 40 } },
        { "start", {}, 0.0f, { 50 - 28.2843f, 50 + 28.2843f }, { 50 - 7.0711f, 50 + 7.0711f } },
        { "end", {}, 1.0f, { 50 + 28.2843f, 50 + 28.2843f }, { 50 + 7.0711f, 50 + 7.0711f } },
        { "beyond the end counts as the end", {}, 1.7f, { 50 + 28.2843f, 50 + 28.2843f }, { 50 + 7.0711f, 50 + 7.0711f } },
        { "quarter turn clockwise from 12 o'clock", straightUp, 0.25f, { 90, 50 }, { 60, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto state = c.state;
        state.proportion = c.proportion;
        const auto path = makePointerPath (centre, 50.0f, pointerLayer (0.2f, 0.8f, 0.1f, true), state);
        EXPECT_NEAR (pathStart (path).x, c.outer.x, 1e-3f);
        EXPECT_NEAR (pathStart (path).y, c.outer.y, 1e-3f);
        EXPECT_NEAR (pathEnd (path).x, c.inner.x, 1e-3f);
        EXPECT_NEAR (pathEnd (path).y, c.inner.y, 1e-3f);
    }
}

TEST (Pointer, StrokeWidthHasAFloorAndEndsFollowRounded)
{
    const struct
    {
        float radius, width;
        bool rounded;
        float thickness;
        juce::PathStrokeType::EndCapStyle ends;
    } cases[] = {
        { 50.0f, 0.1f, true, 5.0f, juce::PathStrokeType::rounded },
        { 50.0f, 0.1f, false, 5.0f, juce::PathStrokeType::butt },
        { 50.0f, 0.0f, true, 0.25f, juce::PathStrokeType::rounded },
        { 2.0f, 0.05f, false, 0.25f, juce::PathStrokeType::butt },
        { 50.0f, -1.0f, false, 0.25f, juce::PathStrokeType::butt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.radius) + " x " + juce::String (c.width));
        const auto stroke = makePointerStroke (c.radius, pointerLayer (0.2f, 0.8f, c.width, c.rounded));
        EXPECT_FLOAT_EQ (stroke.getStrokeThickness(), c.thickness);
        EXPECT_EQ (stroke.getEndStyle(), c.ends);
        EXPECT_EQ (stroke.getJointStyle(), juce::PathStrokeType::curved);
    }
}

TEST (Pointer, ZeroWidthPointerStillShows)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        const auto layer = pointerLayer (0.0f, 0.8f, 0.0f, false);
        g.strokePath (makePointerPath ({ 20, 20 }, 20.0f, layer, {}), makePointerStroke (20.0f, layer));
    }

    const auto drawn = opaqueBounds (image);
    EXPECT_EQ (drawn.getX(), 19);
    EXPECT_EQ (drawn.getWidth(), 2) << "a quarter-unit line straddles the pixel boundary at x = 20";
    EXPECT_EQ (drawn.getY(), 4);
    EXPECT_EQ (drawn.getBottom(), 20);
}
