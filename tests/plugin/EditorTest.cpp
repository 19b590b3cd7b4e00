/*
 * Exercises the plugin's editor on the running JUCE message loop: its window size, its stored
 * scale, its menu and the images that outlive it. A typical test makes an editor through the
 * fixture, changes its size, lets the loop run and reads the scale back from the settings file.
 * Saves come from a countdown on the message thread or from closing, so tests wait for a condition
 * and use a shorter timer, started earlier, to prove the order. Tests with real mouse events put
 * the editor in a desktop window first, and the last ones count how much a second window renders.
 */
#include "EditorTestSupport.h"
#include "GuiTestSupport.h"
#include "IncrementalPainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

using EditorTest = nivo_test::EditorFixture;
using nivo_test::CapturingLogger;
using nivo_test::findInterface;

namespace
{
/** Calls a function once from the framework's timer. JUCE's timer thread can fire a timer
    early (it takes the time it waited for the message thread off every countdown, also off one
    started meanwhile), so the tests bound no waits by the clock. What it keeps is the order:
    every countdown loses the same time, so a shorter one started first always ends first.
*/
struct OneShotTimer : private juce::Timer
{
    // Leaves function empty. timerCallback() calls it unchecked, so it must be assigned before the
    // timer ends; this form serves a callback that has to refer to its own timer.
    OneShotTimer() = default;
    explicit OneShotTimer (std::function<void()> f) : function (std::move (f)) {}
    // Stops while function still exists, so no callback can reach a timer that is partly
    // destroyed.
    ~OneShotTimer() override { stopTimer(); }

    void start (int ms) { startTimer (ms); }

    std::function<void()> function;
    bool fired = false;

private:
    void timerCallback() override
    {
        // Stopping comes first because function may call start() again, as the resize test does;
        // stopping afterwards would cancel that new countdown.
        stopTimer();
        fired = true;
        function();
    }
};

/** Shorter than the editor's 500 ms save countdown. */
constexpr int probeMs = 400;
} // namespace

//==============================================================================
TEST_F (EditorTest, SettingsLiveInTheMakersFolderOfTheUsersApplicationData)
{
    const auto folder = NivoAudioProcessorEditor::getSettingsFolder();
    EXPECT_EQ (folder, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                           .getChildFile ("Tollmere Audio")
                           .getChildFile ("Nivo"));
   #if ! JUCE_WINDOWS
    // The tests below delete and rewrite the settings file, so here it must lie in the sandbox and
    // not among the user's own settings.
    EXPECT_TRUE (folder.isAChildOf (sandbox.folder)) << folder.getFullPathName();
   #endif
}

TEST_F (EditorTest, OpensAtTheStoredScaleWithinItsRange)
{
    // The expected sizes are 560 x 380 times the scale, held between 0.75 and 2. So 3.5 becomes 2
    // and gives 1120 x 760, and 0.2 becomes 0.75 and gives 420 x 285. Values that are not finite
    // fall back to 1 instead of going to the nearer limit.
    const struct
    {
        const char* stored; // nullptr: no settings file at all
        int width, height;
    } cases[] {
        { nullptr, 560, 380 },
        { "1", 560, 380 },
        { "1.25", 700, 475 },
        { "3.5", 1120, 760 },
        { "0.2", 420, 285 },
        { "-2", 420, 285 },
        { "inf", 560, 380 },
        { "-inf", 560, 380 },
        { "nan", 560, 380 },
        { "1e300", 560, 380 }, // infinite once narrowed to the scale's float
        { "-1e300", 560, 380 },
        { "abc", 420, 285 }, // no number reads as 0, then the lower limit
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored == nullptr ? "no file" : c.stored);
        // The editor of the case before saved its scale when it closed, so without this the "no
        // file" case would depend on its place in the table.
        settingsFile().deleteFile();

        if (c.stored != nullptr)
        {
            // A fatal failure inside a helper only returns from that helper; the wrapper makes it
            // end this test too.
            ASSERT_NO_FATAL_FAILURE (writeZoom (c.stored));
        }

        auto editor = makeEditor();
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_TRUE (std::isfinite (editor->getSavedScale()));
    }
}

TEST_F (EditorTest, AnUnreadableSettingsFileOpensAtFullSize)
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText ("<<< not a properties file"));

    auto editor = makeEditor();
    // A file that cannot be read as settings counts as no stored scale, hence full size. That
    // differs from the readable entry "abc" above, which ends at the lower limit.
    EXPECT_EQ (editor->getWidth(), 560);
    EXPECT_EQ (editor->getHeight(), 380);
}

TEST_F (EditorTest, WritesTheScaleOnceWhenTheCountdownAfterOpeningEnds)
{
    ASSERT_FALSE (settingsFile().exists());

    // Empty means that the probe has not ended yet, which a plain bool could not tell from "ended,
    // and there was no file".
    std::optional<bool> writtenWhenProbeEnded;
    OneShotTimer probe ([&] { writtenWhenProbeEnded = settingsFile().exists(); });
    // Must start before the editor is made, because opening starts the 500 ms countdown. The order
    // of the two is what the test relies on.
    probe.start (probeMs);
    auto editor = makeEditor();

    EXPECT_FALSE (settingsFile().exists()) << "written at once";
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return settingsFile().existsAsFile(); }));
    ASSERT_TRUE (writtenWhenProbeEnded.has_value());
    EXPECT_FALSE (*writtenWhenProbeEnded) << "written before a shorter countdown started earlier had ended";

    const auto zoom = readZoom();
    ASSERT_TRUE (zoom.has_value());
    EXPECT_DOUBLE_EQ (*zoom, 1.0);

    // Once: taken away, the file stays away for longer than two more 500 ms countdowns.
    ASSERT_TRUE (settingsFile().deleteFile());
    OneShotTimer twoCountdowns ([] {});
    // One millisecond more than two countdowns of 500 ms, so a save timer that went on repeating
    // would have written the file again by then.
    twoCountdowns.start (1001);
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return twoCountdowns.fired; }));
    EXPECT_FALSE (settingsFile().exists()) << "written again with nothing changed";
}

TEST_F (EditorTest, EachResizeRestartsTheSaveCountdown)
{
    auto editor = makeEditor();
    // Waits for the save that follows opening, so that the file holds 1.0 and no earlier countdown
    // is left to disturb the probes.
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return readZoom().has_value(); }));

    // Each resize comes with a shorter countdown started just before it; the next resize comes
    // when that one ends. Only a countdown that a later resize failed to restart can have
    // written the file by then.
    const float scales[] { 1.25f, 1.5f, 2.0f };
    size_t resizes = 0;
    std::vector<double> storedAtEachProbe;
    OneShotTimer probe;

    // Nominally, 1.25 is set at 0 ms, 1.5 at 400 and 2.0 at 800, with the last probe at 1200. If
    // the resize at 400 did not restart the countdown, it would end at 500, and the probe at 800
    // would no longer read 1.0.
    const auto resizeWithProbe = [&]
    {
        probe.start (probeMs);
        editor->setScale (scales[resizes++]);
    };

    probe.function = [&]
    {
        // -1 marks a missing value; it cannot be mistaken for a scale that the editor stores.
        storedAtEachProbe.push_back (readZoom().value_or (-1.0));

        // The third probe finds all scales used and starts nothing, which ends the chain at three
        // readings and keeps the index within the array.
        if (resizes < std::size (scales))
            resizeWithProbe();
    };

    resizeWithProbe();
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return storedAtEachProbe.size() == std::size (scales); }));
    EXPECT_EQ (storedAtEachProbe, (std::vector<double> { 1.0, 1.0, 1.0 }));

    // Here a missing value counts as 1.0, that is, as not changed yet. The first different value
    // to appear must be the last scale, 2.0, since the ones between were never due.
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return readZoom().value_or (1.0) != 1.0; }));
    EXPECT_DOUBLE_EQ (readZoom().value_or (-1.0), 2.0);
}

TEST_F (EditorTest, ClosingSoonAfterAResizeStillWritesTheNewScale)
{
    auto editor = makeEditor();
    editor->setScale (1.5f);
    // Far shorter than the 500 ms countdown, so the new scale is still waiting to be written when
    // the editor goes.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    editor.reset();

    const auto zoom = readZoom();
    ASSERT_TRUE (zoom.has_value());
    EXPECT_DOUBLE_EQ (*zoom, 1.5);
}

TEST_F (EditorTest, HostResizesKeepTheAspectRatioWithinTheLimits)
{
    // In turn: off the panel's shape, below the lower limit, beyond the upper limit, square, and
    // one pixel more than full size each way.
    const juce::Rectangle<int> requests[] { { 0, 0, 1000, 700 }, { 0, 0, 300, 200 }, { 0, 0, 2400, 900 },
                                            { 0, 0, 700, 700 }, { 0, 0, 561, 381 } };
    auto editor = makeEditor();

    for (const auto& r : requests)
    {
        SCOPED_TRACE (r.toString());
        // Goes through the editor's constrainer, which a plain setBounds would pass by.
        editor->setBoundsConstrained (r);

        // One pixel of height changes the ratio by about ratio / h. At the smallest height that is
        // 1.4737 / 285, or 0.0052, which is the slack the ratio check below gives.
        const auto w = editor->getWidth(), h = editor->getHeight();
        EXPECT_GE (w, 420);
        EXPECT_LE (w, 1120);
        EXPECT_GE (h, 285);
        EXPECT_LE (h, 760);
        // Within a pixel of 560:380 either way.
        EXPECT_NEAR ((double) w / (double) h, 560.0 / 380.0, 560.0 / 380.0 / (double) h + 1e-9);

        const auto scale = editor->getScale();
        EXPECT_FLOAT_EQ (scale, (float) w / 560.0f);

        editor->saveSettings();
        // The tolerance covers the way from a float through the settings file to a double.
        EXPECT_NEAR (readZoom().value_or (-1.0), (double) scale, 1e-6);
    }
}

TEST_F (EditorTest, ThePanelKeepsItsLayoutAndIsDrawnScaledToTheWindow)
{
    auto editor = makeEditor();
    auto* panel = findInterface (*editor);
    ASSERT_NE (panel, nullptr);

    for (const auto scale : { 0.75f, 1.0f, 1.25f, 2.0f })
    {
        SCOPED_TRACE (scale);
        editor->setScale (scale);
        // The panel's own coordinates stay fixed, and only its transform grows. Mapped through
        // that transform, the same rectangle must fill the window exactly.
        EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (560, 380));
        EXPECT_EQ (editor->getLocalArea (panel, panel->getLocalBounds()), editor->getLocalBounds());
    }

    // Painted: the window's corner shows the black behind the panel's rounded corner, its middle the panel.
    editor->setScale (2.0f);
    const auto image = nivo_test::render (*editor);
    ASSERT_EQ (image.getWidth(), 1120);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::black);
    // At scale 2 this pixel is the panel point (280, 6): halfway across and just below the top
    // edge.
    EXPECT_GT (image.getPixelAt (560, 12).getBrightness(), 0.15f);
}

TEST_F (EditorTest, AFailedSaveIsLoggedWithTheFullPathOncePerAttempt)
{
    // A plain file where the "Nivo" folder should be: the folder cannot be made, not even by root.
    const auto blocker = NivoAudioProcessorEditor::getSettingsFolder();
    ASSERT_TRUE (blocker.getParentDirectory().createDirectory());
    ASSERT_TRUE (blocker.replaceWithText ("in the way"));
    const auto expected = "Nivo could not save its settings to " + settingsFile().getFullPathName();

    // Installed before the editor is made, so that messages from opening would be caught as well.
    // There must be none, as nothing has been saved yet.
    CapturingLogger logger;
    auto editor = makeEditor();
    EXPECT_TRUE (logger.lines.isEmpty());

    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return ! logger.lines.isEmpty(); }));
    // Outlasts another 500 ms countdown. A failed save that started the timer again by itself
    // would add a second line in this time.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);
    ASSERT_EQ (logger.lines.size(), 1);
    EXPECT_EQ (logger.lines[0], expected);

    // The window keeps working, and the next resize tries again.
    editor->setScale (1.25f);
    EXPECT_EQ (editor->getWidth(), 700);
    ASSERT_TRUE (nivo_test::pumpUntil ([&] { return logger.lines.size() == 2; }));

    editor.reset();
    // One line came from the countdown after opening, one from the resize and one from the closing
    // save.
    EXPECT_EQ (logger.lines.size(), 3);
    EXPECT_EQ (logger.lines.strings.getLast(), expected);
    // The failed attempts must leave the file in the way as it was, neither replaced nor deleted.
    EXPECT_TRUE (blocker.existsAsFile());
}

//==============================================================================
TEST_F (EditorTest, TheMenuOffersEachScaleAndTicksTheCurrentOne)
{
    const struct
    {
        const char* text;
        int width, height;
    } entries[] {
        { "75%", 420, 285 }, { "100%", 560, 380 }, { "125%", 700, 475 }, { "150%", 840, 570 }, { "200%", 1120, 760 },
    };
    auto editor = makeEditor();

    for (size_t chosen = 0; chosen < std::size (entries); ++chosen)
    {
        SCOPED_TRACE (entries[chosen].text);

        // Choose the entry as the menu would, through its action.
        auto menu = editor->createPopupMenu();
        // Without this flag, a menu that lacks the entry would pass through the loop without
        // running a single check.
        bool ran = false;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            auto& item = it.getItem();

            if (item.text == entries[chosen].text)
            {
                // Calling an empty std::function throws, so a missing action has to end the test
                // here.
                ASSERT_TRUE (item.action != nullptr);
                item.action();
                ran = true;
            }
        }

        ASSERT_TRUE (ran);
        EXPECT_EQ (editor->getWidth(), entries[chosen].width);
        EXPECT_EQ (editor->getHeight(), entries[chosen].height);

        // A fresh menu: its header, then the entries in order, only the chosen one ticked.
        auto after = editor->createPopupMenu();
        // The iterator stands before the first item, so next() has to succeed before getItem() may
        // be used. The steps below therefore also check the order and number of the items.
        juce::PopupMenu::MenuItemIterator it (after);
        ASSERT_TRUE (it.next());
        EXPECT_TRUE (it.getItem().isSectionHeader);
        EXPECT_EQ (it.getItem().text, "Interface size");

        for (size_t i = 0; i < std::size (entries); ++i)
        {
            ASSERT_TRUE (it.next());
            EXPECT_EQ (it.getItem().text, entries[i].text);
            EXPECT_TRUE (it.getItem().isEnabled);
            EXPECT_EQ (it.getItem().isTicked, i == chosen) << entries[i].text;
        }

        EXPECT_FALSE (it.next());
    }
}

TEST_F (EditorTest, TheTickAllowsHalfAPercentEitherWay)
{
    // 562 / 560 is 1.0036 and 558 / 560 is 0.9964, both within half a percent of 1. 563 / 560 is
    // 1.0054 and 557 / 560 is 0.9946, both just outside it.
    const struct
    {
        int width;
        bool ticked100;
    } cases[] { { 560, true }, { 562, true }, { 558, true }, { 563, false }, { 557, false } };
    auto editor = makeEditor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        // Sets the size without the constrainer, which would bring the width and height back into
        // proportion. The height stays the same, so the width alone makes the difference between
        // cases.
        editor->setSize (c.width, 380);
        auto menu = editor->createPopupMenu();
        bool found = false;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            if (it.getItem().text == "100%")
            {
                found = true;
                EXPECT_EQ (it.getItem().isTicked, c.ticked100);
            }
        }

        EXPECT_TRUE (found);
    }
}

//==============================================================================
namespace
{
/** The editor in a window of its own on the desktop, and real mouse events through its peer. */
struct EditorOnDesktop : public EditorTest
{
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. TearDown still runs, and it
        // copes with an editor that was never made.
        ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
            << "no display: run under tests/run-with-xvfb.sh";
        editor = makeEditor();
        editor->setScale (1.5f);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setTopLeftPosition (40, 40);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        ASSERT_NE (editor->getPeer(), nullptr);
    }

    void TearDown() override
    {
        // The menu goes before the editor it was opened from, and the loop then runs on to handle
        // what closing them left pending.
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** A press and release of the button at a point of the panel (560 x 380 coordinates). */
    void click (juce::Point<float> panelPoint, juce::ModifierKeys button)
    {
        auto* peer = editor->getPeer();
        // Peer events use window coordinates: at scale 1.5 the panel point (280, 195) becomes
        // (420, 292.5).
        const auto p = panelPoint * editor->getScale();
        const auto t = juce::Time::currentTimeMillis();
        const auto src = juce::MouseInputSource::InputSourceType::mouse;
        // A move without buttons comes first, so that the pointer is already over the target when
        // the press arrives. The times rise by a millisecond to keep the three events in order.
        peer->handleMouseEvent (src, p, {}, 0.0f, 0.0f, t);
        peer->handleMouseEvent (src, p, button, juce::MouseInputSource::defaultPressure, 0.0f, t + 1);
        peer->handleMouseEvent (src, p, {}, 0.0f, 0.0f, t + 2);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** The menu opens asynchronously (a modal window), in its own time under a loaded Wine. */
    static bool menuOpens()
    {
        return nivo_test::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; });
    }

    std::unique_ptr<NivoAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorOnDesktop, RightClicksOnThePanelOpenTheMenuButNotOnItsControls)
{
   #if JUCE_WINDOWS
    GTEST_SKIP() << "under Wine the window takes synthesized clicks only now and then";
   #endif

    const struct
    {
        const char* where;
        juce::Point<float> point;
        bool opensMenu;
    } cases[] {
        { "background", { 280.0f, 195.0f }, true },
        { "product logo", { 57.0f, 30.0f }, true },
        { "maker logo", { 486.0f, 30.0f }, true },
        { "spectrum plot", { 280.0f, 140.0f }, true },
        { "enable button", { 280.0f, 258.0f }, false },
        { "noise knob", { 175.0f, 245.0f }, false },
        { "master knob", { 385.0f, 245.0f }, false },
        { "master knob's value box", { 385.0f, 320.0f }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        click (c.point, juce::ModifierKeys::rightButtonModifier);

        if (c.opensMenu)
        {
            EXPECT_TRUE (menuOpens());
        }
        else
        {
            // No event announces that a menu stays closed, so this case gives one a fixed time in
            // which to appear.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        }

        // The call returns whether a menu was open and also closes it, so it both checks this case
        // and clears the way for the next.
        EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), c.opensMenu);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    // A left click on the background opens nothing.
    click ({ 280.0f, 195.0f }, juce::ModifierKeys::leftButtonModifier);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (EditorOnDesktop, ClosingTheWindowWithItsMenuOpenClosesTheMenuWithoutActing)
{
    editor->showPopupMenu();
    ASSERT_TRUE (menuOpens());
    editor.reset();
    // Runs the loop once the editor is gone, so that anything the menu still had to deliver
    // arrives while there is no editor left to act on it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    // Still the scale from SetUp, written on closing: no menu entry has been applied.
    EXPECT_DOUBLE_EQ (readZoom().value_or (-1.0), 1.5);
}

//==============================================================================
TEST_F (EditorTest, HasTheFrameworksCornerResizerInFrontOfThePanel)
{
    const auto editor = makeEditor();
    EXPECT_TRUE (editor->isResizable()) << "by the host";

    juce::ResizableCornerComponent* corner = nullptr;
    for (auto* child : editor->getChildren())
        if (auto* c = dynamic_cast<juce::ResizableCornerComponent*> (child))
            corner = c;

    ASSERT_NE (corner, nullptr);
    EXPECT_TRUE (corner->isVisible());
    EXPECT_EQ (corner->getRight(), editor->getWidth());
    EXPECT_EQ (corner->getBottom(), editor->getHeight());
    // A higher child index is nearer the front. Behind the panel, which fills the window, the
    // corner would be covered and get no mouse events.
    EXPECT_GT (editor->getIndexOfChildComponent (corner), editor->getIndexOfChildComponent (findInterface (*editor)));
}

TEST_F (EditorTest, OnlyTheEditorsOwnSavesWriteTheSettings)
{
    auto editor = makeEditor();
    // With the editor's countdown stopped only the properties file could save by itself, as
    // the framework's default options would, three seconds after the change.
    ((juce::Timer&) *editor).stopTimer();

    // Running out of time is the expected outcome, so the result is ignored. The 4000 ms go past
    // the three seconds after which the properties file could have saved by itself.
    nivo_test::pumpUntil ([this] { return settingsFile().existsAsFile(); }, 4000);
    EXPECT_FALSE (settingsFile().existsAsFile());

    editor.reset();
    EXPECT_EQ (readZoom(), std::optional<double> (1.0)) << "the editor's closing save";
}

namespace
{
/** Images the knob caches rendered, and device copies they made, so far. */
juce::uint64 knobRenders (const kvshading::RenderCaches& caches)
{
    // Adds cache misses to the device copies of bevels, cones, shadows and grain textures. Callers
    // compare the sum before and after a paint; a paint served wholly from the caches leaves it
    // unchanged.
    auto total = caches.misses;
    for (const auto& e : caches.bevels)
        total += (juce::uint64) e.cache->copies.getCopiesMade();
    for (const auto& e : caches.cones)
        total += (juce::uint64) e.cache->copies.getCopiesMade();
    for (const auto& e : caches.shadows)
        total += (juce::uint64) e.image.copies.getCopiesMade();
    for (const auto& t : caches.grainTextures)
        total += (juce::uint64) t.copies.getCopiesMade();
    return total;
}
} // namespace

TEST_F (EditorTest, AReopenedWindowFindsTheKnobImagesMadeBefore)
{
    // Weak, so that the test can watch the theme's lifetime without prolonging it. The strong
    // pointer in the loop ends with each round for the same reason.
    std::weak_ptr<kvshading::KnobTheme> theme;

    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening);
        auto editor = makeEditor();
        editor->setScale (1.5f);
        const auto shared = kvshading::KnobTheme::getSharedInstance();
        theme = shared;
        // Taken after the scale is set and right before painting, so the difference belongs to
        // this one render.
        const auto before = knobRenders (shared->renderCaches);
        nivo_test::render (*editor);
        const auto after = knobRenders (shared->renderCaches);

        if (opening == 0)
            EXPECT_GT (after, before);
        else
            EXPECT_EQ (after, before) << "nothing rendered again";
    }

    EXPECT_FALSE (theme.expired()) << "the processor keeps the theme while the window is closed";
    processor.reset();
    EXPECT_TRUE (theme.expired()) << "and lets it go with itself";
}

TEST_F (EditorTest, AReopenedWindowOfTheSameSizeAndScalePaintsNoStillImageAgain)
{
    const struct
    {
        float first, again;
    } cases[] { { 1.0f, 1.0f }, { 1.25f, 1.25f }, { 2.0f, 2.0f }, { 1.0f, 2.0f }, { 2.0f, 1.25f } };

    // The editor lives only within this call, so returning closes the window as a user would. The
    // copy is needed because a juce::Image shares its pixels with the one it was copied from.
    const auto picture = [] (NivoAudioProcessor& p, float scale)
    {
        NivoAudioProcessorEditor editor (p);
        editor.setScale (scale);
        nivo_test::IncrementalPainter painter (editor);
        painter.paintDirty();
        return painter.getImage().createCopy();
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("first at " + juce::String (c.first) + ", again at " + juce::String (c.again));
        // A new processor for each case, so that images kept from the previous one cannot serve
        // this one.
        processor = std::make_unique<NivoAudioProcessor>();
        picture (*processor, c.first);

        // The count is shared by all editors, so only its growth across the second opening
        // matters. The comparison picture is therefore made after the difference is taken.
        const auto before = DevicePixelImage::getPaintCount();
        const auto reopened = picture (*processor, c.again);
        const auto painted = DevicePixelImage::getPaintCount() - before;

        if (c.first == c.again)
            EXPECT_EQ (painted, 0) << "still images painted again";
        else
            EXPECT_GT (painted, 0) << "images of another scale copied";

        // Whatever it took from the last editor, it shows what an editor with nothing kept shows.
        NivoAudioProcessor other;
        const auto fresh = picture (other, c.again);
        // Fatal, because the loop below uses the size of one image to read both.
        ASSERT_EQ (reopened.getBounds(), fresh.getBounds());
        const juce::Image::BitmapData a (reopened, juce::Image::BitmapData::readOnly), b (fresh, juce::Image::BitmapData::readOnly);
        int differing = 0;

        for (int y = 0; y < fresh.getHeight(); ++y)
            for (int x = 0; x < fresh.getWidth(); ++x)
                differing += a.getPixelColour (x, y) != b.getPixelColour (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
    }
}
