#pragma once

#include <kvshading/kvshading.h>

#include <ostream>

// Failure messages show records in their written form rather than as raw bytes.
namespace kvshading
{
inline void PrintTo (const ColourSource& c, std::ostream* os)
{
    *os << c.toText() << " (argb " << juce::String::toHexString (c.argb) << ", multiplier " << c.multiplier
        << ", alpha " << c.alpha << ")";
}

inline void PrintTo (const Layer& layer, std::ostream* os)
{
    *os << writeLayer (layer).toXmlString (knobDesignTextFormat().singleLine());
}

inline void PrintTo (const KnobDesign& design, std::ostream* os)
{
    *os << writeKnobDesign (design).toXmlString (knobDesignTextFormat());
}
} // namespace kvshading
