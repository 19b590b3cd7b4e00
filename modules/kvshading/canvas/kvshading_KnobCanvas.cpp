/*
 * Paints the shadows of a component tree from one component that lies behind it. Painting starts
 * at the canvas's parent and descends through visible children, stopping at casters and at
 * children that have their own canvas.
 */
namespace kvshading
{

namespace
{
KnobCanvas* findCanvasChild (juce::Component& component)
{
    for (auto* child : component.getChildren())
        if (auto* canvas = dynamic_cast<KnobCanvas*> (child))
            return canvas;

    return nullptr;
}
} // namespace

KnobCanvas::KnobCanvas()
{
    setInterceptsMouseClicks (false, false);
}

void KnobCanvas::parentHierarchyChanged()
{
    // Only a child can move behind its siblings; a canvas without a parent has none.
    if (getParentComponent() != nullptr)
        toBack();
}

void KnobCanvas::paint (juce::Graphics& g)
{
    if (auto* parent = getParentComponent())
        paintShadows (g, *parent);
}

void KnobCanvas::paintShadows (juce::Graphics& g, juce::Component& container)
{
    const auto clip = g.getClipBounds();

    for (auto* child : container.getChildren())
    {
        if (child == this || ! child->isVisible())
            continue;

        if (auto* caster = dynamic_cast<ShadowCaster*> (child))
        {
            // Converted to canvas coordinates, where the clip is, and rounded outwards: 10.2 to
            // 20.6 becomes 10 to 21, so partly covered pixels count.
            const auto area = getLocalArea (child, caster->getShadowBounds()).getSmallestIntegerContainer();

            if (area.intersects (clip))
                caster->drawShadow (g, *this);
        }
        else if (! hasOwnCanvas (*child))
        {
            // The same g serves at any depth, because drawing stays in canvas coordinates.
            paintShadows (g, *child);
        }
    }
}

KnobCanvas* KnobCanvas::findFor (juce::Component& component)
{
    // Starts at the parent, so a canvas inside the component itself is not considered.
    for (auto* ancestor = component.getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        if (auto* canvas = findCanvasChild (*ancestor))
            return canvas;

    return nullptr;
}

bool KnobCanvas::hasOwnCanvas (juce::Component& component)
{
    return findCanvasChild (component) != nullptr;
}

} // namespace kvshading
