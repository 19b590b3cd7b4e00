#pragma once

namespace vesk
{

class DataChannelVerticalAxis;

//==============================================================================
/** One channel of time-based data over the controller's visible range: background, the
    ruler's time grid, the data and the selection shading. Ignores the mouse; the track view
    that owns it handles it. [message thread]
*/
class DataChannelView : public juce::Component, private DataViewController::Listener
{
public:
    /** The controller and the source are not owned and must outlive the view. */
    DataChannelView (DataViewController& controllerToUse, int channelIndex, DataChannelSource* source);
    ~DataChannelView() override;

    /** Shades the selection and darkens everything outside it. */
    virtual void paintSelection (juce::Graphics& g, juce::Rectangle<int> area);

    void paint (juce::Graphics& g) override;

    /** While an axis is hovered its value lines are drawn across the view. An axis that is
        deleted while hovered takes its lines with it. */
    void setHoveredAxis (DataChannelVerticalAxis* axis);
    void clearHoveredAxis();
    DataChannelVerticalAxis* getHoveredAxis() const noexcept { return hoveredAxis.getComponent(); }

    DataChannelRenderer& getRenderer() noexcept { return renderer; }
    DataViewController& getController() const noexcept { return *controller; }

    /** When set only channel 0 draws the time grid. */
    void setTimeGridOnFirstChannelOnly (bool onlyFirst) { timeGridOnFirstChannelOnly = onlyFirst; }
    /** A vertical gradient background instead of the flat one. */
    void setGradientBackground (bool useGradient) { gradientBackground = useGradient; }

private:
    void visibleRangeChanged() override {}
    float timeToX (double time);
    void paintGrid (juce::Graphics& g, juce::Rectangle<int> area);

    bool timeGridOnFirstChannelOnly = false;
    DataViewController* controller;
    DataViewSelection* selection;
    // A dying axis gets no mouseExit, so the pointer must not dangle.
    juce::Component::SafePointer<DataChannelVerticalAxis> hoveredAxis;
    bool axisHovered = false;
    DataChannelRenderer renderer;
    bool gradientBackground = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataChannelView)
};

//==============================================================================
/** Value labels beside a channel view; while hovered, the view draws matching lines.
    [message thread]
*/
class DataChannelVerticalAxis : public juce::Component
{
public:
    struct Tick
    {
        /** From the top of the plot area, below the title. */
        int y;
        juce::String label;
    };

    /** The view is not owned and may go first (the track view owns it): the axis then has
        no ticks, paints nothing and tells nobody of the mouse.
    */
    explicit DataChannelVerticalAxis (DataChannelView& viewToLabel);
    ~DataChannelVerticalAxis() override;

    /** Height of the title strip above the plot area; takes effect at the next resize. */
    void setTitleHeight (int height) { titleHeight = height; }
    int getTitleHeight() const noexcept { return titleHeight; }

    const juce::Array<Tick>& getTicks() const noexcept { return ticks; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    juce::Array<Tick> ticks;
    juce::Component::SafePointer<DataChannelView> view;
    int titleHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataChannelVerticalAxis)
};

} // namespace vesk
