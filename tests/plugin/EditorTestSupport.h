#pragma once

#include "gui/PluginEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace nivo_test
{

/** Keeps the tests away from the user's own settings for the fixture's lifetime. On Linux,
    HOME (where JUCE finds the application-data folder) points at a fresh temporary folder.
    On Windows the shell names that folder; there any settings folder is set aside and put
    back afterwards.
*/
struct ScopedSettingsSandbox
{
    ScopedSettingsSandbox()
    {
       #if JUCE_WINDOWS
        if (real.exists())
            real.moveFileTo (setAside);
       #else
        if (const auto* old = std::getenv ("HOME"))
            previousHome = old;

        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
       #endif
    }

    ~ScopedSettingsSandbox()
    {
       #if JUCE_WINDOWS
        real.deleteRecursively();

        if (setAside.exists())
            setAside.moveFileTo (real);
       #else
        if (previousHome.has_value())
            setenv ("HOME", previousHome->toRawUTF8(), 1);
        else
            unsetenv ("HOME");

        folder.deleteRecursively();
       #endif
    }

   #if JUCE_WINDOWS
    juce::File real = NivoAudioProcessorEditor::getSettingsFolder();
    juce::File setAside = real.getSiblingFile ("Nivo.set-aside-by-tests");
   #else
    // A name no parallel test program can pick too (a numbered free name can be taken twice).
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("nivo-editor-test-home-" + juce::Uuid().toString());
    std::optional<juce::String> previousHome;
   #endif
};

/** Keeps every line written to the framework's logger. */
struct CapturingLogger : public juce::Logger
{
    CapturingLogger() { juce::Logger::setCurrentLogger (this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override { lines.add (message); }

    juce::StringArray lines;
};

/** An editor on a fresh processor, with the settings file in a sandbox. */
struct EditorFixture : public ::testing::Test
{
    juce::File settingsFile() const { return NivoAudioProcessorEditor::getSettingsFolder().getChildFile ("Settings.xml"); }

    /** Stores text as the "zoom" value, the way the framework's properties file would. */
    void writeZoom (const juce::String& text) const
    {
        juce::PropertiesFile file (settingsFile(), {});
        file.setValue ("zoom", text);
        ASSERT_TRUE (file.save());
    }

    /** The stored "zoom", or nothing while the file or the key is missing. */
    std::optional<double> readZoom() const
    {
        if (! settingsFile().existsAsFile())
            return std::nullopt;

        juce::PropertiesFile file (settingsFile(), {});

        if (! file.containsKey ("zoom"))
            return std::nullopt;

        return file.getDoubleValue ("zoom");
    }

    std::unique_ptr<NivoAudioProcessorEditor> makeEditor()
    {
        return std::make_unique<NivoAudioProcessorEditor> (*processor);
    }

    ScopedSettingsSandbox sandbox;
    std::unique_ptr<NivoAudioProcessor> processor = std::make_unique<NivoAudioProcessor>();
};

inline NivoInterface* findInterface (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<NivoInterface*> (child))
            return panel;

    return nullptr;
}

} // namespace nivo_test
