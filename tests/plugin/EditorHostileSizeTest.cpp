// The editor under sizes and settings paths that a hostile host or a careless user gives it.
#include "EditorTestSupport.h"
#include "GuiTestSupport.h"
#include "gui/Knob.h"
#include "gui/Palette.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
using EditorHostileSize = nivo_test::EditorFixture;
using EditorSettingsPath = nivo_test::EditorFixture;
using nivo_test::findInterface;

/** The panel's knobs and its "ON" button. */
std::vector<juce::Component*> controlsOf (NivoInterface& panel)
{
    std::vector<juce::Component*> result;

    for (auto* child : panel.getChildren())
        if (dynamic_cast<Knob*> (child) != nullptr || dynamic_cast<vesk::PushButton*> (child) != nullptr)
            result.push_back (child);

    return result;
}
} // namespace

//==============================================================================
TEST_F (EditorHostileSize, AnySizeShowsThePanelWithinItsScaleLimitsAndKeepsTheStoredScale)
{
    // Straight setBounds, as JUCE's VST 2.4 client does with whatever size the host asks.
    // Only a window wholly within the limits and near the panel's shape stores its scale,
    // even where the side that decides the scale is within them.
    const struct
    {
        int width, height;
        float scale;
        double storedBefore, stored;
    } cases[] {
        { 500, 100, 0.75f, 1.25, 1.25 },
        { 10000, 10000, 2.0f, 1.25, 1.25 },
        { 20000, 10000, 2.0f, 1.25, 1.25 },
        { 2000, 500, 500.0f / 380.0f, 1.25, 1.25 }, // a strip flatter than the panel: its height decides
        { 0, 0, 0.75f, 1.25, 1.25 },
        { 5000, 380, 1.0f, 1.5, 1.5 },
        { 560, 5000, 1.0f, 1.5, 1.5 },
        { 1200, 600, 600.0f / 380.0f, 1.5, 1.5 },
        { 1000, 700, 1000.0f / 560.0f, 1.5, 1.5 }, // within the limits, off the shape
        { 700, 475, 1.25f, 1.5, 1.25 },             // a size the user can choose
        { 1120, 760, 2.0f, 1.5, 2.0 },
    };

    auto editor = makeEditor();
    auto* panel = findInterface (*editor);
    ASSERT_NE (panel, nullptr);
    const auto controls = controlsOf (*panel);
    ASSERT_EQ (controls.size(), 3u);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setScale ((float) c.storedBefore);
        editor->saveSettings();
        ASSERT_NEAR (readZoom().value_or (-1.0), c.storedBefore, 1e-6);
        editor->setBounds (0, 0, c.width, c.height);

        EXPECT_FLOAT_EQ (editor->getScale(), c.scale);
        const auto t = panel->getTransform();
        EXPECT_FALSE (t.isSingularity());
        EXPECT_FLOAT_EQ (t.mat00, c.scale);
        EXPECT_FLOAT_EQ (t.mat11, c.scale);
        EXPECT_EQ (t.mat01, 0.0f);
        EXPECT_EQ (t.mat10, 0.0f);
        EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (560, 380));

        // Never painted larger than the largest legal size, centred where it fits.
        const auto drawn = editor->getLocalArea (panel, panel->getLocalBounds().toFloat());
        EXPECT_NEAR (drawn.getWidth(), 560.0f * c.scale, 0.01f);
        EXPECT_NEAR (drawn.getHeight(), 380.0f * c.scale, 0.01f);

        if (drawn.getWidth() <= (float) c.width)
        {
            EXPECT_NEAR (drawn.getCentreX(), (float) c.width * 0.5f, 1.0f);
        }

        if (drawn.getHeight() <= (float) c.height)
        {
            EXPECT_NEAR (drawn.getCentreY(), (float) c.height * 0.5f, 1.0f);
        }

        if (c.width > 0)
        {
            for (auto* control : controls)
            {
                const auto area = editor->getLocalArea (control, control->getLocalBounds());
                EXPECT_TRUE (editor->getLocalBounds().contains (area)) << area.toString();
            }

            // Painted: around the panel the background, on it the panel between the knobs
            // (above the button); only the panel's surroundings, not the whole window.
            const auto region = drawn.getSmallestIntegerContainer().expanded (40).getIntersection (editor->getLocalBounds());
            const auto image = nivo_test::render (*editor, region);
            int outsidePixels = 0;

            // (The framework's resizer sits in the bottom right corner.)
            const juce::Point<int> corners[] { region.getTopLeft(), region.getTopRight() - juce::Point<int> (1, 0),
                                               region.getBottomLeft() - juce::Point<int> (0, 1) };

            for (const auto corner : corners)
            {
                if (drawn.expanded (1.0f).contains (corner.toFloat()))
                    continue;

                ++outsidePixels;
                EXPECT_EQ (image.getPixelAt (corner.x - region.getX(), corner.y - region.getY()), backgroundColour) << corner.toString();
            }

            if (drawn.getWidth() < (float) c.width - 1.0f || drawn.getHeight() < (float) c.height - 1.0f)
            {
                EXPECT_GT (outsidePixels, 0);
            }
            const auto onPanel = editor->getLocalPoint (panel, juce::Point<int> (280, 215)) - region.getPosition();
            EXPECT_GT (image.getPixelAt (onPanel.x, onPanel.y).getBrightness(), 0.08f);
        }

        editor->saveSettings();
        EXPECT_NEAR (readZoom().value_or (-1.0), c.stored, 1e-6);
    }
}

//==============================================================================
namespace
{
#if ! JUCE_WINDOWS
/** Opens the FIFO for writing over and over once a generous bound has passed, so that an
    editor blocked on reading it goes on, and the test fails instead of hanging.
*/
struct FifoUnblocker
{
    explicit FifoUnblocker (const juce::File& f)
        : path (f.getFullPathName()),
          thread ([this]
                  {
                      if (! done.wait (60000))
                      {
                          while (! stop)
                          {
                              if (const auto fd = open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK); fd >= 0)
                              {
                                  neededTo = true;
                                  close (fd);
                              }

                              done.wait (20);
                          }
                      }
                  })
    {
    }

    ~FifoUnblocker()
    {
        stop = true;
        done.signal();
        thread.join();
    }

    juce::String path;
    juce::WaitableEvent done { true };
    std::atomic<bool> stop { false }, neededTo { false };
    std::thread thread;
};

bool isFifo (const juce::File& f)
{
    struct stat info;
    return stat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}
#endif
} // namespace

TEST_F (EditorSettingsPath, SomethingElseThanARegularFileIsLeftAloneAndTheDefaultsUsed)
{
    const auto path = settingsFile();

    const struct
    {
        const char* name;
        bool fifo;
        bool beforeOpening;
    } cases[] {
        { "folder, before opening", false, true },
        { "folder, after opening", false, false },
        { "FIFO, before opening", true, true },
        { "FIFO, after opening", true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

       #if JUCE_WINDOWS
        if (c.fifo)
            continue; // no FIFOs in the file system there
       #endif

        ASSERT_TRUE (path.getParentDirectory().deleteRecursively());
        ASSERT_TRUE (path.getParentDirectory().createDirectory());

        const auto putInPlace = [&]
        {
           #if ! JUCE_WINDOWS
            if (c.fifo)
                return mkfifo (path.getFullPathName().toRawUTF8(), 0600) == 0;
           #endif
            return path.createDirectory().wasOk();
        };
        const auto stillThere = [&]
        {
           #if ! JUCE_WINDOWS
            if (c.fifo)
                return isFifo (path);
           #endif
            return path.isDirectory();
        };

        if (c.beforeOpening)
        {
            ASSERT_TRUE (putInPlace());
        }

        nivo_test::CapturingLogger logger;
        {
           #if ! JUCE_WINDOWS
            FifoUnblocker unblocker (path);
           #endif
            auto editor = makeEditor();
            EXPECT_EQ (editor->getWidth(), 560);
            EXPECT_EQ (editor->getHeight(), 380);

            if (! c.beforeOpening)
            {
                ASSERT_TRUE (putInPlace());
            }

            // Resizes, the timer's save, an explicit one and the closing one.
            editor->setScale (1.5f);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (700);
            editor->setScale (1.25f);
            editor->saveSettings();
            editor.reset();

           #if ! JUCE_WINDOWS
            EXPECT_FALSE (unblocker.neededTo) << "the editor blocked on the FIFO";
           #endif
        }

        EXPECT_TRUE (stillThere());
        ASSERT_EQ (logger.lines.size(), 1) << logger.lines.joinIntoString ("\n");
        EXPECT_TRUE (logger.lines[0].startsWith ("Nivo could not")) << logger.lines[0];
        EXPECT_TRUE (logger.lines[0].contains (path.getFullPathName())) << logger.lines[0];
    }

    // A regular file again: read and written as before.
    ASSERT_TRUE (path.getParentDirectory().deleteRecursively());
    ASSERT_NO_FATAL_FAILURE (writeZoom ("1.5"));
    auto editor = makeEditor();
    EXPECT_EQ (editor->getWidth(), 840);
    editor->setScale (2.0f);
    editor->saveSettings();
    EXPECT_DOUBLE_EQ (readZoom().value_or (-1.0), 2.0);
}
