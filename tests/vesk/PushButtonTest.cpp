/*
 * Tests vesk::PushButton from three sides: the geometry that resized() derives from size, shape
 * and light mode, the fills and glyphs that painting produces, and the finished pixels. A derived
 * button opens the paths to the tests, and a recording renderer keeps colours and positions that
 * pixels alone would not reveal. The usual path is to set fields, call resized() so that the
 * geometry catches up, then paint and compare. The flashing tests also run the message loop, since
 * the blink count advances from there. The last part compares a sheet of the shapes with stored
 * reference images.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include "FontSupport.h"

#include "MessageLoopSupport.h"
#include "RenderSupport.h"

namespace
{
// Opens up what resized() derives.
struct InspectableButton : vesk::PushButton
{
    using vesk::PushButton::lightPath;
    using vesk::PushButton::outlinePath;
    using vesk::PushButton::facePath;
    using vesk::PushButton::bodyPath;
    using vesk::PushButton::bounds;
    using vesk::PushButton::textArea;
    using vesk::PushButton::normalSheen;
    using vesk::PushButton::pressedSheen;
    using vesk::PushButton::aspect;
    using vesk::PushButton::animationCounter;
};

// The software renderer, noting what every fill used and where each glyph went, so a test can
// tell the lamp's colour or a line of text's position without reading rasterised pixels.
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // The area is in the coordinates the button draws in, before any origin the context adds, so
    // it can be compared directly with the button's own path bounds.
    struct Fill { juce::Rectangle<float> area; juce::FillType fill; };
    struct Glyph { juce::Point<float> origin; juce::Colour colour; float fontHeight; };

    explicit RecordingRenderer (const juce::Image& image) : LowLevelGraphicsSoftwareRenderer (image) {}

    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        // The fill is read from the renderer's current saved state, which holds what the last
        // colour or gradient call left there, so it has to be noted at the time of the call.
        pathFills.push_back ({ path.getBoundsTransformed (t), stack->fillType });
        LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
    }

    void fillRect (const juce::Rectangle<int>& r, bool replace) override
    {
        rectFills.push_back ({ r.toFloat(), stack->fillType });
        LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
    }

    void fillRect (const juce::Rectangle<float>& r) override
    {
        rectFills.push_back ({ r, stack->fillType });
        LowLevelGraphicsSoftwareRenderer::fillRect (r);
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        // The translation of the glyph's transform is its origin on the baseline, which the text
        // test compares with a position computed from the font.
        glyphs.push_back ({ { t.getTranslationX(), t.getTranslationY() }, stack->fillType.colour, getFont().getHeight() });
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, t);
    }

    // Kept in drawing order. The text test relies on it to match glyphs with lines, and fillOf()
    // to return the earliest fill of a path.
    std::vector<Fill> pathFills, rectFills;
    std::vector<Glyph> glyphs;
};

struct Frame
{
    juce::Image image;
    std::vector<RecordingRenderer::Fill> pathFills, rectFills;
    std::vector<RecordingRenderer::Glyph> glyphs;

    /** The fill of the path whose bounds are these, if one was filled. */
    std::optional<juce::FillType> fillOf (const juce::Path& path) const
    {
        // The first match wins, so for the body, which is filled twice, this gives the plain
        // colour and not the sheen. An empty path is skipped because its zero bounds could equal
        // those of an unrelated empty fill. The comparison is exact, which works as both sides
        // come from the same path.
        for (auto& f : pathFills)
            if (! path.isEmpty() && f.area == path.getBounds())
                return f.fill;

        return {};
    }

    std::vector<juce::ColourGradient> radialFills() const
    {
        std::vector<juce::ColourGradient> result;

        for (auto& f : rectFills)
            if (f.fill.isGradient() && f.fill.gradient->isRadial)
                result.push_back (*f.fill.gradient);

        return result;
    }
};

// Calls paintButton() directly, so hover and pressed are whatever the test passes and no mouse or
// window is needed.
Frame paint (vesk::PushButton& button, bool highlighted = false, bool down = false)
{
    // An image needs at least one pixel each way. It starts transparent, so a pixel's alpha tells
    // whether something was drawn there.
    Frame frame { juce::Image (juce::Image::ARGB, juce::jmax (1, button.getWidth()), juce::jmax (1, button.getHeight()),
                               true, juce::SoftwareImageType()), {}, {}, {} };
    RecordingRenderer renderer (frame.image);

    {
        juce::Graphics g (renderer);
        button.paintButton (g, highlighted, down);
    }

    frame.pathFills = renderer.pathFills;
    frame.rectFills = renderer.rectFills;
    frame.glyphs = renderer.glyphs;
    return frame;
}

void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 1.0e-4f)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << actual.toString();
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << actual.toString();
}

// False for NaN as well as for either infinity, so one check covers both results of a division by
// zero.
bool isFinite (juce::Rectangle<float> r)
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight());
}

bool isFinite (const juce::ColourGradient& g)
{
    return std::isfinite (g.point1.x) && std::isfinite (g.point1.y) && std::isfinite (g.point2.x) && std::isfinite (g.point2.y);
}

// 60 x 30, the size of the plug-in's button.
struct PushButtonAt60x30 : ::testing::Test
{
    // setSize() calls resized() before it returns, so each test starts with its geometry built
    // from the default fields.
    PushButtonAt60x30() { button.setSize (60, 30); }

    InspectableButton button;
};
} // namespace

//==============================================================================
TEST (PushButton, TakesItsFontFromTheSharedLookAndFeelWithoutKeepingIt)
{
    auto laf = vesk::LookAndFeelVK::getSharedInstance();
    // A weak pointer watches the shared instance without keeping it alive. Once laf is reset it
    // can expire only if nobody else, the button included, still owns the instance.
    const std::weak_ptr<vesk::LookAndFeelVK> weak = laf;

    InspectableButton button;
    EXPECT_EQ (button.font, laf->getDefaultFont());
    EXPECT_FLOAT_EQ (button.font.getHeight(), 12.0f);
    EXPECT_TRUE (vesk_test::looksBold (button.font));
    EXPECT_EQ (button.getName(), "unnamed");
    EXPECT_EQ (button.getButtonText(), "unnamed") << "juce::Button shows its name until given a text";
    EXPECT_FALSE (button.getClickingTogglesState());

    laf.reset();
    EXPECT_TRUE (weak.expired()) << "the button holds no reference to the look-and-feel";

    // Before its first size it has nothing to draw.
    EXPECT_TRUE (button.outlinePath.isEmpty());
    EXPECT_TRUE (button.lightPath.isEmpty());
}

TEST_F (PushButtonAt60x30, DefaultGeometry)
{
    expectRect (button.bounds, { 1.0f, 1.0f, 58.0f, 28.0f });
    EXPECT_FLOAT_EQ (button.aspect, 28.0f / 58.0f * 0.9f);

    expectRect (button.outlinePath.getBounds(), button.bounds);
    // The body is the outline scaled about the centre (30, 15) by 56 / 58 and 26 / 28, which takes
    // exactly one pixel off each side of a full box.
    expectRect (button.bodyPath.getBounds(), { 2.0f, 2.0f, 56.0f, 26.0f });
    // The same shrink once more: a little less than another pixel.
    const float faceW = 56.0f * 56.0f / 58.0f, faceH = 26.0f * 26.0f / 28.0f;
    expectRect (button.facePath.getBounds(), { 30.0f - faceW * 0.5f, 15.0f - faceH * 0.5f, faceW, faceH });

    // A corner of 28 / 12 puts the outline about 0.69 in from the corner along the diagonal;
    // a 2 px corner, as the rounding of straight corners gives, would put it nearer.
    EXPECT_FALSE (button.outlinePath.contains ({ 1.65f, 1.65f }, 0.001f));
    // The curve crosses the diagonal at 1 + 2.333 x 0.293 = 1.68, between the two probes. A 2 px
    // corner would cross at 1.59 and take in the first one.
    EXPECT_TRUE (button.outlinePath.contains ({ 1.72f, 1.72f }, 0.001f));

    // The lamp bar is a pill: its corner is half its height.
    expectRect (button.lightPath.getBounds(), { 12.6f, 5.2f, 34.8f, 1.96f });
    // The corner's circle is centred at (13.58, 6.18) with radius 0.98. The first point is 1.17
    // away and so outside; the other two, at 0.83 and 0.88, are inside.
    EXPECT_FALSE (button.lightPath.contains ({ 12.75f, 5.35f }, 0.001f));
    EXPECT_TRUE (button.lightPath.contains ({ 12.75f, 6.18f }, 0.001f));
    EXPECT_TRUE (button.lightPath.contains ({ 13.58f, 5.3f }, 0.001f));

    // With the bar shown the text starts 30 % down the bounds, 1 + 0.3 x 28 = 9.4, and runs to
    // their bottom at 29.
    expectRect (button.textArea, { 1.0f, 9.4f, 58.0f, 19.6f });

    EXPECT_EQ (button.normalSheen.getColour (0), juce::Colours::white);
    EXPECT_EQ (button.normalSheen.getColour (1), button.bodyColour.withMultipliedBrightness (0.5f));
    EXPECT_EQ (button.pressedSheen.getColour (0), juce::Colours::grey);
    EXPECT_EQ (button.pressedSheen.getColour (1), juce::Colours::black);
}

TEST_F (PushButtonAt60x30, TextAreaAndOutlinePerShape)
{
    // Component 60 x 30: bounds x 1..59, y 1..29, centre (30, 15). Text area with the lamp bar.
    struct Case
    {
        int shape;
        juce::Rectangle<float> textArea;
        std::vector<juce::Point<float>> inside, outside;
    };

    // Where the tip takes up room the text area gives way on that side: shape 2 loses 33 % of the
    // 58 on the left and starts at 20.14, shape 3 loses the same on the right. Shapes 4 to 7 lose
    // 20 % in the same alternation.
    const Case cases[] = {
        { 0, { 1.0f, 9.4f, 58.0f, 19.6f }, { { 30, 15 }, { 2, 2 }, { 58, 28 } }, { { 1.2f, 1.2f } } },
        { 1, { 1.0f, 9.4f, 58.0f, 19.6f }, { { 30, 15 }, { 2, 2 }, { 58, 28 } }, { { 1.2f, 1.2f } } },
        { 2, { 1.0f + 58.0f * 0.33f, 9.4f, 58.0f * 0.67f, 19.6f }, { { 4, 15 }, { 57, 3 } }, { { 20, 3 }, { 20, 27 } } },
        { 3, { 1.0f, 9.4f, 58.0f * 0.67f, 19.6f }, { { 56, 15 }, { 3, 3 } }, { { 40, 3 }, { 40, 27 } } },
        { 4, { 1.0f + 58.0f * 0.2f, 9.4f, 58.0f * 0.8f, 19.6f }, { { 4, 15 }, { 20, 2 }, { 57, 28 } }, { { 3, 3 }, { 3, 27 } } },
        { 5, { 1.0f, 9.4f, 58.0f * 0.8f, 19.6f }, { { 56, 15 }, { 40, 2 }, { 3, 28 } }, { { 57, 3 }, { 57, 27 } } },
        // Rounded tags do not reach as far as the plain ones: their tip is at x + h / 4.
        { 6, { 1.0f + 58.0f * 0.2f, 9.4f, 58.0f * 0.8f, 19.6f }, { { 10, 15 }, { 57, 2 } }, { { 4, 15 }, { 3, 3 } } },
        { 7, { 1.0f, 9.4f, 58.0f * 0.8f, 19.6f }, { { 50, 15 }, { 3, 2 } }, { { 56, 15 }, { 57, 3 } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.shape);
        button.shape = c.shape;
        // Setting the field leaves the paths as they were; resized() rebuilds them for the new
        // shape.
        button.resized();

        expectRect (button.textArea, c.textArea);

        for (auto p : c.inside)
            EXPECT_TRUE (button.outlinePath.contains (p, 0.01f)) << p.toString();

        for (auto p : c.outside)
            EXPECT_FALSE (button.outlinePath.contains (p, 0.01f)) << p.toString();

        // The body is the outline one pixel in, the face one more.
        const auto outline = button.outlinePath.getBounds(), body = button.bodyPath.getBounds(), face = button.facePath.getBounds();
        // 0.9 and not 1, as the face is scaled rather than inset: a full box goes from 56 x 26 to
        // 54.07 x 24.14, which is 0.96 and 0.93 a side.
        EXPECT_TRUE (body.reduced (0.9f).contains (face)) << body.toString() << " / " << face.toString();

        if (c.shape == 2 || c.shape == 3)
        {
            // The outline is stretched by 4 % about x = w (shape 2) or x = 0 (shape 3), so
            // its tip lies further out than the body's. Undo the body's shrink to get the
            // tip before the stretch.
            const float pivot = c.shape == 2 ? 58.0f : 0.0f;
            const float bodyTip = c.shape == 2 ? body.getX() : body.getRight();
            // For example, a body tip at x = 3 on shape 2 gives 30 - 27 x 58 / 56 = 2.04 before
            // the stretch, and 58 - 55.96 x 1.04 = -0.20 after it, just past the component's left
            // edge.
            const float tip = 30.0f + (bodyTip - 30.0f) * 58.0f / 56.0f;
            EXPECT_NEAR (c.shape == 2 ? outline.getX() : outline.getRight(), pivot + (tip - pivot) * 1.04f, 0.01f);
        }
        else
        {
            EXPECT_TRUE (outline.reduced (0.9f).contains (body)) << outline.toString() << " / " << body.toString();
            // With half the 1.5 px stroke it still stays inside the component.
            EXPECT_TRUE (button.getLocalBounds().toFloat().contains (outline.expanded (0.75f))) << outline.toString();
        }
    }
}

TEST_F (PushButtonAt60x30, ShapesOutsideTheRangeHaveNoOutline)
{
    for (int shape : { -1, 8, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (shape);
        button.shape = shape;
        button.resized();

        EXPECT_TRUE (button.outlinePath.isEmpty());
        EXPECT_TRUE (button.bodyPath.isEmpty());
        EXPECT_TRUE (button.facePath.isEmpty());
        expectRect (button.textArea, { 1.0f, 9.4f, 58.0f, 19.6f });

        // Text and light still show.
        button.setButtonText ("ON");
        button.setToggleState (true, juce::dontSendNotification);
        const auto frame = paint (button);
        EXPECT_EQ (frame.glyphs.size(), 2u);
        // Row 6 lies wholly inside the bar, which covers y 5.2 to 7.16, so the pixel has the pure
        // light colour with no blended edge.
        EXPECT_EQ (frame.image.getPixelAt (30, 6), button.lightColour);
        // The glow is at most 5 % opaque, an alpha of about 13, so the limit of 16 lets it pass
        // and would catch an opaque body.
        EXPECT_LT (frame.image.getPixelAt (2, 15).getAlpha(), 16) << "no body, only the faint glow";
    }
}

TEST_F (PushButtonAt60x30, LampShapeAndTextAreaPerLightMode)
{
    struct Case { int mode; juce::Rectangle<float> lamp, textArea; };
    // Modes 1 and 2 have a lamp and give up text space for it: the dot ends at x = 15, where the
    // text begins, and the bar pushes the text down to 9.4. The other values listed here leave the
    // whole bounds to the text.
    const Case cases[] = {
        { 0, {}, { 1.0f, 1.0f, 58.0f, 28.0f } },
        { 1, { 10.0f, 12.0f, 5.0f, 6.0f }, { 15.0f, 1.0f, 44.0f, 28.0f } },
        { 2, { 12.6f, 5.2f, 34.8f, 1.96f }, { 1.0f, 9.4f, 58.0f, 19.6f } },
        { 3, {}, { 1.0f, 1.0f, 58.0f, 28.0f } },
        { 4, {}, { 1.0f, 1.0f, 58.0f, 28.0f } },
        { -1, {}, { 1.0f, 1.0f, 58.0f, 28.0f } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        button.lightMode = c.mode;
        button.resized();

        EXPECT_EQ (button.lightPath.isEmpty(), c.lamp.isEmpty());
        expectRect (button.lightPath.getBounds(), c.lamp);
        expectRect (button.textArea, c.textArea);
    }

    // The dot sits at x = 10 whatever the size; on a narrow button the text area's left edge
    // stops at its right edge.
    button.lightMode = 1;
    button.setSize (10, 20);
    expectRect (button.lightPath.getBounds(), { 10.0f, 7.0f, 5.0f, 6.0f });
    // The bounds now run from x = 1 to 9 and the dot ends at 15. The text area is held at 9 with
    // no width, where it would otherwise turn negative.
    expectRect (button.textArea, { 9.0f, 1.0f, 0.0f, 18.0f });
}

//==============================================================================
TEST_F (PushButtonAt60x30, TextIsOneOrTwoCentredLines)
{
    struct Line { juce::String text; juce::Rectangle<float> area; };
    struct Case { juce::String text; float fontHeight; std::vector<Line> lines; };

    const juce::Rectangle<float> area { 1.0f, 9.4f, 58.0f, 19.6f };
    const auto firstLine = area.withHeight (9.6f);
    const auto secondLine = area.withTop (17.4f);

    // Two lines overlap a little, the first covering y 9.4 to 19.0 and the second 17.4 to 29.0. A
    // leading space leaves the first line empty, so the text sits alone in the second line's
    // place.
    const Case cases[] = {
        { "ON", 12.0f, { { "ON", area } } },
        { "FAST MODE", 12.0f, { { "FAST", firstLine }, { "MODE", secondLine } } },
        // Split at the first space only.
        { "A B C", 12.0f, { { "A", firstLine }, { "B C", secondLine } } },
        // Nothing after the space: one line, without the space.
        { "ON ", 12.0f, { { "ON", area } } },
        { " ON", 12.0f, { { "ON", secondLine } } },
        { "", 12.0f, {} },
        { "BIG", 20.0f, { { "BIG", area } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        button.font = button.font.withHeight (c.fontHeight);
        button.setButtonText (c.text);

        const auto frame = paint (button);

        size_t next = 0;

        for (auto& line : c.lines)
        {
            SCOPED_TRACE (line.text);
            // A space leaves no glyph in the record, so "B C" counts two.
            const auto count = (size_t) line.text.removeCharacters (" ").length();
            ASSERT_LE (next + count, frame.glyphs.size());

            // A line is centred in its area by font height and width. With a 12 px font in the
            // full area the line's top is 9.4 + (19.6 - 12) / 2 = 13.2, and the baseline one
            // ascent below.
            const float baseline = line.area.getY() + (line.area.getHeight() - button.font.getHeight()) * 0.5f + button.font.getAscent();
            const float left = line.area.getX() + (line.area.getWidth() - button.font.getStringWidthFloat (line.text)) * 0.5f;

            EXPECT_NEAR (frame.glyphs[next].origin.x, left, 0.05f);

            for (size_t i = next; i < next + count; ++i)
            {
                EXPECT_NEAR (frame.glyphs[i].origin.y, baseline, 0.05f);
                EXPECT_FLOAT_EQ (frame.glyphs[i].fontHeight, c.fontHeight);
            }

            next += count;
        }

        EXPECT_EQ (next, frame.glyphs.size()) << "each line is drawn once";
    }
}

TEST_F (PushButtonAt60x30, TextColourFollowsHoverAndTheLitText)
{
    button.textColour = juce::Colours::red;
    button.textHighlightColour = juce::Colours::green;
    button.lightColour = juce::Colours::blue;
    button.setButtonText ("ON");

    struct Case { int mode; bool on, alwaysLit, highlighted; int counter; juce::Colour expected; };
    // Lit text, in mode 3 with the light showing, takes the light colour even under the mouse. An
    // odd count is the dark half of a blink and hands the text back to the hover rule: green with
    // the mouse over at count 1, red without it at count 3. In mode 2 the light leaves the text
    // alone.
    const Case cases[] = {
        { 2, false, false, false, 0, juce::Colours::red },
        { 2, false, false, true, 0, juce::Colours::green },
        { 2, true, false, true, 0, juce::Colours::green },
        { 3, true, false, false, 0, juce::Colours::blue },
        { 3, true, false, true, 0, juce::Colours::blue },
        { 3, false, true, true, 0, juce::Colours::blue },
        { 3, false, false, true, 0, juce::Colours::green },
        { 3, true, false, true, 1, juce::Colours::green },
        { 3, true, false, false, 3, juce::Colours::red },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << c.mode << " on " << c.on << " always " << c.alwaysLit
                                           << " hover " << c.highlighted << " counter " << c.counter);
        button.lightMode = c.mode;
        button.alwaysLit = c.alwaysLit;
        // Set by hand, the count picks the blink phase without a timer; resized() leaves it as it
        // is.
        button.animationCounter = c.counter;
        button.setToggleState (c.on, juce::dontSendNotification);
        button.resized();

        const auto frame = paint (button, c.highlighted);
        ASSERT_EQ (frame.glyphs.size(), 2u);

        for (auto& glyph : frame.glyphs)
            EXPECT_EQ (glyph.colour, c.expected) << glyph.colour.toDisplayString (true);
    }
}

TEST_F (PushButtonAt60x30, LampAndGlowShowTheLight)
{
    struct Case { int mode; bool on, alwaysLit; int counter; bool lit; };
    // The light shows when the button is on or alwaysLit and the count is even, negative counts
    // included: -2 is lit, 1 is not, even for alwaysLit. Mode 0 counts as not lit even with both
    // flags set.
    const Case cases[] = {
        { 2, false, false, 0, false },
        { 2, true, false, 0, true },
        { 2, true, false, 1, false },
        { 2, true, false, -2, true },
        { 2, false, true, 0, true },
        { 2, false, true, 1, false },
        { 1, true, false, 0, true },
        { 1, false, false, 0, false },
        { 0, true, true, 0, false },
        // Lit, but without a lamp shape: only the text could show it.
        { 3, true, false, 0, true },
        { 5, true, false, 0, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << c.mode << " on " << c.on << " always " << c.alwaysLit << " counter " << c.counter);
        button.lightMode = c.mode;
        button.alwaysLit = c.alwaysLit;
        button.animationCounter = c.counter;
        button.setToggleState (c.on, juce::dontSendNotification);
        button.resized();

        const auto frame = paint (button);
        const auto lamp = button.lightPath.getBounds();
        const auto glows = frame.radialFills();

        if (! button.lightPath.isEmpty())
        {
            const auto fill = frame.fillOf (button.lightPath);
            ASSERT_TRUE (fill.has_value());
            ASSERT_TRUE (fill->isColour());
            // Unlit, the lamp keeps its hue at 5 % brightness: for the yellow light 0.05 x 255
            // rounds to 13, the (13, 13, 0) read from the pixel below.
            EXPECT_EQ (fill->colour, c.lit ? button.lightColour : button.lightColour.withBrightness (0.05f));
            EXPECT_EQ (frame.image.getPixelAt ((int) lamp.getCentreX(), (int) lamp.getCentreY()),
                       c.lit ? button.lightColour : juce::Colour (13, 13, 0));
        }

        const bool glowExpected = c.lit && ! button.lightPath.isEmpty();
        ASSERT_EQ (glows.size(), glowExpected ? 1u : 0u);

        // The bar's wide glow tints the grey face with the yellow light: red rises above blue.
        const auto face = frame.image.getPixelAt (30, 22);

        if (glowExpected)
        {
            // The dot's glow has a radius of 5 and does not reach this pixel, so just the bar's is
            // checked. There, 16.3 px from the centre of a glow of radius 34.8, the light is about
            // 2.7 % opaque, and yellow over grey lifts red above blue by 0.027 x 255, about 7.
            if (c.mode == 2)
            {
                EXPECT_GT (face.getRed() - face.getBlue(), 3) << face.toDisplayString (true);
            }

            EXPECT_EQ (glows[0].point1, lamp.getCentre());
            // The distance between the two points is the radius of a radial gradient, so the glow
            // reaches one lamp width from the centre.
            EXPECT_FLOAT_EQ (glows[0].point1.getDistanceFrom (glows[0].point2), lamp.getWidth());
            EXPECT_EQ (glows[0].getColour (0), button.lightColour.withAlpha (0.05f));
            EXPECT_EQ (glows[0].getColour (1), button.lightColour.withAlpha (0.0f));
        }
        else
        {
            EXPECT_EQ (face.getRed(), face.getBlue()) << face.toDisplayString (true);
        }
    }
}

TEST_F (PushButtonAt60x30, PressingSwapsTheSheenButNotTheFace)
{
    const auto up = paint (button, false, false);
    const auto down = paint (button, false, true);

    // The sheen is the second fill of the body (the first is the plain body colour).
    const auto sheenOf = [this] (const Frame& frame)
    {
        // Collects the gradient fills of the body, which fillOf() cannot do, as it stops at the
        // plain fill before them.
        std::vector<juce::ColourGradient> sheens;

        for (auto& f : frame.pathFills)
            if (f.area == button.bodyPath.getBounds() && f.fill.isGradient())
                sheens.push_back (*f.fill.gradient);

        return sheens;
    };

    const auto upSheen = sheenOf (up), downSheen = sheenOf (down);
    ASSERT_EQ (upSheen.size(), 1u);
    ASSERT_EQ (downSheen.size(), 1u);
    EXPECT_EQ (upSheen[0].getColour (0), juce::Colours::white);
    EXPECT_EQ (upSheen[0].getColour (1), button.bodyColour.withMultipliedBrightness (0.5f));
    EXPECT_EQ (downSheen[0].getColour (0), juce::Colours::grey);
    EXPECT_EQ (downSheen[0].getColour (1), juce::Colours::black);

    // The bevel ring: the upper-left half takes the first sheen colour, the lower-right half
    // the second; both halves are darker pressed.
    const auto ring = [] (const Frame& f, int x) { return f.image.getPixelAt (x, 15).getBrightness(); };
    // Row 15 crosses the ring at both ends: the body covers x 2 to 58 and the face 2.97 to 57.03,
    // so columns 2 and 57 lie between the two edges.
    EXPECT_GT (ring (up, 2), ring (up, 57));
    EXPECT_GT (ring (down, 2), ring (down, 57));
    EXPECT_GT (ring (up, 2), ring (down, 2));
    EXPECT_GT (ring (up, 57), ring (down, 57));

    // Inside the ring nothing changes.
    for (int y = 4; y < 26; ++y)
        for (int x = 4; x < 56; ++x)
            ASSERT_EQ (up.image.getPixelAt (x, y), down.image.getPixelAt (x, y)) << x << ", " << y;

    // The face runs from the body colour at the top to 80 % of it at the bottom.
    const auto faceFill = up.fillOf (button.facePath);
    ASSERT_TRUE (faceFill.has_value() && faceFill->isGradient());
    EXPECT_EQ (faceFill->gradient->getColour (0), button.bodyColour);
    EXPECT_EQ (faceFill->gradient->getColour (1), button.bodyColour.withMultipliedBrightness (0.8f));
    // The gradient spans the component, 0 to 30, and not the face, 2.93 to 27.07, so the end
    // colours lie just outside what is drawn.
    EXPECT_EQ (faceFill->gradient->point1, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (faceFill->gradient->point2, juce::Point<float> (0.0f, 30.0f));
}

//==============================================================================
TEST_F (PushButtonAt60x30, ZeroWidthOrHeightChangesNothingNotEvenTheTimer)
{
    // Taken from the default shape and bar at 60 x 30; a resize that went ahead at zero size would
    // replace them with shape 3 and the dot.
    const auto outline = button.outlinePath.getBounds();
    const auto lamp = button.lightPath.getBounds();

    for (auto size : { juce::Point<int> (0, 30), juce::Point<int> (60, 0), juce::Point<int> (0, 0) })
    {
        SCOPED_TRACE (size.toString());
        // Back to a full size while the fields still have their defaults, so the geometry is the
        // baseline again. On the first pass the size is unchanged and nothing is rebuilt.
        button.setSize (60, 30);
        button.shape = 3;
        button.lightMode = 1;
        button.flashing = true;
        button.setSize (size.x, size.y);

        EXPECT_EQ (button.outlinePath.getBounds(), outline);
        EXPECT_EQ (button.lightPath.getBounds(), lamp);
        expectRect (button.bounds, { 1.0f, 1.0f, 58.0f, 28.0f });
        expectRect (button.textArea, { 1.0f, 9.4f, 58.0f, 19.6f });

        // flashing is set, so a resize that went through would start the timer and move the count
        // off 0 within the wait.
        EXPECT_FALSE (vesk_test::pumpUntil ([this] { return button.animationCounter != 0; }, 400))
            << "a zero size started the timer";

        // Restored before the next pass, whose setSize (60, 30) does run resized() and would
        // otherwise build shape 3 and start the timer.
        button.shape = 1;
        button.lightMode = 2;
        button.flashing = false;
    }

    // Nor does it stop a running one.
    button.setSize (60, 30);
    button.flashing = true;
    button.resized();
    // Cleared after the timer started: a resize that went through would now stop it, so a count
    // that still moves shows the zero size was ignored.
    button.flashing = false;
    button.setSize (0, 30);
    EXPECT_TRUE (vesk_test::pumpUntil ([this] { return button.animationCounter != 0; }));
}

TEST_F (PushButtonAt60x30, FlashingBlinksUntilClearedAtTheNextResize)
{
    button.setToggleState (true, juce::dontSendNotification);
    // Reads the lamp's recorded colour from a fresh painting. It needs a button with a lamp shape,
    // as there is no fill to read without one.
    const auto lampLit = [this] { return paint (button).fillOf (button.lightPath)->colour == button.lightColour; };

    // Setting the flag alone does nothing until resized().
    button.flashing = true;
    EXPECT_FALSE (vesk_test::pumpUntil ([this] { return button.animationCounter != 0; }, 400));

    // Start just below the top: the count wraps to 0 and keeps alternating.
    button.animationCounter = std::numeric_limits<int>::max() - 1;
    button.resized();
    std::vector<int> seen { button.animationCounter };
    std::vector<bool> lit { lampLit() };

    while (seen.size() < 4)
    {
        const int last = seen.back();
        // Waits for one change at a time. Ticks arrive through the message loop, so none can fall
        // between reading the count and painting the lamp.
        ASSERT_TRUE (vesk_test::pumpUntil ([&] { return button.animationCounter != last; }));
        seen.push_back (button.animationCounter);
        lit.push_back (lampLit());
    }

    EXPECT_EQ (seen, (std::vector<int> { std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), 0, 1 }));
    // Parity decides the phase: 2147483646 is even and lit, 2147483647 odd and dark, then 0 lit
    // and 1 dark, so the wrap does not break the rhythm.
    EXPECT_EQ (lit, (std::vector<bool> { true, false, true, false }));

    // Another resize while flashing keeps the timer going.
    button.resized();
    const int resizedAt = button.animationCounter;
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return button.animationCounter != resizedAt; }));

    // Clearing the flag stops it at the next resize; the light stays in the phase it had.
    button.flashing = false;
    button.resized();
    const int stoppedAt = button.animationCounter;
    EXPECT_FALSE (vesk_test::pumpUntil ([&] { return button.animationCounter != stoppedAt; }, 600));
    // If it stopped on an odd count the lamp stays dark although the button is on.
    EXPECT_EQ (lampLit(), stoppedAt % 2 == 0);
}

//==============================================================================
TEST (PushButton, TinyButtonsBuildAndDrawOnlyFiniteGeometry)
{
    // Sizes up to 2 leave nothing once a pixel is taken from each side; 3 leaves a single pixel,
    // the smallest real geometry.
    const juce::Point<int> sizes[] = { { 1, 1 }, { 2, 2 }, { 1, 30 }, { 2, 30 }, { 60, 1 }, { 60, 2 }, { 3, 3 }, { 3, 30 }, { 60, 3 } };

    for (auto size : sizes)
    {
        for (int shape = 0; shape < 8; ++shape)
        {
            for (int mode = 0; mode < 4; ++mode)
            {
                SCOPED_TRACE (::testing::Message() << size.toString() << " shape " << shape << " mode " << mode);
                // A new button for each combination, so no path from an earlier size can be
                // mistaken for this one's.
                InspectableButton button;
                button.shape = shape;
                button.lightMode = mode;
                button.setButtonText ("ON");
                button.setToggleState (true, juce::dontSendNotification);
                button.setSize (size.x, size.y);

                const bool noInside = size.x <= 2 || size.y <= 2;
                // The aspect divides by the width of the bounds, which is 0 for a component 2
                // wide.
                EXPECT_TRUE (std::isfinite (button.aspect));
                EXPECT_TRUE (isFinite (button.normalSheen));
                EXPECT_TRUE (isFinite (button.pressedSheen));
                EXPECT_TRUE (isFinite (button.textArea));

                for (auto* path : { &button.outlinePath, &button.bodyPath, &button.facePath, &button.lightPath })
                {
                    EXPECT_TRUE (isFinite (path->getBounds())) << path->getBounds().toString();

                    if (noInside)
                    {
                        EXPECT_TRUE (path->isEmpty());
                    }
                }

                const auto frame = paint (button);

                for (auto& f : frame.pathFills)
                    EXPECT_TRUE (isFinite (f.area));

                for (auto& f : frame.rectFills)
                    EXPECT_TRUE (! f.fill.isGradient() || isFinite (*f.fill.gradient));

                if (noInside)
                {
                    EXPECT_TRUE (frame.pathFills.empty());
                    EXPECT_TRUE (frame.rectFills.empty());
                    EXPECT_TRUE (frame.glyphs.empty()) << "no room for text";
                }
            }
        }
    }
}

//==============================================================================
namespace
{
// The margin makes drawing outside the component visible: nothing here clips to the button's
// bounds. paintEntireComponent() paints it as it stands, so hover and pressed come from the button
// and not from arguments.
juce::Image renderWithMargin (vesk::PushButton& button, int margin)
{
    juce::Image image (juce::Image::ARGB, button.getWidth() + 2 * margin, button.getHeight() + 2 * margin, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setOrigin ({ margin, margin });
    button.paintEntireComponent (g, false);
    return image;
}

// Every shape in its three looks, one per row: off, on, and on with the lamp dot. No text:
// glyphs are rasterised differently from one system to the next.
juce::Image renderShapeSheet (float scale)
{
    // Leaves 2 px around each 60 x 30 button. At scale 1 the sheet is 512 x 102, at scale 2 it is
    // 1024 x 204.
    constexpr int cellW = 64, cellH = 34;
    juce::Image sheet (juce::Image::ARGB, juce::roundToInt (8 * cellW * scale), juce::roundToInt (3 * cellH * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (vesk::panelColour);
    g.addTransform (juce::AffineTransform::scale (scale));

    for (int row = 0; row < 3; ++row)
    {
        for (int shape = 0; shape < 8; ++shape)
        {
            vesk::PushButton button;
            // Without this the button would show its name, "unnamed".
            button.setButtonText ({});
            button.shape = shape;
            button.lightMode = row == 2 ? 1 : 2;
            button.setToggleState (row > 0, juce::dontSendNotification);
            button.setSize (60, 30);

            // Restores origin and clip after each button; setOrigin() is relative to the current
            // origin, so the offsets would otherwise add up.
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin ({ shape * cellW + 2, row * cellH + 2 });
            g.reduceClipRegion (button.getLocalBounds());
            button.paintEntireComponent (g, false);
        }
    }

    return sheet;
}

juce::File testDirectory (const char* variable, const char* builtIn)
{
    // An environment variable that is unset or empty falls back to the path built in at compile
    // time.
    const auto* fromEnvironment = std::getenv (variable);
    return juce::File (fromEnvironment != nullptr && *fromEnvironment != 0 ? juce::String (fromEnvironment) : juce::String (builtIn));
}

/** Compares an opaque image with tests/vesk/reference/<name>. A pixel counts as different when
    a channel is off by more than 8, and up to 0.5 % of the pixels may differ, for renderers
    that round differently (the Windows build runs these under Wine). The references hold no
    text, so font rasterisation does not enter.

    To rewrite the references after a deliberate change of the look, run the tests with
    VESK_REWRITE_REFERENCES=1 and review the new PNGs before committing them. The folder is
    the source tree's (VESK_TEST_REFERENCE_DIR, which the environment may override too); the
    image of a failed comparison and its difference map go to VESK_TEST_OUTPUT_DIR. */
void expectMatchesReference (const juce::Image& actual, const juce::String& name)
{
    const auto reference = testDirectory ("VESK_TEST_REFERENCE_DIR", VESK_TEST_REFERENCE_DIR).getChildFile (name);

    const auto* rewrite = std::getenv ("VESK_REWRITE_REFERENCES");

    if (rewrite != nullptr && juce::String (rewrite) == "1")
    {
        ASSERT_TRUE (reference.getParentDirectory().createDirectory());
        ASSERT_TRUE (vesk_test::writePng (actual, reference)) << reference.getFullPathName();
        std::cout << "rewrote " << reference.getFullPathName() << std::endl;
        return;
    }

    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    // These assertions leave this function on failure, which keeps the pixel loop from reading an
    // image that is missing or of another size.
    ASSERT_TRUE (expected.isValid()) << "no reference image " << reference.getFullPathName();
    ASSERT_EQ (expected.getBounds(), actual.getBounds());

    juce::Image diff (juce::Image::ARGB, actual.getWidth(), actual.getHeight(), true, juce::SoftwareImageType());
    int differing = 0, worst = 0;

    for (int y = 0; y < actual.getHeight(); ++y)
    {
        for (int x = 0; x < actual.getWidth(); ++x)
        {
            const auto a = actual.getPixelAt (x, y), e = expected.getPixelAt (x, y);
            const int d = juce::jmax (std::abs (a.getRed() - e.getRed()), std::abs (a.getGreen() - e.getGreen()),
                                      std::abs (a.getBlue() - e.getBlue()), std::abs (a.getAlpha() - e.getAlpha()));
            worst = juce::jmax (worst, d);

            if (d > 8)
            {
                ++differing;
                diff.setPixelAt (x, y, juce::Colours::red);
            }
        }
    }

    // Integer division rounds down: 52224 pixels at scale 1 allow 261, and 208896 at scale 2 allow
    // 1044.
    const int allowed = actual.getWidth() * actual.getHeight() / 200;

    if (differing > allowed)
    {
        const auto out = testDirectory ("VESK_TEST_OUTPUT_DIR", VESK_TEST_OUTPUT_DIR);
        // Written just on failure, side by side as PushButtonShapes-actual.png and
        // PushButtonShapes-diff.png; the map is transparent except for red where a pixel counts as
        // different.
        vesk_test::writePng (actual, out.getChildFile (name.replace (".png", "-actual.png")));
        vesk_test::writePng (diff, out.getChildFile (name.replace (".png", "-diff.png")));
        ADD_FAILURE() << differing << " pixels differ from " << reference.getFullPathName() << " (" << allowed
                      << " allowed, largest channel difference " << worst << "); the rendering is in " << out.getFullPathName();
    }
}
} // namespace

TEST (PushButton, RendersEveryShapeLitAndUnlitInsideItsBounds)
{
    constexpr int margin = 4;

    for (int shape = 0; shape < 8; ++shape)
    {
        for (bool on : { false, true })
        {
            SCOPED_TRACE (::testing::Message() << "shape " << shape << (on ? " on" : " off"));
            vesk::PushButton button;
            button.shape = shape;
            button.setToggleState (on, juce::dontSendNotification);
            button.setSize (60, 30);

            const auto image = renderWithMargin (button, margin);
            const auto at = [&] (int x, int y) { return image.getPixelAt (x + margin, y + margin); };

            // The middle of the lamp bar, over the face or, on the triangles, beyond it.
            EXPECT_EQ (at (30, 6), on ? button.lightColour : juce::Colour (13, 13, 0));

            // The face is grey, tinted yellow by the glow only when lit.
            const auto face = at (30, 20);
            EXPECT_EQ (face.getAlpha(), 255);
            EXPECT_NEAR (face.getRed(), face.getGreen(), 1);

            if (on)
            {
                EXPECT_GT (face.getRed() - face.getBlue(), 3) << face.toDisplayString (true);
            }
            else
            {
                EXPECT_EQ (face.getRed(), face.getBlue()) << face.toDisplayString (true);
            }

            // Nothing outside the component, but for the triangle's tip, whose outline is
            // stretched 4 % past the body's and so a fraction of a pixel past the edge.
            for (int y = 0; y < image.getHeight(); ++y)
            {
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const bool inComponent = juce::Rectangle<int> (margin, margin, 60, 30).contains (x, y);
                    // Shape 2 points left and shape 3 right, so the exception covers just the side
                    // where the tip is.
                    const bool besideTip = (shape == 2 && x < margin) || (shape == 3 && x >= margin + 60);

                    ASSERT_TRUE (inComponent || besideTip || image.getPixelAt (x, y).getAlpha() == 0) << x - margin << ", " << y - margin;
                }
            }
        }
    }
}

TEST (PushButton, DrawsNothingAtZeroSize)
{
    vesk::PushButton button;
    button.setButtonText ("ON");
    button.setToggleState (true, juce::dontSendNotification);

    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (0, 30), juce::Point<int> (60, 0) })
    {
        SCOPED_TRACE (size.toString());
        // A new component is already 0 x 0, so the first pass paints a button that has not yet
        // been given a size.
        button.setSize (size.x, size.y);
        // The margin gives an image to paint on even when the component has no area, and would
        // show a glow that escaped.
        const auto image = renderWithMargin (button, 8);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
    }
}

TEST (PushButton, ShapesMatchTheReferenceImages)
{
    expectMatchesReference (renderShapeSheet (1.0f), "PushButtonShapes.png");
    expectMatchesReference (renderShapeSheet (2.0f), "PushButtonShapes@2x.png");
}
