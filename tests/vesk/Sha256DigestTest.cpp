/*
 * Builds SHA-256 digests from raw bytes, a memory block and a file, and compares their hex text
 * with the same known strings, so the three routes must agree. Equality and the raw 32-byte form
 * are checked on short inputs. A source that cannot be read gives a digest of zeros rather than an
 * error.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
const char* const abcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const char* const emptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const char* const twoBlockDigest = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
// The 56 characters leave too little room in a 64-byte block for the padding byte and the 8-byte
// length, so hashing has to run over a second block.
const char* const twoBlockMessage = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
} // namespace

TEST (Sha256Digest, PublishedVectors)
{
    struct Case { const char* message; const char* digest; };
    const Case cases[] = { { "abc", abcDigest }, { "", emptyDigest }, { twoBlockMessage, twoBlockDigest } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        const auto length = std::strlen (c.message);

        EXPECT_EQ (vesk::Sha256Digest (c.message, length).toHexString(), juce::String (c.digest));
        EXPECT_EQ (vesk::Sha256Digest (juce::MemoryBlock (c.message, length)).toHexString(), juce::String (c.digest));
    }

    // A null pointer is accepted with length zero and hashes as the empty message.
    EXPECT_EQ (vesk::Sha256Digest (nullptr, 0).toHexString(), juce::String (emptyDigest));
}

TEST (Sha256Digest, BytesAndComparison)
{
    const vesk::Sha256Digest abc ("abc", 3), again ("abc", 3), other ("abd", 3);

    EXPECT_TRUE (abc == again);
    EXPECT_FALSE (abc != again);
    EXPECT_TRUE (abc != other);

    const auto block = abc.toMemoryBlock();
    ASSERT_EQ (block.getSize(), 32u);
    // Group size 0 stops JUCE putting spaces between bytes, which would break the match.
    EXPECT_EQ (juce::String::toHexString (block.getData(), 32, 0), juce::String (abcDigest));
}

TEST (Sha256Digest, Files)
{
    juce::TemporaryFile abcFile, emptyFile;
    ASSERT_TRUE (abcFile.getFile().replaceWithText ("abc", false, false, nullptr));
    ASSERT_TRUE (emptyFile.getFile().create());

    EXPECT_EQ (vesk::Sha256Digest (abcFile.getFile()).toHexString(), juce::String (abcDigest));
    EXPECT_EQ (vesk::Sha256Digest (emptyFile.getFile()).toHexString(), juce::String (emptyDigest));

    // The name is only reserved as unused and never created, so the read fails.
    const auto missing = vesk::Sha256Digest (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                 .getNonexistentChildFile ("vesk-missing", ".bin"));
    EXPECT_EQ (missing.toHexString(), juce::String::repeatedString ("0", 64));
    EXPECT_EQ (missing.toMemoryBlock(), juce::MemoryBlock (32, true));

    // A folder cannot be read either.
    EXPECT_TRUE (vesk::Sha256Digest (juce::File::getSpecialLocation (juce::File::tempDirectory)) == missing);
}
