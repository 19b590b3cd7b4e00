#pragma once

namespace vesk
{

/** Turns sample values into vertical positions for the scrolling graphs. Implemented by the
    graph's user; the source it is given to owns it.
*/
class AudioGraphValueMapper
{
public:
    virtual ~AudioGraphValueMapper() = default;

    /** The sample value at a vertical position: the inverse of map, for the user's own axes
        and readouts. The graphs never call it.
    */
    virtual float unmap (float y) = 0;

    /** The vertical position of a sample value, in pixels from the graph's top (smaller is
        higher), for a graph of the current height.
    */
    virtual float map (float value) = 0;

    /** Pixel height of the history; the graph sets it before every batch of map calls. */
    float height = 0.0f;
};

} // namespace vesk
