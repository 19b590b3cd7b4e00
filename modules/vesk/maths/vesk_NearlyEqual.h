#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace vesk
{

/** True when a and b differ by at most the smallest normal value of the type, or by at most
    the type's epsilon times the larger magnitude; values that are not finite compare exactly.

    JUCE 7.0.5's approximatelyEqual takes no tolerance and scales its epsilon by the larger
    value rather than the larger magnitude, so for two negative values it compares exactly;
    this is the default of the framework's later versions.
*/
template <typename Type>
bool nearlyEqual (Type a, Type b) noexcept
{
    static_assert (std::is_floating_point_v<Type>, "floating-point values only");

    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto diff = std::abs (a - b);
    return diff <= std::numeric_limits<Type>::min()
           || diff <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
}

} // namespace vesk
