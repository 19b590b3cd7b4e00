namespace kvshading
{

class KnobCanvas;

//==============================================================================
/** A component that paints part of itself (its shadow) on the knob canvas behind it, outside
    its own bounds and beneath its neighbours. Implemented by juce::Component subclasses.
*/
class ShadowCaster
{
public:
    virtual ~ShadowCaster() = default;

    /** The area, in the caster's own coordinates, that its shadow part can cover. */
    virtual juce::Rectangle<float> getShadowBounds() = 0;

    /** Draws the shadow part; g is in the canvas's coordinates. */
    virtual void drawShadow (juce::Graphics& g, KnobCanvas& canvas) = 0;
};

//==============================================================================
/** A transparent component kept behind its siblings that paints the shadow parts of all
    casters in its parent's tree, except subtrees that have a canvas of their own. Never takes
    mouse events. Message thread only.
*/
class KnobCanvas : public juce::Component
{
public:
    KnobCanvas();

    /** Moves the canvas behind its siblings. */
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;

    /** Asks each visible caster among container's descendants whose shadow bounds meet the
        clip to draw its shadow, in child order, back to front.
    */
    void paintShadows (juce::Graphics& g, juce::Component& container);

    /** The canvas serving a component: the first canvas child of the nearest ancestor that has one, or null. */
    static KnobCanvas* findFor (juce::Component& component);

    /** True when one of the component's children is a KnobCanvas. */
    static bool hasOwnCanvas (juce::Component& component);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobCanvas)
};

} // namespace kvshading
