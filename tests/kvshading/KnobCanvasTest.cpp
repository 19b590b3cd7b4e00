/*
 * Tests how a KnobCanvas finds the shadow casters around it and paints their shadows behind them.
 * The fixture puts one canvas and a tree of casters and plain containers into a 200 by 200 panel,
 * then snapshots the canvas alone. Casters add their names to one shared log as they are asked to
 * draw, so the log shows which of them drew and in what order, while the image shows where. The
 * remaining tests ask for the canvas that serves a component and check the canvas's place in the
 * child order and its handling of clicks.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// A caster whose shadow part is its own square grown by `reach` on every side; it logs its
// name when asked to draw and fills its shadow bounds, converted to canvas coordinates.
struct TestCaster : juce::Component, ShadowCaster
{
    // The log is kept by reference, so the vector has to outlive the caster.
    TestCaster (juce::String n, std::vector<juce::String>& l, float r = 0.0f) : juce::Component (n), log (l), reach (r) {}

    // In the caster's own coordinates: a 20 by 20 caster with a reach of 5 gives (-5, -5) to (25,
    // 25).
    juce::Rectangle<float> getShadowBounds() override { return getLocalBounds().toFloat().expanded (reach); }

    void drawShadow (juce::Graphics& g, KnobCanvas& canvas) override
    {
        log.push_back (getName());
        g.setColour (juce::Colours::black);
        // getLocalArea goes through the ancestor both components share, so it works at any nesting
        // depth and with an offset canvas.
        g.fillRect (canvas.getLocalArea (this, getShadowBounds()));
    }

    std::vector<juce::String>& log;
    float reach;
};

struct CanvasFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so owned releases the casters while the log, canvas
    // and panel they refer to still exist.
    juce::Component panel;
    KnobCanvas canvas;
    std::vector<juce::String> log;
    std::vector<std::unique_ptr<juce::Component>> owned;

    CanvasFixture()
    {
        panel.setBounds (0, 0, 200, 200);
        // A plain component starts out invisible, and getComponentAt finds nothing in an invisible
        // one.
        panel.setVisible (true);
        panel.addAndMakeVisible (canvas);
        canvas.setBounds (panel.getLocalBounds());
    }

    template <typename ComponentType>
    ComponentType& add (std::unique_ptr<ComponentType> c, juce::Component& parent, juce::Rectangle<int> bounds)
    {
        auto& ref = *c;
        parent.addAndMakeVisible (ref);
        ref.setBounds (bounds);
        owned.push_back (std::move (c));
        return ref;
    }

    TestCaster& caster (const char* name, juce::Component& parent, juce::Rectangle<int> bounds, float reach = 0.0f)
    {
        return add (std::make_unique<TestCaster> (name, log, reach), parent, bounds);
    }

    juce::Component& container (juce::Component& parent, juce::Rectangle<int> bounds)
    {
        return add (std::make_unique<juce::Component>(), parent, bounds);
    }

    std::vector<juce::String> paintCanvas (juce::Rectangle<int> area = { 0, 0, 200, 200 })
    {
        // A test may paint several times; without this the names from earlier paints would stay in
        // the log.
        log.clear();
        lastImage = canvas.createComponentSnapshot (area);
        return log;
    }

    juce::Image lastImage;
};

using Names = std::vector<juce::String>;
} // namespace

TEST_F (CanvasFixture, CastersDrawInTreeOrderAndTheirChildrenAreNotVisited)
{
    caster ("a", panel, { 10, 10, 20, 20 });
    auto& group = container (panel, { 50, 50, 100, 100 });
    caster ("b", group, { 0, 0, 20, 20 });
    auto& inner = container (group, { 30, 30, 60, 60 });
    caster ("c", inner, { 0, 0, 10, 10 });
    auto& d = caster ("d", panel, { 160, 10, 20, 20 });
    // d is a caster itself, so the search stops there and this name has to stay out of the log.
    caster ("child of d", d, { 0, 0, 10, 10 });

    EXPECT_EQ (paintCanvas(), (Names { "a", "b", "c", "d" }));
}

TEST_F (CanvasFixture, HiddenCastersAndHiddenContainersCastNothing)
{
    auto& hidden = caster ("hidden", panel, { 10, 10, 20, 20 });
    hidden.setVisible (false);
    auto& group = container (panel, { 50, 50, 100, 100 });
    caster ("in hidden group", group, { 0, 0, 20, 20 });
    group.setVisible (false);
    caster ("shown", panel, { 160, 10, 20, 20 });

    EXPECT_EQ (paintCanvas(), (Names { "shown" }));

    group.setVisible (true);
    EXPECT_EQ (paintCanvas(), (Names { "in hidden group", "shown" }));
}

TEST_F (CanvasFixture, SubtreeWithItsOwnCanvasIsLeftToIt)
{
    auto& group = container (panel, { 50, 50, 100, 100 });
    caster ("inside", group, { 10, 10, 20, 20 });
    caster ("outside", panel, { 10, 10, 20, 20 });
    // A canvas that is a direct child of group takes over the whole group; the outer canvas then
    // skips it.
    auto& innerCanvas = add (std::make_unique<KnobCanvas>(), group, { 0, 0, 100, 100 });

    EXPECT_EQ (paintCanvas(), (Names { "outside" }));

    // This paint bypasses paintCanvas, so the log has to be emptied by hand.
    log.clear();
    const auto image = innerCanvas.createComponentSnapshot (innerCanvas.getLocalBounds());
    EXPECT_EQ (log, (Names { "inside" }));
    EXPECT_EQ (rawPixel (image, 15, 15).getAlpha(), 255) << "drawn in the inner canvas's coordinates";
    EXPECT_EQ (rawPixel (image, 5, 5).getAlpha(), 0);
}

TEST_F (CanvasFixture, OnlyCastersWhoseShadowBoundsMeetTheClipDraw)
{
    // The knob at (100, 100) lies outside the painted area, but its shadow reaches into it.
    caster ("reaching", panel, { 100, 100, 20, 20 }, 15.0f);
    caster ("far", panel, { 150, 150, 20, 20 });
    caster ("near", panel, { 0, 0, 20, 20 });

    // The 20 by 20 knob with a reach of 15 covers (85, 85) to (135, 135), so it overlaps an area
    // ending at 90 but merely touches one ending at 85.
    EXPECT_EQ (paintCanvas ({ 0, 0, 90, 90 }), (Names { "reaching", "near" }));
    EXPECT_EQ (paintCanvas ({ 0, 0, 85, 85 }), (Names { "near" })) << "bounds touching the clip's edge do not meet it";
    EXPECT_EQ (paintCanvas ({ 175, 175, 25, 25 }), Names {});
}

TEST_F (CanvasFixture, ShadowsAreDrawnInCanvasCoordinates)
{
    // The canvas is offset inside the panel, the caster nested two levels down.
    canvas.setBounds (10, 10, 190, 190);
    auto& group = container (panel, { 40, 30, 120, 120 });
    caster ("knob", group, { 20, 30, 20, 20 }, 5.0f);

    EXPECT_EQ (paintCanvas (canvas.getLocalBounds()), (Names { "knob" }));
    ASSERT_TRUE (lastImage.isValid());

    // Panel coordinates of the shadow: (55, 55) to (85, 85); canvas ones: (45, 45) to (75, 75).
    EXPECT_EQ (opaqueBounds (lastImage), juce::Rectangle<int> (45, 45, 30, 30));
}

TEST_F (CanvasFixture, CanvasWithoutParentPaintsNothing)
{
    KnobCanvas alone;
    alone.setSize (50, 50);
    const auto image = alone.createComponentSnapshot (alone.getLocalBounds());
    EXPECT_TRUE (opaqueBounds (image).isEmpty());
}

TEST_F (CanvasFixture, FindForLooksUpFromTheParent)
{
    // The search begins at the component's parent and climbs until an ancestor has a canvas among
    // its direct children.
    auto& group = container (panel, { 0, 0, 100, 100 });
    auto& knob = caster ("knob", group, { 0, 0, 20, 20 });
    auto& deep = container (group, { 0, 0, 50, 50 });
    auto& deepKnob = caster ("deep", deep, { 0, 0, 20, 20 });

    EXPECT_EQ (KnobCanvas::findFor (knob), &canvas) << "grandparent holds it";
    EXPECT_EQ (KnobCanvas::findFor (deepKnob), &canvas) << "three levels up";
    EXPECT_EQ (KnobCanvas::findFor (group), &canvas) << "parent holds it";

    add (std::make_unique<KnobCanvas>(), group, { 0, 0, 100, 100 });
    // Added later, so moved in front of the first canvas in child order.
    auto& groupCanvas = add (std::make_unique<KnobCanvas>(), group, { 0, 0, 100, 100 });
    ASSERT_EQ (group.getIndexOfChildComponent (&groupCanvas), 0);
    EXPECT_EQ (KnobCanvas::findFor (knob), &groupCanvas) << "nearest ancestor, its first canvas child";
    EXPECT_EQ (KnobCanvas::findFor (deepKnob), &groupCanvas);
    EXPECT_EQ (KnobCanvas::findFor (group), &canvas) << "a component's own canvas does not serve it";

    // orphan has a parent without a canvas and loose has no parent at all; both searches end in
    // null.
    juce::Component loose;
    TestCaster orphan ("orphan", log);
    loose.addChildComponent (orphan);
    EXPECT_EQ (KnobCanvas::findFor (orphan), nullptr);
    EXPECT_EQ (KnobCanvas::findFor (loose), nullptr);
}

TEST_F (CanvasFixture, HasOwnCanvasLooksOnlyAtDirectChildren)
{
    auto& group = container (panel, { 0, 0, 100, 100 });
    auto& inner = container (group, { 0, 0, 50, 50 });
    add (std::make_unique<KnobCanvas>(), inner, { 0, 0, 50, 50 });

    EXPECT_TRUE (KnobCanvas::hasOwnCanvas (panel));
    EXPECT_TRUE (KnobCanvas::hasOwnCanvas (inner));
    EXPECT_FALSE (KnobCanvas::hasOwnCanvas (group)) << "a grandchild canvas does not count";
    EXPECT_FALSE (KnobCanvas::hasOwnCanvas (canvas));
}

TEST_F (CanvasFixture, CanvasMovesBehindItsSiblings)
{
    // Destroyed before the fixture's panel, which survives because a juce::Component does not
    // delete its children.
    juce::Component other;
    // Taken out first so that it can be added after a and b; otherwise index 0 would prove
    // nothing.
    panel.removeChildComponent (&canvas);
    caster ("a", panel, { 0, 0, 20, 20 });
    caster ("b", panel, { 0, 0, 20, 20 });

    panel.addAndMakeVisible (canvas);
    EXPECT_EQ (panel.getIndexOfChildComponent (&canvas), 0) << "added last, moved to the back at once";

    // A change higher up the hierarchy sends it back again.
    canvas.toFront (false);
    ASSERT_EQ (panel.getIndexOfChildComponent (&canvas), 2);
    other.addChildComponent (panel);
    EXPECT_EQ (panel.getIndexOfChildComponent (&canvas), 0);
}

TEST_F (CanvasFixture, ClicksOnAShadowGoToThePanel)
{
    // The shadow covers (50, 50) to (150, 150) and the knob (80, 80) to (120, 120).
    auto& knob = caster ("knob", panel, { 80, 80, 40, 40 }, 30.0f);
    EXPECT_EQ (panel.getComponentAt (70, 70), &panel) << "on the shadow, outside the knob";
    EXPECT_EQ (panel.getComponentAt (100, 100), &knob);

    // A plain component takes clicks by default, so the canvas has to refuse them for its children
    // as well as for itself.
    add (std::make_unique<juce::Component>(), canvas, { 0, 0, 50, 50 });
    EXPECT_EQ (panel.getComponentAt (10, 10), &panel) << "nor anything in the canvas's own subtree";
}
