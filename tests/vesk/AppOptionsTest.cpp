/*
 * Runs option stores against a real XML file in a temporary folder and checks what reaches the
 * file, the listeners and other stores on the same file. A store's changes are written after a
 * pause, or when the store is destroyed, so most tests set values and then pump the message loop
 * until a condition holds. Other cases use scope to force the final save at a known point. The
 * threaded cases at the end keep the loop running on the test thread while worker threads read and
 * write, and join those threads before the locals they refer to go away.
 */
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

/** Waits for a save to reach another store. On Windows a save's broadcast sends to the message
    window of every JUCE process and waits up to 8 s for each busy one; with many test programs
    running in parallel that takes longer than the usual bound.
*/
constexpr int broadcastBoundMs = 150000;

// Keeps the keys of the two callbacks in separate lists, in order of arrival. Repeats are kept, so
// a key announced twice shows up as an extra entry.
struct Recorder : vesk::AppOptions::Listener
{
    void optionChangedEarly (const juce::Identifier& key) override { early.add (key.toString()); }
    void optionChanged (const juce::Identifier& key) override { late.add (key.toString()); }
    juce::StringArray early, late;
};

class AppOptionsTest : public ::testing::Test
{
protected:
    // Runs after the test body, so stores that are locals there have already made their final save
    // when the folder is deleted.
    void TearDown() override { folder.deleteRecursively(); }

    // ctest runs cases in parallel processes: a name of its own for each.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vesk-options-" + juce::Uuid().toString());
    // The comma expression creates the folder before the file path is formed. It needs folder to
    // be declared first, because members are initialised in order of declaration. The option file
    // itself is not created here.
    juce::File file = (folder.createDirectory(), folder.getChildFile ("options.xml"));
};

} // namespace

TEST_F (AppOptionsTest, ChangesAreSavedOnceAfterTheLastAndNamedOnce)
{
    // The second argument is the read-only flag: false lets the store write the file.
    vesk::AppOptions options (file, false);
    Recorder recorder;
    options.addListener (&recorder);

    options.set ("a", 1);
    options.set ("b", "two");
    options.set ("a", 3);
    // The message loop has not been pumped since the first set.
    EXPECT_FALSE (file.exists()) << "saved only after the pause";

    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return recorder.late.size() > 0; }));
    // Three sets touch two keys. The second change of "a" adds no entry and does not move it
    // behind "b", so the order is that of the first change.
    EXPECT_EQ (recorder.early, juce::StringArray ("a", "b"));
    EXPECT_EQ (recorder.late, juce::StringArray ("a", "b"));

    // Removing each CR LF pair must leave no line feed, which shows that no line ends in a bare
    // one.
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto saved = vesk::readStateFile (file);
    ASSERT_TRUE (saved.isValid());
    EXPECT_EQ (saved.getType(), juce::Identifier ("state"));
    // The cast gives 3 whether the file hands the value back as a number or as text.
    EXPECT_EQ ((int) saved["a"], 3);
    EXPECT_EQ (saved["b"].toString(), juce::String ("two"));
    // The recorder is declared after the store and so is destroyed before it; it has to be
    // unregistered while both exist.
    options.removeListener (&recorder);
}

TEST_F (AppOptionsTest, DefaultsAndChoices)
{
    vesk::AppOptions options (file, false);
    options.set ("kept", "b");
    options.set ("wrong", "c");

    // setDefault fills in only a key without a value: "kept" stays "b", "missing" becomes "x".
    // ensureChoice replaces a value outside its list, so "wrong" goes from "c" to "a", and also
    // fills an absent key with the fallback.
    options.setDefault ("kept", "x");
    options.setDefault ("missing", "x");
    options.ensureChoice ("kept", { "a", "b" }, "a");
    options.ensureChoice ("wrong", { "a", "b" }, "a");
    options.ensureChoice ("absent", { "a", "b" }, "b");

    EXPECT_EQ (options.get ("kept").toString(), juce::String ("b"));
    EXPECT_EQ (options.get ("missing").toString(), juce::String ("x"));
    EXPECT_EQ (options.get ("wrong").toString(), juce::String ("a"));
    EXPECT_EQ (options.get ("absent").toString(), juce::String ("b"));
    EXPECT_TRUE (options.get ("never").isVoid());
}

TEST_F (AppOptionsTest, ASaveReachesTheOtherStoreButNotItsOwn)
{
    // Both stores are made before the file exists, so neither starts with an option the other will
    // set.
    vesk::AppOptions first (file, false), second (file, false);
    Recorder secondHears;
    second.addListener (&secondHears);

    first.set ("colour", "red");
    second.set ("size", 12); // a change of its own, not yet saved

    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return second.get ("colour") == juce::var ("red"); }, broadcastBoundMs));
    EXPECT_EQ ((int) second.get ("size"), 12) << "its own unsaved change survives the reload";

    // The second store's save keeps the first store's option.
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return secondHears.late.contains ("size"); }, broadcastBoundMs));
    // The first store never set "size" itself, so seeing 12 there proves the way back from the
    // second store's save.
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return first.get ("size") == juce::var (12); }, broadcastBoundMs));
    const auto saved = vesk::readStateFile (file);
    EXPECT_EQ (saved["colour"].toString(), juce::String ("red"));
    EXPECT_EQ ((int) saved["size"], 12);
    second.removeListener (&secondHears);
}

TEST_F (AppOptionsTest, AnUnchangedStoreDoesNotOverwriteANewerFileOnExit)
{
    // Held by pointer so that it can be destroyed after the writer has saved. It was loaded while
    // there was no file and therefore knows nothing of "zoom".
    auto stale = std::make_unique<vesk::AppOptions> (file, false);

    {
        vesk::AppOptions writer (file, false);
        writer.set ("zoom", 2);
    } // saved on destruction

    ASSERT_EQ ((int) vesk::readStateFile (file)["zoom"], 2);
    // Had the store written its own empty state here, "zoom" would be gone from the file.
    stale.reset();
    EXPECT_EQ ((int) vesk::readStateFile (file)["zoom"], 2);
}

TEST_F (AppOptionsTest, ReadOnlyStoreNeverWritesNorCreatesTheFile)
{
    {
        // With the read-only flag a set still changes the value in memory; it is only kept from
        // the disk.
        vesk::AppOptions options (file, true);
        options.set ("a", 1);
        EXPECT_EQ ((int) options.get ("a"), 1);
    }
    EXPECT_FALSE (file.exists()) << "neither the store nor its lock may create the option file";

    // The file is written directly, without a store, to give the read-only store something to
    // load.
    ASSERT_TRUE (vesk::writeStateFile (file, juce::ValueTree ("state").setProperty ("a", 5, nullptr)).wasOk());
    const auto before = file.loadFileAsString();
    {
        vesk::AppOptions options (file, true);
        EXPECT_EQ ((int) options.get ("a"), 5);
        options.set ("a", 6);
    }
    // Compared after the scope has closed, because destruction is the point at which a writable
    // store saves pending changes.
    EXPECT_EQ (file.loadFileAsString(), before);
}

TEST_F (AppOptionsTest, AFileThatIsNotXmlLeavesTheValues)
{
    ASSERT_TRUE (file.replaceWithText ("this is not xml"));
    // Opened read-only, so the direct read below still meets the same text.
    vesk::AppOptions options (file, true);
    EXPECT_EQ (options.get ("a"), juce::var());
    EXPECT_FALSE (vesk::readStateFile (file).isValid());
}

TEST_F (AppOptionsTest, ValueObjectsShareOneSourceAndWriteTheOption)
{
    vesk::AppOptions options (file, false);
    options.set ("level", 1);

    auto one = options.getValueObject ("level");
    auto two = options.getValueObject ("level");
    EXPECT_TRUE (one.refersToSameSourceAs (two));
    EXPECT_EQ ((int) one.getValue(), 1);

    // Assigning to a juce::Value writes to its shared source instead of rebinding the object, so
    // the other handle shows 7 at once. The store itself is given time on the message loop to take
    // the value over.
    one = 7;
    EXPECT_EQ ((int) two.getValue(), 7);
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return options.get ("level") == juce::var (7); }));

    // A change made elsewhere reaches the value once the store's timer has run.
    options.set ("level", 9);
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return (int) two.getValue() == 9; }));
}

TEST (StateFile, WriteFailureNamesThePath)
{
    // On Linux the /proc file system lets nobody create directories, so the write fails whatever
    // rights the test runs with.
    const auto target = juce::File ("/proc/vesk-no-such-dir/options.xml");
    const auto result = vesk::writeStateFile (target, juce::ValueTree ("state"));
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "Save failed to " + target.getFullPathName());
}

//==============================================================================
namespace
{
using AppOptionsThreaded = AppOptionsTest;

/** Runs fn (index) on threads of their own until stopped; stop() joins them. */
struct Workers
{
    // Each thread gets its own copy of fn, but whatever fn captured by reference is still shared.
    // The threads also hold this, so the object must stay where it was built.
    template <typename Fn>
    Workers (int count, Fn fn)
    {
        for (int i = 0; i < count; ++i)
            threads.emplace_back ([this, fn, i] { while (! stopping) fn (i); });
    }

    // Joining here covers a test that returns early from a failed ASSERT; destroying a joinable
    // std::thread would end the program.
    ~Workers() { stop(); }

    void stop()
    {
        // The flag has to be set before joining, since it is what ends the loops. Each thread
        // still finishes the call it is in. A second stop() finds nothing joinable and does
        // nothing.
        stopping = true;

        for (auto& t : threads)
            if (t.joinable())
                t.join();
    }

    std::atomic<bool> stopping { false };
    std::vector<std::thread> threads;
};

juce::Identifier workerKey (int i) { return "worker" + juce::String (i); }
} // namespace

// The alias gives the threaded cases a suite name of their own, so a test filter can select them,
// while the fixture stays the same.
TEST_F (AppOptionsThreaded, OptionsSetFromSeveralThreadsAreAllSavedAndHeard)
{
    constexpr int numThreads = 4, perThread = 200;
    vesk::AppOptions options (file, false);
    Recorder recorder;
    options.addListener (&recorder);

    std::atomic<int> finished { 0 };
    std::vector<std::thread> writers;

    for (int t = 0; t < numThreads; ++t)
        writers.emplace_back ([&, t]
        {
            for (int i = 1; i <= perThread; ++i)
            {
                // Each thread owns one key, so its final value is known to be 200 however the
                // threads interleave. The key "first" is contested by all of them, and the read
                // goes to the neighbour's key: thread 3 reads "worker0".
                options.set (workerKey (t), i);
                options.setDefault ("first", t);
                juce::ignoreUnused (options.get (workerKey ((t + 1) % numThreads)));
            }

            ++finished;
        });

    // The message loop runs beside the writers, as it would in an application.
    const auto allWritten = vesk_test::pumpUntil ([&] { return finished == numThreads; });

    // Joined before the assertion, because a failed ASSERT returns from the test and would destroy
    // running threads.
    for (auto& w : writers)
        w.join();

    ASSERT_TRUE (allWritten);
    // A save may fall in the middle of the writing and hold lower numbers, so the file is polled
    // until every worker's key has reached 200.
    const auto savedAll = [&]
    {
        const auto saved = vesk::readStateFile (file);

        for (int t = 0; t < numThreads; ++t)
            if ((int) saved[workerKey (t)] != perThread)
                return false;

        return true;
    };

    ASSERT_TRUE (vesk_test::pumpUntil (savedAll, broadcastBoundMs));
    const auto saved = vesk::readStateFile (file);

    for (int t = 0; t < numThreads; ++t)
    {
        EXPECT_EQ ((int) saved[workerKey (t)], perThread) << t;
        // Only presence is checked, as several saves may have announced the same key more than
        // once.
        EXPECT_TRUE (recorder.late.contains (workerKey (t).toString())) << t;
    }

    EXPECT_EQ (saved["first"], options.get ("first")) << "set once, by whichever thread came first";
    options.removeListener (&recorder);
}

TEST_F (AppOptionsThreaded, ReloadsAndSavesMeetReadersAndWritersOnOtherThreads)
{
    vesk::AppOptions shared (file, false);
    auto other = std::make_unique<vesk::AppOptions> (file, false);
    // The size is fixed at construction, since atomics cannot be moved by a growing vector. The
    // elements start at zero.
    std::vector<std::atomic<int>> lastWritten (3);

    {
        // The shared store is read and written all along on other threads while it reloads
        // what the other store saves (on the message thread, then on a thread of its own).
        Workers workers ((int) lastWritten.size(), [&] (int i)
        {
            // Slot i is written by worker i alone, so the separate load and store lose no update.
            // Once the workers are joined, the slot equals the last value that worker set.
            const auto next = lastWritten[(size_t) i] + 1;
            shared.set (workerKey (i), next);
            lastWritten[(size_t) i] = next;
            juce::ignoreUnused (shared.get ("fromOther"));
            std::this_thread::yield();
        });

        other->set ("fromOther", 1);
        ASSERT_TRUE (vesk_test::pumpUntil ([&] { return shared.get ("fromOther") == juce::var (1); }, broadcastBoundMs));

        // Destroyed off the message thread: its final save runs there. The message loop keeps
        // running meanwhile (on Windows the save's broadcast waits for the process's windows).
        other->set ("fromOther", 2);
        // Raised after reset() has returned, so the pumping goes on until the final save is over.
        std::atomic<bool> destroyed { false };
        std::thread destroyer ([&] { other.reset(); destroyed = true; });
        const auto gone = vesk_test::pumpUntil ([&] { return destroyed.load(); }, broadcastBoundMs);
        destroyer.join();
        ASSERT_TRUE (gone);
        ASSERT_TRUE (vesk_test::pumpUntil ([&] { return shared.get ("fromOther") == juce::var (2); }, broadcastBoundMs));
    }

    // The writers' last values, saved with the other store's option kept.
    const auto savedLast = [&]
    {
        // The workers were joined at the end of the block above, so the expected values no longer
        // move; the loop only waits for the shared store's last save.
        const auto saved = vesk::readStateFile (file);

        for (size_t i = 0; i < lastWritten.size(); ++i)
            if ((int) saved[workerKey ((int) i)] != lastWritten[i])
                return false;

        return true;
    };

    ASSERT_TRUE (vesk_test::pumpUntil (savedLast, broadcastBoundMs));
    EXPECT_EQ ((int) vesk::readStateFile (file)["fromOther"], 2);
}
