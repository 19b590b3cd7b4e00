// A bare virtual X server has no window manager, so the atoms a window manager creates are
// missing and JUCE, which only looks them up, would send 0 for them. Kept apart from JUCE's
// headers, which Xlib's macros would disturb.
#include "WindowManagerAtoms.h"

#if defined(__linux__)
 #include <X11/Xlib.h>
 #include <initializer_list>

namespace
{
    // Open until the program ends: the server forgets its atoms when its last client goes.
    struct Connection
    {
        ~Connection()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        Display* display = nullptr;
    };

    Connection connection;
}

void internWindowManagerAtoms()
{
    if (connection.display == nullptr)
        connection.display = XOpenDisplay (nullptr);

    auto* display = connection.display;

    if (display == nullptr)
        return;

    for (const char* name : { "WM_STATE", "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",
                              "WM_CHANGE_STATE", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE",
                              "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
}
#else
void internWindowManagerAtoms() {}
#endif
