/*
 * Copies a file to the system clipboard and reads it back through the platform's own API, as
 * another program would. The Linux and Windows sections each define a fixture of the same name,
 * and the preprocessor picks the one to build. Both check that an existing file can be pasted and
 * that a missing one makes the copy fail and leaves the clipboard empty.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#if JUCE_LINUX
 #include <poll.h>
 #include <X11/Xlib.h>
 #include <X11/Xatom.h>

// A second X client that pastes from the clipboard, as a file manager does.
class CopyFileToClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr) << "needs an X display: ctest runs this under xvfb-run";
        // Never mapped: it just receives the answer event and holds the property that the pasted
        // data arrives in.
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom (display, "CLIPBOARD", False);
        ASSERT_TRUE (file.getFile().replaceWithText ("clip"));
    }

    void TearDown() override
    {
        // TearDown runs even after a failed assertion in SetUp, so the display may still be null
        // here.
        if (display != nullptr)
            XCloseDisplay (display);
    }

    /** The clipboard's content for the target, or nullopt when no answer or a refusal came. */
    std::optional<std::string> paste (const char* targetName)
    {
        const auto target = XInternAtom (display, targetName, False);
        const auto property = XInternAtom (display, "VESK_PASTE", False);
        // Asks the clipboard's owner to convert its content to the target form and store it in the
        // property on this window; a SelectionNotify event reports the outcome. The loop below
        // runs no message loop, so the owner has to answer without help from this thread.
        XConvertSelection (display, clipboard, target, property, window, CurrentTime);
        XFlush (display);

        for (int waited = 0; waited < 200; ++waited) // bounded: 10 s
        {
            XEvent event;

            if (XCheckTypedWindowEvent (display, window, SelectionNotify, &event))
            {
                // By the X convention, an answer without a property means that the owner refused
                // the target.
                if (event.xselection.property == None)
                    return std::nullopt;

                Atom type;
                int format;
                unsigned long count, remaining;
                unsigned char* data = nullptr;
                // The length counts 32-bit units, so up to 4 MiB are fetched. True deletes the
                // property once it is read to its end, which leaves it clear for the next paste.
                XGetWindowProperty (display, window, property, 0, 1 << 20, True, AnyPropertyType,
                                    &type, &format, &count, &remaining, &data);
                std::string result;

                if (data != nullptr)
                {
                    // Xlib hands out 32-bit items as longs, whatever the size of a long. With
                    // 8-byte longs, three atoms take 24 bytes, not 12; in format 8, five items are
                    // 5 * 8 / 8 = 5 bytes.
                    const auto bytes = format == 32 ? count * sizeof (long) : count * (size_t) format / 8;
                    result.assign (reinterpret_cast<const char*> (data), bytes);
                    XFree (data);
                }

                return result;
            }

            // Waits on the connection's socket for at most 50 ms and wakes early when data
            // arrives, so the loop does not spin.
            pollfd descriptor { ConnectionNumber (display), POLLIN, 0 };
            poll (&descriptor, 1, 50);
        }

        return std::nullopt;
    }

    Window owner() { return XGetSelectionOwner (display, clipboard); }

    // Undoes the URI escaping, such as %20 for a space, so that the result compares with a plain
    // path.
    static juce::String pathOfUri (const juce::String& uri)
    {
        EXPECT_TRUE (uri.startsWith ("file://")) << uri;
        return juce::URL::removeEscapeChars (uri.fromFirstOccurrenceOf ("file://", false, false));
    }

    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = None;
    // The space in the name makes the URI forms depend on escaping. The file is deleted along with
    // the fixture.
    juce::TemporaryFile file { "vesk clip.txt" };
};

TEST_F (CopyFileToClipboard, OffersTheFileInTheFormsFileManagersPaste)
{
    ASSERT_TRUE (vesk::copyFileToClipboard (file.getFile()));
    EXPECT_NE (owner(), (Window) None);

    const auto copied = paste ("x-special/gnome-copied-files");
    ASSERT_TRUE (copied.has_value());
    const juce::String copiedText (copied->c_str());
    ASSERT_TRUE (copiedText.startsWith ("copy\n")) << copiedText;
    EXPECT_EQ (pathOfUri (copiedText.fromFirstOccurrenceOf ("\n", false, false)), file.getFile().getFullPathName());

    const auto uriList = paste ("text/uri-list");
    ASSERT_TRUE (uriList.has_value());
    const juce::String uriText (uriList->c_str());
    ASSERT_TRUE (uriText.endsWith ("\r\n"));
    EXPECT_EQ (pathOfUri (uriText.trimEnd()), file.getFile().getFullPathName());

    const auto targets = paste ("TARGETS");
    ASSERT_TRUE (targets.has_value());
    // The reply is an array of Atom values, which are as wide as the longs that paste() counted,
    // so the division gives the number of atoms. Copying them out avoids reading atoms through a
    // char pointer.
    std::vector<Atom> offered (targets->size() / sizeof (Atom));
    std::memcpy (offered.data(), targets->data(), offered.size() * sizeof (Atom));
    for (const auto* name : { "x-special/gnome-copied-files", "text/uri-list", "UTF8_STRING" })
        EXPECT_NE (std::find (offered.begin(), offered.end(), XInternAtom (display, name, False)), offered.end()) << name;

    EXPECT_FALSE (paste ("image/png").has_value()) << "a form it does not offer is refused";
}

TEST_F (CopyFileToClipboard, ALaterFileReplacesTheFirst)
{
    juce::TemporaryFile second ("second.txt");
    ASSERT_TRUE (second.getFile().create());

    ASSERT_TRUE (vesk::copyFileToClipboard (file.getFile()));
    ASSERT_TRUE (vesk::copyFileToClipboard (second.getFile()));

    // This form carries the bare path, not a URI.
    const auto text = paste ("UTF8_STRING");
    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (juce::String (text->c_str()), second.getFile().getFullPathName());
}

TEST_F (CopyFileToClipboard, AFileThatIsNotThereFailsAndEmptiesTheClipboard)
{
    const auto missing = file.getFile().getSiblingFile ("vesk-not-there.txt");

    ASSERT_TRUE (vesk::copyFileToClipboard (file.getFile()));
    EXPECT_FALSE (vesk::copyFileToClipboard (missing));
    EXPECT_EQ (owner(), (Window) None);

    // Also when another program held the clipboard.
    XSetSelectionOwner (display, clipboard, window, CurrentTime);
    // Returns once the server has handled the change of owner, so the next copy starts from a
    // clipboard held by this client.
    XSync (display, False);
    ASSERT_EQ (owner(), window);
    EXPECT_FALSE (vesk::copyFileToClipboard (missing));
    EXPECT_EQ (owner(), (Window) None);
}
#endif

#if JUCE_WINDOWS
 // Has to precede windows.h, which otherwise defines min and max as macros.
 #define NOMINMAX 1
 #include <windows.h>
 #include <ole2.h>
 #include <shellapi.h>

// Reads the clipboard back the way the shell pastes: the CF_HDROP file list.
class CopyFileToClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The OLE clipboard needs OLE initialised on the calling thread; TearDown makes the
        // balancing call.
        ASSERT_TRUE (SUCCEEDED (OleInitialize (nullptr)));
        ASSERT_TRUE (file.getFile().replaceWithText ("clip"));
    }

    void TearDown() override { OleUninitialize(); }

    // Gives an empty list both when the clipboard cannot be opened and when it holds no file list.
    static juce::StringArray pastedFiles()
    {
        juce::StringArray files;

        if (! OpenClipboard (nullptr))
            return files;

        // The handle belongs to the clipboard: it is read before CloseClipboard and not freed
        // here.
        if (auto drop = (HDROP) GetClipboardData (CF_HDROP))
        {
            // The index 0xFFFFFFFF asks for the number of files instead of a path.
            const auto count = DragQueryFileW (drop, 0xFFFFFFFF, nullptr, 0);

            for (UINT i = 0; i < count; ++i)
            {
                wchar_t path[MAX_PATH] = {};
                DragQueryFileW (drop, i, path, MAX_PATH);
                files.add (juce::String (path));
            }
        }

        CloseClipboard();
        return files;
    }

    juce::TemporaryFile file { "vesk clip.txt" };
};

TEST_F (CopyFileToClipboard, TheShellPastesTheFileAndAMissingFileEmptiesTheClipboard)
{
    ASSERT_TRUE (vesk::copyFileToClipboard (file.getFile()));
    const auto files = pastedFiles();
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (juce::File (files[0]) == file.getFile()) << files[0];

    EXPECT_FALSE (vesk::copyFileToClipboard (file.getFile().getSiblingFile ("vesk-not-there.txt")));
    EXPECT_TRUE (pastedFiles().isEmpty());
}
#endif
