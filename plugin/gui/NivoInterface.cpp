#include "gui/NivoInterface.h"

#include "gui/Palette.h"
#include "gui/WLabel.h"

#include <BinaryData.h>

namespace
{
using Speed = SpectrumTap::Speed;

Speed speedFromText (const juce::String& text)
{
    if (text == "fast")
        return Speed::fast;

    if (text == "slow")
        return Speed::slow;

    return Speed::medium;
}

const char* speedToText (Speed speed)
{
    switch (speed)
    {
        case Speed::fast: return "fast";
        case Speed::slow: return "slow";
        case Speed::medium: break;
    }

    return "medium";
}
} // namespace

struct NivoInterface::KeptResources
{
    std::shared_ptr<kvshading::KnobTheme> knobTheme;
    std::shared_ptr<kvshading::PanelLight> panelLight;
    std::shared_ptr<vesk::LookAndFeelVK> lookAndFeel;
    std::shared_ptr<vesk::SharedResources> sharedResources;
    DevicePixelImageStore images;
};

NivoInterface::NivoInterface (NivoAudioProcessor& p)
    : processor (p),
      knobTheme (kvshading::KnobTheme::getSharedInstance()),
      panelLight (kvshading::PanelLight::getSharedInstance()),
      spectrum (p.spectrumTap),
      enableAttachment (p.parameters, NivoAudioProcessor::enableId, enableButton)
{
    loadEmbeddedKnobDesign (knobTheme.get(), panelLight.get());

    // Re-opening the window then finds the knobs' images, the looks' resources and the still
    // images already made. Only this class sets the processor's resources.
    kept = std::static_pointer_cast<KeptResources> (processor.editorResources);

    if (kept == nullptr)
    {
        kept = std::make_shared<KeptResources>();
        processor.editorResources = kept;
    }

    kept->knobTheme = knobTheme;
    kept->panelLight = panelLight;
    kept->lookAndFeel = vesk::LookAndFeelVK::getSharedInstance();
    kept->sharedResources = vesk::SharedResources::getSharedInstance();

    addAndMakeVisible (canvas);
    addAndMakeVisible (masterKnob);
    addAndMakeVisible (noiseKnob);
    addAndMakeVisible (enableButton);
    addAndMakeVisible (spectrum);

    // Nothing else lies under the display, so its still image can hold the panel's pixels.
    spectrum.setBackdrop ([this] (juce::Graphics& g)
    {
        g.setOrigin (-spectrum.getPosition());
        paintBackground (g);
    });
    spectrum.barColour = accentColour;
    spectrum.lineColour = juce::Colours::white;

    spectrum.setSpeed (speedFromText (processor.parameters.state.getProperty (analyserSpeedProperty).toString()));
    spectrum.onSpeedChange = [this] (Speed speed)
    {
        processor.parameters.state.setProperty (analyserSpeedProperty, speedToText (speed), nullptr);
    };

    enableButton.setButtonText ("ON");
    enableButton.lightColour = juce::Colours::white;
    enableButton.setClickingTogglesState (true);

    // The embedded design has no "master" or "noise" style, so both draw its base style;
    // a design that has them restyles the knobs.
    const auto setUpKnob = [] (Knob& knob, const char* style, const char* caption) -> WLabel*
    {
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 44, 15);
        knob.setStyleName (style);
        knob.setColour (juce::Slider::rotarySliderFillColourId, accentColour);
        knob.panelColour = juce::Colour::greyLevel (0.11f);
        knob.updateShadow (false);
        // The knob is already the panel's child, so the caption becomes one too.
        return WLabel::attach (knob, caption);
    };

    masterCaption = setUpKnob (masterKnob, "master", "Master Level");
    noiseCaption = setUpKnob (noiseKnob, "noise", "Noise Level");

    logo = juce::Drawable::createFromImageData (BinaryData::NivoLogo_svg, (size_t) BinaryData::NivoLogo_svgSize);
    makerLogo = vesk::SharedResources::getSharedInstance()->logoImage;

    // The parameters' ranges and text forms go to the knobs, so their boxes read "-6.0db".
    sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (processor.parameters, NivoAudioProcessor::masterId, masterKnob));
    sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (processor.parameters, NivoAudioProcessor::noiseLevelId, noiseKnob));

    // Its fill covers it, corners included.
    setOpaque (true);
    setSize (width, height);

    // After the backdrop is set, which makes the display's still image stale.
    kept->images.restore ("panel", background);
    spectrum.restoreImagesFrom (kept->images);
    masterCaption->restoreImageFrom (kept->images);
    noiseCaption->restoreImageFrom (kept->images);
}

NivoInterface::~NivoInterface()
{
    kept->images.keep ("panel", background);
    spectrum.keepImagesIn (kept->images);
    masterCaption->keepImageIn (kept->images);
    noiseCaption->keepImageIn (kept->images);
}

void NivoInterface::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() && onRightClick)
        onRightClick();
}

void NivoInterface::paint (juce::Graphics& g)
{
    // The display paints the panel under itself, from the same image.
    g.excludeClipRegion (spectrum.getBounds());
    paintBackground (g);
}

void NivoInterface::paintBackground (juce::Graphics& g)
{
    background.draw (g, *this, getLocalBounds().toFloat(), true, [this] (juce::Graphics& ig) { paintStillParts (ig); });
}

void NivoInterface::paintStillParts (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    g.setGradientFill (juce::ColourGradient::vertical (panelTopColour, 0.0f, panelBottomColour, (float) getHeight()));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);

    g.setOpacity (0.3f);
    g.drawImage (makerLogo, makerLogoArea.toFloat(), juce::RectanglePlacement::centred);

    if (logo != nullptr)
        logo->drawWithin (g, logoArea.toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

void NivoInterface::resized()
{
    auto b = getLocalBounds();
    canvas.setBounds (b);

    auto area = b.reduced (14, 0);
    area.removeFromTop (14);

    auto header = area.removeFromTop (32);
    logoArea = header.removeFromLeft (86).withSizeKeepingCentre (86, 30);
    makerLogoArea = header.removeFromRight (120).withSizeKeepingCentre (120, 14);

    area.removeFromTop (14);
    spectrum.setBounds (area.removeFromTop (128));

    area.removeFromTop (14);
    const auto row = area.removeFromTop (127).withSizeKeepingCentre (310, 127);
    noiseKnob.setBounds (row.getX() + 8, row.getY(), 84, 127);
    enableButton.setBounds (row.getX() + 134, row.getY() + 35, 42, 42);
    masterKnob.setBounds (row.getX() + 218, row.getY(), 84, 127);
}

juce::Rectangle<int> NivoInterface::getControlsArea() const
{
    return noiseKnob.getBounds().getUnion (enableButton.getBounds()).getUnion (masterKnob.getBounds());
}
