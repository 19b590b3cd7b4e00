#include "GuiTestSupport.h"
#include "ProcessorFixture.h"
#include "gui/SpectrumDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Speed = SpectrumTap::Speed;

/** Exposes the timer and what it left behind. */
struct TestDisplay : public SpectrumDisplay
{
    explicit TestDisplay (SpectrumTap& t) : SpectrumDisplay (t) { setSize (532, 128); }

    using SpectrumDisplay::timerCallback;

    float level (int band) const { return levels[(size_t) band]; }
    juce::Rectangle<float> plot() const { return plotArea; }
    const kvshading::BevelCache& cache() const { return panelCache; }
    kvshading::PanelLight& light() { return *panelLight; }

    juce::Button& button (Speed s)
    {
        return s == Speed::fast ? static_cast<juce::Button&> (fastButton)
                                : s == Speed::medium ? static_cast<juce::Button&> (mediumButton) : slowButton;
    }
};

struct Tone
{
    double hz;
    float db; // the level a sine of this amplitude reads: RMS relative to full scale
};

float amplitudeFor (float db) { return std::sqrt (2.0f) * std::pow (10.0f, db / 20.0f); }

/** Pushes seconds of the tones (plus white noise of the given amplitude) into the tap in
    blocks of 512, draining after each as the display's timer would. The tones start at sample
    offset; returns the offset after the last sample, so that runs can be joined.
*/
int play (SpectrumTap& tap, double rate, double seconds, const std::vector<Tone>& tones, float noise = 0.0f, int offset = 0)
{
    juce::Random random (1234 + offset);
    juce::AudioBuffer<float> block (1, 512);
    const auto total = juce::roundToInt (rate * seconds);

    for (int done = 0; done < total; done += 512)
    {
        const auto n = juce::jmin (512, total - done);
        block.setSize (1, n, false, false, true);

        for (int s = 0; s < n; ++s)
        {
            const auto t = (double) (offset + done + s) / rate;
            auto v = noise * (2.0f * random.nextFloat() - 1.0f);

            for (const auto& tone : tones)
                v += amplitudeFor (tone.db) * (float) std::sin (2.0 * juce::MathConstants<double>::pi * tone.hz * t);

            block.setSample (0, s, v);
        }

        tap.pushSamples (block);
        tap.processPendingSamples();
    }

    return offset + total;
}

bool isBarPixel (juce::Colour c) { return c.getRed() > c.getGreen() + 20; }

/** Light grey, as text, labels and the reference line are; the grid and the plot are darker. */
bool isBrightNeutral (juce::Colour c)
{
    const auto r = (int) c.getRed(), g = (int) c.getGreen(), b = (int) c.getBlue();
    return std::abs (r - g) < 12 && std::abs (g - b) < 12 && r > 0x40;
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area, bool (*test) (juce::Colour))
{
    int n = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;

    return n;
}

/** Topmost bar pixel in the middle column of a band's bar, or -1 when it has none. */
int barTop (const juce::Image& image, const TestDisplay& d, int band)
{
    const auto plot = d.plot();
    const auto barWidth = plot.getWidth() / (float) SpectrumDisplay::numBands;
    const auto x = (int) (plot.getX() + ((float) band + 0.5f) * barWidth - 0.5f);

    for (int y = (int) plot.getY(); y < (int) plot.getBottom(); ++y)
        if (isBarPixel (image.getPixelAt (x, y)))
            return y;

    return -1;
}

int bandOf (double hz)
{
    for (int i = 0; i < SpectrumDisplay::numBands; ++i)
        if (hz >= SpectrumDisplay::bandLow (i) && hz < SpectrumDisplay::bandHigh (i))
            return i;

    return -1;
}

/** Leaves the tap active, as the first tick does. */
void activate (SpectrumTap& t, double rate)
{
    t.prepare (rate);
    t.setDisplayActive (true);
    t.processPendingSamples();
}

/** A display at the panel's size over its own tap. */
struct SpectrumDisplayTest : public ::testing::Test
{
    SpectrumTap tap;
    std::unique_ptr<TestDisplay> display = std::make_unique<TestDisplay> (tap);
};
} // namespace

//==============================================================================
TEST (SpectrumDisplayScale, BandsTileTheFrequencyAxis)
{
    EXPECT_FLOAT_EQ (SpectrumDisplay::bandCentre (17), 1000.0f);
    EXPECT_NEAR (SpectrumDisplay::bandLow (0), 17.538f, 0.001f);
    EXPECT_NEAR (SpectrumDisplay::bandHigh (30), 22627.0f, 1.0f);

    SpectrumTap tap;
    TestDisplay d (tap);
    const auto plot = d.plot();
    const auto barWidth = plot.getWidth() / 31.0f;

    // Each band's bar stands over its own stretch of the logarithmic axis.
    for (int i = 0; i < SpectrumDisplay::numBands; ++i)
    {
        SCOPED_TRACE (i);
        const auto left = plot.getX() + (float) i * barWidth;
        EXPECT_NEAR (d.frequencyToX (SpectrumDisplay::bandLow (i)), left, 0.01f);
        EXPECT_NEAR (d.frequencyToX (SpectrumDisplay::bandCentre (i)), left + 0.5f * barWidth, 0.01f);
        EXPECT_NEAR (d.frequencyToX (SpectrumDisplay::bandHigh (i)), left + barWidth, 0.01f);
    }
}

TEST (SpectrumDisplayScale, LevelsMapOntoThePlotAndClampAtItsEdges)
{
    SpectrumTap tap;
    TestDisplay d (tap);

    const struct
    {
        float db, y;
    } cases[] { { -10.0f, 19.0f }, { -5.0f, 19.0f }, { 40.0f, 19.0f }, { -50.0f, 65.0f },
                { -90.0f, 111.0f }, { -95.0f, 111.0f }, { -110.0f, 111.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        EXPECT_FLOAT_EQ (d.dbToY (c.db), c.y);
    }
}

TEST (SpectrumDisplayLayout, PlotAndButtonsFollowTheSize)
{
    using R = juce::Rectangle<int>;

    const struct
    {
        int w, h;
        juce::Rectangle<float> plot;
        R fast, medium, slow;
    } cases[] {
        { 532, 128, { 30, 19, 472, 92 }, { 388, 0, 38, 14 }, { 426, 0, 38, 14 }, { 464, 0, 38, 14 } },
        { 100, 30, { 30, 19, 40, 0 }, { 0, 0, 38, 14 }, { 38, 0, 32, 14 }, { 70, 0, 0, 14 } },
        { 20, 10, { 20, 10, 0, 0 }, { 0, 0, 0, 10 }, { 0, 0, 0, 10 }, { 0, 0, 0, 10 } },
        { 0, 0, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        SpectrumTap tap;
        TestDisplay d (tap);
        d.setSize (c.w, c.h);

        EXPECT_EQ (d.plot(), c.plot);
        EXPECT_EQ (d.button (Speed::fast).getBounds(), c.fast);
        EXPECT_EQ (d.button (Speed::medium).getBounds(), c.medium);
        EXPECT_EQ (d.button (Speed::slow).getBounds(), c.slow);

        // A degenerate plot still paints, with "no input" and with bars.
        nivo_test::render (d);
        tap.prepare (48000.0);
        tap.setDisplayActive (true);
        play (tap, 48000.0, 0.2, { { 1000.0, -20.0f } });
        EXPECT_TRUE (d.refreshBands());
        nivo_test::render (d);
    }
}

//==============================================================================
TEST_F (SpectrumDisplayTest, StartsWithTheTapsSpeedAndLetsClicksThroughToItsParent)
{
    display.reset();
    tap.speed = Speed::slow;
    display = std::make_unique<TestDisplay> (tap);

    EXPECT_EQ (tap.speed, Speed::slow);
    EXPECT_FALSE (display->button (Speed::fast).getToggleState());
    EXPECT_FALSE (display->button (Speed::medium).getToggleState());
    EXPECT_TRUE (display->button (Speed::slow).getToggleState());

    const char* names[] { "FAST", "MED", "SLOW" };
    ASSERT_EQ (display->getNumChildComponents(), 3);

    for (int i = 0; i < 3; ++i)
    {
        auto* child = display->getChildComponent (i);
        EXPECT_EQ (child->getName(), names[i]);
        EXPECT_EQ (dynamic_cast<juce::Button&> (*child).getButtonText(), names[i]);
        EXPECT_TRUE (child->isVisible());
    }

    bool self = true, children = false;
    display->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
}

TEST_F (SpectrumDisplayTest, DestructorStopsTheAudioThreadWriting)
{
    tap.setDisplayActive (true);
    display.reset();
    EXPECT_FALSE (tap.displayActive.load());
}

TEST_F (SpectrumDisplayTest, ClickingASpeedLightsItAloneAndReportsIt)
{
    display->setSpeed (Speed::fast);
    std::vector<Speed> reported;
    display->onSpeedChange = [&] (Speed s) { reported.push_back (s); };

    display->button (Speed::medium).triggerClick();
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return ! reported.empty(); }));

    EXPECT_EQ (reported, std::vector<Speed> { Speed::medium });
    EXPECT_EQ (tap.speed, Speed::medium);
    EXPECT_EQ (SpectrumTap::getTimeConstantSeconds (tap.speed), 5.0f);
    EXPECT_FALSE (display->button (Speed::fast).getToggleState());
    EXPECT_TRUE (display->button (Speed::medium).getToggleState());
    EXPECT_FALSE (display->button (Speed::slow).getToggleState());

    // From code: lit and set, but not reported.
    display->setSpeed (Speed::slow);
    EXPECT_EQ (reported.size(), 1u);
    EXPECT_EQ (tap.speed, Speed::slow);
    EXPECT_FALSE (display->button (Speed::medium).getToggleState());
    EXPECT_TRUE (display->button (Speed::slow).getToggleState());
}

TEST_F (SpectrumDisplayTest, LitSpeedIsDrawnInTheBarColourAndTheOthersInGrey)
{
    for (auto speed : { Speed::fast, Speed::medium, Speed::slow })
    {
        SCOPED_TRACE ((int) speed);
        display->setSpeed (speed);
        const auto image = nivo_test::render (*display);

        for (auto other : { Speed::fast, Speed::medium, Speed::slow })
        {
            SCOPED_TRACE ((int) other);
            const auto area = display->button (other).getBounds();
            const auto accent = countPixels (image, area, isBarPixel);
            const auto grey = countPixels (image, area, isBrightNeutral);

            if (other == speed)
            {
                EXPECT_GT (accent, 10);
                EXPECT_EQ (grey, 0);
            }
            else
            {
                EXPECT_EQ (accent, 0);
                EXPECT_GT (grey, 10);
            }
        }
    }
}

//==============================================================================
TEST_F (SpectrumDisplayTest, BarsRiseToTheirBandLevels)
{
    activate (tap, 48000.0);
    // The tones' abrupt start splatters over every band while the first frames count; at the
    // fast speed they are forgotten within a few seconds.
    display->setSpeed (Speed::fast);
    // Above the top of the scale, in the middle, and above the floor but below the scale.
    play (tap, 48000.0, 4.0, { { 100.0, -5.0f }, { 1000.0, -40.0f }, { 5000.0, -95.0f } });
    ASSERT_TRUE (display->refreshBands());
    ASSERT_FALSE (tap.belowFloor);

    EXPECT_NEAR (display->level (bandOf (100.0)), -5.0f, 0.5f);
    EXPECT_NEAR (display->level (bandOf (1000.0)), -40.0f, 0.5f);
    EXPECT_NEAR (display->level (bandOf (5000.0)), -95.0f, 1.0f); // over the float FFT's own noise

    const auto image = nivo_test::render (*display);

    for (int i = 0; i < SpectrumDisplay::numBands; ++i)
    {
        SCOPED_TRACE (i);
        const auto level = display->level (i);
        const auto top = barTop (image, *display, i);

        if (level > -90.0f)
        {
            EXPECT_NEAR ((float) top, display->dbToY (level), 1.0f);
        }
        else
        {
            EXPECT_EQ (top, -1) << level;
        }
    }

    EXPECT_EQ (barTop (image, *display, bandOf (100.0)), (int) display->plot().getY());
    // Nothing says "no input" over a signal.
    EXPECT_EQ (countPixels (image, display->plot().withSizeKeepingCentre (60.0f, 14.0f).toNearestInt(), isBrightNeutral), 0);
}

TEST_F (SpectrumDisplayTest, NoInputShowsUntilTheAveragesRiseAboveTheFloor)
{
    const struct
    {
        const char* name;
        double rate;
        std::vector<Tone> tones;
        bool noInput;
    } cases[] {
        { "no audio yet", 0.0, { { 1000.0, 0.0f } }, true },
        { "digital silence", 48000.0, {}, true },
        { "quiet tone", 48000.0, { { 1000.0, -95.0f } }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SpectrumTap t;
        TestDisplay d (t);
        activate (t, c.rate);
        play (t, c.rate > 0.0 ? c.rate : 48000.0, 0.5, c.tones);

        // Levels start at the floor, so a tap that reads the floor everywhere changes nothing.
        EXPECT_EQ (d.refreshBands(), ! c.noInput);
        EXPECT_EQ (t.belowFloor, c.noInput);

        for (int i = 0; i < SpectrumDisplay::numBands; ++i)
        {
            if (c.noInput)
            {
                EXPECT_EQ (d.level (i), -110.0f) << i;
            }
            else
            {
                EXPECT_LE (d.level (i), -90.0f) << i;
            }
        }

        const auto image = nivo_test::render (d);
        EXPECT_EQ (countPixels (image, d.plot().toNearestInt(), isBarPixel), 0);

        const auto text = countPixels (image, d.plot().withSizeKeepingCentre (60.0f, 14.0f).toNearestInt(), isBrightNeutral);

        if (c.noInput)
        {
            EXPECT_GT (text, 20);
        }
        else
        {
            EXPECT_EQ (text, 0);
        }
    }
}

TEST_F (SpectrumDisplayTest, BelowTheFloorHidesBarsThatWideBandsStillShow)
{
    // With every bin at the floor the top band still sums to about -81 dB, so the tap's
    // floor flag, not the band levels, must hide the bars.
    activate (tap, 48000.0);
    play (tap, 48000.0, 0.5, {}, 0.5f);
    display->refreshBands();
    ASSERT_GT (display->level (30), -90.0f);

    tap.belowFloor = true;
    const auto image = nivo_test::render (*display);
    EXPECT_EQ (countPixels (image, display->plot().toNearestInt(), isBarPixel), 0);
    EXPECT_GT (countPixels (image, display->plot().withSizeKeepingCentre (60.0f, 14.0f).toNearestInt(), isBrightNeutral), 20);
}

TEST_F (SpectrumDisplayTest, ReferenceLineFollowsTheKiloHertzBandOnly)
{
    const struct
    {
        double hz;
        bool line;
    } cases[] { { 1000.0, true }, { 100.0, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        SpectrumTap t;
        TestDisplay d (t);
        activate (t, 48000.0);
        play (t, 48000.0, 1.0, { { c.hz, -40.0f } });
        d.refreshBands();
        ASSERT_EQ (d.level (SpectrumDisplay::referenceBand) > -90.0f, c.line);

        const auto image = nivo_test::render (d);
        // The lowest bands stay empty with either tone, so only the line can light them.
        const auto strip = d.plot().reduced (3.0f).withWidth (70.0f).toNearestInt();
        const auto lit = countPixels (image, strip, isBrightNeutral);

        if (c.line)
        {
            const auto y = juce::roundToInt (d.dbToY (d.level (SpectrumDisplay::referenceBand)));
            const auto row = strip.withY (y - 1).withHeight (3);
            EXPECT_EQ (countPixels (image, row, isBrightNeutral), lit);
            EXPECT_GT (lit, 20);
            // Dashes of 3 every 6 from the plot's left edge.
            EXPECT_GT (countPixels (image, row.withX (37).withWidth (1), isBrightNeutral), 0);
            EXPECT_EQ (countPixels (image, row.withX (40).withWidth (1), isBrightNeutral), 0);
        }
        else
        {
            EXPECT_EQ (lit, 0);
        }
    }
}

TEST_F (SpectrumDisplayTest, TopBandsStopAtHalfTheSampleRate)
{
    const struct
    {
        double rate;
        bool topBandShown;
    } cases[] { { 44100.0, true }, { 32000.0, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        SpectrumTap t;
        TestDisplay d (t);
        activate (t, c.rate);
        play (t, c.rate, 0.5, {}, 0.5f);
        d.refreshBands();

        // The band below the top reaches past 16 kHz too, yet starts below it.
        EXPECT_GT (d.level (29), -90.0f);
        const auto image = nivo_test::render (d);

        if (c.topBandShown)
        {
            EXPECT_GT (d.level (30), -90.0f);
            EXPECT_NE (barTop (image, d, 30), -1);
        }
        else
        {
            EXPECT_EQ (d.level (30), -110.0f);
            EXPECT_EQ (barTop (image, d, 30), -1);
        }
    }
}

TEST_F (SpectrumDisplayTest, BevelIsRenderedAgainOnlyWhenBoundsScaleOrLampChange)
{
    auto& light = display->light();
    const auto savedLamp = light.lamp;

    nivo_test::render (*display);
    const auto first = display->cache().image;
    ASSERT_TRUE (first.isValid());

    nivo_test::render (*display);
    EXPECT_TRUE (display->cache().image == first);

    nivo_test::render (*display, 2.0f);
    const auto doubled = display->cache().image;
    EXPECT_FALSE (doubled == first);
    EXPECT_NEAR (doubled.getWidth(), 2 * first.getWidth(), 4);

    nivo_test::render (*display, 8.0f); // at most 4 device pixels per unit
    EXPECT_EQ (display->cache().scale, 4.0f);

    nivo_test::render (*display, 2.0f);
    const auto again = display->cache().image;
    light.lamp.degrees += 30.0f;
    EXPECT_EQ (display->getPanelBevelParams().lamp.degrees, light.lamp.degrees);
    nivo_test::render (*display, 2.0f);
    EXPECT_FALSE (display->cache().image == again);

    const auto beforeResize = display->cache().image;
    display->setSize (400, 128);
    nivo_test::render (*display, 2.0f);
    EXPECT_FALSE (display->cache().image == beforeResize);

    light.lamp = savedLamp;
}

//==============================================================================
namespace
{
/** Counts the display's repaints: the framework hands every repaint to the cached image first. */
struct RepaintCounter : public juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return ++count, false; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, false; }
    void releaseResources() override {}

    int count = 0;
};

/** The display in a window on the desktop, so that it can be showing; the timer is ticked by hand. */
struct SpectrumDisplayOnDesktop : public ::testing::Test
{
    void SetUp() override
    {
        window.setSize (532, 128);
        window.addAndMakeVisible (*display);
        window.addToDesktop (0);
        window.setVisible (true);
        ASSERT_TRUE (display->isShowing());
    }

    void TearDown() override
    {
        display.reset();
        window.removeFromDesktop();
    }

    /** Plays a tone in runs of 1/30 s of audio, ticking after each. */
    void playWithTicks (int runs, Tone tone, int samplesPerRun = 1600)
    {
        for (int i = 0; i < runs; ++i)
        {
            clock = play (tap, rate, samplesPerRun / rate, { tone }, 0.0f, clock);
            display->timerCallback();
        }
    }

    int clock = 0;
    static constexpr double rate = 48000.0;
    SpectrumTap tap;
    juce::Component window;
    std::unique_ptr<TestDisplay> display = std::make_unique<TestDisplay> (tap);
};
} // namespace

TEST_F (SpectrumDisplayOnDesktop, TicksSwitchTheTapWithTheDisplaysVisibility)
{
    tap.prepare (rate);
    EXPECT_FALSE (tap.displayActive.load());

    display->timerCallback();
    EXPECT_TRUE (tap.displayActive.load());
    EXPECT_FALSE (tap.resetRequested.load()); // taken by the same tick

    window.setVisible (false);
    display->timerCallback();
    EXPECT_FALSE (tap.displayActive.load());

    window.setVisible (true);
    display->timerCallback();
    EXPECT_TRUE (tap.displayActive.load());
}

TEST_F (SpectrumDisplayOnDesktop, RepaintsOnlyWhenABandLevelChanged)
{
    tap.prepare (rate);
    auto* counter = new RepaintCounter;
    display->setCachedComponentImage (counter);
    counter->count = 0;

    display->timerCallback(); // active, but nothing analysed yet
    EXPECT_EQ (counter->count, 0);

    play (tap, rate, 0.1, { { 1000.0, -20.0f } });
    display->timerCallback();
    EXPECT_EQ (counter->count, 1);
    EXPECT_GT (display->level (SpectrumDisplay::referenceBand), -90.0f);

    display->timerCallback(); // no new audio
    display->timerCallback();
    EXPECT_EQ (counter->count, 1);

    window.setVisible (false);
    display->timerCallback();
    EXPECT_EQ (counter->count, 1);
}

TEST_F (SpectrumDisplayOnDesktop, HidingAndShowingRestartsTheAveraging)
{
    tap.prepare (rate);
    display->timerCallback();
    playWithTicks (30, { 1000.0, -10.0f });
    EXPECT_NEAR (display->level (SpectrumDisplay::referenceBand), -10.0f, 1.0f);

    window.setVisible (false);
    display->timerCallback();
    play (tap, rate, 0.2, { { 1000.0, -10.0f } }); // not taken while hidden

    window.setVisible (true);
    display->timerCallback();
    EXPECT_EQ (tap.getFramesAveraged(), 0);

    // A fresh running mean: five frames of a tone 20 dB quieter read close to it, where the
    // old averages would still be near -10.
    playWithTicks (5, { 1000.0, -30.0f }, 2048);
    EXPECT_EQ (tap.getFramesAveraged(), 5);
    EXPECT_NEAR (display->level (SpectrumDisplay::referenceBand), -30.0f, 3.0f);
}

TEST_F (SpectrumDisplayOnDesktop, ProcessorInputReachesTheBands)
{
    ProcessorHarness harness;
    harness.prepare (rate, 512);
    TestDisplay d (harness.processor->spectrumTap);
    window.addAndMakeVisible (d);
    d.timerCallback();

    // Half-scale 1 kHz on both channels, about one tick's worth of audio per tick.
    for (int start = 0; start < (int) rate; start += 1536)
    {
        auto block = harness.makeSignal (2, 1536, [start] (int, int s) {
            return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (start + s) / rate);
        });
        harness.process (block);
        d.timerCallback();
    }

    EXPECT_NEAR (d.level (SpectrumDisplay::referenceBand), -9.03f, 0.5f);
    EXPECT_LT (d.level (bandOf (100.0)), -60.0f);
}

//==============================================================================
namespace
{
/** The display in a window that sits inside another window, as an editor sits in a host's:
    hiding the outer window hides the display's window without the framework knowing.
*/
struct SpectrumDisplayInAHostWindowOnDesktop : public SpectrumDisplayOnDesktop
{
    void SetUp() override
    {
        host.setSize (600, 200);
        host.addToDesktop (0);
        host.setVisible (true);
        window.setSize (532, 128);
        window.addAndMakeVisible (*display);
        window.addToDesktop (0, host.getWindowHandle());
        window.setVisible (true);
        ASSERT_TRUE (seen (true));
        tap.prepare (rate);
        counter = new RepaintCounter;
        display->setCachedComponentImage (counter);
    }

    void TearDown() override
    {
        SpectrumDisplayOnDesktop::TearDown();
        host.removeFromDesktop();
    }

    /** Waits until the platform reports the display's window as seen or not. */
    bool seen (bool expected)
    {
        return nivo_test::pumpUntil ([this, expected] { return visibility.canBeSeen (*display) == expected; }, 5000);
    }

    juce::Component host;
    WindowVisibility visibility;
    RepaintCounter* counter = nullptr; // owned by the display
};
} // namespace

TEST_F (SpectrumDisplayInAHostWindowOnDesktop, AHiddenHostWindowStopsThePaintsButNotTheAnalysis)
{
    playWithTicks (10, { 1000.0, -20.0f });
    const auto paintsWhileSeen = counter->count;
    EXPECT_GT (paintsWhileSeen, 0);

    host.setVisible (false);
    ASSERT_TRUE (seen (false));
    EXPECT_TRUE (display->isShowing()) << "the framework does not know";

    const auto framesBefore = tap.getFramesAveraged();
    const auto levelBefore = display->level (SpectrumDisplay::referenceBand);
    playWithTicks (20, { 1000.0, -40.0f });
    EXPECT_EQ (counter->count, paintsWhileSeen);
    EXPECT_TRUE (tap.displayActive.load());
    EXPECT_GT (tap.getFramesAveraged(), framesBefore) << "the tap is drained and analysed while hidden";
    EXPECT_LT (display->level (SpectrumDisplay::referenceBand), levelBefore - 3.0f);

    // The first tick after it shows again repaints what changed while it was hidden, without
    // new audio.
    host.setVisible (true);
    ASSERT_TRUE (seen (true));
    counter->count = 0;
    display->timerCallback();
    EXPECT_GT (counter->count, 0);
    display->timerCallback();
    const auto afterCatchingUp = counter->count;
    display->timerCallback();
    EXPECT_EQ (counter->count, afterCatchingUp);
}
