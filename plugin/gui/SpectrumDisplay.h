#pragma once

#include "dsp/SpectrumTap.h"
#include "gui/DevicePixelImage.h"
#include "gui/Palette.h"
#include "gui/WindowVisibility.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <kvshading/kvshading.h>

#include <array>
#include <functional>
#include <memory>

/** The input's level in 31 third-octave bands as bars on a lit, recessed panel, with the
    three averaging-speed buttons above it. The analysis itself lives in the processor's
    SpectrumTap; a 30 Hz timer drives it while the display is showing, and repaints only the
    parts of the plot that changed, while its window can be seen. What does not change (the
    plot's panel and grid, the bevel and the labels) is kept in device-pixel images.
    Message thread only.
*/
class SpectrumDisplay : public juce::Component,
                        private juce::Timer
{
public:
    static constexpr int numBands = 31;
    /** Index of the 1 kHz band, whose level the dashed reference line follows. */
    static constexpr int referenceBand = 17;
    static constexpr float minDb = -90.0f;
    static constexpr float maxDb = -10.0f;

    /** A text-only button that lights in the display's bar colour while its speed is chosen. */
    class SpeedButton : public juce::Button
    {
    public:
        SpeedButton (SpectrumDisplay& ownerDisplay, const juce::String& label);
        ~SpeedButton() override;

        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        SpectrumDisplay* owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpeedButton)
    };

    explicit SpectrumDisplay (SpectrumTap& tapToShow);
    ~SpectrumDisplay() override;

    /** Sets the tap's speed and lights its button; does not call onSpeedChange. */
    void setSpeed (SpectrumTap::Speed speed);

    /** What the buttons do: setSpeed, then onSpeedChange. */
    void speedButtonClicked (SpectrumTap::Speed speed);

    /** Reads the band levels from the tap; true when any of them, or whether the input is
        below the floor, changed. What changed is added to the area the next frame repaints.
    */
    bool refreshBands();

    /** Paints what lies under the display (g in the display's coordinates). With one set, the
        display keeps the backdrop in its still image, which is then copied rather than
        blended. The painter must draw the same for as long as the size stays.
    */
    void setBackdrop (std::function<void (juce::Graphics&)> painter);

    /** Keeps the still images in store (see restoreImagesFrom). */
    void keepImagesIn (DevicePixelImageStore& store) const;
    /** Takes the still images an earlier display kept in store: as far as they were made for
        the same size, pixel grid and colours, this display's paints copy them.
    */
    void restoreImagesFrom (DevicePixelImageStore& store);

    /** Where a band's bar is drawn at a level (empty at or below the scale's bottom). */
    juce::Rectangle<float> getBarBounds (int band, float db) const noexcept;
    /** Where the reference line is drawn for the 1 kHz band's level (empty when not drawn). */
    juce::Rectangle<float> getReferenceLineBounds (float db) const noexcept;

    kvshading::BevelParams getPanelBevelParams() const;

    static float bandCentre (int band) noexcept;
    static float bandLow (int band) noexcept;
    static float bandHigh (int band) noexcept;

    /** Plot coordinates of a level (clamped to the scale) and of a frequency. */
    float dbToY (float db) const noexcept;
    float frequencyToX (float hz) const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    /** Called after the user picks a speed. */
    std::function<void (SpectrumTap::Speed)> onSpeedChange;
    /** The bars (top of their gradient) and the lit speed button. */
    juce::Colour barColour { accentColour };
    /** The 1 kHz reference line, drawn at alpha 0.35. */
    juce::Colour lineColour { juce::Colours::white };

protected:
    // Protected so that tests can drive the timer and look at what it produced.
    void timerCallback() override;

    juce::Colour plotColour { 0xff171717 };
    juce::Colour gridColour { 0xff2b2b2b };
    juce::Colour labelColour { juce::Colour::greyLevel (0.45f) };
    juce::Colour bevelHighlightColour { juce::Colours::white.withAlpha (0.18f) };
    juce::Colour bevelShadowColour { juce::Colours::black.withAlpha (0.65f) };
    SpectrumTap& tap;
    SpeedButton fastButton { *this, "FAST" };
    SpeedButton mediumButton { *this, "MED" };
    SpeedButton slowButton { *this, "SLOW" };
    std::array<float, numBands> levels;
    juce::Rectangle<float> plotArea;
    kvshading::BevelCache panelCache;
    std::shared_ptr<kvshading::PanelLight> panelLight;
    /** The backdrop, the plot's panel and its grid: what the bars are drawn over. */
    DevicePixelImage stillImage;
    /** The bevel and the labels, drawn over the bars. */
    DevicePixelImage overlayImage;
    /** The plot's outline as coverage, which the bars are clipped to. */
    DevicePixelImage plotMask;
    /** The bars' gradient over the plot, which they are filled from. */
    DevicePixelImage barFill;

private:
    juce::Path getPlotOutline() const;
    void paintStill (juce::Graphics& g, const juce::Path& outline) const;
    void paintGrid (juce::Graphics& g) const;
    void paintBars (juce::Graphics& g) const;
    void paintLabels (juce::Graphics& g) const;
    void addChangedArea (juce::Rectangle<float> before, juce::Rectangle<float> after);
    void findClearOverlayInterior();
    void findOpaqueMaskInterior();

    std::function<void (juce::Graphics&)> backdrop;
    /** Where the plot's outline covers every pixel, so the bars need no clip by it there. */
    juce::Rectangle<int> maskInterior;
    /** Where the overlay is fully transparent, so it is not blended there. */
    juce::Rectangle<int> clearOverlayInterior;
    /** What the next frame repaints. */
    juce::RectangleList<int> changedArea;
    bool shownBelowFloor = true;
    /** Frames were left unpainted while the window could not be seen. */
    bool missedFrames = false;
    WindowVisibility visibility;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumDisplay)
};
