/*
 * Hashes a memory range or a whole file and keeps the result for comparing and printing. Every
 * constructor goes through compute(), which uses Windows CNG or, elsewhere, OpenSSL. The bytes
 * start as zeros and are overwritten only by a complete digest, so two objects whose hashing
 * failed compare equal.
 */
namespace vesk
{

Sha256Digest::Sha256Digest (const void* data, size_t size)
{
    compute (data, size);
}

Sha256Digest::Sha256Digest (const juce::MemoryBlock& data)
{
    compute (data.getData(), data.getSize());
}

Sha256Digest::Sha256Digest (const juce::File& file)
{
    // An empty file cannot be mapped, yet has a digest: the empty message's.
    if (file.existsAsFile() && file.getSize() == 0)
    {
        compute (nullptr, 0);
        return;
    }

    juce::MemoryMappedFile mapped (file, juce::MemoryMappedFile::readOnly, false);

    if (mapped.getData() != nullptr)
        compute (mapped.getData(), mapped.getSize());
}

juce::MemoryBlock Sha256Digest::toMemoryBlock() const
{
    return { bytes, sizeof (bytes) };
}

juce::String Sha256Digest::toHexString() const
{
    // A group size of 0 puts no spaces between the bytes.
    return juce::String::toHexString (bytes, (int) sizeof (bytes), 0);
}

bool Sha256Digest::operator== (const Sha256Digest& other) const noexcept
{
    return std::memcmp (bytes, other.bytes, sizeof (bytes)) == 0;
}

bool Sha256Digest::operator!= (const Sha256Digest& other) const noexcept
{
    return ! operator== (other);
}

#if JUCE_WINDOWS

void Sha256Digest::compute (const void* data, size_t size)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;

    if (! BCRYPT_SUCCESS (BCryptOpenAlgorithmProvider (&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return;

    BCRYPT_HASH_HANDLE hash = nullptr;

    if (BCRYPT_SUCCESS (BCryptCreateHash (algorithm, &hash, nullptr, 0, nullptr, 0, 0)))
    {
        auto* next = static_cast<const uint8_t*> (data);
        bool ok = true;

        // With a size of 0 the loop is skipped and data is never read, so null is allowed;
        // finishing then gives the empty message's digest.
        for (auto remaining = size; remaining > 0 && ok;)
        {
            // BCryptHashData takes a 32-bit length, so larger input goes in pieces: 5368709120
            // bytes become 4294967295 and then 1073741825.
            const auto piece = (ULONG) juce::jmin (remaining, (size_t) 0xFFFFFFFFu);
            ok = BCRYPT_SUCCESS (BCryptHashData (hash, const_cast<PUCHAR> (next), piece, 0));
            next += piece;
            remaining -= piece;
        }

        uint8_t result[sizeof (bytes)] = {};

        if (ok && BCRYPT_SUCCESS (BCryptFinishHash (hash, result, (ULONG) sizeof (result), 0)))
            std::memcpy (bytes, result, sizeof (bytes));

        BCryptDestroyHash (hash);
    }

    BCryptCloseAlgorithmProvider (algorithm, 0);
}

#else

void Sha256Digest::compute (const void* data, size_t size)
{
    // A local buffer keeps a failed call from leaving part of a result in bytes.
    uint8_t result[sizeof (bytes)] = {};
    unsigned int length = 0;

    if (EVP_Digest (data, size, result, &length, EVP_sha256(), nullptr) == 1 && length == sizeof (result))
        std::memcpy (bytes, result, sizeof (bytes));
}

#endif

} // namespace vesk
