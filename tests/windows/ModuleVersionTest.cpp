// Reads each built module's version resource through Windows' own version API, the way
// Explorer and hosts' plug-in managers do.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// The name becomes the suffix of the test's name, the path is the file that is opened, and
// fileName is what the resource must give as OriginalFilename.
struct Module
{
    const char* name;
    const wchar_t* path;
    const wchar_t* fileName;
};

const Module modules[] = {
    { "VST3", NIVO_VST3_MODULE, L"Nivo.vst3" },
    { "VST", NIVO_VST_MODULE, L"Nivo.dll" },
};

// Returns an empty vector when the size or the data cannot be read, so callers have a single
// failure to test for.
std::vector<BYTE> readVersionInfo (const wchar_t* path)
{
    DWORD ignored = 0;
    const auto size = GetFileVersionInfoSizeW (path, &ignored);

    if (size == 0)
        return {};

    std::vector<BYTE> data (size);

    if (! GetFileVersionInfoW (path, 0, size, data.data()))
        return {};

    return data;
}

/** The string in the first translation the resource lists, as a version reader picks it. */
std::wstring queryString (std::vector<BYTE>& info, const wchar_t* key)
{
    // Mirrors an entry of the resource's translation table, two 16-bit words with the language
    // first. The order of the fields matters, since the table is read in place.
    struct Translation
    {
        WORD language, codePage;
    };

    Translation* translations = nullptr;
    UINT length = 0;

    if (! VerQueryValueW (info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**> (&translations), &length)
        || length < sizeof (Translation))
        return L"<no translation>";

    wchar_t subBlock[64];
    // String blocks are named by eight hex digits, so both words are padded to four: language
    // 0x409 with code page 0x4b0 gives 040904b0. The longest key used here, OriginalFilename,
    // makes 41 characters, which fits the 64.
    swprintf (subBlock, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage, key);

    wchar_t* value = nullptr;

    if (! VerQueryValueW (info.data(), subBlock, reinterpret_cast<void**> (&value), &length) || value == nullptr)
        return L"<missing>";

    // The pointer leads into info; returning a wstring copies the text, so the result does not
    // depend on the buffer.
    return value;
}

// Converts unit by unit, so only ASCII text comes through unchanged.
std::string narrow (const std::wstring& text)
{
    return std::string (text.begin(), text.end());
}

std::wstring widen (const std::string& text)
{
    return std::wstring (text.begin(), text.end());
}

class ModuleVersion : public testing::TestWithParam<Module>
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use info knowing
    // that it is not empty.
    void SetUp() override
    {
        info = readVersionInfo (GetParam().path);
        ASSERT_FALSE (info.empty()) << narrow (GetParam().path) << " has no readable version resource";
    }

    std::vector<BYTE> info;
};

TEST_P (ModuleVersion, StringsNameTheMakerTheProductAndTheRelease)
{
    const std::wstring version = widen (NIVO_EXPECTED_VERSION);

    const struct
    {
        const wchar_t* key;
        std::wstring expected;
    } strings[] = {
        { L"CompanyName", L"Tollmere Audio" },
        { L"FileDescription", L"Nivo" },
        { L"ProductName", L"Nivo" },
        { L"FileVersion", version },
        { L"ProductVersion", version },
        { L"OriginalFilename", GetParam().fileName },
    };

    for (const auto& s : strings)
    {
        SCOPED_TRACE (narrow (s.key));
        EXPECT_EQ (narrow (queryString (info, s.key)), narrow (s.expected));
    }
}

TEST_P (ModuleVersion, FixedPartAgreesWithTheStrings)
{
    // Set to point into info, so it is valid only while that vector is left alone.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE (VerQueryValueW (info.data(), L"\\", reinterpret_cast<void**> (&fixed), &length));
    ASSERT_GE (length, sizeof (VS_FIXEDFILEINFO));

    EXPECT_EQ (fixed->dwSignature, 0xFEEF04BDu);
    // A VST3 module is a DLL as well, whatever its extension, so both modules share this value.
    EXPECT_EQ (fixed->dwFileType, (DWORD) VFT_DLL);

    // Each DWORD packs two parts, the higher one in its upper 16 bits: 0x00010002 and 0x00030000
    // read as 1.2.3.0.
    const auto text = [] (DWORD ms, DWORD ls)
    {
        return std::to_string (HIWORD (ms)) + "." + std::to_string (LOWORD (ms)) + "."
             + std::to_string (HIWORD (ls)) + "." + std::to_string (LOWORD (ls));
    };

    // The fixed part holds four numbers, so ".0" is added for the last. The strings are compared
    // without it. Joining the two this way needs the macro to be a narrow string literal.
    const std::string expected = NIVO_EXPECTED_VERSION ".0";
    EXPECT_EQ (text (fixed->dwFileVersionMS, fixed->dwFileVersionLS), expected);
    EXPECT_EQ (text (fixed->dwProductVersionMS, fixed->dwProductVersionLS), expected);
}

// Runs every ModuleVersion test once per module. The names must be unique and made of letters,
// digits or underscores for GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P (Modules, ModuleVersion, testing::ValuesIn (modules),
                          [] (const testing::TestParamInfo<Module>& p) { return std::string (p.param.name); });
} // namespace
