#include "gui/PluginEditor.h"

// The palette is built before this file's statics.
#include "gui/Palette.h"

#include <cmath>
#include <limits>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

const juce::Identifier analyserSpeedProperty { "analyserSpeed" };

namespace
{
const juce::String zoomKey { "zoom" };

juce::File settingsPath()
{
    return NivoAudioProcessorEditor::getSettingsFolder().getChildFile ("Settings.xml");
}

/** True when the path is a regular file or nothing: the only settings path the editor reads
    or writes. Opening a FIFO blocks until something writes to it.
*/
bool isUsableSettingsPath (const juce::File& file)
{
   #if JUCE_WINDOWS
    // No FIFOs among files there; a folder is what can stand in the way.
    return ! file.isDirectory();
   #else
    // When stat fails, so does opening: nothing is read, and a save reports its failure.
    struct stat info;
    return stat (file.getFullPathName().toRawUTF8(), &info) != 0 || S_ISREG (info.st_mode);
   #endif
}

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
      settingsUsable (isUsableSettingsPath (settingsPath())),
      // Without a file the properties read nothing and never write.
      settings (settingsUsable ? settingsPath() : juce::File(), settingsOptions()),
      interface (p)
{
    if (! settingsUsable)
        logUnusableSettingsPath();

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
    // The panel fills all it covers, to the last partly covered pixel.
    g.excludeClipRegion (interface.getBoundsInParent());
    g.fillAll (backgroundColour);
}

void NivoAudioProcessorEditor::resized()
{
    const auto scale = getScale();
    const auto controls = interface.getControlsArea().toFloat() * scale;

    // Centred where the panel fits; otherwise its controls in the middle, with no gap at
    // either side. Whole pixels keep it sharp.
    const auto place = [] (int window, int base, float scaleUsed, float controlsStart, float controlsEnd)
    {
        const auto size = (float) base * scaleUsed;

        if (size <= (float) window)
            return std::round (((float) window - size) * 0.5f);

        const auto centred = std::round ((float) window * 0.5f - (controlsStart + controlsEnd) * 0.5f);
        return juce::jlimit (std::ceil ((float) window - size), 0.0f, centred);
    };

    interface.setTransform (juce::AffineTransform::scale (scale)
                                .translated (place (getWidth(), baseWidth, scale, controls.getX(), controls.getRight()),
                                             place (getHeight(), baseHeight, scale, controls.getY(), controls.getBottom())));

    // A size outside the limits or off the panel's shape is the host's doing, not the user's
    // choice of scale, even when the side that decides the scale is within them.
    if (settingsUsable && isLegalSize())
        settings.setValue (zoomKey, (double) scale);

    startTimer (saveDelayMs);
}

float NivoAudioProcessorEditor::getScale() const
{
    return juce::jlimit (minScale, maxScale, getRequestedScale());
}

namespace
{
// Within 1% is the rounding of a size kept to the aspect ratio.
constexpr float aspectTolerance = 0.01f;

struct SizeScales
{
    float byWidth, byHeight;
};

SizeScales scalesOf (int width, int height, int baseWidth, int baseHeight)
{
    return { (float) width * (1.0f / (float) baseWidth), (float) height * (1.0f / (float) baseHeight) };
}
} // namespace

float NivoAudioProcessorEditor::getRequestedScale() const
{
    const auto [byWidth, byHeight] = scalesOf (getWidth(), getHeight(), baseWidth, baseHeight);

    // Near the aspect ratio the width decides, as the menu's ticks expect. A window flatter
    // than that would cut the panel's lower part off.
    return byHeight < (1.0f - aspectTolerance) * byWidth ? byHeight : byWidth;
}

bool NivoAudioProcessorEditor::isLegalSize()
{
    // None before the limits are set, early in construction.
    const auto* limits = getConstrainer();
    const auto w = getWidth(), h = getHeight();

    if (limits == nullptr || w < limits->getMinimumWidth() || w > limits->getMaximumWidth()
        || h < limits->getMinimumHeight() || h > limits->getMaximumHeight())
        return false;

    const auto [byWidth, byHeight] = scalesOf (w, h, baseWidth, baseHeight);
    return std::abs (byHeight - byWidth) <= aspectTolerance * byWidth;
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
    if (! settingsUsable || ! settings.needsToBeSaved())
        return;

    // Something else may have taken the file's place since the window opened.
    if (! isUsableSettingsPath (settings.getFile()))
    {
        settingsUsable = false;
        settings.setNeedsToBeSaved (false);
        logUnusableSettingsPath();
        return;
    }

    if (! settings.saveIfNeeded())
        juce::Logger::writeToLog ("Nivo could not save its settings to " + settings.getFile().getFullPathName());
}

void NivoAudioProcessorEditor::logUnusableSettingsPath() const
{
    juce::Logger::writeToLog ("Nivo could not read or save its settings at " + settingsPath().getFullPathName()
                              + ", which is not a regular file");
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
