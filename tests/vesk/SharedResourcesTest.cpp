/*
 * Checks how shared objects are built, handed out and released. A cache gives concurrent callers
 * one instance, lets it die with its last holder and builds a new one on the next request. The
 * same lifetime is then followed through the look and feel, which holds the shared resources and
 * the tooltip window while it lives. The decoded logos and icon fonts are inspected as well.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Counts live instances so the tests can see construction and destruction.
struct Counted
{
    // The destructor lowers this count but not the next one, so together they tell a reused
    // instance from one that was freed and rebuilt.
    static inline std::atomic<int> live { 0 };
    static inline std::atomic<int> made { 0 };

    Counted()
    {
        ++live;
        ++made;
        // Long enough for a second thread to arrive while this one builds.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    ~Counted() { --live; }
};

struct Throwing
{
    Throwing() { if (fail) throw std::runtime_error ("no"); }
    static inline bool fail = true;
};

std::shared_ptr<Counted> getShared()
{
    // Being a function static, the cache outlives each instance it hands out. The live count still
    // falls to zero between requests, so the cache itself does not keep the object alive.
    static vesk::SharedInstanceCache<Counted> cache;
    return cache.get();
}
} // namespace

TEST (SharedInstanceCache, OneInstanceWhileHeldAndAFreshOneAfter)
{
    // The total is never reset, so each test measures its own builds from a starting value and
    // does not depend on test order.
    const int madeBefore = Counted::made;

    auto first = getShared();
    auto second = getShared();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first.get(), second.get());
    EXPECT_EQ (Counted::live, 1);
    EXPECT_EQ (Counted::made - madeBefore, 1);

    first.reset();
    second.reset();
    EXPECT_EQ (Counted::live, 0) << "the last holder frees the instance";

    auto third = getShared();
    EXPECT_EQ (Counted::live, 1);
    EXPECT_EQ (Counted::made - madeBefore, 2) << "a request after release builds anew";
}

TEST (SharedInstanceCacheThreaded, TwoThreadsRacingBuildOneInstance)
{
    for (int round = 0; round < 20; ++round)
    {
        const int madeBefore = Counted::made;
        // Declared inside the loop so both holders are gone when a round ends. If either survived,
        // the next round would reuse the old instance and count 0 builds instead of 1.
        std::shared_ptr<Counted> a, b;
        // Both threads spin on this flag, so their requests start close together and the second
        // can arrive during the 20 ms constructor.
        std::atomic<bool> go { false };

        std::thread ta ([&] { while (! go) {} a = getShared(); });
        std::thread tb ([&] { while (! go) {} b = getShared(); });
        go = true;
        ta.join();
        tb.join();

        ASSERT_NE (a, nullptr);
        EXPECT_EQ (a.get(), b.get());
        EXPECT_EQ (Counted::made - madeBefore, 1);
    }

    EXPECT_EQ (Counted::live, 0);
}

// The exception has to reach the caller, and the same cache must then be able to build normally.
TEST (SharedInstanceCache, AFailedConstructionLeavesTheLockFree)
{
    static vesk::SharedInstanceCache<Throwing> cache;
    EXPECT_THROW (cache.get(), std::runtime_error);

    Throwing::fail = false;
    EXPECT_NE (cache.get(), nullptr) << "lock released and nothing cached by the failure";
}

TEST (SharedResources, DecodesTheLogosAndInstallsTheIconFonts)
{
    const auto resources = vesk::SharedResources::getSharedInstance();

    struct Expected { const juce::Image* image; int width, height; };
    // The cases hold pointers, so the images checked are the ones inside the shared resources.
    for (auto [image, width, height] : { Expected { &resources->logoImage, 650, 70 },
                                          Expected { &resources->secondLogoImage, 513, 150 } })
    {
        ASSERT_TRUE (image->isValid());
        EXPECT_EQ (image->getWidth(), width);
        EXPECT_EQ (image->getHeight(), height);
        EXPECT_TRUE (image->hasAlphaChannel());

        // White artwork on transparency: every pixel with coverage is white.
        int covered = 0, transparent = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto c = image->getPixelAt (x, y);
                if (c.getAlpha() == 0) { ++transparent; continue; }
                ++covered;
                // Colour is stored multiplied by alpha, so faint edge pixels lose precision when
                // read back. Only pixels more than about half opaque are held to near white.
                if (c.getAlpha() > 128)
                {
                    ASSERT_GE (juce::jmin (c.getRed(), c.getGreen(), c.getBlue()), 250) << x << "," << y;
                }
            }

        // For the 650 by 70 logo, 45500 pixels, this asks for more than 2275 covered and more than
        // 22750 transparent.
        EXPECT_GT (covered, width * height / 20) << "some artwork";
        EXPECT_GT (transparent, width * height / 2) << "mostly transparent";
    }

    EXPECT_TRUE (resources->images.isEmpty());

    ASSERT_NE (resources->fontAwesomeTypeface, nullptr);
    EXPECT_EQ (resources->fontAwesomeTypeface->getName(), juce::String ("FontAwesome"));
    ASSERT_NE (resources->entypoTypeface, nullptr);

    // Each icon face has outlines for its glyphs.
    for (auto [face, glyph] : { std::pair { resources->fontAwesomeTypeface, (juce::juce_wchar) 0xf0c8 },
                                std::pair { resources->entypoTypeface, (juce::juce_wchar) 0x2601 } })
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face->getGlyphPositions (juce::String::charToString (glyph), glyphs, offsets);
        // One character goes in, so exactly one glyph must come back before index 0 is used.
        ASSERT_EQ (glyphs.size(), 1) << face->getName();
        juce::Path outline;
        EXPECT_TRUE (face->getOutlineForGlyph (glyphs[0], outline)) << face->getName();
        EXPECT_FALSE (outline.isEmpty()) << face->getName() << " glyph " << glyphs[0];
    }
}

TEST (SharedResources, LookAndFeelBringsAndReleasesTheResourcesAndTooltipWindow)
{
    // Weak pointers watch the objects without holding them. Shared pointers here would keep them
    // alive past the block and the expiry checks would fail.
    std::weak_ptr<vesk::SharedResources> resources;
    std::weak_ptr<juce::TooltipWindow> tooltip;
    std::weak_ptr<vesk::LookAndFeelVK> lookAndFeel;

    {
        auto laf = vesk::LookAndFeelVK::getSharedInstance();
        ASSERT_NE (laf, nullptr);
        EXPECT_EQ (laf, vesk::LookAndFeelVK::getSharedInstance());
        lookAndFeel = laf;
        resources = laf->sharedResources;
        tooltip = laf->tooltipWindow;

        EXPECT_EQ (resources.lock(), vesk::SharedResources::getSharedInstance());
        EXPECT_EQ (tooltip.lock(), vesk::getSharedTooltipWindow());
        EXPECT_EQ (tooltip.lock()->getParentComponent(), nullptr);
    }

    // The look and feel was the last holder of all three once the block ended; the pointers made
    // by lock() lasted only for their own statements.
    EXPECT_TRUE (lookAndFeel.expired());
    EXPECT_TRUE (resources.expired());
    EXPECT_TRUE (tooltip.expired());
}
