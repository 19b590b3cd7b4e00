/*
 * Draws a marker and turns mouse gestures on it into changes of the marker itself. A drag works
 * out a new time from the bar's width and the controller's visible range and gives it to the
 * marker, without moving the component here. The marker and the bar are held weakly, so the
 * handlers check them first.
 */
namespace vesk
{

DataViewMarkerComponent::DataViewMarkerComponent (DataViewMarkerBar* barToUse, DataViewMarker* markerToShow)
    : marker (markerToShow), bar (barToUse)
{
    if (markerToShow != nullptr && ! markerToShow->isEditable())
        setInterceptsMouseClicks (false, false);
}

std::pair<int, int> DataViewMarkerComponent::getPreferredWidths (int height)
{
    // Uses the same font height as paint(), and the 2 px match the text's offset there: a name 40
    // px wide asks for 42.
    const juce::Font font ((float) (height - 1), juce::Font::plain);
    const auto name = marker != nullptr ? marker->getName() : juce::String();
    return { font.getStringWidth (name) + 2, 10 };
}

int DataViewMarkerComponent::getAnchorOffset() { return 0; }

void DataViewMarkerComponent::setMarkerColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void DataViewMarkerComponent::paint (juce::Graphics& g)
{
    if (marker == nullptr)
        return;

    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (colour.withAlpha (0.1f));
    g.fillRect (0, 0, w, h);
    g.setColour (colour);
    g.drawVerticalLine (0, 0.0f, (float) h);
    g.setFont ((float) (h - 1));

    if (w > 2)
        g.drawText (marker->getName(), 2, 0, w - 2, h, juce::Justification::right, true);
}

void DataViewMarkerComponent::mouseDown (const juce::MouseEvent&)
{
    // The drag is measured from this left edge, and clearing the flag makes each press pass the 5
    // px threshold anew.
    dragStartX = getX();
    dragging = false;
}

void DataViewMarkerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (marker == nullptr || ! marker->isEditable() || bar == nullptr)
        return;

    const auto dx = e.getDistanceFromDragStartX();

    if (std::abs (dx) < 5 && ! dragging)
        return;

    auto& c = bar->getController();
    const auto width = bar->getWidth();

    // A bar without width maps no pixel to a time.
    if (width <= 0)
        return;

    // Once set, smaller distances count too, so the marker can be dragged back to where it
    // started.
    dragging = true;
    const auto t = c.viewToDataTime (((double) dragStartX + dx) * (c.getVisibleLength() / width) + c.getVisibleStart());
    marker->setTime (c.snap (t, 0));
}

void DataViewMarkerComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (marker == nullptr || ! e.mods.isLeftButtonDown() || ! marker->isDeletable())
        return;

    // Removing the marker deletes this component too.
    if (auto* model = marker->getModel())
        model->removeMarker (marker.get());
}

} // namespace vesk
