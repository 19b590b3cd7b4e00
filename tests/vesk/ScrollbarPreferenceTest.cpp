/*
 * Checks how the desktop's scrollbar setting is read and how a change reaches listeners. On Linux
 * the setting comes from a GTK file in a temporary folder, on Windows from a registry value that
 * is saved first and put back at the end. In both, true means that scrollbars stay visible, and it
 * is also the answer when the setting is missing or unreadable. The last test runs on each
 * platform and covers the shared ScrollbarPreference object.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include <cstdlib>

#if JUCE_WINDOWS
 // Keeps windows.h from defining min and max as macros, which would break std::min and std::max.
 #define NOMINMAX 1
 #include <windows.h>
#endif

#if JUCE_LINUX
// The desktop setting is read from the GTK 3 settings file under XDG_CONFIG_HOME.
class ReadDynamicScrollbarsSetting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv ("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv. Both members are set before the ASSERT, since googletest runs TearDown even when
        // SetUp fails.
        oldValue = hadOld ? old : "";
        ASSERT_TRUE (config.createDirectory());
        setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (hadOld)
            setenv ("XDG_CONFIG_HOME", oldValue.c_str(), 1);
        else
            unsetenv ("XDG_CONFIG_HOME");

        config.deleteRecursively();
    }

    void writeSettings (const juce::String& text)
    {
        auto file = config.getChildFile ("gtk-3.0/settings.ini");
        // The gtk-3.0 folder does not exist in a fresh config folder, so it is made before the
        // file is written.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    juce::File config = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vesk-config-" + juce::Uuid().toString());
    bool hadOld = false;
    std::string oldValue;
};

TEST_F (ReadDynamicScrollbarsSetting, OverlayScrollingMeansScrollbarsOnlyWhenNeeded)
{
    struct Case { const char* settings; bool alwaysShow; };
    // Only an explicit 1 or true under [Settings] gives false; spaces around the sign and a
    // trailing comment do not matter, but the same key in another section does not count.
    const Case cases[] = {
        { "[Settings]\ngtk-overlay-scrolling=0\n", true },
        { "[Settings]\ngtk-overlay-scrolling = 1\n", false },
        { "[Settings]\ngtk-overlay-scrolling=true # comment\n", false },
        { "[Settings]\ngtk-overlay-scrolling=false\n", true },
        { "[Settings]\ngtk-theme-name=Adwaita\n", true },
        { "[Other]\ngtk-overlay-scrolling=1\n", true },
        { "not an ini file at all", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.settings);
        writeSettings (c.settings);
        EXPECT_EQ (vesk::readDynamicScrollbarsSetting(), c.alwaysShow);
    }
}

TEST_F (ReadDynamicScrollbarsSetting, MissingSettingsMeanAlwaysShow)
{
    EXPECT_TRUE (vesk::readDynamicScrollbarsSetting());
}
#elif JUCE_WINDOWS
// The user's value under HKEY_CURRENT_USER; one test, since parallel cases would share the key.
TEST (ReadDynamicScrollbarsSetting, RegistryValue)
{
    const wchar_t* keyPath = L"Control Panel\\Accessibility";
    const wchar_t* valueName = L"DynamicScrollbars";

    HKEY key = nullptr;
    ASSERT_EQ (RegCreateKeyExW (HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);

    // Keep whatever the user had, to put it back.
    DWORD oldType = 0, oldSize = 64;
    // oldSize goes in as the buffer's capacity, 64, and comes back as the number of bytes stored,
    // which the restore at the end passes on.
    BYTE oldData[64] = {};
    const bool hadOld = RegQueryValueExW (key, valueName, nullptr, &oldType, oldData, &oldSize) == ERROR_SUCCESS;

    const auto setDword = [&] (DWORD v) { return RegSetValueExW (key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*> (&v), sizeof (v)); };

    ASSERT_EQ (setDword (0), ERROR_SUCCESS);
    EXPECT_TRUE (vesk::readDynamicScrollbarsSetting());

    ASSERT_EQ (setDword (1), ERROR_SUCCESS);
    EXPECT_FALSE (vesk::readDynamicScrollbarsSetting());

    ASSERT_EQ (setDword (2), ERROR_SUCCESS);
    EXPECT_TRUE (vesk::readDynamicScrollbarsSetting());

    // Longer than four bytes cannot be read into the value: always show.
    const unsigned long long wide = 1;
    ASSERT_EQ (RegSetValueExW (key, valueName, 0, REG_QWORD, reinterpret_cast<const BYTE*> (&wide), sizeof (wide)), ERROR_SUCCESS);
    EXPECT_TRUE (vesk::readDynamicScrollbarsSetting());

    RegDeleteValueW (key, valueName);
    EXPECT_TRUE (vesk::readDynamicScrollbarsSetting());

    if (hadOld)
        RegSetValueExW (key, valueName, 0, oldType, oldData, oldSize);

    RegCloseKey (key);
}
#endif

TEST (ScrollbarPreference, NotifiesItsListenersAndIsOnePerProcess)
{
    struct Recorder : vesk::ScrollbarPreference::Listener
    {
        void scrollbarPreferenceChanged (bool alwaysShow) override { heard.push_back (alwaysShow); }
        std::vector<bool> heard;
    };

    auto* preference = vesk::ScrollbarPreference::getInstance();
    ASSERT_EQ (preference, vesk::ScrollbarPreference::getInstance());

    Recorder a, b;
    preference->addListener (&a);
    preference->addListener (&b);
    preference->notify (false);
    preference->removeListener (&b);
    preference->notify (true);
    // The recorders live on the stack while the preference outlives this test's scope unless
    // deleted, so both are unregistered first.
    preference->removeListener (&a);

    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ (a.heard, (std::vector<bool> { false, true }));
    EXPECT_EQ (b.heard, (std::vector<bool> { false }));

    vesk::ScrollbarPreference::deleteInstance();
    EXPECT_EQ (vesk::ScrollbarPreference::getInstanceWithoutCreating(), nullptr);
}
