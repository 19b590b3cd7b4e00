#include "gui/PluginEditor.h"

// The palette is built before this file's statics.
#include "gui/Palette.h"

#include <cmath>
#include <limits>

const juce::Identifier analyserSpeedProperty { "analyserSpeed" };

namespace
{
const juce::String zoomKey { "zoom" };

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    // Written only by explicit saves: after a resize settles and when the window closes.
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

NivoAudioProcessorEditor::NivoAudioProcessorEditor (NivoAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      settings (getSettingsFolder().getChildFile ("Settings.xml"), settingsOptions()),
      interface (p)
{
    const auto savedScale = getSavedScale();

    addAndMakeVisible (interface);
    interface.onRightClick = [this] { showPopupMenu(); };

    setResizable (true, true);
    setResizeLimits (juce::roundToInt (minScale * baseWidth), juce::roundToInt (minScale * baseHeight),
                     juce::roundToInt (maxScale * baseWidth), juce::roundToInt (maxScale * baseHeight));
    getConstrainer()->setFixedAspectRatio ((double) baseWidth / (double) baseHeight);
    setScale (savedScale);
}

NivoAudioProcessorEditor::~NivoAudioProcessorEditor()
{
    stopTimer();
    saveSettings();
}

void NivoAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void NivoAudioProcessorEditor::resized()
{
    const auto scale = getScale();
    interface.setTransform (juce::AffineTransform::scale (scale));
    settings.setValue (zoomKey, (double) scale);
    startTimer (saveDelayMs);
}

float NivoAudioProcessorEditor::getScale() const
{
    return (float) getWidth() * (1.0f / (float) baseWidth);
}

void NivoAudioProcessorEditor::setScale (float scale)
{
    setSize (juce::roundToInt (scale * (float) baseWidth), juce::roundToInt (scale * (float) baseHeight));
}

float NivoAudioProcessorEditor::getSavedScale() const
{
    const auto stored = settings.getDoubleValue (zoomKey, 1.0);

    // Beyond float's range the narrowing would give infinity; the cast itself is undefined there.
    if (! std::isfinite (stored) || std::abs (stored) > (double) std::numeric_limits<float>::max())
        return 1.0f;

    return juce::jlimit (minScale, maxScale, (float) stored);
}

void NivoAudioProcessorEditor::saveSettings()
{
    if (! settings.saveIfNeeded())
        juce::Logger::writeToLog ("Nivo could not save its settings to " + settings.getFile().getFullPathName());
}

juce::PopupMenu NivoAudioProcessorEditor::createPopupMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Interface size");

    const auto current = getScale();

    for (const auto scale : { 0.75f, 1.0f, 1.25f, 1.5f, 2.0f })
    {
        menu.addItem (juce::String (juce::roundToInt (scale * 100.0f)) + "%",
                      true,
                      std::abs (current - scale) < 0.005f,
                      [this, scale] { setScale (scale); });
    }

    return menu;
}

void NivoAudioProcessorEditor::showPopupMenu()
{
    createPopupMenu().showMenuAsync (juce::PopupMenu::Options()
                                         .withParentComponent (getTopLevelComponent())
                                         .withDeletionCheck (*this)
                                         .withTargetComponent (this));
}

juce::File NivoAudioProcessorEditor::getSettingsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Tollmere Audio")
        .getChildFile ("Nivo");
}

void NivoAudioProcessorEditor::timerCallback()
{
    stopTimer();
    saveSettings();
}
