/*
 * Draws the band levels of a shared tap as bars. Each timer tick has the tap take in its pending
 * samples, compares the fresh levels with the stored ones and gathers the rectangles that differ;
 * paint() then draws from the stored levels. Painting goes in layers: still image, bars clipped by
 * the outline's mask, bevel with labels, then the "no input" text. The coordinate conversions rest
 * on the plot rectangle set in resized(). The images are rendered again when their keys change, so
 * whatever alters their look has to be part of a key.
 */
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

/** The largest rectangle of whole units within area. */
juce::Rectangle<int> wholeUnitsWithin (juce::Rectangle<float> area)
{
    // Left and top round up, right and bottom round down: 10.2 to 20.7 becomes 11 to 20. An area
    // without a whole unit, such as 10.2 to 10.8, gets a negative width, which the callers catch
    // with isEmpty().
    return juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (area.getX()), (int) std::ceil (area.getY()),
                                                     (int) std::floor (area.getRight()), (int) std::floor (area.getBottom()));
}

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
    // The array has no initial values of its own, and refreshBands() compares against it, so it is
    // filled before the first tick or paint.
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
    // The tap and the buttons are already up to date when the callback runs, so it may read
    // either.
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
    refreshBands();

    // With missed frames pending, a tick without changes must go on too: the levels stored while
    // the window was hidden are still undrawn, and refreshBands() will not report them again.
    if (changedArea.isEmpty() && ! missedFrames)
        return;

    // A window the host has hidden still takes the audio, so that it is up to date when shown.
    if (! visibility.isNativeWindowViewable (*this))
    {
        missedFrames = true;
        changedArea.clear();
        return;
    }

    if (missedFrames)
        changedArea.add (getLocalBounds());

    missedFrames = false;

    for (const auto& area : changedArea)
        repaint (area);

    changedArea.clear();
}

bool SpectrumDisplay::refreshBands()
{
    const auto sampleRate = tap.sampleRate.load();
    bool changed = false;

    for (int i = 0; i < numBands; ++i)
    {
        // The upper edge stops at half the sample rate. At 44100 Hz the last band, about 17960 to
        // 22627 Hz, is read up to 22050; at 32000 Hz the limit of 16000 lies below its lower edge,
        // so it gets the floor level.
        const auto lo = bandLow (i);
        const auto hi = juce::jmin (bandHigh (i), (float) (sampleRate * 0.5));
        const auto level = hi > lo ? tap.getBandLevelDb (lo, hi) : SpectrumTap::floorDb;
        auto& shown = levels[(size_t) i];

        // The comparison is with the level last stored, not the one last read, so a slow drift in
        // tiny steps still adds up to a change.
        if (! vesk::nearlyEqual (level, shown))
        {
            // shown is a reference into levels, so the old areas have to be taken before it is
            // overwritten.
            addChangedArea (getBarBounds (i, shown), getBarBounds (i, level));

            if (i == referenceBand)
                addChangedArea (getReferenceLineBounds (shown), getReferenceLineBounds (level));

            shown = level;
            changed = true;
        }
    }

    if (tap.belowFloor != shownBelowFloor)
    {
        // The bars go or come, and "no input" with them.
        shownBelowFloor = tap.belowFloor;
        changedArea.add (plotArea.getSmallestIntegerContainer());
        changed = true;
    }

    return changed;
}

void SpectrumDisplay::addChangedArea (juce::Rectangle<float> before, juce::Rectangle<float> after)
{
    // A bar that stays keeps all but the span between its old and new top.
    if (! before.isEmpty() && ! after.isEmpty() && before.getX() == after.getX() && before.getWidth() == after.getWidth()
        && before.getBottom() == after.getBottom())
    {
        // The gradient is fixed to the plot, not to the bar, so the part both bars share keeps its
        // pixels. With tops at 40 and 55 only rows 40 to 55 are repainted. A moved reference line
        // differs in its bottom, so both its rectangles are added.
        before = before.withBottom (juce::jmax (before.getY(), after.getY())).withTop (juce::jmin (before.getY(), after.getY()));
        after = {};
    }

    for (const auto& area : { before, after })
        if (! area.isEmpty())
            changedArea.add (area.getSmallestIntegerContainer());
}

kvshading::BevelParams SpectrumDisplay::getPanelBevelParams() const
{
    // Only the lamp and the two colours can vary here, and paint() puts them in the overlay's key.
    // A width or softness that could change would have to join that key, since panelCache is asked
    // only while the overlay is rendered.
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
    // Three bands make an octave: band 17 gives 1000 Hz, band 20 gives 2000 Hz, band 0 about 19.7
    // Hz and band 30 about 20159 Hz.
    return 1000.0f * std::pow (2.0f, (float) (band - referenceBand) * 0.33333334f);
}

// The edge factors lie a sixth of an octave below and above the centre, so neighbouring bands meet
// without a gap, up to rounding. Band 17 spans about 891 to 1122 Hz.
float SpectrumDisplay::bandLow (int band) noexcept { return bandCentre (band) * 0.8908987f; }

float SpectrumDisplay::bandHigh (int band) noexcept { return bandCentre (band) * 1.122462f; }

float SpectrumDisplay::dbToY (float db) const noexcept
{
    // 0.0125 is one over the 80 dB between minDb and maxDb and has to change with them. A level of
    // -50 dB gives 40 * 0.0125 = 0.5, halfway up the plot.
    return plotArea.getY() + plotArea.getHeight()
           - (juce::jlimit (minDb, maxDb, db) - minDb) * 0.0125f * plotArea.getHeight();
}

float SpectrumDisplay::frequencyToX (float hz) const noexcept
{
    // A logarithmic axis over the bars' own range gives each band 1/31 of the width, as
    // getBarBounds() does. 1000 Hz falls in the middle of band 17, at 17.5/31 of the width. hz
    // must be above zero.
    const auto logLow = std::log (bandLow (0));
    const auto logHigh = std::log (bandHigh (numBands - 1));
    return plotArea.getX() + plotArea.getWidth() * (std::log (hz) - logLow) / (logHigh - logLow);
}

//==============================================================================
void SpectrumDisplay::resized()
{
    // In a display of 400 by 200 the button strip takes the top 14 rows and the gap 5, which
    // leaves the plot x 30 to 370 and y 19 to 183.
    auto body = getLocalBounds();
    auto strip = body.removeFromTop (juce::jmin (14, body.getHeight()));
    body.removeFromTop (5);

    auto plot = body.toFloat();
    plot.removeFromLeft (30.0f);
    plot.removeFromRight (30.0f);
    plot.removeFromBottom (17.0f);
    plotArea = plot;

    // The buttons end flush with the plot's right edge: at a width of 400 they start at 256, 294
    // and 332. In a strip too narrow for all three, the last ones lose width first.
    auto group = strip.withWidth (juce::jmax (0, strip.getWidth() - 30));
    group = group.removeFromRight (juce::jmin (114, group.getWidth()));

    for (auto* button : { &fastButton, &mediumButton, &slowButton })
        button->setBounds (group.removeFromLeft (38));
}

void SpectrumDisplay::setBackdrop (std::function<void (juce::Graphics&)> painter)
{
    backdrop = std::move (painter);
    // The still image's key holds only whether a backdrop is set, so replacing one painter with
    // another would go unnoticed without this.
    stillImage.invalidate();
    repaint();
}

juce::Path SpectrumDisplay::getPlotOutline() const
{
    juce::Path outline;
    outline.addRoundedRectangle (plotArea, 4.0f);
    return outline;
}

void SpectrumDisplay::paint (juce::Graphics& g)
{
    const auto outline = getPlotOutline();
    const auto bounds = getLocalBounds().toFloat();

    const auto params = getPanelBevelParams();
    const auto& lamp = params.lamp;
    const auto* parent = getParentComponent();
    stillImage.setKey (DevicePixelImage::Key()
                           .add (plotColour).add (gridColour).add ((juce::uint32) (backdrop != nullptr))
                           .add (getBoundsInParent().toFloat())
                           .add (parent != nullptr ? parent->getLocalBounds().toFloat() : juce::Rectangle<float>()).value);
    overlayImage.setKey (DevicePixelImage::Key()
                             .add (labelColour).add (params.highlight).add (params.shadow)
                             .add (lamp.degrees).add (lamp.height).add (lamp.sizeDegrees).value);
    barFill.setKey (DevicePixelImage::Key().add (barColour).value);

    stillImage.draw (g, *this, bounds, backdrop != nullptr, [this, &outline] (juce::Graphics& ig) { paintStill (ig, outline); });

    if (! tap.belowFloor)
    {
        // Clipped by the outline's pixels rather than by the path: a path clip is made within
        // the clip's bounds, so its edge pixels would depend on which area is being repainted.
        // The margin keeps the outline's own edges off the image's.
        if (plotMask.update (g, *this, plotArea.expanded (1.0f), false, [&outline] (juce::Graphics& ig)
                             {
                                 ig.setColour (juce::Colours::white);
                                 ig.fillPath (outline);
                             }))
            findOpaqueMaskInterior();

        // One gradient for all the bars: each fill with a gradient would make its colour table again.
        barFill.update (g, *this, plotArea, false, [this] (juce::Graphics& ig)
        {
            ig.setGradientFill (juce::ColourGradient (barColour, plotArea.getCentreX(), plotArea.getY(), barColour.withAlpha (0.25f),
                                                      plotArea.getCentreX(), plotArea.getBottom(), false));
            ig.fillRect (plotArea);
        });

        paintBars (g);
    }

    const auto margin = params.bevelWidth + 2.0f;
    const auto bevelBounds = plotArea.expanded (margin);
    const auto scale = kvshading::physicalPixelScale (g);

    // The bevel is rendered only for an overlay that is painted again, which an overlay kept
    // from an earlier editor of the same size and scale is not.
    const auto paintOverlay = [&] (juce::Graphics& ig)
    {
        if (panelCache.needsRender (bevelBounds, scale, params))
            panelCache.render (outline, bevelBounds, scale, params);

        panelCache.draw (ig, 1.0f);
        paintLabels (ig);
    };

    if (overlayImage.update (g, *this, bounds, false, paintOverlay))
        findClearOverlayInterior();

    {
        // The exclusion has to end before "no input" is drawn in the middle of the plot, or it
        // would cut the text away.
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (clearOverlayInterior);
        overlayImage.blit (g);
    }

    if (tap.belowFloor)
    {
        g.setColour (labelColour);
        g.setFont (juce::Font (11.0f));
        g.drawText ("no input", plotArea, juce::Justification::centred, false);
    }
}

void SpectrumDisplay::keepImagesIn (DevicePixelImageStore& store) const
{
    // These names have to match the ones in restoreImagesFrom().
    store.keep ("spectrum.still", stillImage);
    store.keep ("spectrum.overlay", overlayImage);
    store.keep ("spectrum.mask", plotMask);
    store.keep ("spectrum.bars", barFill);
}

void SpectrumDisplay::restoreImagesFrom (DevicePixelImageStore& store)
{
    store.restore ("spectrum.still", stillImage);
    store.restore ("spectrum.overlay", overlayImage);
    store.restore ("spectrum.mask", plotMask);
    store.restore ("spectrum.bars", barFill);

    // What the images' pixels tell; should they be stale, the next paint makes both again.
    findOpaqueMaskInterior();
    // Searched here because paint() does so only after rendering an image, which a restored one
    // that still fits does not need. Both searches use plotArea; before the display has its bounds
    // they find nothing, and more is clipped and blended.
    findClearOverlayInterior();
}

void SpectrumDisplay::paintStill (juce::Graphics& g, const juce::Path& outline) const
{
    if (backdrop != nullptr)
    {
        juce::Graphics::ScopedSaveState state (g);
        backdrop (g);
    }

    g.setColour (plotColour);
    g.fillPath (outline);

    // The grid lines run the plot's full width and height, so without this clip their ends could
    // show outside the rounded corners.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (outline);
    paintGrid (g);
}

void SpectrumDisplay::findOpaqueMaskInterior()
{
    // Clear of the rounded corners, and of the rows or columns the outline only partly covers.
    const auto whole = wholeUnitsWithin (plotArea.reduced (4.0f, 1.0f));
    // A plot from x 30 to 370 and y 19 to 183 gives 34 to 366 and 20 to 182. If any of that is not
    // opaque the result is empty, and each bar is clipped by the mask.
    maskInterior = ! whole.isEmpty() && plotMask.isOpaque (whole.toFloat()) ? whole : juce::Rectangle<int>();
}

void SpectrumDisplay::findClearOverlayInterior()
{
    // The bevel lies outside the plot's outline, but its soft edge reaches a little way in.
    for (auto inset = 2; inset <= 8; ++inset)
    {
        // The first inset that passes gives the largest area to skip: for a plot from x 30 to 370,
        // 32 to 368 is tried first and 38 to 362 last.
        const auto whole = wholeUnitsWithin (plotArea.reduced ((float) inset));

        if (! whole.isEmpty() && overlayImage.isClear (whole.toFloat()))
        {
            clearOverlayInterior = whole;
            return;
        }
    }

    clearOverlayInterior = {};
}

void SpectrumDisplay::paintGrid (juce::Graphics& g) const
{
    g.setColour (gridColour);

    for (auto level : gridLevels)
        g.drawHorizontalLine (juce::roundToInt (dbToY ((float) level)), plotArea.getX(), plotArea.getRight());

    for (const auto& mark : frequencyMarks)
        g.drawVerticalLine (juce::roundToInt (frequencyToX (mark.hz)), plotArea.getY(), plotArea.getBottom());
}

juce::Rectangle<float> SpectrumDisplay::getBarBounds (int band, float db) const noexcept
{
    // Written as a negation so that a NaN level gives an empty rectangle too.
    if (! (db > minDb))
        return {};

    // 0.032258064 is one over the 31 bands, and one unit stays free between neighbours: in a plot
    // 310 wide, band 17 starts 170 from the left and is 9 wide.
    const auto barWidth = plotArea.getWidth() * 0.032258064f;
    const auto y = dbToY (db);
    return { plotArea.getX() + (float) band * barWidth, y, barWidth - 1.0f, plotArea.getBottom() - y };
}

juce::Rectangle<float> SpectrumDisplay::getReferenceLineBounds (float db) const noexcept
{
    if (! (db > minDb))
        return {};

    return { plotArea.getX(), dbToY (db) - 0.5f, plotArea.getWidth(), 1.0f };
}

void SpectrumDisplay::paintBars (juce::Graphics& g) const
{
    const auto clip = g.getClipBounds();
    juce::Graphics::ScopedSaveState quality (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    // Clipped by the outline's pixels only where they are not all covered: near its rounded
    // corners and its partly covered edges, and then within the item's own box.
    const auto paintClipped = [&] (juce::Rectangle<float> area, const std::function<void()>& paintArea)
    {
        // Rounded outward so that partly covered edge pixels are kept. The empty rectangle of a
        // band at the scale's bottom ends up as an empty box and is skipped below.
        const auto box = area.getSmallestIntegerContainer().getIntersection (clip);

        // The clip's bounds may span several repainted areas that all miss this one.
        if (box.isEmpty() || ! g.clipRegionIntersects (box))
            return;

        if (maskInterior.contains (box))
            return paintArea();

        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (box))
        {
            plotMask.clipTo (g);
            paintArea();
        }
    };

    for (int i = 0; i < numBands; ++i)
    {
        const auto bar = getBarBounds (i, levels[(size_t) i]);

        paintClipped (bar, [&]
        {
            g.setFillType (barFill.asFill());
            g.fillRect (bar);
        });
    }

    const auto line = getReferenceLineBounds (levels[(size_t) referenceBand]);
    const auto right = line.getRight();

    for (auto x = line.getX(); ! line.isEmpty() && x < right; x += 6.0f)
    {
        const auto dash = line.withX (x).withWidth (juce::jmin (right - x, 3.0f));

        paintClipped (dash, [&]
        {
            g.setColour (lineColour.withAlpha (0.35f));
            g.fillRect (dash);
        });
    }
}

void SpectrumDisplay::paintLabels (juce::Graphics& g) const
{
    g.setFont (juce::Font (11.0f));
    g.setColour (labelColour);

    // The boxes are centred on their grid lines and end at x 24, 6 short of the plot, which is
    // also how far the bevel's bounds reach out.
    for (auto level : gridLevels)
        if (level % 20 == 0)
            g.drawText (juce::String (level), juce::Rectangle<float> (0.0f, dbToY ((float) level) - 11.0f, 24.0f, 22.0f),
                        juce::Justification::centredRight, false);

    for (const auto& mark : frequencyMarks)
        g.drawText (mark.text, juce::Rectangle<float> (frequencyToX (mark.hz) - 20.0f, plotArea.getBottom() + 2.0f, 40.0f, 15.0f),
                    juce::Justification::centred, false);
}
