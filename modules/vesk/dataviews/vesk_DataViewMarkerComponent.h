#pragma once

namespace vesk
{

//==============================================================================
/** Shows one marker on a marker bar: a line at its left edge with the name
   beside it. A drag of 5 px or more moves the marker (snapped), a double-click
   deletes it. Once the marker is gone it paints nothing and ignores the mouse.
   [message thread]
*/
class DataViewMarkerComponent : public juce::Component
{
public:
    /** A component of a marker that cannot be edited lets clicks through to the
        bar. Either may go first: without its marker or its bar it moves nothing.
    */
    DataViewMarkerComponent (DataViewMarkerBar* barToUse, DataViewMarker* markerToShow);

    /** The full width (name and margin) and the width when squeezed by a
     * neighbour. */
    virtual std::pair<int, int> getPreferredWidths (int height);
    /** Distance from the component's left edge to the marker's line. */
    virtual int getAnchorOffset();

    /** Null once the marker is destroyed. */
    DataViewMarker* getMarker() const noexcept { return marker.get(); }

    void setMarkerColour (juce::Colour newColour);
    juce::Colour getMarkerColour() const noexcept { return colour; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

protected:
    juce::Colour colour{ 0xffffffff };
    int dragStartX = std::numeric_limits<int>::min();
    juce::WeakReference<DataViewMarker> marker;
    juce::Component::SafePointer<DataViewMarkerBar> bar;
    bool dragging = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewMarkerComponent)
};

} // namespace vesk
