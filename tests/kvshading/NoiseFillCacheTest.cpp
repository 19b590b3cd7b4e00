/*
 * Checks the streak noise by its statistics and the cached noise fill by its pixels. The hash
 * comes first, against fixed reference values, then makeStreakNoise, whose fields are judged by
 * mean, spread and correlation rather than by stored images. The fixture then draws through one
 * NoiseFillCache into a small target and compares the cached image with a plain JUCE fill or with
 * values recomputed from makeStreakNoise, so the fill tests lean on the noise tests above them.
 * The cache holds one image and the arguments it was made from; the tests read both directly, and
 * a repeated draw must leave that image in place.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
struct Moments
{
    double mean = 0.0, sd = 0.0;
};

// The spread is the root of the mean square less the squared mean, divided by n and not n - 1: for
// 1 and 3 the sums are 4 and 10, so the mean is 2 and sd is sqrt (5 - 4) = 1. An empty vector
// would divide 0 by 0, so callers check the size first.
Moments momentsOf (const std::vector<float>& values)
{
    double sum = 0.0, squares = 0.0;

    for (const auto v : values)
    {
        sum += v;
        // The cast comes before the product, so the square is formed in double and not rounded to
        // float first.
        squares += (double) v * v;
    }

    const auto n = (double) values.size();
    return { sum / n, std::sqrt (squares / n - (sum / n) * (sum / n)) };
}

/** Correlation of a normalised field with itself shifted by lineLag lines and positionLag positions. */
double correlation (const std::vector<float>& v, int length, int lines, int lineLag, int positionLag)
{
    // The field's mean is not subtracted here, which is why the input has to be normalised
    // already.
    double product = 0.0, a2 = 0.0, b2 = 0.0;

    // Pairs whose shifted partner would fall outside the field are skipped instead of wrapped
    // round. A lag as large as the field leaves no pairs and a result of 0 / 0.
    for (int line = 0; line + lineLag < lines; ++line)
        for (int p = 0; p + positionLag < length; ++p)
        {
            const double a = v[(size_t) (line * length + p)];
            const double b = v[(size_t) ((line + lineLag) * length + p + positionLag)];
            product += a * b;
            a2 += a * a;
            b2 += b * b;
        }

    // Dividing by the energy of the overlapping parts themselves keeps the result between -1 and
    // 1, even where the overlap's spread differs from that of the whole field.
    return product / std::sqrt (a2 * b2);
}

NoiseFillParams withSmear (float smear)
{
    NoiseFillParams p;
    p.smear = smear;
    return p;
}

// An empty vector counts as finite, so for fields without elements the size check has to do the
// work.
bool allFinite (const std::vector<float>& values)
{
    return std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); });
}
} // namespace

//==============================================================================
TEST (HashNoise, MatchesTheReferenceHashAndStaysInRange)
{
    // References worked out apart from this code, from the 32-bit hash's definition.
    const struct
    {
        // Negative coordinates and seeds are among the cases, because they pass through the
        // integer hash as wrapped bit patterns.
        int x, y, octave, seed;
        float expected;
    } cases[] = {
        { 0, 0, 0, 0, -1.0f },
        { 1, 0, 0, 0, 0.8272272348f },
        { 3, 7, 2, 42, -0.1766095161f },
        { -5, -1, 1, -9, -0.8886282444f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (hashNoise (c.x, c.y, c.octave, c.seed), c.expected) << c.x << " " << c.y << " " << c.octave << " " << c.seed;

    // Values spread evenly over -1 to 1 have a standard deviation of about 0.577, so the mean of
    // these 10000 strays by about 0.006; the limit of 0.03 is some five times that.
    double sum = 0.0;
    for (int x = -50; x < 50; ++x)
        for (int y = 0; y < 100; ++y)
        {
            const auto h = hashNoise (x, y, 3, 11);
            ASSERT_GE (h, -1.0f);
            ASSERT_LE (h, 1.0f);
            sum += h;
        }
    EXPECT_NEAR (sum / 10000.0, 0.0, 0.03);
}

//==============================================================================
TEST (StreakNoise, IsNormalisedOverTheWholeField)
{
    // The shapes include a single position per line, a single line, and wavelengths far longer
    // than the line, where a line holds only a sliver of one wave and its raw spread is small.
    const struct
    {
        int length, lines;
        float wavelength, smear;
    } cases[] = {
        { 300, 40, 256.0f, 1.0f }, { 17, 3, 64.0f, 0.0f }, { 1, 50, 8.0f, 2.0f }, { 200, 1, 1.0f, 1.0f }, { 64, 64, 1.0e6f, 4.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.length) + " x " + juce::String (c.lines) + ", wavelength " + juce::String (c.wavelength));
        const auto noise = makeStreakNoise (c.length, c.lines, c.wavelength, withSmear (c.smear));
        // This has to stop the test on failure, since momentsOf divides by the size.
        ASSERT_EQ (noise.size(), (size_t) (c.length * c.lines));

        const auto m = momentsOf (noise);
        EXPECT_NEAR (m.mean, 0.0, 1.0e-5);
        EXPECT_NEAR (m.sd, 1.0, 1.0e-4);
    }

    // A constant field has no spread to divide by: it becomes 0, not NaN.
    EXPECT_EQ (makeStreakNoise (1, 1, 256.0f, {}), std::vector<float> { 0.0f });
}

TEST (StreakNoise, LinesAreIndependentUntilSmeared)
{
    // The field is large, 153600 values, so that chance correlation stays well inside the
    // tolerances below.
    constexpr int length = 512, lines = 300;
    const auto sharp = makeStreakNoise (length, lines, 16.0f, withSmear (0.0f));
    const auto smeared = makeStreakNoise (length, lines, 16.0f, withSmear (1.0f));

    // Without smear a line takes nothing from the one before it, so only chance correlation is
    // left.
    EXPECT_NEAR (correlation (sharp, length, lines, 1, 0), 0.0, 0.05);

    // Sigma 0.55 lines: neighbours share about a third of their variance, lines two apart little.
    EXPECT_NEAR (correlation (smeared, length, lines, 1, 0), 0.36, 0.06);
    // Both figures follow from Gaussian weights of 1 for the line itself, about 0.19 for the next
    // and 0.001 for the one after. The energy is 1 + 2 * 0.037 = 1.07; one line apart the overlap
    // is 2 * 0.19 = 0.38, giving 0.36, and two apart it is 0.037 + 0.003, giving 0.04.
    EXPECT_NEAR (correlation (smeared, length, lines, 2, 0), 0.04, 0.05);

    // More smear spreads further.
    const auto wide = makeStreakNoise (length, lines, 16.0f, withSmear (6.0f));
    EXPECT_GT (correlation (wide, length, lines, 2, 0), 0.6);

    // Along a line the noise is smooth: a pixel's neighbour is nearly the same value.
    EXPECT_GT (correlation (sharp, length, lines, 0, 1), 0.8);
}

TEST (StreakNoise, ShortWavelengthsGiveOneOctaveOfTwoPixels)
{
    // With one octave of 2 pixels every odd position lies halfway between its neighbours
    // (smoothstep (0.5) is 0.5); smear and normalisation are linear, so that survives them.
    const auto halfwayError = [] (const std::vector<float>& v, int length, int lines)
    {
        // Returns the largest distance of an odd position from the mean of its two neighbours. The
        // loop stops while p + 1 is still on the line: at length 41 it visits 1 to 39, and both
        // ends serve only as neighbours.
        auto worst = 0.0f;
        for (int line = 0; line < lines; ++line)
            for (int p = 1; p + 1 < length; p += 2)
            {
                const auto* row = v.data() + line * length;
                worst = std::max (worst, std::abs (row[p] - 0.5f * (row[p - 1] + row[p + 1])));
            }
        return worst;
    };

    // The reference is the shortest wavelength that is used as given; shorter, negative and NaN
    // ones must fall back to exactly this field.
    const auto two = makeStreakNoise (41, 6, 2.0f, {});

    for (const auto wavelength : { 1.9f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE (wavelength);
        const auto noise = makeStreakNoise (41, 6, wavelength, {});
        // The comparison is exact. As NaN equals nothing, it also proves that no NaN got into the
        // field.
        EXPECT_EQ (noise, two);
        EXPECT_LT (halfwayError (noise, 41, 6), 1.0e-5f);
    }

    // The counter-check: a long wavelength brings in octaves with other spacings, so the halfway
    // rule must fail. Without it, a field of near zeros would pass the loop above.
    EXPECT_GT (halfwayError (makeStreakNoise (41, 6, 256.0f, {}), 41, 6), 0.01f);
}

TEST (StreakNoise, EachSeedGivesItsOwnRepeatablePattern)
{
    // The two differ in the seed alone, so a difference between the fields can come from nothing
    // else.
    NoiseFillParams a, b;
    a.seed = 3;
    b.seed = 4;

    EXPECT_EQ (makeStreakNoise (120, 20, 64.0f, a), makeStreakNoise (120, 20, 64.0f, a));

    const auto first = makeStreakNoise (120, 20, 64.0f, a);
    const auto second = makeStreakNoise (120, 20, 64.0f, b);
    // Both fields have mean 0 and spread 1, so the mean product is already their correlation;
    // equal patterns would give 1.
    double product = 0.0;
    for (size_t i = 0; i < first.size(); ++i)
        product += (double) first[i] * second[i];
    EXPECT_LT (std::abs (product / (double) first.size()), 0.2);
}

TEST (StreakNoise, ExtremeValuesStayFiniteAndBounded)
{
    // Negative sizes are given as a pair because -4 * -2 is 8: a size taken from the product alone
    // would look valid. The smear cases matter because a kernel radius derived from infinity or
    // NaN has no usable integer value.
    const struct
    {
        const char* what;
        int length, lines;
        float wavelength, smear;
        size_t expectedSize;
    } cases[] = {
        { "no length", 0, 5, 64.0f, 1.0f, 0 },
        { "no lines", 5, 0, 64.0f, 1.0f, 0 },
        { "negative sizes", -4, -2, 64.0f, 1.0f, 0 },
        { "infinite wavelength", 50, 4, std::numeric_limits<float>::infinity(), 1.0f, 200 },
        { "largest wavelength", 50, 4, std::numeric_limits<float>::max(), 1.0f, 200 },
        { "infinite smear", 30, 200, 16.0f, std::numeric_limits<float>::infinity(), 6000 },
        { "huge smear", 30, 200, 16.0f, 1.0e30f, 6000 },
        { "NaN smear", 30, 20, 16.0f, std::numeric_limits<float>::quiet_NaN(), 600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto noise = makeStreakNoise (c.length, c.lines, c.wavelength, withSmear (c.smear));
        ASSERT_EQ (noise.size(), c.expectedSize);
        EXPECT_TRUE (allFinite (noise));
    }
}

//==============================================================================
namespace
{
struct NoiseFill : ::testing::Test
{
    /** Draws into a fresh transparent target through a context of the given pixel scale. */
    void draw (juce::Rectangle<int> area, const juce::ColourGradient& gradient, const NoiseFillParams& params, float scale = 1.0f)
    {
        // A new image for each draw, so pixels left by an earlier draw cannot make a later check
        // pass.
        target = juce::Image (juce::Image::ARGB, 64, 48, true);
        juce::Graphics g (target);
        // The scale reaches the cache only through the context's transform, which is where a
        // display's density would come from too.
        g.addTransform (juce::AffineTransform::scale (scale));
        cache.draw (g, area, gradient, params);
    }

    void draw (juce::Rectangle<int> area, juce::Colour colour, const NoiseFillParams& params, float scale = 1.0f)
    {
        // With the same colour at both ends the gradient is flat, so any variation in the result
        // comes from the noise.
        draw (area, juce::ColourGradient::vertical (colour, 0.0f, colour, 1.0f), params, scale);
    }

    static NoiseFillParams plain()
    {
        NoiseFillParams p;
        p.amount = 0.0f;
        return p;
    }

    // Runs from x 3 to x 43, the sides of the 40 wide area at x 3 used below. The points are in
    // the context's coordinates, not relative to the area, so moving the area changes the colours
    // it shows.
    static juce::ColourGradient sideways()
    {
        return { juce::Colour (0xffd02010), 3.0f, 0.0f, juce::Colour (0xff1040c0), 43.0f, 0.0f, false };
    }

    // Lives as long as one test, so successive draws in a test meet the image left by the one
    // before.
    NoiseFillCache cache;
    juce::Image target;
};
} // namespace

TEST_F (NoiseFill, WithoutAmountItIsThePlainFillBlittedInPlace)
{
    const juce::Rectangle<int> area { 3, 5, 40, 20 };

    juce::Image expected (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (expected);
        // Moves the area's corner (3, 5) to the image's origin while the gradient keeps its own
        // coordinates, so each pixel gets the colour it would have in the target.
        g.addTransform (juce::AffineTransform::translation (-3.0f, -5.0f));
        g.setGradientFill (sideways());
        g.fillRect (area);
    }

    for (const auto amount : { 0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        SCOPED_TRACE (amount);
        auto params = plain();
        params.amount = amount;
        // Forces a new render for each amount; otherwise an image kept from the previous amount
        // could stand in for this one.
        cache.clear();
        draw (area, sideways(), params);

        ASSERT_FALSE (cache.image.isNull());
        EXPECT_TRUE (samePixels (cache.image, expected));
        EXPECT_TRUE (samePixels (target.getClippedImage (area), expected));
        // Column 2 is the last one before the area and column 43, 3 + 40, the first one after it,
        // so a blit shifted or stretched by a pixel shows here.
        EXPECT_EQ (rawPixel (target, 2, 5).getAlpha(), 0);
        EXPECT_EQ (rawPixel (target, 43, 5).getAlpha(), 0);
    }

    // A translucent flat colour keeps its alpha everywhere, with nothing from the memory beneath.
    draw ({ 0, 0, 7, 5 }, juce::Colour (0x80402010), plain(), 1.5f);
    // At scale 1.5 the area measures 10.5 by 7.5 pixels. A partly covered last row or column would
    // have a lower alpha than this first pixel.
    const auto reference = rawPixel (cache.image, 0, 0);
    EXPECT_EQ (reference.getAlpha(), 0x80);
    for (int y = 0; y < cache.image.getHeight(); ++y)
        for (int x = 0; x < cache.image.getWidth(); ++x)
            EXPECT_EQ (rawPixel (cache.image, x, y).getNativeARGB(), reference.getNativeARGB()) << x << ", " << y;
}

TEST_F (NoiseFill, EachPixelIsScaledByTheNoiseOfItsLineAndPosition)
{
    // Non-square and at scale 2, so that swapping lines and positions or ignoring the scale shows.
    const juce::Rectangle<int> area { 2, 1, 15, 6 };
    // The area's 15 by 6 units at scale 2.
    constexpr int W = 30, H = 12;

    for (const auto vertical : { 0, 1 })
    {
        SCOPED_TRACE (vertical);
        NoiseFillParams params;
        params.amount = 0.2f;
        params.wavelength = 5.0f;
        params.vertical = vertical;
        params.seed = 9;

        draw (area, juce::Colour (0xc0604020), params, 2.0f);
        ASSERT_EQ (cache.image.getWidth(), W);
        ASSERT_EQ (cache.image.getHeight(), H);

        const auto length = vertical != 0 ? H : W;
        // The wavelength is given in units and the noise made in pixels, so 5 units at scale 2
        // become 10. For vertical streaks the lines are the columns, and width and height change
        // places.
        const auto noise = makeStreakNoise (length, vertical != 0 ? W : H, 10.0f, params);
        const auto plainPixel = juce::Colour (0xc0604020).getPixelARGB();

        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const auto n = vertical != 0 ? noise[(size_t) (x * length + y)] : noise[(size_t) (y * length + x)];
                // The bytes are premultiplied, so none may exceed the alpha of 0xc0. The plain red
                // is 72; noise of 1 makes it 72 * 1.2 = 86.4, stored as 86, and noise of -1 gives
                // 57.6, stored as 58.
                const auto expected = [&] (int byte) { return juce::jlimit (0, 0xc0, juce::roundToInt ((float) byte * (n * 0.2f + 1.0f))); };
                const auto p = rawPixel (cache.image, x, y);
                // Asserts rather than expects, so a wrong layout stops at its first pixel instead
                // of reporting up to 360 of them.
                ASSERT_EQ (p.getAlpha(), 0xc0) << x << ", " << y;
                ASSERT_EQ (p.getRed(), expected (plainPixel.getRed())) << x << ", " << y;
                ASSERT_EQ (p.getGreen(), expected (plainPixel.getGreen())) << x << ", " << y;
                ASSERT_EQ (p.getBlue(), expected (plainPixel.getBlue())) << x << ", " << y;
            }
    }
}

TEST_F (NoiseFill, HugeAmountsSaturateByTheSignOfTheNoise)
{
    for (const auto amount : { 1.0e9f, std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (amount);
        NoiseFillParams params;
        params.amount = amount;
        params.wavelength = 4.0f;
        draw ({ 0, 0, 20, 8 }, juce::Colour (0xff808080), params);

        // The context's scale is 1 here, so the wavelength goes in unchanged.
        const auto noise = makeStreakNoise (20, 8, 4.0f, params);
        int bright = 0;

        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 20; ++x)
            {
                const auto n = noise[(size_t) (y * 20 + x)];
                const auto red = rawPixel (cache.image, x, y).getRed();
                // With an amount of 1e9, noise of only 0.001 multiplies the grey of 128 by about a
                // million and noise of -0.001 by minus that, so the limits alone decide the byte.
                // The product must be limited before it becomes an integer, since it does not fit
                // in one.
                EXPECT_EQ (red, n > 0.0f ? 255 : 0) << x << ", " << y << ": " << n;
                bright += n > 0.0f ? 1 : 0;
            }

        // Of the 160 pixels a fair share must go each way; a field of one sign would satisfy the
        // loop without testing the other limit.
        EXPECT_GT (bright, 20);
        EXPECT_LT (bright, 140);
    }
}

TEST_F (NoiseFill, RendersOnlyWhenAnArgumentOrTheScaleChanges)
{
    const juce::Rectangle<int> area { 4, 4, 30, 20 };
    const NoiseFillParams params;

    draw (area, sideways(), params);
    // A juce::Image is a counted reference to its pixels, and == asks whether two share them.
    // Holding this one also keeps its memory from being reused, so a new render cannot compare
    // equal by accident.
    const auto first = cache.image;
    draw (area, sideways(), params);
    EXPECT_EQ (cache.image, first); // the same pixel data, not a copy

    // Each entry changes one argument through a reference and leaves the other three alone, so a
    // field missing from the cache's comparison fails under its own name. A new parameter needs an
    // entry here.
    const struct
    {
        const char* what;
        std::function<void (juce::Rectangle<int>&, juce::ColourGradient&, NoiseFillParams&, float&)> change;
    } changes[] = {
        { "x", [] (auto& a, auto&, auto&, auto&) { a.setX (5); } },
        { "y", [] (auto& a, auto&, auto&, auto&) { a.setY (3); } },
        { "width", [] (auto& a, auto&, auto&, auto&) { a.setWidth (31); } },
        { "height", [] (auto& a, auto&, auto&, auto&) { a.setHeight (19); } },
        { "scale", [] (auto&, auto&, auto&, auto& s) { s = 1.25f; } },
        { "gradient colour", [] (auto&, auto& g, auto&, auto&) { g.setColour (0, juce::Colours::green); } },
        { "gradient point", [] (auto&, auto& g, auto&, auto&) { g.point2.x += 1.0f; } },
        { "amount", [] (auto&, auto&, auto& p, auto&) { p.amount = 0.1f; } },
        { "wavelength", [] (auto&, auto&, auto& p, auto&) { p.wavelength = 128.0f; } },
        { "smear", [] (auto&, auto&, auto& p, auto&) { p.smear = 1.5f; } },
        { "vertical", [] (auto&, auto&, auto& p, auto&) { p.vertical = 2; } },
        { "seed", [] (auto&, auto&, auto& p, auto&) { p.seed = 1; } },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.what);
        auto a = area;
        auto g = sideways();
        auto p = params;
        auto s = 1.0f;
        c.change (a, g, p, s);

        // Puts the base arguments back first. The cache remembers one set only, so without this
        // draw the next would differ from the previous case in two fields.
        draw (area, sideways(), params);
        const auto before = cache.image;
        draw (a, g, p, s);
        // Compares the pixel data's identity and not its values, so a new render counts even where
        // the pixels come out the same.
        EXPECT_NE (cache.image, before);
        EXPECT_EQ (cache.area, a);
        EXPECT_EQ (cache.scale, s);
        EXPECT_TRUE (cache.gradient == g);
        EXPECT_EQ (cache.params, p);

        const auto again = cache.image;
        draw (a, g, p, s);
        EXPECT_EQ (cache.image, again);
    }

    // Another seed is another pattern, and the first seed's pattern comes back as it was.
    auto reseeded = params;
    reseeded.seed = 1;
    draw (area, sideways(), reseeded);
    // Here the pixel values are compared, since a new image alone would not show that the seed
    // changes the pattern.
    EXPECT_FALSE (samePixels (cache.image, first));
    draw (area, sideways(), params);
    EXPECT_TRUE (samePixels (cache.image, first));

    cache.clear();
    EXPECT_TRUE (cache.image.isNull());
    EXPECT_EQ (cache.area, juce::Rectangle<int>());
    // Drawing never stores a scale below 1, so a cleared key cannot match a request.
    EXPECT_EQ (cache.scale, 0.0f);
    EXPECT_EQ (cache.params, NoiseFillParams());
    draw (area, sideways(), params);
    EXPECT_TRUE (samePixels (cache.image, first));
}

TEST_F (NoiseFill, ImageFollowsThePixelScaleWithinOneToFour)
{
    // Scales are held between 1 and 4, so 8 gives 13 * 4 = 52 pixels. Halves round to the even
    // number as juce::roundToInt does: at 1.5 the width of 19.5 becomes 20 and the height of 10.5
    // becomes 10.
    const struct
    {
        float contextScale, expectedScale;
        int width, height;
    } cases[] = {
        { 0.5f, 1.0f, 13, 7 }, { 1.0f, 1.0f, 13, 7 }, { 1.5f, 1.5f, 20, 10 }, { 2.0f, 2.0f, 26, 14 }, { 8.0f, 4.0f, 52, 28 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.contextScale);
        draw ({ 1, 2, 13, 7 }, juce::Colour (0xff336699), plain(), c.contextScale);
        EXPECT_EQ (cache.scale, c.expectedScale);
        EXPECT_EQ (cache.image.getWidth(), c.width);
        EXPECT_EQ (cache.image.getHeight(), c.height);

        // Drawn back over the area, whatever the density of the cached image.
        const auto inside = juce::Point<float> (7.0f, 5.0f) * std::min (c.contextScale, 4.0f);
        if (c.contextScale <= 4.0f)
        {
            // The point (7, 5) lies well inside the area, which spans x 1 to 14 and y 2 to 9; at
            // 1.5 it falls in pixel (10, 7), away from blended edges.
            EXPECT_EQ (rawPixel (target, (int) inside.x, (int) inside.y).getNativeARGB(), juce::Colour (0xff336699).getPixelARGB().getNativeARGB());
        }
    }
}

TEST_F (NoiseFill, EmptyAreasDrawNothing)
{
    // Negative sizes are tried as well as 0, because they would otherwise reach the image's
    // constructor.
    for (const auto area : { juce::Rectangle<int> (5, 5, 0, 10), juce::Rectangle<int> (5, 5, 10, 0), juce::Rectangle<int> (5, 5, -3, 10),
                             juce::Rectangle<int> (5, 5, 10, -1) })
    {
        SCOPED_TRACE (area.toString());
        draw (area, juce::Colours::white, {});
        EXPECT_TRUE (cache.image.isNull());
        EXPECT_TRUE (opaqueBounds (target).isEmpty());
    }
}

TEST_F (NoiseFill, HugeAreasAreStretchedFromALimitedImage)
{
    // At scale 2 the longer length comes to 2147483646 pixels, one below the largest int, so size
    // arithmetic has no room to spare.
    for (const auto length : { 1'000'000, std::numeric_limits<int>::max() / 2 })
        for (const auto vertical : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (length) + (vertical != 0 ? " vertical" : " horizontal"));
            NoiseFillParams params;
            params.vertical = vertical;
            // Starting far outside the target puts the visible part within the stretched image,
            // not at its first pixels.
            const auto area = vertical != 0 ? juce::Rectangle<int> (0, -100000, 3, length) : juce::Rectangle<int> (-100000, 0, length, 3);

            draw (area, juce::Colour (0xff808080), params, 2.0f);

            const auto& image = cache.image;
            ASSERT_FALSE (image.isNull());
            EXPECT_EQ (vertical != 0 ? image.getHeight() : image.getWidth(), NoiseFillCache::maxImageSide);
            // Only the long side is limited; the short one keeps its density, 3 units at scale 2.
            EXPECT_EQ (vertical != 0 ? image.getWidth() : image.getHeight(), 6);
            EXPECT_EQ (rawPixel (image, 0, 0).getAlpha(), 255);
            EXPECT_EQ (rawPixel (image, image.getWidth() - 1, image.getHeight() - 1).getAlpha(), 255);

            // JUCE's renderer cannot place an image stretched past about 2^22 device pixels at
            // all; below that the visible part is covered, its far side too, the short side not.
            if (length <= 1'000'000)
            {
                // The short side covers device pixels 0 to 5, so 2 lies within it and 6 is the
                // first beyond.
                const auto far = vertical != 0 ? juce::Point<int> (2, 46) : juce::Point<int> (62, 2);
                const auto beyond = vertical != 0 ? juce::Point<int> (6, 10) : juce::Point<int> (10, 6);
                EXPECT_EQ (rawPixel (target, 0, 0).getAlpha(), 255);
                EXPECT_EQ (rawPixel (target, far.x, far.y).getAlpha(), 255);
                EXPECT_EQ (rawPixel (target, beyond.x, beyond.y).getAlpha(), 0);
            }
        }
}
