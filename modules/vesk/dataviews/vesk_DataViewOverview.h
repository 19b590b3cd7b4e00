#pragma once

namespace vesk
{

//==============================================================================
/** A strip showing the whole data with a rectangle where the visible range
   lies; a press or drag recentres the visible range on the time under the
   mouse. [message thread]
*/
class DataViewOverview : public juce::Component, private DataViewController::Listener
{
public:
    /** The controller is not owned and must outlive the overview. */
    explicit DataViewOverview (DataViewController& controllerToUse);
    ~DataViewOverview() override;

    /** The time at x over the span covering both the data and the visible range;
       0 when the strip has no width or the span no length.
    */
    double xToTime (double x) const;
    void centreOnMouse (const juce::MouseEvent& e);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    /** Draws the whole data under the rectangle; draws nothing by default. */
    virtual void paintContent (juce::Graphics& g);

private:
    void visibleRangeChanged() override;
    juce::Range<double> getSpan() const;

    DataViewController* controller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataViewOverview)
};

} // namespace vesk
