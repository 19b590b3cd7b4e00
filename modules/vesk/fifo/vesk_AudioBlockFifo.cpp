/*
 * Stores each audio block as a 12-byte header and then its samples, one channel after the other,
 * in memory twice as long as the ring that juce::AbstractFifo counts. A push copies the block in
 * and publishes it in one step; readNext lays a buffer over the stored samples, and finishedRead
 * gives their bytes back. Call finishedRead once for each block readNext returned, after its
 * samples have been used.
 */
namespace vesk
{

// The ring counts size * 4 bytes and the memory has as many again behind it, so a block starting
// near the end runs straight on instead of splitting. With size 8, a 20-byte block at byte 24
// fills bytes 24 to 43 of 64.
AudioBlockFifo::AudioBlockFifo (int size)
    : fifo (size * 4),
      storage ((size_t) size * 8)
{
}

AudioBlockFifo::~AudioBlockFifo() = default;

bool AudioBlockFifo::push (const float* const* channels, int numChannels, int numSamples)
{
    // A block that readNext would never return stays in the ring for good and blocks
    // everything behind it, so it is refused before it gets there.
    if (numChannels < 0 || numChannels > maxChannels || numSamples < 0)
        return false;

    const auto bytes64 = (int64_t) headerBytes + 4 * (int64_t) numChannels * (int64_t) numSamples;

    // AbstractFifo keeps one slot free, so a block as long as the ring would not fit even when it
    // is empty.
    if (bytes64 >= fifo.getTotalSize())
    {
        ++overflowCount;
        return false;
    }

    const auto bytes = (int) bytes64;
    int start1, size1, start2, size2;
    fifo.prepareToWrite (bytes, start1, size1, start2, size2);

    if (size1 + size2 < bytes)
    {
        ++overflowCount;
        return false;
    }

    overflowCount = 0;

    auto* dest = storage.get() + start1;
    const int32_t header[] = { (int32_t) magic, numChannels, numSamples };
    std::memcpy (dest, header, sizeof (header));
    dest += headerBytes;

    const auto channelBytes = (size_t) numSamples * sizeof (float);

    for (int c = 0; c < numChannels; ++c)
    {
        if (channelBytes > 0)
            std::memcpy (dest, channels[c], channelBytes);

        dest += channelBytes;
    }

    fifo.finishedWrite (bytes);
    return true;
}

bool AudioBlockFifo::push (const juce::AudioBuffer<float>& source, int numSamples)
{
    return push (source.getArrayOfReadPointers(), source.getNumChannels(), numSamples);
}

bool AudioBlockFifo::push (const juce::dsp::AudioBlock<float>& source)
{
    constexpr size_t maxBlockChannels = 32;

    if (source.getNumChannels() > maxBlockChannels)
        return false;

    const float* channels[maxBlockChannels] = {};

    for (size_t c = 0; c < source.getNumChannels(); ++c)
        channels[c] = source.getChannelPointer (c);

    return push (channels, (int) source.getNumChannels(), (int) source.getNumSamples());
}

std::unique_ptr<juce::AudioBuffer<float>> AudioBlockFifo::readNext()
{
    if (fifo.getNumReady() == 0)
        return {};

    int start1, size1, start2, size2;
    // One byte is enough to find the start, because a block is published whole.
    fifo.prepareToRead (1, start1, size1, start2, size2);

    auto* block = storage.get() + start1;
    int32_t header[3];
    std::memcpy (header, block, sizeof (header));

    const auto numChannels = header[1];
    const auto numSamples = header[2];

    if ((uint32_t) header[0] != magic || numChannels > maxChannels || numChannels < 0)
        return {};

    float* channels[maxChannels] = {};
    auto* samples = reinterpret_cast<float*> (block + headerBytes);

    for (int c = 0; c < numChannels; ++c)
        channels[c] = samples + (size_t) c * (size_t) numSamples;

    lastBlockBytes = headerBytes + 4 * numChannels * numSamples;
    return std::make_unique<juce::AudioBuffer<float>> (channels, numChannels, numSamples);
}

void AudioBlockFifo::finishedRead()
{
    fifo.finishedRead (lastBlockBytes);
}

} // namespace vesk
