/*
 * Checks two layout helpers: one shifts a group of components vertically to the middle of an area,
 * the other draws a drawable centred within its component. Positions are compared as numbers, the
 * drawing by sampling pixels of an offscreen image.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>


TEST (CentreComponentsVertically, MovesTheGroupAsOne)
{
    struct Case { std::vector<juce::Rectangle<int>> before; juce::Rectangle<int> area; std::vector<int> ys; };
    // In the first case the group spans y 0 to 50 and the area 100 to 200, so the top goes to 100
    // + (100 - 50) / 2 = 125 and the second component keeps its offset of 30, at 155. In the last,
    // 20 - 11 leaves 9, halved to 4, which gives 14.
    const Case cases[] = {
        { { { 0, 0, 10, 20 }, { 5, 30, 10, 20 } }, { 0, 100, 50, 100 }, { 125, 155 } },
        // Placed away from the parent's top, and listed bottom first.
        { { { 0, 230, 10, 20 }, { 5, 200, 10, 20 } }, { 0, 100, 50, 100 }, { 155, 125 } },
        // Taller than the area: stays.
        { { { 0, 0, 10, 80 }, { 0, 90, 10, 30 } }, { 0, 0, 50, 100 }, { 0, 90 } },
        // No height: stays.
        { { { 0, 40, 10, 0 } }, { 0, 0, 50, 100 }, { 40 } },
        // Odd remainder truncates.
        { { { 0, 0, 10, 11 } }, { 0, 10, 50, 20 }, { 14 } },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (i);
        juce::OwnedArray<juce::Component> children;
        for (auto b : cases[i].before)
            children.add (new juce::Component())->setBounds (b);

        vesk::centreComponentsVertically ({ children.begin(), children.end() }, cases[i].area);

        for (size_t k = 0; k < cases[i].ys.size(); ++k)
        {
            EXPECT_EQ (children[(int) k]->getY(), cases[i].ys[k]) << "component " << k;
            EXPECT_EQ (children[(int) k]->getX(), cases[i].before[k].getX());
            EXPECT_EQ (children[(int) k]->getHeight(), cases[i].before[k].getHeight());
        }
    }

    // An empty group has no bounds to centre; the call just has to return.
    vesk::centreComponentsVertically ({}, { 0, 0, 10, 10 });
}

TEST (DrawableComponent, DrawsItsDrawableCentred)
{
    vesk::DrawableComponent component;
    component.setBounds (0, 0, 40, 20);

    // The image starts transparent, so alpha 0 means that nothing was drawn there.
    const auto paint = [&component]
    {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        component.paint (g);
        return image;
    };

    auto empty = paint();
    EXPECT_EQ (empty.getPixelAt (20, 10).getAlpha(), 0);

    auto square = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    square->setPath (p);
    square->setFill (juce::Colours::red);
    component.drawable = std::move (square);

    // A square scaled to the 20 px height and centred: columns 10 to 29 are filled.
    auto drawn = paint();
    EXPECT_EQ (drawn.getPixelAt (20, 10), juce::Colours::red);
    // Unscaled, the 10 px square would cover rows 5 to 14; red in row 2 shows that it was
    // enlarged.
    EXPECT_EQ (drawn.getPixelAt (15, 2), juce::Colours::red);
    EXPECT_EQ (drawn.getPixelAt (5, 10).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (35, 10).getAlpha(), 0);
}
