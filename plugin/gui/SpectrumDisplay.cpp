#include "gui/SpectrumDisplay.h"

#include <vesk/vesk.h>

#include <cmath>

namespace
{
constexpr int gridLevels[] { -80, -70, -60, -50, -40, -30, -20 };

struct FrequencyMark
{
    float hz;
    const char* text;
};

constexpr FrequencyMark frequencyMarks[] {
    { 30.0f, "30" }, { 100.0f, "100" }, { 300.0f, "300" }, { 1000.0f, "1k" }, { 3000.0f, "3k" }, { 10000.0f, "10k" }
};
} // namespace

//==============================================================================
SpectrumDisplay::SpeedButton::SpeedButton (SpectrumDisplay& ownerDisplay, const juce::String& label)
    : juce::Button (label), owner (&ownerDisplay)
{
    setButtonText (label);
}

SpectrumDisplay::SpeedButton::~SpeedButton() = default;

void SpectrumDisplay::SpeedButton::paintButton (juce::Graphics& g, bool highlighted, bool /*down*/)
{
    g.setColour (getToggleState() ? owner->barColour : owner->labelColour.withAlpha (highlighted ? 1.0f : 0.75f));
    g.setFont (juce::Font (12.0f));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
SpectrumDisplay::SpectrumDisplay (SpectrumTap& tapToShow)
    : tap (tapToShow), panelLight (kvshading::PanelLight::getSharedInstance())
{
    levels.fill (SpectrumTap::floorDb);

    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (fastButton);
    addAndMakeVisible (mediumButton);
    addAndMakeVisible (slowButton);

    fastButton.onClick = [this] { speedButtonClicked (SpectrumTap::Speed::fast); };
    mediumButton.onClick = [this] { speedButtonClicked (SpectrumTap::Speed::medium); };
    slowButton.onClick = [this] { speedButtonClicked (SpectrumTap::Speed::slow); };

    setSpeed (tap.speed);
    startTimerHz (30);
}

SpectrumDisplay::~SpectrumDisplay()
{
    // From here on the audio thread starts no further writes into the tap.
    tap.displayActive.exchange (false);
}

//==============================================================================
void SpectrumDisplay::setSpeed (SpectrumTap::Speed speed)
{
    tap.speed = speed;
    fastButton.setToggleState (speed == SpectrumTap::Speed::fast, juce::dontSendNotification);
    mediumButton.setToggleState (speed == SpectrumTap::Speed::medium, juce::dontSendNotification);
    slowButton.setToggleState (speed == SpectrumTap::Speed::slow, juce::dontSendNotification);
    repaint();
}

void SpectrumDisplay::speedButtonClicked (SpectrumTap::Speed speed)
{
    setSpeed (speed);

    if (onSpeedChange)
        onSpeedChange (speed);
}

void SpectrumDisplay::timerCallback()
{
    const auto showing = isShowing();
    tap.setDisplayActive (showing);

    if (! showing)
        return;

    tap.processPendingSamples();

    if (refreshBands())
        repaint();
}

bool SpectrumDisplay::refreshBands()
{
    const auto sampleRate = tap.sampleRate.load();
    bool changed = false;

    for (int i = 0; i < numBands; ++i)
    {
        const auto lo = bandLow (i);
        const auto hi = juce::jmin (bandHigh (i), (float) (sampleRate * 0.5));
        const auto level = hi > lo ? tap.getBandLevelDb (lo, hi) : SpectrumTap::floorDb;
        auto& shown = levels[(size_t) i];

        if (! vesk::nearlyEqual (level, shown))
        {
            shown = level;
            changed = true;
        }
    }

    return changed;
}

kvshading::BevelParams SpectrumDisplay::getPanelBevelParams() const
{
    kvshading::BevelParams p;
    p.lamp = panelLight->lamp;
    p.bevelWidth = 4.0f;
    p.softness = 0.55f;
    p.profile = kvshading::BevelProfile::roundOver;
    // Outside the plot's outline: the wall of a recess.
    p.side = kvshading::BevelSide::cut;
    p.highlight = bevelHighlightColour;
    p.shadow = bevelShadowColour;
    return p;
}

//==============================================================================
float SpectrumDisplay::bandCentre (int band) noexcept
{
    return 1000.0f * std::pow (2.0f, (float) (band - referenceBand) * 0.33333334f);
}

float SpectrumDisplay::bandLow (int band) noexcept { return bandCentre (band) * 0.8908987f; }

float SpectrumDisplay::bandHigh (int band) noexcept { return bandCentre (band) * 1.122462f; }

float SpectrumDisplay::dbToY (float db) const noexcept
{
    return plotArea.getY() + plotArea.getHeight()
           - (juce::jlimit (minDb, maxDb, db) - minDb) * 0.0125f * plotArea.getHeight();
}

float SpectrumDisplay::frequencyToX (float hz) const noexcept
{
    const auto logLow = std::log (bandLow (0));
    const auto logHigh = std::log (bandHigh (numBands - 1));
    return plotArea.getX() + plotArea.getWidth() * (std::log (hz) - logLow) / (logHigh - logLow);
}

//==============================================================================
void SpectrumDisplay::resized()
{
    auto body = getLocalBounds();
    auto strip = body.removeFromTop (juce::jmin (14, body.getHeight()));
    body.removeFromTop (5);

    auto plot = body.toFloat();
    plot.removeFromLeft (30.0f);
    plot.removeFromRight (30.0f);
    plot.removeFromBottom (17.0f);
    plotArea = plot;

    auto group = strip.withWidth (juce::jmax (0, strip.getWidth() - 30));
    group = group.removeFromRight (juce::jmin (114, group.getWidth()));

    for (auto* button : { &fastButton, &mediumButton, &slowButton })
        button->setBounds (group.removeFromLeft (38));
}

void SpectrumDisplay::paint (juce::Graphics& g)
{
    juce::Path panel;
    panel.addRoundedRectangle (plotArea, 4.0f);
    g.setColour (plotColour);
    g.fillPath (panel);

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (panel);
        paintGrid (g);

        if (! tap.belowFloor)
            paintBars (g);
    }

    const auto params = getPanelBevelParams();
    const auto margin = params.bevelWidth + 2.0f;
    const auto bounds = plotArea.expanded (margin);
    const auto scale = kvshading::physicalPixelScale (g);

    if (panelCache.needsRender (bounds, scale, params))
        panelCache.render (panel, bounds, scale, params);

    panelCache.draw (g, 1.0f);

    paintLabels (g);

    if (tap.belowFloor)
    {
        g.setColour (labelColour);
        g.setFont (juce::Font (11.0f));
        g.drawText ("no input", plotArea, juce::Justification::centred, false);
    }
}

void SpectrumDisplay::paintGrid (juce::Graphics& g) const
{
    g.setColour (gridColour);

    for (auto level : gridLevels)
        g.drawHorizontalLine (juce::roundToInt (dbToY ((float) level)), plotArea.getX(), plotArea.getRight());

    for (const auto& mark : frequencyMarks)
        g.drawVerticalLine (juce::roundToInt (frequencyToX (mark.hz)), plotArea.getY(), plotArea.getBottom());
}

void SpectrumDisplay::paintBars (juce::Graphics& g) const
{
    const auto barWidth = plotArea.getWidth() * 0.032258064f;
    const auto bottom = plotArea.getBottom();

    g.setGradientFill (juce::ColourGradient (barColour, plotArea.getCentreX(), plotArea.getY(),
                                             barColour.withAlpha (0.25f), plotArea.getCentreX(), bottom, false));

    for (int i = 0; i < numBands; ++i)
    {
        const auto level = levels[(size_t) i];

        if (level > minDb)
        {
            const auto y = dbToY (level);
            g.fillRect (juce::Rectangle<float> (plotArea.getX() + (float) i * barWidth, y, barWidth - 1.0f, bottom - y));
        }
    }

    const auto reference = levels[(size_t) referenceBand];

    if (reference > minDb)
    {
        const auto y = dbToY (reference);
        const auto right = plotArea.getRight();
        g.setColour (lineColour.withAlpha (0.35f));

        for (auto x = plotArea.getX(); x < right; x += 6.0f)
            g.fillRect (juce::Rectangle<float> (x, y - 0.5f, juce::jmin (right - x, 3.0f), 1.0f));
    }
}

void SpectrumDisplay::paintLabels (juce::Graphics& g) const
{
    g.setFont (juce::Font (11.0f));
    g.setColour (labelColour);

    for (auto level : gridLevels)
        if (level % 20 == 0)
            g.drawText (juce::String (level), juce::Rectangle<float> (0.0f, dbToY ((float) level) - 11.0f, 24.0f, 22.0f),
                        juce::Justification::centredRight, false);

    for (const auto& mark : frequencyMarks)
        g.drawText (mark.text, juce::Rectangle<float> (frequencyToX (mark.hz) - 20.0f, plotArea.getBottom() + 2.0f, 40.0f, 15.0f),
                    juce::Justification::centred, false);
}
