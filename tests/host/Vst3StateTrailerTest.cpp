// Component states whose JUCEPrivateData trailer is damaged, handed byte for byte to the
// built VST3 module's setState as a host loading a project does. JUCE's client reads that
// trailer before the plug-in sees anything, so only the module shows what it does with one:
// it must stay inside the state (AddressSanitizer watches in the asan build) and load what
// a trailer-less state would give, while well-formed states keep loading exactly.
#include "../plugin/StateBlobSupport.h"
#include "Vst3Module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<char>;

constexpr char trailerMagic[] = "JUCEPrivateData";
constexpr size_t magicSize = sizeof (trailerMagic) - 1;

Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

Bytes littleEndian64 (std::uint64_t value)
{
    Bytes bytes;

    for (int i = 0; i < 8; ++i)
        bytes.push_back ((char) ((value >> (8 * i)) & 0xff));

    return bytes;
}

Bytes magic() { return Bytes (trailerMagic, trailerMagic + magicSize); }

/** The size field and the magic: the end of every state JUCE's client writes. */
Bytes trailer (std::uint64_t privateDataSize) { return littleEndian64 (privateDataSize) + magic(); }

/** Nivo's own state (master 0.25, noise level 0.5, enable off), as its processor writes one. */
Bytes nivoState()
{
    const auto block = nivo_test::binaryXml (nivo_test::nestedState (1));
    const auto* data = static_cast<const char*> (block.getData());
    return Bytes (data, data + block.getSize());
}

/** The zero word JUCE's client writes between the plug-in's state and its own section. */
Bytes zeroWord() { return littleEndian64 (0); }

//==============================================================================
struct Values
{
    double master, noiseLevel, enable, bypass;

    bool operator== (const Values& o) const
    {
        return master == o.master && noiseLevel == o.noiseLevel && enable == o.enable && bypass == o.bypass;
    }

    bool operator!= (const Values& o) const { return ! operator== (o); }
};

void PrintTo (const Values& v, std::ostream* os)
{
    *os << "{ master " << v.master << ", noise level " << v.noiseLevel << ", enable " << v.enable
        << ", bypass " << v.bypass << " }";
}

/** The module under test, with the ids of its parameters. */
struct LoadedPlugin
{
    LoadedPlugin()
    {
        for (const auto& p : plugin.getParameters())
        {
            if (p.isBypass)                    bypass = p.id;
            else if (p.title == "Master")      master = p.id;
            else if (p.title == "Noise Level") noiseLevel = p.id;
            else if (p.title == "Enable")      enable = p.id;
        }
    }

    /** What the controller shows, as a host reads it after loading a state. */
    Values values()
    {
        auto& c = plugin.getController();
        return { c.getParamNormalized (master), c.getParamNormalized (noiseLevel),
                 c.getParamNormalized (enable), c.getParamNormalized (bypass) };
    }

    /** Bypasses the plug-in the way a host does: a point for the bypass parameter in process. */
    void bypassThroughProcess()
    {
        ASSERT_TRUE (plugin.startProcessing (2, 48000.0, 512));
        vst3host::ParameterChanges changes;
        changes.addPoint (bypass, 0, 1.0);

        Steinberg::Vst::ProcessData flush;
        flush.inputParameterChanges = &changes;
        EXPECT_EQ (plugin.getProcessor().process (flush), Steinberg::kResultTrue);
        plugin.stopProcessing();
    }

    vst3host::Plugin plugin { NIVO_VST3_MODULE_FILE };
    Steinberg::Vst::ParamID master = 0, noiseLevel = 0, enable = 0, bypass = 0;
};

//==============================================================================
enum class Loads
{
    defaults,      // nothing usable: the parameters keep their values
    nivoValues,    // Nivo's state at the front, read as if there were no trailer
};

struct StateCase
{
    const char* name;
    Bytes (*bytes)();
    Loads loads;
};

void PrintTo (const StateCase& c, std::ostream* os) { *os << c.name; }

/** Nivo's state, the zero word, and a trailer whose size field holds `size`. */
Bytes afterNivoState (std::uint64_t size) { return nivoState() + zeroWord() + trailer (size); }

const StateCase stateCases[] = {
    // Damaged trailers.
    { "sizePastTheStream", [] {
          const auto length = nivoState().size() + 8 + 8 + magicSize;
          return afterNivoState (length + 1);
      }, Loads::nivoValues },
    { "sizeTwoToThe63", [] { return afterNivoState (std::uint64_t (1) << 63); }, Loads::nivoValues },
    { "sizeMinusOne", [] { return afterNivoState (~std::uint64_t (0)); }, Loads::nivoValues },
    { "sizeReachingTheStart", [] { return afterNivoState (nivoState().size() + 8); }, Loads::nivoValues },
    { "sizeOneTooLarge", [] { return afterNivoState (nivoState().size() + 1); }, Loads::nivoValues },
    { "trailerAlone", [] { return trailer (0); }, Loads::defaults },
    { "trailerAloneClaimingData", [] { return trailer (64); }, Loads::defaults },
    { "magicAfterNivoState", [] { return nivoState() + magic(); }, Loads::nivoValues },
    { "magicWithTruncatedSize", [] { return Bytes { 1, 0, 0 } + magic(); }, Loads::defaults },
    { "magicAlone", [] { return magic(); }, Loads::defaults },

    // Well-formed states.
    { "nivoStateAlone", [] { return nivoState(); }, Loads::nivoValues },
    { "nivoStateWithEmptySection", [] { return afterNivoState (0); }, Loads::nivoValues },
    { "emptySectionAlone", [] { return zeroWord() + trailer (0); }, Loads::defaults },
};

class Vst3StateTrailer : public ::testing::TestWithParam<StateCase>
{
};

TEST_P (Vst3StateTrailer, LoadsWithoutReadingOutsideTheState)
{
    LoadedPlugin fresh;
    ASSERT_EQ (fresh.plugin.getError(), "");
    const auto defaults = fresh.values();

    LoadedPlugin reference;
    reference.plugin.setState (nivoState());
    const auto nivoValues = reference.values();
    ASSERT_NE (nivoValues, defaults);

    LoadedPlugin loaded;
    loaded.plugin.setState (GetParam().bytes());

    EXPECT_EQ (loaded.values(), GetParam().loads == Loads::defaults ? defaults : nivoValues);
}

INSTANTIATE_TEST_SUITE_P (BuiltModule, Vst3StateTrailer, ::testing::ValuesIn (stateCases),
                          [] (const auto& test) { return std::string (test.param.name); });

// A state the client itself writes, with its private section holding the bypass, loads back
// exactly, as does the same state with a damaged size put in (which loses only the bypass).
TEST (Vst3StateTrailerWritten, LoadsWhatTheClientWrote)
{
    LoadedPlugin written;
    ASSERT_EQ (written.plugin.getError(), "");
    written.plugin.setState (nivoState());
    auto expected = written.values();
    ASSERT_EQ (expected.bypass, 0.0);
    expected.bypass = 1.0;
    written.bypassThroughProcess();

    const auto state = written.plugin.getState();
    ASSERT_GT (state.size(), 8 + magicSize);
    ASSERT_EQ (std::string (state.end() - (long) magicSize, state.end()), trailerMagic);

    LoadedPlugin loaded;
    EXPECT_TRUE (loaded.plugin.setState (state));
    EXPECT_EQ (loaded.values(), expected);

    auto damaged = state;
    const auto sizeField = littleEndian64 (state.size());
    std::memcpy (damaged.data() + damaged.size() - magicSize - 8, sizeField.data(), 8);

    LoadedPlugin loadedDamaged;
    loadedDamaged.plugin.setState (damaged);
    auto withoutBypass = expected;
    withoutBypass.bypass = 0.0;
    EXPECT_EQ (loadedDamaged.values(), withoutBypass);
}
} // namespace
