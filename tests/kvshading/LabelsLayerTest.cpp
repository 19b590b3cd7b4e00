/*
 * Follows labels through three steps: getLabelTexts picks the words, getLabelBoxes places a
 * rectangle for each around the knob, and paintLabelsLayer draws them. The box tests compare edges
 * with positions worked out by hand, and the paint tests then use those same boxes to count inked
 * pixels. Angles are radians clockwise from the top, and a layer's sizes are fractions of the knob
 * radius.
 */
#include "LayerPainterTestSupport.h"

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

juce::StringArray words (std::initializer_list<const char*> list)
{
    juce::StringArray result;
    // Blank strings are kept, which the "kept as given" case needs.
    for (const auto* w : list)
        result.add (w);
    return result;
}
} // namespace

TEST (LabelsLayer, KnobLabelsReplaceTheLayerText)
{
    const auto minMax = words ({ "MIN", "MAX" });
    const juce::StringArray none;
    const auto withBlank = words ({ "a", "" });

    // A null list and an empty one both leave the layer's text in charge. That text is split at
    // each comma, quoted or not, then trimmed, and blanks are dropped: " lo ,, mid\t, ,hi  ,"
    // makes six pieces but three words. The knob's own list is used unchanged, blank entry
    // included.
    const struct
    {
        const char* name;
        const juce::StringArray* labels;
        const char* text;
        juce::StringArray expected;
    } cases[] = {
        { "no labels", nullptr, "L, C, R", words ({ "L", "C", "R" }) },
        { "empty labels", &none, "L, C, R", words ({ "L", "C", "R" }) },
        { "knob labels", &minMax, "L, C, R", minMax },
        { "knob labels kept as given", &withBlank, "L", withBlank },
        { "words trimmed, empty ones dropped", nullptr, " lo ,, mid\t, ,hi  ,", words ({ "lo", "mid", "hi" }) },
        { "quotes are plain characters", nullptr, "\"a, b\"", words ({ "\"a", "b\"" }) },
        { "no text", nullptr, "", {} },
    };

    for (const auto& c : cases)
    {
        auto layer = createDefaultLayer (LayerType::labels);
        layer.text = c.text;
        EXPECT_EQ (getLabelTexts (layer, c.labels), c.expected) << c.name;
    }
}

TEST (LabelsLayer, FontIsTheLayersOrTheDefault)
{
    auto layer = createDefaultLayer (LayerType::labels);
    const auto plain = getLabelFont (layer, 17.0f);
    EXPECT_EQ (plain, juce::Font (17.0f, juce::Font::plain));
    EXPECT_FLOAT_EQ (plain.getHeight(), 17.0f);

    layer.font = "Some Face";
    const auto named = getLabelFont (layer, 9.0f);
    EXPECT_EQ (named.getTypefaceName(), "Some Face");
    EXPECT_FLOAT_EQ (named.getHeight(), 9.0f);
    // Naming a face changes nothing else: the height is still the one passed in and the style
    // stays plain.
    EXPECT_EQ (named.getStyleFlags(), juce::Font::plain);
}

//==============================================================================
namespace
{
struct LabelBoxes : ::testing::Test
{
    Layer layer = createDefaultLayer (LayerType::labels);
    const juce::Point<float> centre { 100.0f, 100.0f };
    const float radius = 50.0f;

    // A single position, half-way along the travel, gives a single box.
    LabelBoxes() { layer.positions = "0.5"; }

    /** The single box of a label at this angle (the middle of a travel around it). */
    juce::Rectangle<float> boxAt (float angle, const juce::String& text = "MID")
    {
        // The travel runs one radian to either side, so position 0.5 falls exactly on the angle
        // asked for.
        const auto boxes = getLabelBoxes (layer, words ({ text.toRawUTF8() }), centre, radius, angle - 1.0f, angle + 1.0f);
        // Calling front() on an empty vector is undefined, so any other count gives an empty
        // rectangle at the origin, well away from the centre at (100, 100).
        return boxes.size() == 1 ? boxes.front() : juce::Rectangle<float>();
    }

    float circle() const { return radius * layer.outer; }
};
} // namespace

TEST_F (LabelBoxes, EachTouchesTheCircleFromOutside)
{
    layer.padX = 0.1f;
    // The padding is a fraction of the radius, 0.1 x 50 = 5 pixels. It pushes a box away sideways
    // but is not part of the rectangle returned, so the checks below add or subtract it.
    const auto pad = radius * layer.padX;
    const auto r = circle();
    const auto eps = 1e-3f;

    const auto top = boxAt (0.0f);
    EXPECT_NEAR (top.getBottom(), centre.y - r, eps) << "bottom edge on the circle";
    EXPECT_NEAR (top.getCentreX(), centre.x, eps);
    // The height comes from the layer's size alone, not from the text.
    EXPECT_NEAR (top.getHeight(), radius * layer.size, eps);

    const auto right = boxAt (pi * 0.5f);
    EXPECT_NEAR (right.getX(), centre.x + r + pad, eps) << "left edge out by the padding";
    EXPECT_NEAR (right.getCentreY(), centre.y, eps);

    const auto bottom = boxAt (pi);
    EXPECT_NEAR (bottom.getY(), centre.y + r, eps);
    EXPECT_NEAR (bottom.getCentreX(), centre.x, eps);

    const auto left = boxAt (pi * 1.5f);
    EXPECT_NEAR (left.getRight(), centre.x - r - pad, eps);
    EXPECT_NEAR (left.getCentreY(), centre.y, eps);

    // Up and to the right: the padded box's lower left corner is on the circle.
    const auto corner = boxAt (pi * 0.25f);
    const auto p = centre.getPointOnCircumference (r, pi * 0.25f);
    EXPECT_NEAR (corner.getX() - pad, p.x, eps);
    EXPECT_NEAR (corner.getBottom(), p.y, eps);

    // Steeper than the diagonal: the bottom edge touches, the box leans right of the point.
    const auto steep = boxAt (0.3f);
    const auto q = centre.getPointOnCircumference (r, 0.3f);
    // Together these three put the circle's point on the padded box's bottom edge, left of its
    // middle. That lies between the top label, centred over its point, and the diagonal one, which
    // touches with its corner.
    EXPECT_NEAR (steep.getBottom(), q.y, eps);
    EXPECT_GT (steep.getCentreX(), q.x);
    EXPECT_LT (steep.getX() - pad, q.x);
}

TEST_F (LabelBoxes, OffsetMovesDownAndWidthGrowsWithText)
{
    const auto before = boxAt (pi * 0.5f);
    layer.offsetY = 0.2f;
    const auto after = boxAt (pi * 0.5f);
    // The offset is also a fraction of the radius, here 0.2 x 50 = 10 pixels down. The x position
    // staying put shows that the box is shifted, not placed anew on the circle.
    EXPECT_NEAR (after.getY() - before.getY(), radius * 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ (after.getX(), before.getX());

    layer.offsetY = 0.0f;
    const auto narrow = boxAt (0.0f, "W");
    const auto wide = boxAt (0.0f, "WWWW");
    EXPECT_GT (narrow.getWidth(), 0.0f);
    EXPECT_GT (wide.getWidth(), narrow.getWidth() * 2.0f);
    EXPECT_NEAR (wide.getCentreX(), narrow.getCentreX(), 1e-3f) << "the top label stays centred";
    // The box is as wide as the font measures the text at the box's height, so a change of font or
    // size moves its edges too.
    EXPECT_FLOAT_EQ (wide.getWidth(), getLabelFont (layer, radius * layer.size).getStringWidthFloat ("WWWW"));
}

TEST_F (LabelBoxes, OneBoxPerTextWithAPosition)
{
    const auto three = words ({ "A", "B", "C" });
    // Surplus texts or positions are dropped: one position for three texts gives one box, five
    // positions give three. Text without a number in it, such as "none", counts as no positions,
    // and then each text gets a box.
    const struct
    {
        const char* positions;
        size_t expected;
    } cases[] = { { "", 3 }, { "0.5", 1 }, { "0 0.25 0.5 0.75 1", 3 }, { "none", 3 } };

    for (const auto& c : cases)
    {
        layer.positions = c.positions;
        EXPECT_EQ (getLabelBoxes (layer, three, centre, radius, 0.0f, pi).size(), c.expected) << c.positions;
    }

    // The loop leaves "none" behind; clearing it makes the missing texts, and then the size, the
    // only reason for an empty result.
    layer.positions = {};
    EXPECT_TRUE (getLabelBoxes (layer, {}, centre, radius, 0.0f, pi).empty());
    layer.size = 0.0f;
    EXPECT_TRUE (getLabelBoxes (layer, three, centre, radius, 0.0f, pi).empty());
    layer.size = -0.3f;
    EXPECT_TRUE (getLabelBoxes (layer, three, centre, radius, 0.0f, pi).empty());
}

TEST_F (LabelBoxes, DefaultLabelsAroundTheTravelDoNotOverlap)
{
    layer.positions = {};
    const KnobState state;
    const auto boxes = getLabelBoxes (layer, getLabelTexts (layer, nullptr), centre, radius, state.rotaryStart,
                                      state.rotaryEnd);
    // The boxes are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ (boxes.size(), 3u);
    EXPECT_FALSE (boxes[0].intersects (boxes[1]));
    EXPECT_FALSE (boxes[1].intersects (boxes[2]));
    EXPECT_LT (boxes[0].getRight(), centre.x) << "L lower left";
    EXPECT_GT (boxes[0].getY(), centre.y);
    EXPECT_NEAR (boxes[1].getBottom(), centre.y - circle(), 1e-3f) << "C on top";
    EXPECT_GT (boxes[2].getX(), centre.x) << "R lower right";

    for (const auto& box : boxes)
    {
        // This is the box's nearest point to the centre, so if it is not inside the circle, no
        // part of the box is.
        const auto closest = box.getConstrainedPoint (centre);
        EXPECT_GE (closest.getDistanceFrom (centre), circle() - 1e-3f) << "outside the circle";
    }
}

TEST_F (LabelBoxes, LabelAtTheCentreIsCentredThere)
{
    // A circle of radius 0 gives no side to touch from, so the box is centred on the point
    // whatever the angle. The finite check would catch a division by that zero distance.
    layer.outer = 0.0f;
    const auto box = boxAt (0.7f);
    EXPECT_TRUE (std::isfinite (box.getX()) && std::isfinite (box.getY()));
    EXPECT_NEAR (box.getCentreX(), centre.x, 1e-3f);
    EXPECT_NEAR (box.getCentreY(), centre.y, 1e-3f);
    EXPECT_GT (box.getWidth(), 0.0f);
}

//==============================================================================
namespace
{
struct LabelsPaint : ::testing::Test
{
    LayerCanvas canvas;
    Layer layer = createDefaultLayer (LayerType::labels);
    KnobState state;
    const juce::Colour colour { 0xffffffff };

    LabelsPaint()
    {
        layer.text = "LOW, MID, HIGH";
        layer.outer = 1.05f;
    }

    void paint()
    {
        canvas.paint ([this] (juce::Graphics& g) { paintLabelsLayer (g, canvas.centre, canvas.radius, layer, state, colour); });
    }

    std::vector<juce::Rectangle<float>> boxes (const juce::StringArray& texts) const
    {
        return getLabelBoxes (layer, texts, canvas.centre, canvas.radius, state.rotaryStart, state.rotaryEnd);
    }

    /** Inked pixels inside the box, and outside all of these boxes (each grown by a pixel). */
    std::pair<int, int> inkInAndOut (juce::Rectangle<float> box, const std::vector<juce::Rectangle<float>>& all) const
    {
        int in = 0, out = 0;
        for (int y = 0; y < canvas.size; ++y)
            for (int x = 0; x < canvas.size; ++x)
            {
                if (rawPixel (canvas.image, x, y).getAlpha() == 0)
                    continue;
                // Each pixel is a unit square, so one that a box only partly covers still counts
                // as inside it.
                const auto pixel = juce::Rectangle<float> (static_cast<float> (x), static_cast<float> (y), 1.0f, 1.0f);
                in += box.intersects (pixel) ? 1 : 0;
                // The extra pixel allows for antialiased edges and for glyphs that reach slightly
                // past their measured width.
                out += std::none_of (all.begin(), all.end(), [&] (auto b) { return b.expanded (1.0f).intersects (pixel); }) ? 1 : 0;
            }
        return { in, out };
    }
};
} // namespace

TEST_F (LabelsPaint, TextInsideItsBoxesOnly)
{
    paint();
    const auto all = boxes (getLabelTexts (layer, nullptr));
    ASSERT_EQ (all.size(), 3u);

    for (const auto& box : all)
    {
        const auto [in, out] = inkInAndOut (box, all);
        EXPECT_GT (in, 10) << box.toString();
        EXPECT_EQ (out, 0);
    }
}

TEST_F (LabelsPaint, KnobLabelsReplaceTheLayerTextWhenNotEmpty)
{
    const auto minMax = words ({ "MIN", "MAX" });
    // Index 1 is "MID", half-way along the travel and so at the top. The box is taken from the
    // layer's text, before the knob's labels replace it.
    const auto top = boxes (getLabelTexts (layer, nullptr))[1];

    // The state keeps only a pointer, so the list has to outlive the paint call.
    state.labels = &minMax;
    paint();
    const auto all = boxes (minMax);
    for (const auto& box : all)
        EXPECT_GT (inkInAndOut (box, all).first, 10);
    // Two words go to the two ends of the travel, which leaves the middle free.
    EXPECT_EQ (inkInAndOut (top, all).first, 0) << "two words: nothing at the top";

    const juce::StringArray empty;
    state.labels = &empty;
    paint();
    EXPECT_GT (inkInAndOut (top, boxes (getLabelTexts (layer, nullptr))).first, 10) << "an empty list leaves the layer's text";
}

TEST_F (LabelsPaint, NothingWithoutWords)
{
    // Both pieces around the comma are blank and get dropped, so there is no word to draw.
    layer.text = " , ";
    paint();
    EXPECT_TRUE (opaqueBounds (canvas.image).isEmpty());
}
