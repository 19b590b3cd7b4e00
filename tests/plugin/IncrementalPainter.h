#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nivo_test
{

/** Paints a top-level component as its window's peer does: into an image it keeps, and only
    where the component system marked it dirty since the last paint, so that anything a paint
    leaves out or draws from a stale cache stays visible. Every repaint reaches the top-level
    component's cached image on its way to the peer; a recorder there collects them.
*/
class IncrementalPainter
{
public:
    explicit IncrementalPainter (juce::Component& topLevel) : component (&topLevel)
    {
        jassert (topLevel.getParentComponent() == nullptr);
        topLevel.setCachedComponentImage (recorder = new Recorder (topLevel));
        recorder->dirty.add (topLevel.getLocalBounds());
    }

    ~IncrementalPainter()
    {
        if (component != nullptr)
            component->setCachedComponentImage (nullptr);
    }

    /** Paints the dirty areas, and what painting marks dirty again, as the window's next
        frames would; a new size starts a new image, painted whole. Returns the dirty areas
        of the first pass.
    */
    juce::RectangleList<int> paintDirty()
    {
        juce::RectangleList<int> first;

        // Paints that mark their own areas dirty for ever would never settle; a few passes are
        // what a window shows within a few frames.
        for (int pass = 0; pass < 4 && component != nullptr; ++pass)
        {
            const auto bounds = component->getLocalBounds();

            if (image.isNull() || image.getBounds() != bounds)
            {
                image = juce::Image (juce::Image::RGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
                recorder->dirty = bounds;
            }

            auto dirty = recorder->dirty;
            recorder->dirty.clear();
            dirty.clipTo (bounds);

            if (dirty.isEmpty())
                break;

            if (pass == 0)
                first = dirty;

            juce::LowLevelGraphicsSoftwareRenderer context (image, {}, dirty);
            juce::Graphics g (context);
            component->paintEntireComponent (g, true);
        }

        return first;
    }

    /** False when the last paintDirty left areas dirty: painting asks for more painting, which
        a window would go on doing frame after frame.
    */
    bool settled() const { return recorder->dirty.isEmpty(); }

    /** The window's pixels as the paints so far left them. */
    const juce::Image& getImage() const noexcept { return image; }

    /** Marks everything dirty, as a window shown again does. */
    void invalidateAll() { recorder->dirty = component->getLocalBounds(); }

private:
    struct Recorder : public juce::CachedComponentImage
    {
        explicit Recorder (juce::Component& c) : owner (c) {}

        // A top-level component is painted by its peer, never through its cached image.
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return dirty.add (owner.getLocalBounds()), true; }
        bool invalidate (const juce::Rectangle<int>& area) override { return dirty.add (area), true; }
        void releaseResources() override {}

        juce::Component& owner;
        juce::RectangleList<int> dirty;
    };

    juce::Component::SafePointer<juce::Component> component;
    Recorder* recorder; // owned by the component
    juce::Image image;
};

} // namespace nivo_test
