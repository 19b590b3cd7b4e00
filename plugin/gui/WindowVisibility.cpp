#include "gui/WindowVisibility.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#elif JUCE_LINUX || JUCE_BSD
 // After JUCE's headers: Xlib's macros (None, Bool, Status) would clash with its names.
 #include <X11/Xlib.h>
#endif

#if JUCE_LINUX || JUCE_BSD
/** A display connection of our own: a round trip on the framework's would pull its events into
    Xlib's queue, where its event loop, which waits on the socket, would leave them.
*/
struct WindowVisibility::Native
{
    Native() : display (XOpenDisplay (nullptr)) {}

    ~Native()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isViewable (void* handle) const
    {
        if (display == nullptr || handle == nullptr)
            return true;

        XWindowAttributes attributes {};

        // Viewable: mapped, and so is every ancestor up to the root.
        if (XGetWindowAttributes (display, (::Window) (juce::pointer_sized_uint) handle, &attributes) == 0)
            return true;

        return attributes.map_state == IsViewable;
    }

    ::Display* display;
};
#elif JUCE_WINDOWS
struct WindowVisibility::Native
{
    bool isViewable (void* handle) const
    {
        const auto window = (HWND) handle;

        if (window == nullptr)
            return true;

        // False when the window or any parent is hidden; a minimised host window keeps its
        // children "visible", so its root is asked too.
        return IsWindowVisible (window) != FALSE && IsIconic (GetAncestor (window, GA_ROOT)) == FALSE;
    }
};
#else
struct WindowVisibility::Native
{
    bool isViewable (void*) const { return true; }
};
#endif

WindowVisibility::WindowVisibility() : native (std::make_unique<Native>()) {}

WindowVisibility::~WindowVisibility() = default;

bool WindowVisibility::canBeSeen (const juce::Component& component) const
{
    // Showing includes the window not being minimised, as far as the framework knows.
    return component.isShowing() && isNativeWindowViewable (component);
}

bool WindowVisibility::isNativeWindowViewable (const juce::Component& component) const
{
    auto* peer = component.getPeer();
    return peer != nullptr && native->isViewable (peer->getNativeHandle());
}
