/*
 * Checks what a channel view paints and which ticks its vertical axis reports, largely by
 * rendering a component to an image and comparing single pixels with colours worked out in the
 * test. ChannelFixture joins a controller, a data source, a ruler with fixed ticks and a view at
 * 0.1 s per pixel, so an expected x is the time multiplied by ten. The ruler reaches the view
 * through the controller, and a hovered axis reaches it through the axis's mouse callbacks.
 * Several tests delete one of these objects while another still refers to it, then render again to
 * show that no stale pointer is used.
 */
#include "DataViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using vesk::DataViewColourIds;
using vesk_test::ScaleSource;

// Mid grey leaves room in both directions, so a white overlay and a black one each shift it by a
// measurable amount.
const auto grey = juce::Colour (0xff808080);

/** A major tick at 2.5 s and a minor one at 5 s. */
struct FixedTicks : vesk::DataViewRuler::TickSource
{
    // Ignores the size and time range it is asked for, so the ticks stay put whatever the ruler
    // shows. At 0.1 s per pixel they fall on x 25 and x 50.
    juce::Array<vesk::DataViewRuler::Tick> makeTicks (int, double, double) override
    {
        juce::Array<vesk::DataViewRuler::Tick> result;
        result.add ({ 2.5, true, "2.5" });
        result.add ({ 5.0, false, {} });
        return result;
    }
};

/** Data (0, 100) shown as (0, 10) on a 100 x 60 channel view: one pixel is 0.1 s. */
struct ChannelFixture
{
    // The view is handed the addresses of the controller and the source, which works because both
    // are declared before it and are already built.
    explicit ChannelFixture (int channel = 1) : view (controller, channel, &source)
    {
        controller.setDataEnd (100.0);
        controller.setVisibleRange (0.0, 10.0);
        view.setSize (100, 60);
        // With the gradient off the whole view has one background colour, so a pixel test need not
        // allow for its height.
        view.setGradientBackground (false);
        view.setColour (DataViewColourIds::backgroundColourId, grey);
        ruler.setSize (100, 20);
        // Fills the ruler with ticks but does not give it to the controller. Until a test calls
        // useRuler() the view has no time grid.
        ruler.updateTicks();
    }

    void useRuler() { controller.setRuler (&ruler); }

    // Renders the whole view afresh on each call, so two calls around a state change show the
    // picture before and after it.
    juce::Colour pixel (int x, int y) { return vesk_test::render (view).getPixelAt (x, y); }

    // Declared first and therefore destroyed last: the ruler and the view below refer to the
    // controller and must be gone before it is.
    vesk::DataViewController controller;
    ScaleSource source { 0.0, 100.0 };
    FixedTicks ticks;
    vesk::DataViewRuler ruler { controller, &ticks };
    vesk::DataChannelView view;
};

/** Puts a look-and-feel holding one background colour in place while a view is built. */
struct ScopedDefaultBackground
{
    explicit ScopedDefaultBackground (juce::Colour c)
    {
        lookAndFeel.setColour (DataViewColourIds::backgroundColourId, c);
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    }
    // A null pointer makes JUCE fall back to its built-in look. This has to happen before the
    // member below is destroyed, or the default would point at a dead object.
    ~ScopedDefaultBackground() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    juce::LookAndFeel_V4 lookAndFeel;
};
} // namespace

TEST (DataChannelView, IsNamedAfterItsChannelIgnoresTheMouseAndIsOpaqueWithAnOpaqueBackground)
{
    vesk::DataViewController controller;
    ScaleSource source (0.0, 1.0);

    // The two colours differ by one step of alpha, 0xff against 0xfe, so the slightest
    // transparency must already make the view non-opaque.
    for (const auto& [colour, opaque] : { std::pair { juce::Colour (0xff102030), true },
                                          std::pair { juce::Colour (0xfe102030), false } })
    {
        SCOPED_TRACE (colour.toDisplayString (true).toStdString());
        // Declared before the view so that the view is built under this look and destroyed before
        // the look is taken away.
        ScopedDefaultBackground background (colour);
        vesk::DataChannelView view (controller, 3, &source);
        EXPECT_EQ (view.getName(), "DataChannelView chan 3");
        EXPECT_EQ (view.isOpaque(), opaque);

        // Both flags start as true, so the false values checked below must have been written by
        // the view's answer.
        bool clicks = true, childClicks = true;
        view.getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks);
        EXPECT_FALSE (childClicks);
    }
}

TEST (DataChannelView, FillsAFlatOrGradientBackgroundUnlessBothGradientEndsAreClear)
{
    struct Case
    {
        const char* name;
        bool gradient;
        juce::Colour top, bottom;
        juce::Colour expectedTop, expectedBottom;
    };

    const auto red = juce::Colour (0xffff0000), blue = juce::Colour (0xff0000ff), green = juce::Colour (0xff00ff00);
    // The flat case sets red and blue as well, to show that they are ignored while the gradient is
    // off. The clear case uses two colours of zero alpha but different RGB, and expects the green
    // the image was filled with: neither the gradient nor the grey is painted.
    const Case cases[] = {
        { "flat", false, red, blue, grey, grey },
        { "gradient", true, red, blue, red, blue },
        { "clear gradient", true, juce::Colours::transparentBlack, juce::Colours::transparentWhite, green, green },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        ChannelFixture f;
        f.view.setGradientBackground (tc.gradient);
        f.view.setColour (DataViewColourIds::backgroundTopColourId, tc.top);
        f.view.setColour (DataViewColourIds::backgroundBottomColourId, tc.bottom);
        const auto image = vesk_test::render (f.view, green);
        // The tolerance of 6 covers about one row of the gradient: red to blue over 60 rows
        // changes a channel by roughly 255 / 60, or 4.25, per row, and the first and last row need
        // not hit the end colours exactly.
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (50, 0), tc.expectedTop, 6));
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (50, 59), tc.expectedBottom, 6));
    }
}

TEST (DataChannelView, DrawsTheRulersTimeGridWhereItsChannelShouldHaveOne)
{
    struct Case
    {
        const char* name;
        bool withRuler;
        bool firstOnly;
        int channel;
        bool lines;
    };

    // The first-channel setting matters just for channel 1 here: it loses its lines while channel
    // 0 keeps them. Without a ruler channel 0 has none either.
    const Case cases[] = {
        { "every channel", true, false, 1, true },
        { "first channel only, channel 1", true, true, 1, false },
        { "first channel only, channel 0", true, true, 0, true },
        { "no ruler", false, false, 0, false },
    };

    const auto major = vesk::gridLineColour, minor = vesk::faintGridLineColour;

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        ChannelFixture f (tc.channel);

        if (tc.withRuler)
            f.useRuler();

        f.view.setTimeGridOnFirstChannelOnly (tc.firstOnly);
        const auto image = vesk_test::render (f.view);
        // The major tick at 2.5 s is pixel 25 and the minor one at 5 s is pixel 50, each blended
        // over the grey in its own colour.
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (25, 30), tc.lines ? grey.overlaidWith (major) : grey));
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (50, 30), tc.lines ? grey.overlaidWith (minor) : grey));
        // The pixels on both sides of the major line stay plain grey, which shows that it is one
        // pixel wide and not smeared over its neighbours.
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (24, 30), grey));
        EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (26, 30), grey));
    }
}

TEST (DataChannelView, HoveredAxisLinesAreDrawnAcrossTheViewWhileItIsHovered)
{
    ChannelFixture f;
    // The view gets the same height as the axis below. The source runs from 0 to 100, so 300
    // pixels give a tick every 30 and the line for 90 falls on row 30.
    f.view.setSize (100, 300);
    vesk::DataChannelVerticalAxis axis (f.view);
    axis.setSize (40, 300);
    const auto line = grey.overlaidWith (vesk::panelColour.contrasting (0.2f));
    const auto event = vesk_test::mouseAt (axis, { 5.0f, 5.0f }, { 5.0f, 5.0f });

    f.useRuler();
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 30), grey));
    axis.mouseEnter (event);
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 30), line));
    // The row below the line is untouched, so the line is one pixel high at most on that side.
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 31), grey));
    axis.mouseExit (event);
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 30), grey));

    SCOPED_TRACE ("without a ruler no grid at all");
    // The hovered axis's lines depend on the ruler as the time grid does: with none set, entering
    // the axis again leaves row 30 grey.
    f.controller.setRuler (nullptr);
    axis.mouseEnter (event);
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 30), grey));
}

TEST (DataChannelView, AnAxisDeletedWhileHoveredTakesItsLinesWithIt)
{
    ChannelFixture f;
    f.view.setSize (100, 300);
    f.useRuler();
    // Held by pointer so that the test can destroy the axis in the middle of a hover, while the
    // view lives on.
    auto axis = std::make_unique<vesk::DataChannelVerticalAxis> (f.view);
    axis->setSize (40, 300);
    const auto event = vesk_test::mouseAt (*axis, { 5.0f, 5.0f }, { 5.0f, 5.0f });
    axis->mouseEnter (event);
    ASSERT_FALSE (vesk_test::sameColour (f.pixel (10, 30), grey)) << "hovered: its lines are drawn";

    axis.reset(); // no mouseExit reaches a dying component
    // The view must have forgotten the axis by now, since the render in the next line would
    // otherwise follow a dangling pointer.
    EXPECT_EQ (f.view.getHoveredAxis(), nullptr);
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (10, 30), grey));
}

TEST (DataChannelView, TheTimeGridGoesWithARulerOfAnotherControllerThatIsDeleted)
{
    ChannelFixture f;
    vesk::DataViewController other;
    auto ruler = std::make_unique<vesk::DataViewRuler> (other, &f.ticks);
    ruler->setSize (100, 20);
    ruler->updateTicks();
    // The ruler was built for the other controller but is shown by this one, so this controller
    // has to notice the deletion by itself.
    f.controller.setRuler (ruler.get());
    ASSERT_FALSE (vesk_test::sameColour (f.pixel (25, 30), grey)) << "its grid is drawn";

    // Its destructor clears only its own controller's pointer.
    ruler.reset();
    EXPECT_EQ (f.controller.getRuler(), nullptr);
    EXPECT_TRUE (vesk_test::sameColour (f.pixel (25, 30), grey));
}

TEST (DataChannelView, SelectionIsBrightenedAndEverythingElseDarkened)
{
    struct Case
    {
        const char* name;
        double start, end;
        bool has;
        // Pairs of x and expected kind, all read on row 30.
        std::vector<std::pair<int, char>> pixels; // b: brightened, d: darkened, n: untouched
    };

    // At ten pixels per second the selection from 2 to 4 s brightens x 20 to 39, and 40 is already
    // outside. Swapped ends give the same picture, and an end at 5000 s brightens up to the last
    // pixel, 99. A selection wholly off screen still darkens the entire view, whereas no selection
    // at all changes nothing.
    const Case cases[] = {
        { "no selection", 2.0, 4.0, false, { { 10, 'n' }, { 30, 'n' } } },
        { "inside the window", 2.0, 4.0, true, { { 10, 'd' }, { 20, 'b' }, { 39, 'b' }, { 40, 'd' }, { 90, 'd' } } },
        { "anchor after the end", 4.0, 2.0, true, { { 19, 'd' }, { 30, 'b' }, { 40, 'd' } } },
        { "ends off screen", 5.0, 5000.0, true, { { 49, 'd' }, { 50, 'b' }, { 99, 'b' } } },
        { "wholly off screen", 20.0, 30.0, true, { { 0, 'd' }, { 99, 'd' } } },
    };

    // On the grey value 128 the white overlay gives about 153 and the black one about 109, far
    // enough apart not to be confused.
    const auto brightened = grey.overlaidWith (juce::Colours::white.withAlpha (0.2f));
    const auto darkened = grey.overlaidWith (juce::Colours::black.withAlpha (0.15f));

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        ChannelFixture f;

        if (tc.has)
        {
            f.controller.getSelection().setStart (tc.start);
            f.controller.getSelection().setEnd (tc.end);
        }

        const auto image = vesk_test::render (f.view);

        for (const auto& [x, kind] : tc.pixels)
        {
            SCOPED_TRACE (x);
            EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (x, 30),
                                                kind == 'b' ? brightened : kind == 'd' ? darkened : grey));
        }
    }
}

//==============================================================================
TEST (DataChannelVerticalAxis, LabelsRoundValuesOnePer30Pixels)
{
    using Ticks = std::vector<std::pair<int, std::string>>;

    struct Case
    {
        const char* name;
        double minimum, maximum;
        int height, titleHeight;
        Ticks expected;
    };

    // Each pair is y and label. Ten units take 30 pixels, so 100 sits at y 0 and 10 at y 270. The
    // label 0 would sit at y 300, just past the last row, and is left out.
    const Ticks tenSteps = { { 0, "100" }, { 30, "90" }, { 60, "80" }, { 90, "70" }, { 120, "60" },
                             { 150, "50" }, { 180, "40" }, { 210, "30" }, { 240, "20" }, { 270, "10" } };
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    // With a 20 px title the ticks are the same as without one, so y counts from below the title.
    // For 0 to 7 on 90 px there is room for three labels, 7 / 3 is about 2.3 and the whole step is
    // 3: 6 lies at 1 / 7 of 90, rounded to 13, and 3 at 4 / 7 of 90, rounded to 51. The remaining
    // cases have no usable height or range and must give an empty list.
    const Case cases[] = {
        { "0 to 100 on 300 px", 0.0, 100.0, 300, 0, tenSteps },
        { "below a 20 px title", 0.0, 100.0, 320, 20, tenSteps },
        { "0 to 7 on 90 px", 0.0, 7.0, 90, 0, { { 13, "6" }, { 51, "3" } } },
        { "shorter than 30 px", 0.0, 100.0, 29, 0, {} },
        { "no extent", 5.0, 5.0, 300, 0, {} },
        { "not a number", 0.0, nan, 300, 0, {} },
        { "title taller than the axis", 0.0, 100.0, 300, 300, {} },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        vesk::DataViewController controller;
        ScaleSource source (tc.minimum, tc.maximum);
        vesk::DataChannelView view (controller, 0, &source);
        vesk::DataChannelVerticalAxis axis (view);
        axis.setTitleHeight (tc.titleHeight);
        axis.setSize (40, tc.height);

        // Copied into plain pairs so that one comparison covers the count, the order, the
        // positions and the texts.
        Ticks actual;

        for (const auto& tick : axis.getTicks())
            actual.emplace_back (tick.y, tick.label.toStdString());

        EXPECT_EQ (actual, tc.expected);
    }
}

TEST (DataChannelVerticalAxis, OutlivesItsChannelViewInEitherOrder)
{
    // The track owns the channel views: a panel that declares its axes before the track, or
    // rebuilds its channels, keeps axes whose view is gone.
    for (const auto rebuild : { true, false })
    {
        SCOPED_TRACE (rebuild ? "channels rebuilt" : "track deleted first");
        vesk::DataViewController controller;
        ScaleSource source (0.0, 100.0);
        auto track = std::make_unique<vesk::DataTrackView> (controller, nullptr);
        // The track takes ownership in the next line. This raw pointer dangles once the channels
        // are deleted below and must not be used after that.
        auto* view = new vesk::DataChannelView (controller, 0, &source);
        track->addChannel (view);
        auto axis = std::make_unique<vesk::DataChannelVerticalAxis> (*view);
        axis->setTitleHeight (16);
        axis->setSize (40, 316);
        const auto event = vesk_test::mouseAt (*axis, { 5.0f, 5.0f }, { 5.0f, 5.0f });
        axis->mouseEnter (event);
        // Confirms that the view and the axis know each other before the view goes, as the rest
        // would prove nothing otherwise.
        ASSERT_EQ (view->getHoveredAxis(), axis.get());

        if (rebuild)
            track->deleteAllChannels();
        else
            track.reset();

        // Without its view the axis has nothing to label and nothing to tell.
        axis->setSize (40, 200);
        EXPECT_TRUE (axis->getTicks().isEmpty());
        const auto image = vesk_test::render (*axis);
        // The point (20, 8) lies in the middle of the 16 px title strip, which has to stay
        // transparent now.
        EXPECT_EQ (image.getPixelAt (20, 8).getAlpha(), 0) << "no title";
        // Leaving, entering and destruction would each normally inform the view, so all three are
        // tried without one.
        axis->mouseExit (event);
        axis->mouseEnter (event);
        axis.reset();
    }
}

TEST (DataChannelVerticalAxis, StopsWhenAStepNoLongerMovesDownTheAxis)
{
    struct Case
    {
        const char* name;
        double minimum, maximum;
    };

    // A step of 7 is below half the spacing of doubles near 1e17, and a reversed scale walks
    // away from the plot: both used to loop for ever.
    const Case cases[] = {
        { "step lost in the precision", 1.0e17, 1.0e17 + 64.0 },
        { "reversed scale", 100.0, 0.0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        vesk::DataViewController controller;
        ScaleSource source (tc.minimum, tc.maximum);
        vesk::DataChannelView view (controller, 0, &source);
        vesk::DataChannelVerticalAxis axis (view);
        axis.setSize (40, 300);

        // 300 pixels hold ten spaces of 30, so even with a mark at both ends there are no more
        // than 11. In the first case 64 / 10 is 6.4, hence the step of 7, while neighbouring
        // doubles there are 16 apart and adding 7 rounds back to the same value.
        EXPECT_LE (axis.getTicks().size(), 11);

        for (const auto& tick : axis.getTicks())
        {
            EXPECT_GE (tick.y, 0);
            EXPECT_LT (tick.y, 300);
        }
    }
}

TEST (DataChannelVerticalAxis, PaintsTitleLabelsAndTickMarks)
{
    vesk::DataViewController controller;
    ScaleSource source (0.0, 100.0);
    vesk::DataChannelView view (controller, 0, &source);
    vesk::DataChannelVerticalAxis axis (view);
    // 16 px of title and 300 px of plot, so a tick's row in the image is its y plus 16.
    axis.setTitleHeight (16);
    axis.setSize (40, 316);

    const auto background = juce::Colour (0xff000000);
    const auto image = vesk_test::render (axis, background);
    vesk_test::writePng (image, juce::File (VESK_TEST_OUTPUT_DIR).getChildFile ("DataChannelVerticalAxis.png"));

    // True as soon as one pixel in the area differs from the background. The right and bottom
    // bounds are excluded.
    const auto hasInk = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;

        return false;
    };

    EXPECT_TRUE (hasInk ({ 0, 0, 40, 16 })) << "the title";
    // The line for 90 is on row 46. The area starts two rows lower, at 48, so that the line itself
    // cannot pass for a label.
    EXPECT_TRUE (hasInk ({ 0, 16 + 30 + 2, 40, 12 })) << "the label of 90 below its line";
    SCOPED_TRACE ("the tick mark and the line");
    // On the same row, x 38 belongs to the tick mark at the right side and x 10 to the fainter
    // line, so the two checks tell their colours apart.
    EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (38, 16 + 30), background.overlaidWith (juce::Colours::grey)));
    EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (10, 16 + 30),
                                        background.overlaidWith (vesk::panelColour.contrasting (0.2f))));
}

