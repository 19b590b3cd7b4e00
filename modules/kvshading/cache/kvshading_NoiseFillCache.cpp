/*
 * Fills a rectangle with a gradient modulated by streak noise and keeps the result as an image.
 * draw compares its arguments and the context's pixel scale with the stored ones, renders again
 * when one differs, then maps the image back onto the area. render paints the gradient first, then
 * multiplies its colours by noise that makeStreakNoise builds in three passes: octaves along each
 * line, a blur across lines, and normalising. Both draw and render work out the image's size from
 * the stored area and scale, so those must be set before rendering.
 */
namespace kvshading
{

bool operator== (const NoiseFillParams& a, const NoiseFillParams& b) noexcept
{
    return a.amount == b.amount && a.wavelength == b.wavelength && a.smear == b.smear && a.vertical == b.vertical
           && a.seed == b.seed;
}

//==============================================================================
float hashNoise (int x, int y, int octave, int seed) noexcept
{
    // Unsigned arithmetic wraps, so negative coordinates and seeds are valid input.
    auto h = ((juce::uint32) seed * 0x165667B1u) ^ ((juce::uint32) octave * 0xCB1AB31Fu)
             ^ ((juce::uint32) y * 0xD8163841u) ^ ((juce::uint32) x * 0x8DA6B343u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The factor is about 2 / 2^32, which spreads the 32-bit range over -1 to 1; h = 0 gives -1.
    return (float) h * 4.656613e-10f - 1.0f;
}

// Taps beyond this would cost time without changing what a streak looks like.
static constexpr int maxSmearRadius = 64;

static void addOctaves (std::vector<float>& values, int length, int lines, float wavelengthPx, int seed)
{
    // An infinite wavelength would never shrink below 2, and NaN compares false everywhere.
    auto lambda = std::isnan (wavelengthPx) ? 2.0f : juce::jlimit (2.0f, std::numeric_limits<float>::max(), wavelengthPx);
    auto amplitude = 1.0f;

    // A wavelength of 256 pixels adds octaves of 256, 64, 16 and 4 pixels at amplitudes 1, 0.5,
    // 0.25 and 0.125; the next would be 1 pixel long, which ends the loop.
    for (int octave = 0; lambda >= 2.0f; ++octave)
    {
        const auto cells = (int) std::ceil ((float) length / lambda);

        for (int line = 0; line < lines; ++line)
        {
            auto* row = values.data() + (size_t) line * (size_t) length;

            // With length 10 and lambda 4, cells is 3: cells 0 to 2 fill pixels 0-3, 4-7 and 8-9,
            // and cell 3 comes out empty once its bounds are limited.
            for (int c = 0; c <= cells; ++c)
            {
                const auto a = hashNoise (c, line, octave, seed);
                // The right-hand value of one cell is the left-hand value of the next, so the
                // noise has no jump where cells meet.
                const auto b = hashNoise (c + 1, line, octave, seed);
                // Limited as floats: with a huge wavelength the cell bounds lie beyond int's range.
                const auto begin = (int) juce::jlimit (0.0f, (float) length, std::ceil ((float) c * lambda));
                const auto end = (int) juce::jlimit (0.0f, (float) length, std::ceil ((float) (c + 1) * lambda));

                for (int p = begin; p < end; ++p)
                    row[p] += (smoothstep ((float) p / lambda - (float) c) * (b - a) + a) * amplitude;
            }
        }

        lambda *= 0.25f;
        amplitude *= 0.5f;
    }
}

static void smearAcrossLines (std::vector<float>& values, int length, int lines, float smear)
{
    const auto sigma = 0.55f * juce::jmax (smear, 0.0f);

    // Below a smear of about 0.09 the lines stay independent. The negated test also returns for
    // NaN.
    if (! (sigma > 0.05f))
        return;

    // Three sigmas to either side: a smear of 1 gives sigma 0.55 and r = 2, so five lines are
    // summed. Limiting before the cast keeps a huge sigma out of int's range.
    const auto r = juce::jlimit (1, maxSmearRadius, (int) std::ceil (juce::jmin (3.0f * sigma, (float) maxSmearRadius)));

    const auto weights = gaussianWeights (sigma, r);

    // A copy is needed because each line also reads lines before it, which have already been
    // overwritten.
    const auto source = values;

    for (int line = 0; line < lines; ++line)
    {
        auto* row = values.data() + (size_t) line * (size_t) length;
        std::fill (row, row + length, 0.0f);

        for (int i = -r; i <= r; ++i)
        {
            // Beyond the first and last line the edge line is repeated, so the weights in use are
            // the same for every line.
            const auto* from = source.data() + (size_t) juce::jlimit (0, lines - 1, line + i) * (size_t) length;
            const auto w = weights[(size_t) (i + r)];

            for (int p = 0; p < length; ++p)
                row[p] += w * from[p];
        }
    }
}

static void normalise (std::vector<float>& values)
{
    if (values.empty())
        return;

    auto total = 0.0;
    auto totalSquares = 0.0;

    for (const auto v : values)
    {
        total += (double) v;
        totalSquares += (double) v * (double) v;
    }

    const auto count = (double) values.size();
    const auto mean = total / count;
    // Equal values have a variance of 0, which rounding can even push below it; the floor avoids a
    // negative root and a division by zero.
    const auto sd = std::sqrt (juce::jmax (totalSquares / count - mean * mean, 1.0e-12));

    for (auto& v : values)
        v = (float) (((double) v - mean) / sd);
}

std::vector<float> makeStreakNoise (int length, int lines, float wavelengthPx, const NoiseFillParams& params)
{
    // Limited before the cast to size_t, which would turn a negative size into a huge one.
    length = juce::jmax (length, 0);
    lines = juce::jmax (lines, 0);

    std::vector<float> values ((size_t) length * (size_t) lines, 0.0f);

    if (values.empty())
        return values;

    addOctaves (values, length, lines, wavelengthPx, params.seed);
    smearAcrossLines (values, length, lines, params.smear);
    // Last, since the number of octaves and the blur both change the spread; amount thus counts in
    // standard deviations at any wavelength or smear.
    normalise (values);
    return values;
}

//==============================================================================
// Image pixels along one side, and the factor from logical units to them: the pixel scale,
// unless the side had to be limited and the image is stretched to cover the area.
struct ImageSide
{
    int pixels;
    float factor;
};

static ImageSide imageSide (int logical, float scale) noexcept
{
    const auto wanted = (float) logical * scale;

    if (wanted <= (float) NoiseFillCache::maxImageSide)
        return { juce::jmax (juce::roundToInt (wanted), 1), scale };

    // A side of 3000 units at scale 2 wants 6000 pixels; it gets 4096 and a factor of about 1.365.
    return { NoiseFillCache::maxImageSide, (float) NoiseFillCache::maxImageSide / (float) logical };
}

// Both sides, shrunk together when the image would pass maxImagePixels (two long sides).
static std::pair<ImageSide, ImageSide> imageSize (juce::Rectangle<int> area, float scale) noexcept
{
    auto w = imageSide (area.getWidth(), scale);
    auto h = imageSide (area.getHeight(), scale);
    const auto pixels = (double) w.pixels * (double) h.pixels;

    if (pixels <= (double) maxImagePixels)
        return { w, h };

    // The root, because both sides are multiplied by it: four times too many pixels halves each
    // side.
    const auto shrink = std::sqrt ((double) maxImagePixels / pixels);
    const auto fit = [shrink] (ImageSide side, int logical)
    {
        // Rounded down, as rounding up could pass the limit again. The factor is then taken from
        // the whole pixel count, so the image still spans the area exactly.
        const auto fewer = juce::jmax ((int) std::floor ((double) side.pixels * shrink), 1);
        return ImageSide { fewer, (float) fewer / (float) logical };
    };

    return { fit (w, area.getWidth()), fit (h, area.getHeight()) };
}

void NoiseFillCache::draw (juce::Graphics& g, juce::Rectangle<int> newArea, const juce::ColourGradient& newGradient,
                           const NoiseFillParams& newParams)
{
    if (newArea.getWidth() < 1 || newArea.getHeight() < 1)
        return;

    const auto newScale = physicalPixelScale (g);

    if (image.isNull() || newArea != area || newScale != scale || ! (newGradient == gradient) || newParams != params)
    {
        // render takes no arguments and reads these four members, so they are stored first.
        area = newArea;
        scale = newScale;
        gradient = newGradient;
        params = newParams;
        render();
    }

    // The same inputs as in render give the same factors, so their inverse undoes its scaling
    // exactly as the image was made.
    const auto [w, h] = imageSize (area, scale);
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale (1.0f / w.factor, 1.0f / h.factor)
                                .translated ((float) area.getX(), (float) area.getY()),
                            false);
}

void NoiseFillCache::draw (juce::Graphics& g, juce::Rectangle<int> newArea, juce::Colour colour, const NoiseFillParams& newParams)
{
    // Equal colours at fixed ends make a flat gradient that compares equal on the next call, so
    // the cached image is kept.
    draw (g, newArea, juce::ColourGradient::vertical (colour, 0.0f, colour, 1.0f), newParams);
}

void NoiseFillCache::clear()
{
    // A null image alone makes the next draw render.
    image = {};
    area = {};
    scale = 0.0f;
    gradient = {};
    params = {};
}

void NoiseFillCache::render()
{
    const auto [w, h] = imageSize (area, scale);

    // Cleared: a translucent gradient, or a fill that covers the last pixel only in part,
    // would otherwise blend with whatever the memory held.
    image = juce::Image (juce::Image::ARGB, w.pixels, h.pixels, true);

    {
        // Scoped so that the context is gone before the pixels are opened directly below.
        juce::Graphics ig (image);
        // Moved first, then scaled: with the area at x = 100 and a factor of 2, the left edge
        // lands on pixel 0; the other order would put it at 100.
        ig.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY())
                             .scaled (w.factor, h.factor));
        ig.setGradientFill (gradient);
        ig.fillRect (area);
    }

    if (! (params.amount > 0.0f))
        return;

    const auto vertical = params.vertical != 0;
    // Noise lines run along the streaks, so vertical ones swap the sides and use the height's
    // factor for the wavelength.
    const auto length = vertical ? h.pixels : w.pixels;
    const auto lines = vertical ? w.pixels : h.pixels;
    const auto noise = makeStreakNoise (length, lines, (vertical ? h.factor : w.factor) * params.wavelength, params);

    // A huge amount must saturate rather than wrap around when rounded; beyond 256 every
    // byte above 0 saturates anyway, and a finite amount keeps 0 * amount from being NaN.
    const auto amount = juce::jmin (params.amount, std::numeric_limits<float>::max());

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < h.pixels; ++y)
    {
        for (int x = 0; x < w.pixels; ++x)
        {
            // For vertical streaks one noise line is one image column, hence x picks the line.
            const auto n = vertical ? noise[(size_t) x * (size_t) length + (size_t) y]
                                    : noise[(size_t) y * (size_t) length + (size_t) x];
            // With amount 0.09, noise of 1 gives 1.09 and turns a byte of 100 into 109; strongly
            // negative noise stops at black.
            const auto m = juce::jlimit (0.0f, 256.0f, n * amount + 1.0f);
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            const auto alpha = (int) pixel->getAlpha();

            // The bytes are premultiplied, so alpha is their ceiling: at alpha 105 that 109
            // becomes 105.
            const auto modulate = [m, alpha] (juce::uint8 byte)
            { return (juce::uint8) juce::jlimit (0, alpha, juce::roundToInt ((float) byte * m)); };

            pixel->setARGB (pixel->getAlpha(), modulate (pixel->getRed()), modulate (pixel->getGreen()),
                            modulate (pixel->getBlue()));
        }
    }
}

} // namespace kvshading
