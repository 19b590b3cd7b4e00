/*
 * Links a marker to its model: destruction is announced to the model's listeners, and edits reach
 * markerUpdated through the updater.
 */
namespace vesk
{

void DataViewMarkerModel::Listener::markerRemoved (DataViewMarker*) {}

//==============================================================================
DataViewMarker::DataViewMarker (DataViewMarkerModel* modelToUse) : model (modelToUse) {}

DataViewMarker::~DataViewMarker()
{
    // The subclass part is already destroyed here, so listeners may compare the pointer but must
    // not call getName or getTime.
    if (model != nullptr)
        model->listeners.call ([this] (DataViewMarkerModel::Listener& l) { l.markerRemoved (this); });

    // Cleared after the callbacks, so weak references still resolve during them.
    masterReference.clear();
}

std::unique_ptr<DataViewMarkerComponent> DataViewMarker::createComponent (DataViewMarkerBar* bar)
{
    return std::make_unique<DataViewMarkerComponent> (bar, this);
}

bool DataViewMarker::isEditable() const { return editable; }

bool DataViewMarker::isDeletable() const { return deletable; }

void DataViewMarker::notifyMarkerUpdated()
{
    updater.callOnMessageThread (
        [this]
        {
            if (model != nullptr)
                model->markerUpdated (this);
        });
}

} // namespace vesk
