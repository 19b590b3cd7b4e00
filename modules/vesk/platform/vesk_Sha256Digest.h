#pragma once

namespace vesk
{

/** A SHA-256 digest: 32 bytes, all zero when no digest could be computed. May be made on
    any thread. */
class Sha256Digest
{
public:
    Sha256Digest (const void* data, size_t size);
    explicit Sha256Digest (const juce::MemoryBlock& data);

    /** The digest of the file's contents; zeros when the file cannot be read. */
    explicit Sha256Digest (const juce::File& file);

    juce::MemoryBlock toMemoryBlock() const;

    /** 64 lower-case hexadecimal digits. */
    juce::String toHexString() const;

    bool operator== (const Sha256Digest& other) const noexcept;
    bool operator!= (const Sha256Digest& other) const noexcept;

private:
    void compute (const void* data, size_t size);

    uint8_t bytes[32] = {};
};

} // namespace vesk
