/*
 * Places a caption beside its owner in the owner's parent and keeps it there. attach() creates it
 * and leaves its lifetime to the owner's properties; from then on the component listener callbacks
 * repeat the placement whenever the owner moves, changes visibility or gets another parent.
 */
#include "gui/WLabel.h"

WLabel* WLabel::attach (juce::Component& owner, const juce::String& text)
{
    auto* label = new WLabel (owner, text);

    // An owner without a parent is fine: componentParentHierarchyChanged() adds the caption once
    // there is one.
    if (auto* parent = owner.getParentComponent())
        parent->addAndMakeVisible (*label);

    label->reposition();
    label->setVisible (owner.isVisible());

    // The var holds a counted reference: the owner's properties keep the label alive.
    owner.getProperties().set ("_label_object", juce::var (label));
    return label;
}

WLabel::WLabel (juce::Component& ownerComponent, const juce::String& captionText)
    : owner (&ownerComponent), text (captionText)
{
    owner->addComponentListener (this);
    image.setKey ((juce::uint64) text.hashCode64());
}

WLabel::~WLabel()
{
    // Also runs from the owner's destructor, while its listener list is still there.
    owner->removeComponentListener (this);
}

void WLabel::reposition()
{
    // An owner at x 20, 100 wide, with its bottom at 80 gives a caption at x 12, y 83, 116 wide.
    setBounds (owner->getX() - 8, owner->getBottom() + 3, juce::jmax (0, owner->getWidth() + 16), 14);
}

void WLabel::paint (juce::Graphics& g)
{
    image.draw (g, *this, getLocalBounds().toFloat(), false, [this] (juce::Graphics& ig)
    {
        ig.setFont (juce::Font ((float) getHeight(), juce::Font::bold));
        ig.setColour (juce::Colour::greyLevel (0.8f));
        ig.drawText (text, getLocalBounds(), juce::Justification::centred, false);
    });
}

void WLabel::keepImageIn (DevicePixelImageStore& store) const { store.keep ("caption." + text, image); }

void WLabel::restoreImageFrom (DevicePixelImageStore& store) { store.restore ("caption." + text, image); }

void WLabel::componentMovedOrResized (juce::Component&, bool, bool) { reposition(); }

void WLabel::componentVisibilityChanged (juce::Component&) { setVisible (owner->isVisible()); }

void WLabel::componentParentHierarchyChanged (juce::Component&)
{
    if (auto* parent = owner->getParentComponent())
    {
        parent->addAndMakeVisible (*this);
        reposition();
        // Comes after addAndMakeVisible(), which would otherwise leave the caption of a hidden
        // owner showing.
        setVisible (owner->isVisible());
    }
}
