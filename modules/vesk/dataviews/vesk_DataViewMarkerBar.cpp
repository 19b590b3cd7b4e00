/*
 * Keeps the child components in step with the model's markers and the controller's visible range.
 * Resizes, range changes and marker changes run refresh(), which first matches components to
 * markers and then lays them out, squeezing those that overlap a neighbour. A press on the bar is
 * turned into a data time held in lastClickTime, which both the click path and the menu path hand
 * to addMarkerAt(). That method only tells the model; it makes no component itself.
 */
namespace vesk
{

DataViewMarkerBar::DataViewMarkerBar (DataViewController& controllerToUse, DataViewMarkerModel& modelToUse)
    : controller (&controllerToUse), model (&modelToUse)
{
    controller->addListener (this);
    model->listeners.add (this);

    // The bar has no size yet, so these positions are provisional until the first resized() lays
    // the components out again.
    for (auto* marker : model->getMarkers (*controller))
        if (marker != nullptr)
            addMarkerComponent (*marker);
}

DataViewMarkerBar::~DataViewMarkerBar()
{
    model->listeners.remove (this);
    controller->removeListener (this);
}

//==============================================================================
void DataViewMarkerBar::mouseMove (const juce::MouseEvent& e)
{
    const auto copying = e.mods.isAltDown() && (addMarkerFlags & addOnAltClick) != 0;
    setMouseCursor (copying ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::ParentCursor);
}

void DataViewMarkerBar::mouseDown (const juce::MouseEvent& e)
{
    // Maps the pixel to a share of the visible range: in a bar 400 px wide showing 8 s from 10 s,
    // a press at x = 100 gives 0.25 * 8 + 10 = 12 in view time, which is then converted to data
    // time.
    const auto fraction = getWidth() > 0 ? e.mouseDownPosition.x / (double) getWidth() : 0.0;
    lastClickTime =
        controller->viewToDataTime (fraction * controller->getVisibleLength() + controller->getVisibleStart());

    if (e.mods.isRightButtonDown())
    {
        if ((addMarkerFlags & addFromRightClickMenu) != 0)
            showAddMarkerMenu();

        return;
    }

    if (! e.mods.isLeftButtonDown())
        return;

    // A double-click arrives as a press with count 1 and then one with count 2, so with only
    // addOnClick set the second press adds nothing.
    const auto clicks = e.getNumberOfClicks();
    const auto add =
        (clicks == 1
         && ((addMarkerFlags & addOnClick) != 0 || (e.mods.isAltDown() && (addMarkerFlags & addOnAltClick) != 0)))
        || (clicks == 2 && (addMarkerFlags & addOnDoubleClick) != 0);

    if (add)
        addMarkerAt (lastClickTime);
}

void DataViewMarkerBar::showAddMarkerMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "Add Marker", true, false);
    // The call returns before the user has chosen. forComponent() tracks the bar weakly and passes
    // null to the callback if the bar has been deleted by then.
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        juce::ModalCallbackFunction::forComponent (addMarkerMenuFinished, this, lastClickTime));
}

void DataViewMarkerBar::addMarkerMenuFinished (int result, DataViewMarkerBar* bar, double)
{
    // The bar may have gone while the menu was open; a later click may have moved
    // the time.
    if (result == 1 && bar != nullptr)
        bar->addMarkerAt (bar->lastClickTime);
}

void DataViewMarkerBar::addMarkerAt (double time) { model->addMarker (controller->snap (time, 0)); }

void DataViewMarkerBar::paintOverChildren (juce::Graphics& g)
{
    if (! tooManyMarkers)
        return;

    g.setColour (juce::Colour (0xff808080));
    g.drawText ("too many markers to display: zoom in", getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
void DataViewMarkerBar::resized() { refresh(); }

void DataViewMarkerBar::visibleRangeChanged() { refresh(); }

void DataViewMarkerBar::markersChanged() { refresh(); }

// Deletes the component at once, so that none is left showing a marker that is going away. The
// search stops at the first match, as removal shifts the later indices.
void DataViewMarkerBar::markerRemoved (DataViewMarker* marker)
{
    for (int i = 0; i < markerComponents.size(); ++i)
    {
        if (markerComponents.getUnchecked (i)->getMarker() == marker)
        {
            markerComponents.remove (i);
            return;
        }
    }
}

// The order matters: the layout must see the components of the current marker set.
void DataViewMarkerBar::refresh()
{
    updateMarkers();
    layoutMarkers();
}

void DataViewMarkerBar::updateMarkers()
{
    auto markers = model->getMarkers (*controller);
    // Null entries would count towards the limit and be dereferenced further down.
    markers.erase (nullptr);
    tooManyMarkers = markers.size() > (size_t) maximumShownMarkers;

    // With the set emptied, the code below removes every component and adds none. 200 markers are
    // still shown, 201 are not.
    if (tooManyMarkers)
        markers.clear();

    std::set<DataViewMarker*> shown;
    // Collected first and removed later, because removing from markerComponents while iterating
    // over it would upset the loop.
    juce::Array<DataViewMarkerComponent*> toRemove;

    for (auto* component : markerComponents)
    {
        auto* marker = component->getMarker();
        shown.insert (marker);

        if (marker == nullptr || markers.count (marker) == 0)
            toRemove.add (component);
    }

    for (auto* marker : markers)
        if (shown.count (marker) == 0)
            addMarkerComponent (*marker);

    for (auto* component : toRemove)
        markerComponents.removeObject (component);

    repaint();
}

void DataViewMarkerBar::addMarkerComponent (DataViewMarker& marker)
{
    // A marker may supply no component; it then stays unshown and is asked again at the next
    // update.
    if (auto component = marker.createComponent (this))
    {
        addAndMakeVisible (*component);
        positionComponent (*component);
        // The array owns the component from here on; being its parent gives the bar no ownership.
        markerComponents.add (component.release());
        sortComponents();
    }
}

void DataViewMarkerBar::positionComponent (DataViewMarkerComponent& component)
{
    auto* marker = component.getMarker();

    if (marker == nullptr)
        return;

    const auto x = controller->getVisibleLength() > 0.0 ? controller->timeToX (marker->getTime(), getWidth()) : 0.0;
    // Far off-screen markers stay far off-screen rather than wrapping round the
    // int range.
    const auto left = juce::roundToInt (juce::jlimit (-1.0e9, 1.0e9, std::isfinite (x) ? x : 0.0));
    const auto h = getHeight();
    // The marker's line, not the left edge, lands on its time: x = 120 with an anchor offset of 5
    // puts the edge at 115. Setting the full width also undoes any earlier squeeze, so
    // layoutMarkers() has to apply it afresh.
    component.setBounds (left - component.getAnchorOffset(), 0, component.getPreferredWidths (h).first, h);
}

void DataViewMarkerBar::sortComponents()
{
    std::sort (markerComponents.begin(), markerComponents.end(),
               [] (const DataViewMarkerComponent* a, const DataViewMarkerComponent* b)
               { return a->getX() < b->getX(); });
}

void DataViewMarkerBar::layoutMarkers()
{
    sortComponents();

    for (auto* component : markerComponents)
        positionComponent (*component);

    // The new positions may have changed the order, and the pass below compares only direct
    // neighbours.
    sortComponents();

    const auto h = getHeight();

    for (int i = 0; i + 1 < markerComponents.size(); ++i)
    {
        auto* a = markerComponents.getUnchecked (i);
        const auto* b = markerComponents.getUnchecked (i + 1);

        // Only overlapping components shrink. With the next one 30 px to the right, the squeezed
        // width is used (10 by default, hence the limit of 11, which leaves a pixel between them);
        // with 5 px only a 1 px line remains. Left edges do not move, so the sort order holds, and
        // the last component keeps its full width.
        if (a->getRight() > b->getX())
            a->setSize (b->getX() - a->getX() >= 11 ? a->getPreferredWidths (h).second : 1, a->getHeight());
    }
}

} // namespace vesk
