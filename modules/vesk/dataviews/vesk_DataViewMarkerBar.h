#pragma once

namespace vesk
{

//==============================================================================
/** The strip above the data views showing the markers the model offers for the
   controller; adds markers from a menu or clicks, as the add flags allow. More
   than 200 markers are not shown at all; the bar asks the user to zoom in
   instead. [message thread]
*/
class DataViewMarkerBar : public juce::Component,
                          private DataViewController::Listener,
                          private DataViewMarkerModel::Listener
{
public:
    /** Bits of the add flags. */
    enum AddMarkerFlags : int
    {
        addFromRightClickMenu = 1,
        addOnClick = 2,
        addOnDoubleClick = 4,
        /** Also shows the copying cursor while alt is held. */
        addOnAltClick = 8
    };

    static constexpr int maximumShownMarkers = 200;

    /** Neither is owned; both must outlive the bar. */
    DataViewMarkerBar (DataViewController& controllerToUse, DataViewMarkerModel& modelToUse);
    ~DataViewMarkerBar() override;

    void setAddMarkerFlags (int newFlags) noexcept { addMarkerFlags = newFlags; }
    int getAddMarkerFlags() const noexcept { return addMarkerFlags; }

    DataViewController& getController() const noexcept { return *controller; }
    DataViewMarkerModel& getModel() const noexcept { return *model; }

    /** Data time of the last mouse-down on the bar. */
    double getLastClickTime() const noexcept { return lastClickTime; }
    bool isShowingTooManyMarkers() const noexcept { return tooManyMarkers; }

    /** The marker components, ordered by x. */
    int getNumMarkerComponents() const noexcept { return markerComponents.size(); }
    DataViewMarkerComponent* getMarkerComponent (int index) const noexcept { return markerComponents[index]; }

    /** Offers "Add Marker" at the last click time. */
    virtual void showAddMarkerMenu();

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void visibleRangeChanged() override;
    void markersChanged() override;
    void markerRemoved (DataViewMarker* marker) override;

    static void addMarkerMenuFinished (int result, DataViewMarkerBar* bar, double timeWhenShown);

    void refresh();
    void updateMarkers();
    void layoutMarkers();
    void addMarkerComponent (DataViewMarker& marker);
    void positionComponent (DataViewMarkerComponent& component);
    void sortComponents();
    void addMarkerAt (double time);

    double lastClickTime = 0.0;
    juce::OwnedArray<DataViewMarkerComponent> markerComponents;
    DataViewController* controller;
    DataViewMarkerModel* model;
    bool tooManyMarkers = false;
    int addMarkerFlags = addFromRightClickMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewMarkerBar)
};

} // namespace vesk
