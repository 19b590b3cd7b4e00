/*
 * Keeps frames of a fixed channel count interleaved in a ring that juce::AbstractFifo counts in
 * frames, not samples. Both write overloads go through writeFrames, which spreads the block over
 * one or two free stretches; read gathers frames the same way, while readNext lends out the stored
 * frames themselves.
 */
namespace vesk
{

InterleavedAudioFifo::InterleavedAudioFifo (int channels, int capacityFrames)
    : fifo (capacityFrames),
      buffer ((size_t) capacityFrames * (size_t) channels),
      numChannels (channels)
{
}

InterleavedAudioFifo::~InterleavedAudioFifo() = default;

template <typename GetChannel>
bool InterleavedAudioFifo::writeFrames (GetChannel&& channelPointer, int numFrames)
{
    int start1, size1, start2, size2;
    fifo.prepareToWrite (numFrames, start1, size1, start2, size2);

    // With too little room the two stretches add up to less than asked. Nothing has been published
    // yet, so returning here leaves the queue as it was.
    if (size1 + size2 != numFrames)
        return false;

    for (int c = 0; c < numChannels; ++c)
    {
        const float* src = channelPointer (c);

        // The sample index is frame * numChannels + channel: with 2 channels, frame 5 of channel 1
        // is at 11.
        for (int i = 0; i < size1; ++i)
            buffer[(size_t) (start1 + i) * (size_t) numChannels + (size_t) c] = src[i];

        for (int j = 0; j < size2; ++j)
            buffer[(size_t) (start2 + j) * (size_t) numChannels + (size_t) c] = src[size1 + j];
    }

    fifo.finishedWrite (size1 + size2);
    return true;
}

bool InterleavedAudioFifo::write (const juce::AudioBuffer<float>& source, int numFrames)
{
    if (source.getNumChannels() != numChannels || numFrames < 0)
        return false;

    return writeFrames ([&source] (int c) { return source.getReadPointer (c); }, numFrames);
}

bool InterleavedAudioFifo::write (const juce::dsp::AudioBlock<float>& source)
{
    if ((int) source.getNumChannels() != numChannels)
        return false;

    return writeFrames ([&source] (int c) { return source.getChannelPointer ((size_t) c); },
                        (int) source.getNumSamples());
}

int InterleavedAudioFifo::readNext (const float** region)
{
    // The lent frames stay counted as ready until this release, which keeps the producer from
    // overwriting them.
    if (pendingRead > 0)
    {
        fifo.finishedRead (pendingRead);
        pendingRead = 0;
    }

    int start1, size1, start2, size2;
    fifo.prepareToRead (fifo.getTotalSize(), start1, size1, start2, size2);

    // Only the stretch up to the ring's end is lent. With 8 slots and 5 frames ready from slot 6,
    // this call gives 2 and the next gives 3.
    if (size1 == 0)
        return 0;

    *region = buffer.get() + (size_t) start1 * (size_t) numChannels;
    pendingRead = size1;
    return size1;
}

bool InterleavedAudioFifo::read (juce::AudioBuffer<float>& destination)
{
    const int numFrames = destination.getNumSamples();
    jassert (destination.getNumChannels() >= numChannels);

    // Taken before the check: the destination counts as written either way.
    for (int c = 0; c < numChannels; ++c)
        destination.getWritePointer (c);

    int start1, size1, start2, size2;
    fifo.prepareToRead (numFrames, start1, size1, start2, size2);

    if (size1 + size2 != numFrames)
        return false;

    for (int c = 0; c < numChannels; ++c)
    {
        float* dst = destination.getWritePointer (c);

        for (int i = 0; i < size1; ++i)
            dst[i] = buffer[(size_t) (start1 + i) * (size_t) numChannels + (size_t) c];

        for (int j = 0; j < size2; ++j)
            dst[size1 + j] = buffer[(size_t) (start2 + j) * (size_t) numChannels + (size_t) c];
    }

    fifo.finishedRead (size1 + size2);
    return true;
}

bool InterleavedAudioFifo::readAll (juce::AudioBuffer<float>& destination)
{
    // The count is taken once; frames the producer adds after this stay queued for the next call.
    const int ready = fifo.getNumReady();

    if (destination.getNumChannels() != numChannels || destination.getNumSamples() != ready)
        destination.setSize (numChannels, ready, false, false, true);

    return read (destination);
}

} // namespace vesk
