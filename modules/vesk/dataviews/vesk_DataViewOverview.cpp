/*
 * Maps between the strip's pixels and a span that joins the data with the visible range, so the
 * rectangle fits even when the view reaches past the data. Presses and drags go through xToTime()
 * to the controller, whose range change comes back as a repaint.
 */
namespace vesk
{

DataViewOverview::DataViewOverview (DataViewController& controllerToUse) : controller (&controllerToUse)
{
    controller->addListener (this);
}

DataViewOverview::~DataViewOverview() { controller->removeListener (this); }

juce::Range<double> DataViewOverview::getSpan() const
{
    // Data from 0 to 100 with 90 to 130 visible gives a span of 0 to 130.
    return { std::min (controller->getDataStart(), controller->getVisibleStart()),
             std::max (controller->getDataEnd(), controller->getVisibleEnd()) };
}

double DataViewOverview::xToTime (double x) const
{
    const auto span = getSpan();

    if (getWidth() == 0 || span.getEnd() == span.getStart())
        return 0.0;

    // With a span of 0 to 130 on 260 px, x = 130 gives 65.
    return span.getStart() + x / getWidth() * span.getLength();
}

void DataViewOverview::centreOnMouse (const juce::MouseEvent& e) { controller->centreOn (xToTime (e.position.x)); }

void DataViewOverview::paint (juce::Graphics& g)
{
    // Painted first so that the rectangle stays on top.
    paintContent (g);

    const auto span = getSpan();

    // An empty span has no place for the rectangle.
    if (! (span.getEnd() > span.getStart()))
        return;

    const auto w = (double) getWidth();
    const auto xOf = [&] (double t) { return w * (t - span.getStart()) / span.getLength(); };
    const auto left = xOf (controller->getVisibleStart());
    const auto right = xOf (controller->getVisibleEnd());

    g.setColour (findColour (DataViewColourIds::rulerTextColourId));
    g.drawRect (juce::roundToInt (left), 0, juce::roundToInt (right - left), getHeight(), 2);
}

void DataViewOverview::paintContent (juce::Graphics&) {}

void DataViewOverview::mouseDown (const juce::MouseEvent& e) { centreOnMouse (e); }

void DataViewOverview::mouseDrag (const juce::MouseEvent& e) { centreOnMouse (e); }

// The span depends on the visible range too, so the content's scale may change and the whole strip
// is redrawn.
void DataViewOverview::visibleRangeChanged() { repaint(); }

} // namespace vesk
