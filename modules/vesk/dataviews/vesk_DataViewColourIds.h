#pragma once

namespace vesk
{

/** Colour identifiers the data views read with findColour; unset they read as
   the look-and-feel's fallback.
*/
struct DataViewColourIds
{
    enum : int
    {
        backgroundColourId = 0x2d10000,
        backgroundTopColourId = 0x2d10001,
        backgroundBottomColourId = 0x2d10002,
        rulerTextColourId = 0x2d10003,
        rulerBackgroundColourId = 0x2d10004
    };
};

} // namespace vesk
