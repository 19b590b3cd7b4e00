/*
 * Runs JUCE's XML parser on a thread of its own and counts the steps and element levels its probes
 * report, in variables shared by the whole file. parseOnSmallStack resets the counts, sets the
 * budget, starts and joins the thread, then moves tree, error and counts out together. A parse
 * over budget ends the process from inside the probe, because a parse that loops would never
 * return to be joined.
 */
#include "ParseProbe.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
// One parse at a time: the parsing thread is started after these are set and joined before
// they are read.
juce::int64 stepBudget = std::numeric_limits<juce::int64>::max();
juce::int64 steps = 0;
int level = 0;
int deepestLevel = 0;

class ParseThread final : public juce::Thread
{
public:
    explicit ParseThread (const juce::String& textToParse)
        : juce::Thread ("state parse", nivo_fuzz::parseStackBytes), text (textToParse)
    {
    }

    void run() override
    {
        juce::XmlDocument document (text);
        result.xml = document.getDocumentElement();
        result.error = document.getLastParseError();
    }

    const juce::String text;
    nivo_fuzz::ProbedParse result;
};
} // namespace

namespace juce
{
void probeXmlParserStep() noexcept
{
    if (++steps > stepBudget)
        nivo_fuzz::fail ("the parse ends within its step budget",
                         "more than " + juce::String (stepBudget) + " steps");
}

void probeXmlParserLevel (int change) noexcept
{
    level += change;
    deepestLevel = juce::jmax (deepestLevel, level);
}
} // namespace juce

namespace nivo_fuzz
{
ProbedParse parseOnSmallStack (const juce::String& text)
{
    steps = 0;
    level = 0;
    deepestLevel = 0;
    // The added 1 gives an empty text 8 steps rather than none; 100 characters get 808.
    stepBudget = stepsPerCharacter * ((juce::int64) text.length() + 1);

    ParseThread thread (text);

    if (! thread.startThread())
        fail ("the parsing thread starts");

    thread.waitForThreadToExit (-1);
    // With the limit lifted, parsing done elsewhere in the process cannot trip an old budget.
    stepBudget = std::numeric_limits<juce::int64>::max();

    thread.result.deepestLevel = deepestLevel;
    thread.result.steps = steps;
    return std::move (thread.result);
}

void fail (const char* property, const juce::String& detail)
{
    std::fprintf (stderr, "\n*** Property broken: %s. %s\n", property, detail.toRawUTF8());
    std::fflush (stderr);
    std::abort();
}
} // namespace nivo_fuzz
