/*
 * Offers one file to the desktop for pasting, by a different route on each platform. On Windows
 * the shell builds a data object for the file and OLE takes it over. On Linux a singleton becomes
 * owner of the X selection: offer() ends the previous round, opens a new connection and starts a
 * thread, and run() passes paste requests to answer() until another client takes the clipboard or
 * stop() is called. On other platforms the call just reports failure.
 */
namespace vesk
{

#if JUCE_WINDOWS

bool copyFileToClipboard (const juce::File& file)
{
    IDataObject* dataObject = nullptr;
    PIDLIST_ABSOLUTE itemList = nullptr;

    if (SUCCEEDED (SHParseDisplayName (file.getFullPathName().toWideCharPointer(), nullptr, &itemList, 0, nullptr)))
    {
        IShellFolder* parent = nullptr;
        PCUITEMID_CHILD child = nullptr;

        // child points into itemList and is no allocation of its own, so itemList may be freed
        // only after GetUIObjectOf has used it.
        if (SUCCEEDED (SHBindToParent (itemList, IID_IShellFolder, reinterpret_cast<void**> (&parent), &child)))
        {
            if (FAILED (parent->GetUIObjectOf (nullptr, 1, &child, IID_IDataObject, nullptr,
                                               reinterpret_cast<void**> (&dataObject))))
                dataObject = nullptr;

            parent->Release();
        }

        CoTaskMemFree (itemList);
    }

    // With no data object this empties the clipboard.
    const bool set = SUCCEEDED (OleSetClipboard (dataObject));
    // Flushing makes OLE render the data onto the clipboard, so the file can still be pasted after
    // this program has ended.
    const bool flushed = SUCCEEDED (OleFlushClipboard());
    const bool ok = dataObject != nullptr && set && flushed;

    if (dataObject != nullptr)
        dataObject->Release();

    return ok;
}

#elif JUCE_LINUX

namespace
{

/** Owns the X clipboard for one file and answers paste requests on a connection and a
    thread of its own, since JUCE's clipboard only carries text. */
class X11FileClipboard : public juce::DeletedAtShutdown,
                         private juce::Thread
{
public:
    X11FileClipboard() : juce::Thread ("vesk clipboard") {}

    ~X11FileClipboard() override
    {
        // The thread has to end here, while the strings and the connection that run() uses still
        // exist.
        stop();
        clearSingletonInstance();
    }

    bool offer (const juce::File& file)
    {
        // Joining the old thread first lets the members below be replaced without a lock.
        stop();

        if (! file.exists())
        {
            emptyClipboard();
            return false;
        }

        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return false;

        // The window is never mapped; it serves as the selection's owner and as the address for
        // events.
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = atom ("CLIPBOARD");

        const auto uri = juce::URL (file).toString (false);
        uriList = (uri + "\r\n").toStdString();
        copiedFiles = ("copy\n" + uri).toStdString();
        path = file.getFullPathName().toStdString();

        // The ownership time must be a real server time, taken from an event.
        XSelectInput (display, window, PropertyChangeMask);
        // Appending zero bytes leaves the property's content alone but still raises a
        // PropertyNotify, which XWindowEvent waits for. The event mask must be selected before
        // this, or the wait would not end.
        XChangeProperty (display, window, atom ("VESK_TIME"), XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent (display, window, PropertyChangeMask, &event);

        XSetSelectionOwner (display, clipboard, window, event.xproperty.time);
        // XSetSelectionOwner reports no failure, and the server ignores a request older than the
        // last ownership change, so the owner is asked for.
        const bool owned = XGetSelectionOwner (display, clipboard) == window;
        XFlush (display);

        if (! owned)
        {
            closeDisplay();
            return false;
        }

        // From here on only the thread uses the connection, until stop() has joined it.
        startThread();
        return true;
    }

    JUCE_DECLARE_SINGLETON (X11FileClipboard, false)

private:
    Atom atom (const char* name) { return XInternAtom (display, name, False); }

    void run() override
    {
        const int fd = ConnectionNumber (display);

        while (! threadShouldExit())
        {
            // XPending also counts events that Xlib has already read into its queue, which poll()
            // on the socket would not show. The 50 ms limit on poll() bounds how long an exit
            // request goes unnoticed.
            if (XPending (display) == 0)
            {
                pollfd descriptor { fd, POLLIN, 0 };
                poll (&descriptor, 1, 50);
                continue;
            }

            XEvent event;
            XNextEvent (display, &event);

            // Another client owns the clipboard now. The thread ends, but the connection stays
            // open until the next offer() or the destructor closes it.
            if (event.type == SelectionClear)
                break;

            if (event.type == SelectionRequest)
                answer (event.xselectionrequest);
        }
    }

    void answer (const XSelectionRequestEvent& request)
    {
        XSelectionEvent reply {};
        reply.type = SelectionNotify;
        reply.display = request.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // Older clients may name no property; by X convention the reply then goes into one named
        // after the target.
        reply.property = request.property != None ? request.property : request.target;

        const Atom targets = atom ("TARGETS");
        // The branches below pick formats by index, so this order must match them.
        const Atom offered[] = { targets, atom ("x-special/gnome-copied-files"), atom ("text/uri-list"),
                                 atom ("UTF8_STRING"), XA_STRING };

        const auto put = [&] (const std::string& text, Atom type)
        {
            XChangeProperty (display, request.requestor, reply.property, type, 8, PropModeReplace,
                             reinterpret_cast<const unsigned char*> (text.data()), (int) text.size());
        };

        if (request.target == targets)
            XChangeProperty (display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                             reinterpret_cast<const unsigned char*> (offered), (int) std::size (offered));
        else if (request.target == offered[1])
            put (copiedFiles, offered[1]);
        else if (request.target == offered[2])
            put (uriList, offered[2]);
        else if (request.target == offered[3] || request.target == XA_STRING)
            put (path, request.target);
        else
            reply.property = None;

        // Sent after the property is written, because the requestor reads it on this event. A
        // property of None tells it that the format is refused.
        XSendEvent (display, request.requestor, False, 0, reinterpret_cast<XEvent*> (&reply));
        XFlush (display);
    }

    void stop()
    {
        // A timeout of -1 waits for as long as the thread needs; closing the connection while
        // run() still used it would crash.
        stopThread (-1);
        closeDisplay();
    }

    // Any client may set the owner to none, which empties the clipboard.
    static void emptyClipboard()
    {
        if (auto* d = XOpenDisplay (nullptr))
        {
            XSetSelectionOwner (d, XInternAtom (d, "CLIPBOARD", False), None, CurrentTime);
            XCloseDisplay (d);
        }
    }

    void closeDisplay()
    {
        if (display != nullptr)
        {
            // Closing the connection destroys the window and gives up the selection.
            XCloseDisplay (display);
            display = nullptr;
        }
    }

    ::Display* display = nullptr;
    ::Window window = 0;
    Atom clipboard = None;
    std::string uriList, copiedFiles, path;
};

JUCE_IMPLEMENT_SINGLETON (X11FileClipboard)

} // namespace

bool copyFileToClipboard (const juce::File& file)
{
    return X11FileClipboard::getInstance()->offer (file);
}

#else

bool copyFileToClipboard (const juce::File&)
{
    return false;
}

#endif

} // namespace vesk
