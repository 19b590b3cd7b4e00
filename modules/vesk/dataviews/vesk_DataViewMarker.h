#pragma once

namespace vesk
{

class DataViewMarker;
class DataViewMarkerBar;
class DataViewMarkerComponent;

//==============================================================================
/** The application's store of markers, as the marker bar sees it. [message
 * thread] */
class DataViewMarkerModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The set of markers or their times changed. */
        virtual void markersChanged() = 0;
        /** A marker is being destroyed. */
        virtual void markerRemoved (DataViewMarker* marker);
    };

    virtual ~DataViewMarkerModel() = default;

    /** A marker reported a change through notifyMarkerUpdated. */
    virtual void markerUpdated (DataViewMarker* marker) = 0;
    /** Deletes that marker. */
    virtual void removeMarker (DataViewMarker* marker) = 0;
    /** Creates a marker at that data time. */
    virtual void addMarker (double time) = 0;
    /** The markers to show for that controller. */
    virtual std::set<DataViewMarker*> getMarkers (DataViewController& controller) = 0;

    juce::ListenerList<Listener> listeners;
};

//==============================================================================
/** A named point in data time, kept by a DataViewMarkerModel. */
class DataViewMarker
{
public:
    /** The model is not owned and must outlive the marker. */
    explicit DataViewMarker (DataViewMarkerModel* modelToUse);

    /** Tells the model's listeners first, so that components showing it go. */
    virtual ~DataViewMarker();

    /** A new component showing this marker on that bar; null shows nothing. */
    virtual std::unique_ptr<DataViewMarkerComponent> createComponent (DataViewMarkerBar* bar);
    virtual juce::String getName() const = 0;
    virtual bool isEditable() const;
    virtual bool isDeletable() const;
    virtual void setTime (double time) = 0;
    virtual double getTime() const = 0;

    /** [any thread] Has the model's markerUpdated called later on the message
       thread. Subclasses call it whenever their name or time changes.
    */
    void notifyMarkerUpdated();

    DataViewMarkerModel* getModel() const noexcept { return model; }

protected:
    MultiAsyncUpdater updater;
    bool editable = true;
    bool deletable = true;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DataViewMarker)
    DataViewMarkerModel* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewMarker)
};

} // namespace vesk
