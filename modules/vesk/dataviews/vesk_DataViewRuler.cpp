/*
 * Turns the controller's visible range into ticks and mouse drags into changes of that range.
 * Range and size changes refetch the ticks from the source, and painting only reads the stored
 * array. A press records the time under the mouse, the zoom and, with an undo manager, the range;
 * each drag event works from those start values, and the release hands the finished step to the
 * undo manager. The labeller is independent of the ruler's own drawing and formats times and picks
 * steps.
 */
namespace vesk
{

//==============================================================================
DataViewRuler::UndoableMouseDragAction::UndoableMouseDragAction (DataViewController& controllerToUse,
                                                                 juce::Range<double> rangeBefore)
    : controller (&controllerToUse), before (rangeBefore)
{
}

bool DataViewRuler::UndoableMouseDragAction::apply (juce::Range<double> range)
{
    // The controller is gone, so there is nothing to restore; false reports the failure to the
    // undo manager.
    if (controller == nullptr)
        return false;

    controller->setVisibleRange (range);
    return true;
}

// setAfter() must have been called first, as mouseUp() does; until then the range is empty.
bool DataViewRuler::UndoableMouseDragAction::perform() { return apply (after); }

bool DataViewRuler::UndoableMouseDragAction::undo() { return apply (before); }

//==============================================================================
juce::int64 DataViewRuler::TimeLabeller::toWholeMilliseconds (double seconds)
{
    // Kept inside the 64-bit range so that taking the magnitude cannot overflow.
    if (! std::isfinite (seconds))
        return 0;

    // 9.0e18 lies just below the 64-bit limit of about 9.22e18.
    return (juce::int64) std::llround (juce::jlimit (-9.0e18, 9.0e18, seconds * 1000.0));
}

juce::String DataViewRuler::TimeLabeller::formatTime (double seconds, bool withMilliseconds)
{
    const auto total = toWholeMilliseconds (seconds);
    const auto a = total < 0 ? -total : total;

    // 3725.25 s is 3725250 ms: 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 250 ms,
    // giving "1h2m05.250s".
    const auto hours = a / 3600000;
    const auto minutes = (a / 60000) % 60;
    const auto secs = (a / 1000) % 60;
    const auto ms = a - (a / 1000) * 1000;

    juce::String text;

    // The sign comes from the rounded value, so -0.0001 s reads as zero without a minus.
    if (total < 0)
        text << "-";

    if (hours > 0)
        text << juce::String (hours) << "h";

    text << juce::String (minutes) << "m" << juce::String (secs).paddedLeft ('0', 2);

    // Without milliseconds the rest is cut off, not rounded: 1.9 s reads "0m01s".
    if (withMilliseconds)
        text << "." << juce::String (ms).paddedLeft ('0', 3);

    return text << "s";
}

juce::String DataViewRuler::TimeLabeller::getLabel (double seconds, bool withMilliseconds)
{
    const auto key = toWholeMilliseconds (seconds);
    // The two formats need separate maps because the same key has a different text in each.
    auto& cache = withMilliseconds ? labelsWithMilliseconds : labelsWithoutMilliseconds;

    if (const auto found = cache.find (key); found != cache.end())
        return found->second;

    // Times with the same key round to the same millisecond, so whichever comes first yields the
    // right text for the others.
    return cache.emplace (key, formatTime (seconds, withMilliseconds)).first->second;
}

void DataViewRuler::TimeLabeller::clearLabelCaches()
{
    labelsWithMilliseconds.clear();
    labelsWithoutMilliseconds.clear();
}

double DataViewRuler::TimeLabeller::chooseStep (double visibleLength, int maxTicks)
{
    static constexpr double candidates[] = { 0.001, 0.01, 0.1, 1.0, 10.0, 30.0, 60.0, 300.0, 600.0, 3000.0, 6000.0 };

    for (const auto c : candidates)
    {
        // For 25 s and at most 10 ticks, 1 s would give 25, so 10 s is chosen with 2.5. For 0.5 s
        // the choice is 0.1 s, which needs one decimal.
        if (visibleLength / c <= maxTicks)
        {
            labelDecimals = c < 0.1 ? 3 : (c < 1.0 ? 1 : 0);
            return c;
        }
    }

    // Reached when even 6000 s is too fine: 100000 s with at most 5 ticks gives 16.7, so the step
    // grows to 60000 s. Such steps need no decimals.
    labelDecimals = 0;
    auto c = candidates[std::size (candidates) - 1];

    // Bounded: an infinite length or no ticks allowed would otherwise never fit.
    while (! (visibleLength / c <= maxTicks) && c < 1.0e300)
        c *= 10.0;

    return c;
}

//==============================================================================
DataViewRuler::DataViewRuler (DataViewController& controllerToUse, TickSource* source)
    : controller (&controllerToUse), tickSource (source)
{
    controller->addListener (this);
}

DataViewRuler::~DataViewRuler()
{
    controller->removeListener (this);

    // The controller's pointer would clear itself only once the component base goes.
    if (controller->getRuler() == this)
        controller->setRuler (nullptr);
}

void DataViewRuler::setTickSource (TickSource* source)
{
    tickSource = source;
    // Refetched at once so that the ticks come from the new source; without a width this waits for
    // the next resize.
    updateTicks();
}

void DataViewRuler::setOverlay (bool shouldOverlay)
{
    if (overlay != shouldOverlay)
    {
        overlay = shouldOverlay;
        repaint();
    }
}

void DataViewRuler::updateTicks()
{
    if (getWidth() <= 0)
        return;

    if (tickSource != nullptr)
        ticks = tickSource->makeTicks (getWidth(), controller->getVisibleStart(), controller->getVisibleLength());
    else
        ticks.clearQuick();

    repaint();
}

double DataViewRuler::zoomForSteps (int steps) const
{
    // Each step is 4 % relative to the zoom at the press, not the current one, so repeated drag
    // events do not compound. From 0.5, 10 steps up give about 0.74 and 10 down about 0.34.
    return juce::jlimit (0.0, 1.1, (double) std::pow (1.04f, (float) steps) * dragStartZoom);
}

void DataViewRuler::drawFaintLine (juce::Graphics& g, float x, float top, float bottom)
{
    g.setColour (juce::Colour (0xffd3d3d3).withAlpha (0.2f));
    // The half pixel centres the 1 px line on a pixel column when x is whole, which keeps it
    // sharp.
    g.drawLine (x + 0.5f, top, x + 0.5f, bottom);
}

double DataViewRuler::timeToX (double time) const
{
    return controller->timeToX (time, getWidth());
}

//==============================================================================
void DataViewRuler::paint (juce::Graphics& g)
{
    paintBackground (g);
    g.setColour (findColour (DataViewColourIds::rulerTextColourId));

    // Without a visible length no time has a place on screen.
    if (! (controller->getVisibleLength() > 0.0) || getWidth() <= 0)
        return;

    const auto width = (float) getWidth();
    const auto xOf = [this] (const Tick& t) { return (float) timeToX ((double) (float) t.time); };
    // Ticks after the last major one have the space up to the right edge.
    auto nextMajorX = width;

    // Walked backwards so that each tick knows where the next major one lies.
    std::vector<float> spaceToNextMajor ((size_t) ticks.size());

    for (int i = ticks.size(); --i >= 0;)
    {
        const auto x = (float) timeToX (ticks.getReference (i).time);
        // Stored before nextMajorX is updated, so a major tick gets the distance to the one after
        // it, not zero. With majors at x = 0 and 100, a minor at 50 and a width of 300, the spaces
        // are 100, 50 and 200 from left to right.
        spaceToNextMajor[(size_t) i] = nextMajorX - x;

        if (ticks.getReference (i).major)
            nextMajorX = xOf (ticks.getReference (i));
    }

    for (int i = 0; i < ticks.size(); ++i)
    {
        const auto& tick = ticks.getReference (i);
        const auto x = (float) timeToX (tick.time);
        const auto toNextMajor = spaceToNextMajor[(size_t) i];
        const auto toNextTick = i + 1 < ticks.size() ? xOf (ticks.getReference (i + 1)) - x : toNextMajor;
        drawTick (g, x, tick, toNextMajor, toNextTick);
    }
}

void DataViewRuler::paintBackground (juce::Graphics& g)
{
    if (! overlay)
        g.fillAll (findColour (DataViewColourIds::rulerBackgroundColourId));
}

void DataViewRuler::drawTick (juce::Graphics& g, float x, const Tick& tick, float spaceToNextMajor, float)
{
    const auto h = (float) getHeight();

    if (! overlay)
    {
        const auto lineX = std::round (x) + 0.5f;
        g.setColour (tick.major ? gridLineColour : faintGridLineColour);
        // Minor ticks cover only the lower third: at a height of 30 they start at 19.8.
        g.drawLine (lineX, tick.major ? 0.0f : 0.66f * h, lineX, h);
    }

    // The label may use the space up to the next major tick. At a height of 30 it spans 0 to 19.8,
    // or 9.9 to 29.7 as an overlay.
    if (tick.major)
        drawLabel (g, tick.label, { x, overlay ? 0.33f * h : 0.0f, spaceToNextMajor, 0.66f * h });
}

void DataViewRuler::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    if (overlay)
    {
        const auto textWidth = std::max (0.0f, juce::Font().getStringWidthFloat (text));
        g.setColour (findColour (DataViewColourIds::backgroundColourId).withAlpha (0.7f));
        g.fillRect (area.getX(), area.getY(), textWidth, area.getHeight());
    }

    g.setColour (findColour (DataViewColourIds::rulerTextColourId));
    // The insets would make the size negative when major ticks are under 6 px apart or the ruler
    // is very low, hence the limits at zero.
    g.drawText (text,
                juce::Rectangle<float> (area.getX() + 3.0f, area.getY() + 2.0f, std::max (area.getWidth() - 6.0f, 0.0f),
                                        std::max (area.getHeight() - 4.0f, 0.0f)),
                juce::Justification::left, false);
}

void DataViewRuler::resized() { updateTicks(); }

void DataViewRuler::visibleRangeChanged() { updateTicks(); }

//==============================================================================
void DataViewRuler::mouseDown (const juce::MouseEvent& e)
{
    const auto start = controller->getVisibleStart();
    const auto end = controller->getVisibleEnd();

    // The range has to be captured before the drag changes it. Without an undo manager no action
    // exists, and mouseUp() has nothing to do.
    if (controller->getUndoManager() != nullptr)
        dragAction =
            std::make_unique<UndoableMouseDragAction> (*controller, juce::Range<double> (start, std::max (end, start)));

    // A ruler without width maps no pixel to a time; its drag cannot pan anyway.
    const auto fraction = getWidth() > 0 ? e.mouseDownPosition.x / (double) getWidth() : 0.0;
    // This is the time the drag keeps under the mouse.
    dragStartTime = controller->viewToDataTime (fraction * controller->getVisibleLength() + start);
    dragStartZoom = controller->getZoomProportion();
}

void DataViewRuler::mouseDrag (const juce::MouseEvent& e)
{
    const auto dx = (double) (e.position.x - e.mouseDownPosition.x);
    const auto dy = (double) (e.mouseDownPosition.y - e.position.y);
    // Upward movement is positive. The 40 px are subtracted so that the zoom starts smoothly at
    // the edge of the dead zone: 30 px gives 0, 55 px gives 15 and -55 px gives -15.
    const auto v = std::abs (dy) < 40.0 ? 0.0 : std::copysign (std::abs (dy) - 40.0, dy);

    // Zoom comes first because it changes which time lies at which pixel; the second call then
    // puts the grabbed time back under the mouse.
    controller->setZoomProportion (zoomForSteps (juce::roundToInt (v)));
    controller->setTimeAtPixel (getWidth(), e.mouseDownPosition.x + dx, dragStartTime);
}

void DataViewRuler::mouseUp (const juce::MouseEvent&)
{
    if (dragAction == nullptr)
        return;

    const auto start = controller->getVisibleStart();
    const juce::Range<double> after (start, std::max (controller->getVisibleEnd(), start));
    // Moved out before the checks, so dragAction is empty again on every way out.
    auto action = std::move (dragAction);

    // A click or a drag that ended where it began leaves no empty undo step.
    if (after == action->getBefore())
        return;

    if (auto* undoManager = controller->getUndoManager())
    {
        action->setAfter (after);
        // A new transaction keeps this drag from merging with earlier actions into one undo step.
        undoManager->beginNewTransaction ("Mouse move or zoom");
        // The undo manager takes ownership and calls perform() right away, which sets the range
        // already shown.
        undoManager->perform (action.release());
    }
}

} // namespace vesk
