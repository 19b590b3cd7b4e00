/*
 * Draws a channel strip in layers and labels its value axis. Painting goes from back to front:
 * background, time grid, the hovered axis's value lines, the data, then the selection shading, so
 * a later layer covers an earlier one. The axis works out its ticks in resized() from the source's
 * minimum and maximum, and both its own paint() and the view's paintGrid() read that list.
 * Hovering hands the axis to the view, and each side holds the other through a weak pointer, so
 * either may be deleted first.
 */
namespace vesk
{

namespace
{
// Rounds v up to a multiple of step; v itself when it is one already.
double roundUpToMultiple (double v, double step)
{
    // With v = 23 and step = 10 the remainder is 3, which gives 23 - 3 + 10 = 30.
    const auto r = std::fmod (v, step);
    return r == 0.0 ? v : v - r + step;
}

// Shared by the hover lines in the view and the lines on the axis, so that both appear as one.
juce::Colour axisLineColour() { return panelColour.contrasting (0.2f); }
} // namespace

//==============================================================================
DataChannelView::DataChannelView (DataViewController& controllerToUse, int channelIndex, DataChannelSource* source)
    : controller (&controllerToUse),
      selection (&controllerToUse.getSelection()),
      renderer (source, channelIndex)
{
    setName ("DataChannelView chan " + juce::String (channelIndex));
    controller->addListener (this);
    setOpaque (findColour (DataViewColourIds::backgroundColourId).isOpaque());
    setInterceptsMouseClicks (false, false);
}

// The controller keeps a plain pointer to its listeners and outlives the view, so the view has to
// take itself off the list.
DataChannelView::~DataChannelView() { controller->removeListener (this); }

void DataChannelView::setHoveredAxis (DataChannelVerticalAxis* axis)
{
    hoveredAxis = axis;
    axisHovered = true;
    repaint();
}

void DataChannelView::clearHoveredAxis()
{
    hoveredAxis = nullptr;
    axisHovered = false;
    repaint();
}

float DataChannelView::timeToX (double time)
{
    const auto x = controller->timeToX (time, getWidth());

    // Far off-screen times would overflow the integer rectangles; a pixel beyond each side is
    // as good as any.
    return (float) juce::jlimit (-2.0, (double) getWidth() + 2.0, x);
}

void DataChannelView::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();

    if (gradientBackground)
    {
        const auto top = findColour (DataViewColourIds::backgroundTopColourId);
        const auto bottom = findColour (DataViewColourIds::backgroundBottomColourId);

        // One visible end is enough to need the fill; it is skipped only when both colours are
        // fully transparent.
        if (! (top.isTransparent() && bottom.isTransparent()))
        {
            g.setGradientFill (juce::ColourGradient::vertical (top, (float) area.getY(), bottom,
                                                               (float) area.getBottom()));
            g.fillRect (area);
        }
    }
    else
    {
        g.setColour (findColour (DataViewColourIds::backgroundColourId));
        g.fillRect (area);
    }

    paintGrid (g, area);

    // The renderer requires end >= start, so a reversed window is passed on as an empty one.
    renderer.draw (g, area, { controller->getVisibleStart(),
                              std::max (controller->getVisibleEnd(), controller->getVisibleStart()) });
    paintSelection (g, area);
}

void DataChannelView::paintGrid (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto* ruler = controller->getRuler();

    if (ruler == nullptr)
        return;

    if (! timeGridOnFirstChannelOnly || renderer.getChannelIndex() == 0)
    {
        const auto& ticks = ruler->getTicks();

        for (const auto& tick : ticks)
        {
            // Half a pixel puts the line on the centre of a pixel column and keeps it sharp: x =
            // 100.3 becomes 100.5, which covers column 100 exactly.
            const auto xf = std::round (timeToX (tick.time)) + 0.5f;
            g.setColour (tick.major ? gridLineColour : faintGridLineColour);
            g.drawLine (xf, (float) area.getY(), xf, (float) area.getHeight());
        }
    }

    if (axisHovered && hoveredAxis != nullptr)
    {
        g.setColour (axisLineColour());

        for (const auto& tick : hoveredAxis->getTicks())
        {
            // No title height is added, because tick.y counts from below the axis's title. The
            // lines meet those of the axis when the view's top is level with the axis's plot area.
            const auto yf = (float) (tick.y + area.getY()) + 0.5f;
            g.drawLine (0.0f, yf, (float) getWidth(), yf, 1.0f);
        }
    }
}

void DataChannelView::paintSelection (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (! selection->hasSelection())
        return;

    // The ordered range keeps the width below from going negative when the selection was dragged
    // backwards.
    const auto range = selection->getOrderedRange();
    const auto x1 = timeToX (range.getStart());
    const auto x2 = timeToX (range.getEnd());
    const juce::Rectangle<float> selected (x1, 0.0f, x2 - x1, (float) getHeight());
    const auto selectedPixels = selected.toNearestInt();

    // The list starts as the whole strip and loses the selected pixels. A selection of no width
    // gets no light fill and leaves the whole strip darkened.
    juce::RectangleList<int> outside (area);
    outside.subtract (selectedPixels);

    if (selected.getWidth() > 0.0f && selected.getHeight() > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.fillRect (selected);
    }

    g.setColour (juce::Colours::black.withAlpha (0.15f));

    for (const auto& r : outside)
        g.fillRect (r);
}

//==============================================================================
DataChannelVerticalAxis::DataChannelVerticalAxis (DataChannelView& viewToLabel) : view (&viewToLabel) {}

// The view's weak pointer still finds this axis here, as the Component base has yet to be
// destroyed. Comparing it with this leaves the lines of another hovered axis alone.
DataChannelVerticalAxis::~DataChannelVerticalAxis()
{
    // Deleted under the mouse: its lines go now rather than at the view's next repaint.
    if (view != nullptr && view->getHoveredAxis() == this)
        view->clearHoveredAxis();
}

void DataChannelVerticalAxis::mouseEnter (const juce::MouseEvent&)
{
    if (view != nullptr)
        view->setHoveredAxis (this);
}

void DataChannelVerticalAxis::mouseExit (const juce::MouseEvent&)
{
    if (view != nullptr)
        view->clearHoveredAxis();
}

// Picks a round step that gives roughly one label per 30 px, then walks down from the top. For a
// scale of 0 to 230, a height of 300 and no title: 10 steps, x = 23, step = 30, and v starts at
// 240. That lies above the plot and is skipped, so the labels run from 210 down to 30, and 0 falls
// on the bottom edge, where the loop ends.
void DataChannelVerticalAxis::resized()
{
    const auto plotHeight = (double) (getHeight() - titleHeight);

    if (plotHeight <= 0.0)
        return;

    if (view == nullptr)
    {
        ticks.clear();
        return;
    }

    auto& source = *view->getRenderer().getSource();
    const auto maximum = source.getMaximum();
    const auto minimum = source.getMinimum();
    const auto range = std::abs (maximum - minimum);
    // Integer division: below 30 px this is 0, x is then infinite or NaN, and the test below
    // leaves the axis without ticks.
    const auto steps = getHeight() / 30;

    ticks.clear();

    const auto x = range / steps;

    if (! (std::isfinite (x) && x > 0.0))
        return;

    const auto step = roundUpToMultiple (x, std::pow (10.0, std::floor (std::log10 (x))));
    auto v = roundUpToMultiple (maximum, step);

    if (! (std::isfinite (step) && step > 0.0 && std::isfinite (v)))
        return;

    const auto yOf = [&] (double value) { return plotHeight - plotHeight * (value - minimum) / (maximum - minimum); };

    // Stops where a step no longer moves down the axis (a reversed scale, or a step lost in
    // the precision of v), which would otherwise loop for ever.
    for (auto y = yOf (v); y < plotHeight;)
    {
        // The first v was rounded up and can lie above the maximum, which puts its y above the
        // plot.
        if (y >= 0.0)
            ticks.add ({ juce::roundToInt (y), juce::String (v) });

        v -= step;
        const auto next = yOf (v);

        // Negated so that a NaN ends the loop as well.
        if (! (next > y))
            break;

        y = next;
    }
}

void DataChannelVerticalAxis::paint (juce::Graphics& g)
{
    if (view == nullptr)
        return;

    const auto w = (float) getWidth();

    g.setColour (juce::Colours::grey);
    g.setFont (12.0f);
    g.drawText (view->getRenderer().getSource()->getName(), 0, 0, getWidth(), titleHeight,
                juce::Justification::right, true);

    for (const auto& tick : ticks)
    {
        // Ticks count from below the title, so its height is added back to reach component
        // coordinates.
        const auto yf = (float) (titleHeight + tick.y) + 0.5f;
        g.setColour (axisLineColour());
        g.drawLine (0.0f, yf, w, yf, 1.0f);
        g.setColour (textColour);
        g.drawText (tick.label, 0, (int) yf + 2, (int) w, 12, juce::Justification::right, false);
        g.setColour (juce::Colours::grey);
        g.drawLine (w - 4.0f, yf, w, yf, 1.0f);
    }
}

} // namespace vesk
