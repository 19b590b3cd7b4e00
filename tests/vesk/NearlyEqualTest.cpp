/*
 * Checks vesk::nearlyEqual against a table of value pairs, in both argument orders, with the same
 * table built for float and for double so that the steps and limits follow the type.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
template <typename Type>
void checkBothSidesOfTheTolerance()
{
    using limits = std::numeric_limits<Type>;
    const auto inf = limits::infinity();
    const auto nan = limits::quiet_NaN();
    const Type level = -110; // negative: where a tolerance scaled by the larger value vanishes
    // Steps towards the largest value, so from -110 it moves towards zero and the magnitude
    // shrinks. The larger magnitude of those pairs is therefore -110 itself, and the tolerance
    // comes from 110 in both.
    const auto up = [] (Type v) { return std::nextafter (v, limits::max()); };

    const struct
    {
        const char* name;
        Type a, b;
        bool equal;
    } cases[] {
        // At 110 one step is 2^-17 and the tolerance 110 x 2^-23, under two steps (float; alike in double).
        { "one step apart", level, up (level), true },
        { "two steps apart", level, up (up (level)), false },
        { "positive, one step", Type (3), up (Type (3)), true },
        { "positive, two steps", Type (3), up (up (Type (3))), false },
        { "within the smallest normal of zero", Type (0), limits::min(), true },
        { "a denormal and its negative", limits::denorm_min(), -limits::denorm_min(), true },
        { "twice the smallest normal from zero", Type (0), 2 * limits::min(), false },
        { "infinities", inf, inf, true },
        { "infinity and the largest value", inf, limits::max(), false },
        { "opposite infinities", inf, -inf, false },
        { "not a number", nan, nan, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (vesk::nearlyEqual (c.a, c.b), c.equal);
        // The tolerance has to come out the same whichever argument holds the larger magnitude, so
        // the swapped pair must give the same answer.
        EXPECT_EQ (vesk::nearlyEqual (c.b, c.a), c.equal);
    }
}
} // namespace

TEST (NearlyEqual, FloatsWithinTheSmallestNormalOrEpsilonOfTheLargerMagnitude)
{
    checkBothSidesOfTheTolerance<float>();
}

TEST (NearlyEqual, DoublesWithinTheSmallestNormalOrEpsilonOfTheLargerMagnitude)
{
    checkBothSidesOfTheTolerance<double>();
}
