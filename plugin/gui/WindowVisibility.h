#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Tells whether a component's window can be seen at all: the framework's own view (the
    component showing, its window not minimised) and, where the platform tells, the native
    window's (a host's window it sits in hidden, unmapped or minimised, which the framework
    does not learn of). Covered windows still count as seen. Message thread only.
*/
class WindowVisibility
{
public:
    WindowVisibility();
    ~WindowVisibility();

    /** False when the component or its window cannot be seen now. */
    bool canBeSeen (const juce::Component& component) const;

    /** The platform's part of canBeSeen alone, for a component the framework says is showing. */
    bool isNativeWindowViewable (const juce::Component& component) const;

private:
    struct Native;
    std::unique_ptr<Native> native;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowVisibility)
};
