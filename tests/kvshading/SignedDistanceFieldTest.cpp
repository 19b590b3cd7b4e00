/*
 * Checks how a path becomes a signed distance field, along with the numeric steps that can be
 * tested apart from it: the distance transform, the Gaussian kernel and the blur. Distances are in
 * device pixels, negative inside the outline and positive outside, and coverage runs from 0 to 1.
 * The transform and the blur work in place on a row-by-row array, so their tests keep the input
 * and compare the result with a slow direct calculation.
 */
#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

#include <random>

using namespace kvshading;

namespace
{
// There is no range check, so callers first assert the field's size or that it isn't empty.
float distanceAt (const SignedDistanceField& f, int x, int y)
{
    return f.distances[(size_t) (y * f.width + x)];
}

float coverageAt (const SignedDistanceField& f, int x, int y)
{
    return f.coverage[(size_t) (y * f.width + x)];
}

juce::Path circle (float cx, float cy, float radius)
{
    juce::Path p;
    p.addEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
    return p;
}
} // namespace

TEST (SignedDistanceField, CircleDistancesInPixelsAtEachScale)
{
    // The circle is 10 device pixels in radius at both scales; pixel 20 has its centre on the centre.
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto c = 20.5f / scale;
        // At scale 2 the circle shrinks to radius 5 about 10.25 in an area of 20 x 20, which again
        // covers 40 x 40 pixels, so the same expectations hold.
        const auto field = makeSignedDistanceField (circle (c, c, 10.0f / scale), { 0, 0, 40.0f / scale, 40.0f / scale }, scale);

        ASSERT_EQ (field.width, 40);
        ASSERT_EQ (field.height, 40);
        EXPECT_EQ (field.scale, scale);
        // Seeds estimate the outline to the nearest half pixel, so the depth reads up to a pixel short.
        EXPECT_NEAR (distanceAt (field, 20, 20), -10.0f, 1.0f);
        // Pixel 30 has its centre at 30.5, right on the outline, and pixel 35 lies 5 pixels beyond
        // it.
        EXPECT_NEAR (distanceAt (field, 30, 20), 0.0f, 0.6f);
        EXPECT_NEAR (distanceAt (field, 20, 10), 0.0f, 0.6f);
        EXPECT_NEAR (distanceAt (field, 35, 20), 5.0f, 0.6f);
        EXPECT_NEAR (distanceAt (field, 20, 35), 5.0f, 0.6f);
        EXPECT_FLOAT_EQ (coverageAt (field, 20, 20), 1.0f);
        EXPECT_FLOAT_EQ (coverageAt (field, 0, 0), 0.0f);
    }
}

TEST (SignedDistanceField, EdgePixelsReadHalfAPixel)
{
    const juce::Rectangle<float> area { 0, 0, 20, 4 };

    juce::Path half;
    half.addRectangle (0, 0, 10.5f, 4);
    const auto halfField = makeSignedDistanceField (half, area, 1.0f);
    ASSERT_FALSE (halfField.isEmpty());
    // The edge at 10.5 runs through the centre of pixel 10, hence half coverage and distance 0;
    // pixel 12 is centred on 12.5, 2 pixels away.
    EXPECT_NEAR (coverageAt (halfField, 10, 1), 0.5f, 0.01f);
    EXPECT_NEAR (distanceAt (halfField, 10, 1), 0.0f, 0.01f);
    EXPECT_NEAR (distanceAt (halfField, 12, 1), 2.0f, 0.01f);

    juce::Path whole;
    whole.addRectangle (0, 0, 10, 4);
    const auto wholeField = makeSignedDistanceField (whole, area, 1.0f);
    ASSERT_FALSE (wholeField.isEmpty());
    // An edge on a pixel boundary is half a pixel from the centres on both sides.
    EXPECT_FLOAT_EQ (distanceAt (wholeField, 9, 1), -0.5f);
    EXPECT_FLOAT_EQ (distanceAt (wholeField, 10, 1), 0.5f);
    // Farther pixels add the squared offset of their nearest seed to the squared pixel distance.
    EXPECT_FLOAT_EQ (distanceAt (wholeField, 15, 1), std::sqrt (25.25f));
    // The nearest seed is pixel 9, six pixels away with an offset of 0.5: 36 + 0.25. The root,
    // 6.02, is less than the true distance of 6.5.
    EXPECT_FLOAT_EQ (distanceAt (wholeField, 3, 1), -std::sqrt (36.25f));
}

TEST (SignedDistanceField, DegenerateInputGivesTheEmptyField)
{
    // Covers only 0.3 of the pixels in column 5, which counts as no shape.
    juce::Path hairline;
    hairline.addRectangle (5, 0, 0.3f, 20);

    const struct
    {
        const char* name;
        juce::Path path;
        juce::Rectangle<float> area;
        float scale;
    } cases[] = {
        { "empty path", {}, { 0, 0, 20, 20 }, 1.0f },
        { "outside the area", circle (60, 60, 5), { 0, 0, 20, 20 }, 1.0f },
        { "too thin", hairline, { 0, 0, 20, 20 }, 1.0f },
        { "zero width", circle (10, 10, 5), { 0, 0, 0, 20 }, 1.0f },
        { "negative height", circle (10, 10, 5), { 0, 0, 20, -3 }, 1.0f },
        { "zero scale", circle (10, 10, 5), { 0, 0, 20, 20 }, 0.0f },
        { "NaN scale", circle (10, 10, 5), { 0, 0, 20, 20 }, std::numeric_limits<float>::quiet_NaN() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto field = makeSignedDistanceField (c.path, c.area, c.scale);
        EXPECT_EQ (field.width, 0);
        EXPECT_EQ (field.height, 0);
        // The empty field has scale 1 whatever was passed in, so a zero or NaN scale doesn't reach
        // its readers.
        EXPECT_EQ (field.scale, 1.0f);
        EXPECT_TRUE (field.distances.empty());
        EXPECT_TRUE (field.coverage.empty());
    }
}

TEST (DistanceTransform, MatchesBruteForceOnRandomSeeds)
{
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    for (const auto& [width, height] : { std::pair { 13, 9 }, std::pair { 1, 11 }, std::pair { 11, 1 }, std::pair { 1, 1 } })
    {
        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        // A seed is a squared distance, below 0.25 for an offset of up to half a pixel; 1.0e10
        // means no seed.
        std::vector<float> seeds ((size_t) (width * height), 1.0e10f);

        for (auto& s : seeds)
            if (unit (rng) < 0.15f)
                s = unit (rng) * 0.25f;

        // Makes sure the larger grids have a seed. The 1 x 1 grid may have none and then keeps its
        // large value.
        if (width * height > 1)
            seeds[(size_t) (width * height / 2)] = 0.0f;

        auto transformed = seeds;
        distanceTransform (transformed, width, height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // The direct search takes the smallest sum of squared pixel distance and seed
                // value over the whole grid.
                float best = 1.0e10f;

                for (int qy = 0; qy < height; ++qy)
                    for (int qx = 0; qx < width; ++qx)
                        best = std::min (best, (float) ((x - qx) * (x - qx) + (y - qy) * (y - qy)) + seeds[(size_t) (qy * width + qx)]);

                // The tolerance grows with the value, because neighbouring floats near 1.0e10 are
                // about 1000 apart.
                EXPECT_NEAR (transformed[(size_t) (y * width + x)], best, 1.0e-3f * std::max (1.0f, best)) << x << ", " << y;
            }
    }
}

TEST (GaussianKernel, TapCountsAndNormalisation)
{
    const struct
    {
        float sigma;
        // The radius is three sigmas rounded up, on both sides of a middle tap: 2.5 gives ceil
        // (7.5) = 8 and 2 x 8 + 1 = 17. A sigma of 0 or less leaves the middle tap alone.
        size_t taps;
    } cases[] = { { 0.9f, 7 }, { 6.0f, 37 }, { 0.1f, 3 }, { 1.0f, 7 }, { 2.5f, 17 }, { 0.0f, 1 }, { -2.0f, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sigma);
        const auto kernel = gaussianKernel (c.sigma);
        ASSERT_EQ (kernel.size(), c.taps);

        float sum = 0.0f;
        for (size_t i = 0; i < kernel.size(); ++i)
        {
            EXPECT_TRUE (std::isfinite (kernel[i]));
            EXPECT_FLOAT_EQ (kernel[i], kernel[kernel.size() - 1 - i]);
            sum += kernel[i];
        }

        // A sum of 1 is what keeps a constant field unchanged when it is blurred.
        EXPECT_NEAR (sum, 1.0f, 1.0e-6f);
        EXPECT_GE (kernel[kernel.size() / 2], kernel.front());
    }
}

TEST (GaussianBlur, EqualsTheTwoDimensionalConvolutionWithRepeatedEdges)
{
    const int width = 9, height = 6;
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> values (-5.0f, 5.0f);
    std::vector<float> field ((size_t) (width * height));

    for (auto& v : field)
        v = values (rng);

    // The kernel radius is ceil (3.9) = 4, so in a field 6 high every window reaches past the top
    // or bottom edge.
    const float sigma = 1.3f;
    const auto w = gaussianKernel (sigma);
    const int r = (int) w.size() / 2;
    auto blurred = field;
    gaussianBlur (blurred, width, height, sigma);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            double expected = 0.0;

            // The two-dimensional weight is the product of two one-dimensional weights, which is
            // why a horizontal and a vertical pass can match this full sum. Limiting the indices
            // repeats the edge pixels.
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i)
                    expected += (double) field[(size_t) (juce::jlimit (0, height - 1, y + j) * width + juce::jlimit (0, width - 1, x + i))]
                                * w[(size_t) (i + r)] * w[(size_t) (j + r)];

            EXPECT_NEAR (blurred[(size_t) (y * width + x)], expected, 1.0e-4) << x << ", " << y;
        }
}

TEST (GaussianBlur, LeavesConstantsAndNonPositiveSigmasAlone)
{
    // The kernel radius of 12 exceeds both sides of this 6 x 5 field, so edges are repeated many
    // times over.
    std::vector<float> constant (30, 2.75f);
    gaussianBlur (constant, 6, 5, 4.0f);

    for (auto v : constant)
        EXPECT_NEAR (v, 2.75f, 1.0e-5f);

    const std::vector<float> ramp { 0, 1, 2, 3, 4, 5 };

    // NaN fails every comparison, so a check for sigma <= 0 alone would let it through and spread
    // it over the field.
    for (const float sigma : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        auto field = ramp;
        gaussianBlur (field, 3, 2, sigma);
        EXPECT_EQ (field, ramp);
    }
}
