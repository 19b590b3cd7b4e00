// Saved states that once hung the host or let JUCE's parser run past its bounds, handed to
// the built modules as a host hands them: each must return at once and change nothing.
#include "PluginHostFixture.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
using namespace nivo_host;

/** Ends the process when the scope is not left within the deadline. A call that never
    returns cannot be stopped from outside the module, and ctest would wait on it.
*/
class Deadline
{
public:
    Deadline (std::chrono::seconds limit, std::string what)
        : watcher ([this, limit, what = std::move (what)]
                   {
                       std::unique_lock lock (mutex);

                       if (! finished.wait_for (lock, limit, [this] { return done; }))
                       {
                           std::fprintf (stderr, "FAILED: %s did not return within %d s\n", what.c_str(), (int) limit.count());
                           std::fflush (stderr);
                           std::_Exit (1);
                       }
                   })
    {
    }

    ~Deadline()
    {
        {
            const std::scoped_lock lock (mutex);
            done = true;
        }

        finished.notify_one();
        watcher.join();
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

using PluginHostHostileStateTest = PluginHostStateTest;

TEST_P (PluginHostHostileStateTest, TextsThatBrokeTheParserReturnAtOnceAndChangeNothing)
{
    juce::MemoryBlock defaultState;
    instance->getStateInformation (defaultState);

    // Plug-in states in the framework's binary XML form (magic, length, text, zero); a byte
    // written \xNN stands alone.
    const struct
    {
        const char* name;
        const char* text;
    } cases[] {
        { "a processing instruction, then text, inside an element", "<e><?\?>T</>" },
        { "a processing instruction, then '>', inside an element", "<d><?\?>></>" },
        { "the same in a state with well-formed tags", "<?xml version=\"1.0\"?><state><?\?>T</state>" },
        { "a cut-off character that moves CDATA's end (11 deep once parsed)",
          "<?\?><s><![CDATA[\xe2" "b>]]><P i</<b><b><b><b><b><e><P><b><b><" },
        { "a cut-off character that moves CDATA's end (9 deep once parsed)",
          "<e><![CDATA[\xe2" "b>]]><M d=\"\"1</<s><s>&;<1><2><3><3><d><8></" },
        { "a lead byte 0xff at the end", "<d>\xff" },
        { "a lead byte 0xef at the end", "<t>\xef" },
    };

    const ParameterValues current { 0.3f, 0.6f, 0.0f };
    ASSERT_NO_FATAL_FAILURE (set (*instance, current));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto state = GetParam().withPayload (defaultState, nivo_test::binaryXml (c.text));
        ASSERT_GT (state.getSize(), 0u);

        {
            const Deadline deadline (std::chrono::seconds (20), std::string ("setStateInformation with ") + c.name);
            instance->setStateInformation (state.getData(), (int) state.getSize());
        }

        expectValues (*instance, current);
    }

    // The same host state with the plug-in's own text restores, so the cases above reached it.
    const auto saved = GetParam().withPayload (defaultState, GetParam().payload (defaultState));
    instance->setStateInformation (saved.getData(), (int) saved.getSize());
    expectValues (*instance, defaults);
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, PluginHostHostileStateTest, ::testing::ValuesIn (moduleFormats), formatName);
} // namespace
