#pragma once

#include "PluginProcessor.h"
#include "gui/NivoInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

/** The plug-in's window: the panel at its base size, drawn scaled to the window, and the
    per-user settings file that remembers the scale. Message thread only.
*/
class NivoAudioProcessorEditor : public juce::AudioProcessorEditor,
                                 private juce::Timer
{
public:
    static constexpr int baseWidth = NivoInterface::width;
    static constexpr int baseHeight = NivoInterface::height;
    static constexpr float minScale = 0.75f;
    static constexpr float maxScale = 2.0f;
    static constexpr int saveDelayMs = 500;

    explicit NivoAudioProcessorEditor (NivoAudioProcessor& processor);
    /** Saves a scale still waiting on the timer. */
    ~NivoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    /** Scales the panel to the window, stores the scale and restarts the save countdown. A
        window outside the limits (some hosts give any size) shows the panel at the nearest
        limit, centred or, where it does not fit, with its controls in view, on the background
        colour; the stored scale then stays as it was, as it does for a window off the panel's
        aspect ratio.
    */
    void resized() override;

    /** The scale the panel is drawn at: the window's width over the base width, or its height
        over the base height for a window much flatter than the panel, within 0.75 to 2.
    */
    float getScale() const;
    /** Sizes the window to the base size times scale. */
    void setScale (float scale);
    /** The stored scale within 0.75 to 2; 1 when it is missing or not finite. */
    float getSavedScale() const;

    /** Writes the settings file if it changed; a failure goes to the logger only. */
    void saveSettings();

    /** The "Interface size" menu: one item per scale, the current one ticked. */
    juce::PopupMenu createPopupMenu();
    /** Shows that menu at the editor; it closes without acting if the editor goes first. */
    void showPopupMenu();

    /** "Tollmere Audio/Nivo" in the user's application-data folder. */
    static juce::File getSettingsFolder();

private:
    void timerCallback() override;
    /** The scale the window's size asks for, before the limits. */
    float getRequestedScale() const;
    /** The whole window within the resize limits and near the aspect ratio: a size the user
        can choose, so its scale may be stored. */
    bool isLegalSize();
    void logUnusableSettingsPath() const;

    // False once the settings path turned out to be something else than a regular file or
    // nothing: the defaults are used and the path is left alone.
    bool settingsUsable;
    juce::PropertiesFile settings;
    NivoInterface interface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NivoAudioProcessorEditor)
};
