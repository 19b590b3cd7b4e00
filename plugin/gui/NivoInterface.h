#pragma once

#include "PluginProcessor.h"
#include "gui/DevicePixelImage.h"
#include "gui/Knob.h"
#include "gui/WLabel.h"
#include "gui/SpectrumDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <kvshading/kvshading.h>
#include <vesk/vesk.h>

#include <functional>
#include <memory>

/** The state-tree property that keeps the analyser speed: "fast", "medium" or "slow". */
extern const juce::Identifier analyserSpeedProperty;

/** The plug-in's panel, laid out at 560 x 380: logos, the two knobs with their captions, the
    "ON" button and the spectrum display, with the knobs' shadow canvas behind them. The
    editor shows it scaled. Message thread only.
*/
class NivoInterface : public juce::Component
{
public:
    static constexpr int width = 560;
    static constexpr int height = 380;

    /** Reads the analyser speed from the processor's state tree once, here. */
    explicit NivoInterface (NivoAudioProcessor& processor);
    ~NivoInterface() override;

    /** A right-button press on the panel itself calls onRightClick. */
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Paints the panel's still parts (its fill, gradient and logos) from the device-pixel
        image the panel itself paints from; g is in the panel's coordinates.
    */
    void paintBackground (juce::Graphics& g);

    /** The knobs (with their value boxes) and the "ON" button together, in the panel's
        coordinates: what the editor keeps in view in a window too small for the panel.
    */
    juce::Rectangle<int> getControlsArea() const;

    /** Called on a right-button press on the panel; the editor opens its menu. */
    std::function<void()> onRightClick;

protected:
    // Protected so that tests can look at the layout and the parts.
    std::unique_ptr<juce::Drawable> logo;
    juce::Image makerLogo;
    NivoAudioProcessor& processor;
    std::shared_ptr<kvshading::KnobTheme> knobTheme;
    std::shared_ptr<kvshading::PanelLight> panelLight;
    kvshading::KnobCanvas canvas;
    Knob masterKnob;
    Knob noiseKnob;
    SpectrumDisplay spectrum;
    // Declared after the controls they attach to, so they go first.
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    vesk::PushButton enableButton;
    juce::AudioProcessorValueTreeState::ButtonAttachment enableAttachment;
    juce::Rectangle<int> logoArea;
    juce::Rectangle<int> makerLogoArea;
    DevicePixelImage background;

private:
    /** What the processor keeps for the next editor: the shared theme, light and looks, and the
        still images of an editor that closed.
    */
    struct KeptResources;

    std::shared_ptr<KeptResources> kept;
    WLabel* masterCaption = nullptr;
    WLabel* noiseCaption = nullptr;

    void paintStillParts (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NivoInterface)
};
