#pragma once

#include "gui/DevicePixelImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A caption that sits under its owner and follows it into its parent, along its moves and
    its visibility. The owner's property set keeps it alive, so whoever attaches it keeps no
    pointer. Message thread only.
*/
class WLabel : public juce::Component,
               private juce::ComponentListener,
               public juce::ReferenceCountedObject
{
public:
    /** Makes a caption for owner and hands it to owner's properties; a caption attached
        before to the same owner is replaced and deleted.
    */
    static WLabel* attach (juce::Component& owner, const juce::String& text);

    ~WLabel() override;

    /** 3 pixels below the owner, 8 pixels wider on each side, 14 high. */
    void reposition();

    void paint (juce::Graphics& g) override;

    /** Keeps the caption's image in store, under its text. */
    void keepImageIn (DevicePixelImageStore& store) const;
    /** Takes the image an earlier caption of the same text kept in store. */
    void restoreImageFrom (DevicePixelImageStore& store);

private:
    WLabel (juce::Component& ownerComponent, const juce::String& captionText);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;

    juce::Component* owner;
    juce::String text;
    /** The caption as the display's pixels show it. */
    DevicePixelImage image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WLabel)
};
