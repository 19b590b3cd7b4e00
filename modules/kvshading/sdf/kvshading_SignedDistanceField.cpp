/*
 * Rasterises a path into a coverage mask, seeds the pixels along its outline with squared
 * distances, spreads these over the grid with an exact distance transform and signs the roots by
 * coverage. The transform works on squared values throughout, so the root is taken only once at
 * the end. The Gaussian functions stand apart from this and blur any float grid of the same row by
 * row layout.
 */
namespace kvshading
{

SignedDistanceField makeSignedDistanceField (const juce::Path& path, juce::Rectangle<float> area, float scale)
{
    SignedDistanceField field;

    // Written as a negated test so that a NaN size or scale is turned away too.
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f && scale > 0.0f))
        return field;

    // The grid may come out coarser than asked, never larger than the budget.
    scale = densityWithinBudget (area.getWidth(), area.getHeight(), scale);

    if (! (scale > 0.0f))
        return field;

    const auto width = juce::jmax ((int) std::ceil (area.getWidth() * scale), 1);
    const auto height = juce::jmax ((int) std::ceil (area.getHeight() * scale), 1);
    const auto numPixels = (size_t) width * (size_t) height;

    std::vector<float> coverage (numPixels, 0.0f);
    {
        // The inner scope ends the Graphics before the mask's pixels are read, so the drawing is
        // complete by then.
        juce::Image mask (juce::Image::SingleChannel, width, height, true);
        {
            juce::Graphics g (mask);
            g.setColour (juce::Colours::white);
            g.fillPath (path, juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (scale));
        }

        const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
        {
            const auto* row = pixels.getLinePointer (y);

            for (int x = 0; x < width; ++x)
                coverage[(size_t) y * (size_t) width + (size_t) x] = (float) row[x * pixels.pixelStride] * 0.003921569f;
        }
    }

    bool anyInside = false;
    // The large seed means no outline is known here; the transform replaces it with the distance
    // to the nearest edge pixel.
    std::vector<float> seeds (numPixels, 1.0e10f);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto index = (size_t) y * (size_t) width + (size_t) x;
            const auto c = coverage[index];
            const bool inside = c >= 0.5f;
            anyInside = anyInside || inside;

            auto crosses = [&] (int nx, int ny)
            {
                // The grid's border is not an outline: a shape that runs past the area gets no
                // false edge there.
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    return false;

                return (coverage[(size_t) ny * (size_t) width + (size_t) nx] >= 0.5f) != inside;
            };

            const bool edge = (c > 0.0f && c < 1.0f)
                              || crosses (x - 1, y) || crosses (x + 1, y) || crosses (x, y - 1) || crosses (x, y + 1);

            if (edge)
            {
                // Coverage tells how far the outline lies from the pixel's centre: 0.75 gives
                // -0.25, stored as 0.0625 and later restored as -0.25. Where full and empty pixels
                // meet without a partial one, both get 0.5, which puts the outline midway between
                // them.
                const auto e = juce::jlimit (-0.5f, 0.5f, 0.5f - c);
                seeds[index] = e * e;
            }
        }
    }

    // The field is filled in only at the end, so leaving here returns one whose isEmpty() is true.
    if (! anyInside)
        return field;

    distanceTransform (seeds, width, height);

    for (size_t i = 0; i < numPixels; ++i)
        seeds[i] = std::sqrt (seeds[i]) * (coverage[i] < 0.5f ? 1.0f : -1.0f);

    field.width = width;
    field.height = height;
    field.x = area.getX();
    field.y = area.getY();
    field.scale = scale;
    field.distances = std::move (seeds);
    field.coverage = std::move (coverage);
    return field;
}

void distanceTransform (std::vector<float>& squared, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;

    // One set of work buffers, long enough for either direction, serves all columns and rows.
    const auto longest = (size_t) juce::jmax (width, height);
    std::vector<float> f (longest), d (longest), z (longest + 1);
    std::vector<int> v (longest);

    // Columns first: each pixel then holds its squared distance to the nearest seed in its own
    // column, and the row pass adds the horizontal part. The sum of squares separates, so two 1-D
    // passes give the exact 2-D result.
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
            f[(size_t) y] = squared[(size_t) y * (size_t) width + (size_t) x];

        distanceTransform1D (f.data(), d.data(), height, v.data(), z.data());

        for (int y = 0; y < height; ++y)
            squared[(size_t) y * (size_t) width + (size_t) x] = d[(size_t) y];
    }

    for (int y = 0; y < height; ++y)
    {
        auto* row = squared.data() + (size_t) y * (size_t) width;
        std::copy (row, row + width, f.begin());
        distanceTransform1D (f.data(), d.data(), width, v.data(), z.data());
        std::copy (d.begin(), d.begin() + width, row);
    }
}

void distanceTransform1D (const float* f, float* d, int n, int* v, float* z)
{
    if (n < 1)
        return;

    // Parabola v[k] is the lowest one between z[k] and z[k + 1], and k is the last in use. For f =
    // { 0, 4, 0 } the middle one enters at 2.5, is dropped when the third meets it at -0.5, and
    // the result is { 0, 1, 0 }.
    int k = 0;
    v[0] = 0;
    z[0] = -1.0e20f;
    z[1] = 1.0e20f;

    auto intersection = [&] (int q, int p)
    {
        const auto qf = (float) q, pf = (float) p;
        // q is always the later position, so the divisor is never 0.
        return ((qf * qf + f[q]) - (pf * pf + f[p])) * (0.5f / (qf - pf));
    };

    for (int q = 1; q < n; ++q)
    {
        auto s = intersection (q, v[k]);

        // A new parabola that takes over before the last one even begins hides it completely; the
        // first can only be hidden by none, so k stops at 0.
        while (s <= z[k] && k > 0)
        {
            --k;
            s = intersection (q, v[k]);
        }

        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1.0e20f;
    }

    k = 0;

    for (int q = 0; q < n; ++q)
    {
        // k only moves forward as q grows, which keeps the scan linear; the large last bound ends
        // it.
        while ((float) q > z[k + 1])
            ++k;

        const auto offset = (float) (q - v[k]);
        d[q] = offset * offset + f[v[k]];
    }
}

std::vector<float> gaussianKernel (float sigma)
{
    // exp (-i^2 / 0) would make the centre tap NaN; no blur at all is the sound reading.
    if (! (sigma > 0.0f))
        return { 1.0f };

    // Sigma 1.5 gives a radius of 5 and so 11 taps.
    return gaussianWeights (sigma, juce::jmax ((int) std::ceil (sigma * 3.0f), 1));
}

std::vector<float> gaussianWeights (float sigma, int radius)
{
    std::vector<float> weights ((size_t) (2 * radius + 1));
    float sum = 0.0f;

    for (int i = -radius; i <= radius; ++i)
    {
        const auto w = std::exp (-(float) (i * i) / (2.0f * sigma * sigma));
        weights[(size_t) (i + radius)] = w;
        sum += w;
    }

    // The cut-off tails would otherwise darken the result; with a sum of 1 a flat field keeps its
    // value.
    for (auto& w : weights)
        w /= sum;

    return weights;
}

void gaussianBlur (std::vector<float>& field, int width, int height, float sigma)
{
    if (! (sigma > 0.0f) || width <= 0 || height <= 0)
        return;

    const auto weights = gaussianKernel (sigma);
    const auto r = (int) weights.size() / 2;
    // The second pass needs the untouched result of the first, and each pass reads neighbours that
    // writing in place would already have changed.
    std::vector<float> temp (field.size());

    for (int y = 0; y < height; ++y)
    {
        const auto* row = field.data() + (size_t) y * (size_t) width;

        for (int x = 0; x < width; ++x)
        {
            float sum = 0.0f;

            for (int i = -r; i <= r; ++i)
                sum += row[juce::jlimit (0, width - 1, x + i)] * weights[(size_t) (i + r)];

            temp[(size_t) y * (size_t) width + (size_t) x] = sum;
        }
    }

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            float sum = 0.0f;

            for (int i = -r; i <= r; ++i)
                sum += temp[(size_t) juce::jlimit (0, height - 1, y + i) * (size_t) width + (size_t) x] * weights[(size_t) (i + r)];

            field[(size_t) y * (size_t) width + (size_t) x] = sum;
        }
    }
}

} // namespace kvshading
