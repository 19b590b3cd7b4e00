#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

#if JUCE_LINUX
 #include <X11/Xlib.h>

 #include <cstdio>
 #include <set>
 #include <utility>

namespace
{
/** Logs each kind once and carries on. JUCE installs such a handler only in its own
    applications, and without a window manager its windows name atoms that Xvfb lacks,
    which Xlib's default handler answers by ending the process.
*/
int logXError (Display*, XErrorEvent* event)
{
    static std::set<std::pair<int, int>> seen;

    if (seen.insert ({ event->error_code, event->request_code }).second)
        std::fprintf (stderr, "X error %d on request %d (later ones of this kind not shown)\n",
                      event->error_code, event->request_code);

    return 0;
}
} // namespace
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

   #if JUCE_LINUX
    // The editors keep a settings file in the user's application-data folder, which JUCE
    // finds through HOME: give them a throw-away one instead of the real user's.
    const auto home = juce::File::createTempFile ("nivo-host-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    // What a host does before anything touches X: the plug-ins run message threads of
    // their own on Linux, each with its own display connection.
    XInitThreads();
    XSetErrorHandler (logXError);
   #endif

    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();

   #if JUCE_LINUX
    home.deleteRecursively();
   #endif

    return result;
}
