#include "PointerSupport.h"

#if JUCE_LINUX
 // After JUCE's headers: Xlib's macros (None, Bool, Status) would clash with its names.
 #include <X11/Xlib.h>

bool vesk_test::movePointerTo (juce::Point<int> screenPosition)
{
    // JUCE's own warp waits in its connection's output buffer until something flushes it, and a
    // round trip on that connection would pull the resulting events into Xlib's queue, where the
    // event loop (which waits on the socket) leaves them. A connection of our own moves the
    // pointer as another program would, and the server sends the window its events.
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    XWarpPointer (display, None, DefaultRootWindow (display), 0, 0, 0, 0, screenPosition.x, screenPosition.y);
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
#else
bool vesk_test::movePointerTo (juce::Point<int> screenPosition)
{
    juce::Desktop::setMousePosition (screenPosition);
    return true;
}
#endif
