#include "GuiTestSupport.h"
#include "gui/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// What the display paints, probed where its layout puts each part, and the timer's rate.
namespace
{
using Speed = SpectrumTap::Speed;

const juce::Colour plotFill (0xff171717), gridLine (0xff2b2b2b);

/** Lets the tests set the levels and reach the buttons and the timer. */
struct DrawnDisplay : public SpectrumDisplay
{
    explicit DrawnDisplay (SpectrumTap& t) : SpectrumDisplay (t) { setSize (532, 128); }

    juce::Rectangle<float> plot() const { return plotArea; }
    juce::Colour labels() const { return labelColour; }
    void setLevel (int band, float db) { levels[(size_t) band] = db; }
    float level (int band) const { return levels[(size_t) band]; }
    juce::Button& fast() { return fastButton; }
    kvshading::PanelLight& light() { return *panelLight; }

    int timerInterval()
    {
        // The timer is a private base; a cast of this form may name it.
        return ((juce::Timer*) this)->getTimerInterval();
    }
};

struct SpectrumDrawing : public ::testing::Test
{
    void SetUp() override
    {
        // The shared lamp is what another display or knob of the process last set; fix it.
        savedLamp = display->light().lamp;
        display->light().lamp = kvshading::Lamp();
    }

    void TearDown() override { display->light().lamp = savedLamp; }

    juce::Colour pixel (const juce::Image& image, int x, int y) const { return image.getPixelAt (x, y); }

    SpectrumTap tap;
    std::unique_ptr<DrawnDisplay> display = std::make_unique<DrawnDisplay> (tap);
    kvshading::Lamp savedLamp;
};

::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
        && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toDisplayString (true) << ", expected " << expected.toDisplayString (true);
}

/** The inked pixels' bounds within area (alpha above zero). */
juce::Rectangle<int> inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Rectangle<int> ink;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    return ink;
}

int alphaSum (const juce::Image& image, juce::Rectangle<int> area)
{
    int sum = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getAlpha();

    return sum;
}
} // namespace

TEST_F (SpectrumDrawing, TimerTicksThirtyTimesASecond)
{
    EXPECT_EQ (display->timerInterval(), 1000 / 30);
}

TEST_F (SpectrumDrawing, GridLinesAtEveryLevelAndMarkFrequency)
{
    const auto image = nivo_test::render (*display);

    // Across the plot between the 30 Hz and 100 Hz lines, and down it between -50 and -40 dB.
    const auto betweenLines = juce::roundToInt ((display->frequencyToX (30.0f) + display->frequencyToX (100.0f)) * 0.5f);
    const auto betweenLevels = juce::roundToInt (display->dbToY (-45.0f));

    for (auto level : { -80, -70, -60, -50, -40, -30, -20 })
    {
        SCOPED_TRACE (level);
        const auto y = juce::roundToInt (display->dbToY ((float) level));
        EXPECT_TRUE (near (pixel (image, betweenLines, y), gridLine, 1));
        EXPECT_TRUE (near (pixel (image, betweenLines, y + 3), plotFill, 1));
    }

    for (auto hz : { 30.0f, 100.0f, 300.0f, 1000.0f, 3000.0f, 10000.0f })
    {
        SCOPED_TRACE (hz);
        const auto x = juce::roundToInt (display->frequencyToX (hz));
        EXPECT_TRUE (near (pixel (image, x, betweenLevels), gridLine, 1));
        EXPECT_TRUE (near (pixel (image, x + 3, betweenLevels), plotFill, 1));
    }
}

TEST_F (SpectrumDrawing, LevelLabelsStandRightAlignedLeftOfThePlot)
{
    const auto image = nivo_test::render (*display);

    for (auto level : { -80, -60, -40, -20 })
    {
        SCOPED_TRACE (level);
        const auto y = juce::roundToInt (display->dbToY ((float) level));
        const auto ink = inkIn (image, { 0, y - 11, 25, 22 }); // left of the plot's wall
        ASSERT_FALSE (ink.isEmpty());
        // Three characters of 11 px type end at the right of their 24 px box.
        EXPECT_GE (ink.getRight(), 21);
        EXPECT_LE (ink.getRight(), 25);
        EXPECT_GE (ink.getX(), 4);
        EXPECT_NEAR ((float) ink.getCentreY(), (float) y, 3.0f) << "centred on its grid line";
    }
}

TEST_F (SpectrumDrawing, PanelBevelIsAFourPixelWallOutsideThePlot)
{
    const auto image = nivo_test::render (*display);
    const auto plot = display->plot().toNearestInt();

    // Along the top (clear of the buttons) and down the right side.
    const juce::Rectangle<int> top (40, plot.getY(), 340, 0), right (plot.getRight(), 25, 0, 80);

    EXPECT_GT (alphaSum (image, top.withTop (plot.getY() - 4).withHeight (4)), 1000) << "the wall above";
    EXPECT_GT (alphaSum (image, right.withWidth (4)), 1000) << "the wall at the right";
    EXPECT_EQ (alphaSum (image, top.withTop (plot.getY() - 9).withHeight (3)), 0) << "nothing beyond it";
    EXPECT_EQ (alphaSum (image, right.withX (plot.getRight() + 6).withWidth (3)), 0);

    // Inside, the plot keeps its own fill: the wall is cut down from the panel, not raised.
    for (int y = plot.getY() + 2; y < plot.getY() + 5; ++y)
    {
        for (int x = 40; x < 380; ++x)
        {
            const auto c = pixel (image, x, y);
            ASSERT_TRUE (near (c, plotFill, 1) || near (c, gridLine, 1)) << x << ", " << y;
        }
    }
}

TEST_F (SpectrumDrawing, BarsFadeFromTheirColourAtTheTopToAQuarterAtTheBottom)
{
    tap.belowFloor = false;
    for (int band = 0; band < SpectrumDisplay::numBands; ++band)
        display->setLevel (band, -10.0f);

    const auto image = nivo_test::render (*display);
    const auto plot = display->plot();
    const auto x = (int) (plot.getX() + 5.5f * plot.getWidth() / (float) SpectrumDisplay::numBands);

    // Rows clear of the grid lines.
    for (int y : { 20, 40, 60, 80, 95, 109 })
    {
        SCOPED_TRACE (y);
        const auto t = ((float) y + 0.5f - plot.getY()) / plot.getHeight();
        const auto bar = display->barColour.withAlpha (1.0f - 0.75f * t);
        EXPECT_TRUE (near (pixel (image, x, y), plotFill.overlaidWith (bar), 3));
    }
}

TEST_F (SpectrumDrawing, NoInputIsWrittenInTheMiddleOfThePlot)
{
    // The same picture without the words (levels at the floor draw no bars), with them added here.
    tap.belowFloor = false;
    const auto wordless = nivo_test::render (*display);
    auto expected = wordless.createCopy();
    {
        juce::Graphics g (expected);
        g.setColour (display->labels());
        g.setFont (juce::Font (11.0f));
        g.drawText ("no input", display->plot(), juce::Justification::centred, false);
    }

    tap.belowFloor = true;
    const auto actual = nivo_test::render (*display);

    const auto differing = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += near (a.getPixelAt (x, y), b.getPixelAt (x, y), 1) ? 0 : 1;
        return n;
    };

    EXPECT_GT (differing (actual, wordless), 20) << "words were drawn";
    EXPECT_EQ (differing (actual, expected), 0) << "and they are these";
}

TEST_F (SpectrumDrawing, UnlitSpeedButtonsBrightenUnderTheMouse)
{
    display->setSpeed (Speed::medium);
    auto& button = display->fast();
    const auto area = button.getBounds();

    const auto drawn = [&] (juce::Button::ButtonState state)
    {
        button.setState (state);
        return nivo_test::render (*display);
    };

    const auto normal = alphaSum (drawn (juce::Button::buttonNormal), area);
    const auto over = drawn (juce::Button::buttonOver);
    ASSERT_GT (normal, 0);
    EXPECT_NEAR ((float) normal / (float) alphaSum (over, area), 0.75f, 0.02f);

    // Full coverage somewhere in the word: the label colour itself, opaque.
    juce::Colour strongest;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (over.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                strongest = over.getPixelAt (x, y);

    EXPECT_TRUE (near (strongest.withAlpha (1.0f), display->labels(), 2));
}

TEST_F (SpectrumDrawing, LevelsWithinTheToleranceDoNotCountAsChanged)
{
    // Without a sample rate every band reads the floor exactly, where the levels start.
    ASSERT_EQ (tap.sampleRate.load(), 0.0);
    ASSERT_FALSE (display->refreshBands());

    const auto floor = SpectrumTap::floorDb;
    const auto up = [] (float v) { return std::nextafter (v, 0.0f); };

    // One float step at 110 is within 110 x epsilon; two are not.
    display->setLevel (3, up (floor));
    EXPECT_FALSE (display->refreshBands());
    EXPECT_EQ (display->level (3), up (floor)) << "an unchanged level is not stored";

    display->setLevel (3, up (up (floor)));
    EXPECT_TRUE (display->refreshBands());
    EXPECT_EQ (display->level (3), floor);
}
