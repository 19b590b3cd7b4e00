namespace kvshading
{

namespace
{
/** The software renderer's current state, whose transform maps logical units to device
    pixels; JUCE keeps it protected, so it is reached through a pointer to the member. */
struct SoftwareState : juce::LowLevelGraphicsSoftwareRenderer
{
    static juce::RenderingHelpers::SoftwareRendererSavedState& of (juce::LowLevelGraphicsSoftwareRenderer& context)
    {
        auto member = &SoftwareState::stack;
        return *(context.*member);
    }
};

constexpr int stripRows = 8;
/** A run of empty columns shorter than this is blended rather than split around. */
constexpr int minimumGap = 16;
/** Device origins beyond this are left to the resampling draw (no int overflow). */
constexpr float largestOrigin = 1.0e7f;
} // namespace

std::vector<juce::Rectangle<int>> findInkedStrips (const juce::Image& image)
{
    std::vector<juce::Rectangle<int>> strips;

    if (! image.isValid())
        return strips;

    const auto W = image.getWidth(), H = image.getHeight();

    // Only ARGB pixels can be transparent.
    if (image.getFormat() != juce::Image::ARGB)
        return { image.getBounds() };

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    std::vector<bool> inked ((size_t) W);
    std::vector<size_t> open, next;

    for (int top = 0; top < H; top += stripRows)
    {
        const auto rows = juce::jmin (stripRows, H - top);
        std::fill (inked.begin(), inked.end(), false);

        for (int y = top; y < top + rows; ++y)
            for (int x = 0; x < W; ++x)
                if (reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha() != 0)
                    inked[(size_t) x] = true;

        next.clear();

        for (int x = 0; x < W;)
        {
            if (! inked[(size_t) x])
            {
                ++x;
                continue;
            }

            auto end = x + 1;

            for (int gap = 0; end < W && gap < minimumGap; ++end)
                gap = inked[(size_t) end] ? 0 : gap + 1;

            while (! inked[(size_t) (end - 1)])
                --end;

            // A strip that goes on unchanged from the band above grows instead.
            const auto above = std::find_if (open.begin(), open.end(), [&] (size_t i)
                                             { return strips[i].getX() == x && strips[i].getRight() == end; });

            if (above != open.end())
            {
                strips[*above].setBottom (top + rows);
                next.push_back (*above);
            }
            else
            {
                next.push_back (strips.size());
                strips.push_back ({ x, top, end - x, rows });
            }

            x = end;
        }

        std::swap (open, next);
    }

    return strips;
}

void DeviceAlignedCopies::draw (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& placement) const
{
    if (! image.isValid())
        return;

    auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());

    if (software == nullptr)
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }

    auto& state = SoftwareState::of (*software);
    const auto t = state.transform.getTransformWith (placement);
    const auto x = t.getTranslationX(), y = t.getTranslationY();
    const auto alpha = state.fillType.colour.getAlpha();

    if (alpha == 0)
        return;

    if (t.mat01 != 0.0f || t.mat10 != 0.0f || ! (t.mat00 > 0.0f) || ! (t.mat11 > 0.0f)
        || ! (std::abs (x) < largestOrigin) || ! (std::abs (y) < largestOrigin))
    {
        g.drawImageTransformed (image, placement, false);
        return;
    }

    const auto left = std::floor (x), top = std::floor (y);
    const auto fx = x - left, fy = y - top;

    const auto found = std::find_if (copies.begin(), copies.end(), [&] (const Copy& c)
                                     {
                                         return c.scaleX == t.mat00 && c.scaleY == t.mat11 && c.fractionX == fx
                                                && c.fractionY == fy && c.alpha == alpha;
                                     });

    if (found != copies.end())
    {
        std::rotate (found, found + 1, copies.end());
    }
    else
    {
        Copy copy { t.mat00, t.mat11, fx, fy, alpha, image, false, {} };

        if (! (t.mat00 == 1.0f && t.mat11 == 1.0f && fx == 0.0f && fy == 0.0f && alpha == 255))
        {
            const auto w = (juce::int64) std::ceil (fx + (float) image.getWidth() * t.mat00);
            const auto h = (juce::int64) std::ceil (fy + (float) image.getHeight() * t.mat11);

            if (w < 1 || h < 1 || w * h > maxCopyPixels)
            {
                g.drawImageTransformed (image, placement, false);
                return;
            }

            // The resampling a direct draw would do, onto a clear grid with its corner on a
            // pixel. The opacity goes into the copy, so that the blit is a plain one whatever
            // the clip: JUCE weights a run's first pixel a step apart from the rest.
            copy.image = juce::Image (juce::Image::ARGB, (int) w, (int) h, true);
            copy.ownPixels = true;
            juce::Graphics target (copy.image);
            target.setOpacity ((float) alpha / 255.0f);
            target.drawImageTransformed (image, juce::AffineTransform (t.mat00, 0.0f, fx, 0.0f, t.mat11, fy), false);
        }

        for (const auto& r : findInkedStrips (copy.image))
            copy.strips.push_back ({ r.getPosition(), copy.image.getClippedImage (r) });

        if (copies.size() >= maxCopies)
            copies.erase (copies.begin());

        copies.push_back (std::move (copy));
        ++made;
    }

    // Drawn in device pixels: the software renderer's blit needs a whole-pixel translation.
    // Graphics saves its state lazily, on the first change made through it, so that comes
    // before the transform is changed behind its back.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    SoftwareState::of (*software).transform = {};

    for (const auto& strip : copies.back().strips)
        g.drawImageAt (strip.pixels, (int) left + strip.offset.x, (int) top + strip.offset.y);
}

void excludeInsideCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());

    if (software == nullptr || ! (radius > 0.0f))
        return;

    // Resolves a pending save, so that what follows changes g's current state only.
    g.addTransform ({});

    auto& state = SoftwareState::of (*software);
    const auto t = state.transform.getTransformWith (juce::AffineTransform::translation (centre));

    if (t.mat01 != 0.0f || t.mat10 != 0.0f || ! (t.mat00 > 0.0f) || t.mat00 != t.mat11
        || ! (std::abs (t.getTranslationX()) < largestOrigin) || ! (std::abs (t.getTranslationY()) < largestOrigin))
        return;

    // A fill's polygon keeps within a pixel of the curve and its edge pixels are blended, so
    // only pixels well inside are fully covered.
    const auto cx = t.getTranslationX(), cy = t.getTranslationY();
    const auto inner = radius * t.mat00 - 3.0f;
    constexpr int bandRows = 4;

    if (! (inner > (float) bandRows))
        return;

    if (state.clip == nullptr)
        return;

    // Bands taken from a list of rectangles would split it into many, which every later fill
    // would then be clipped to one by one; an edge table takes them row by row. Intersecting
    // with a whole rectangle keeps every level as it was.
    state.cloneClipIfMultiplyReferenced();
    state.clip = state.clip->clipToEdgeTable (juce::EdgeTable (state.clip->getClipBounds()));

    if (state.clip == nullptr)
        return;

    const auto saved = state.transform;
    state.transform = {};

    for (auto y = (int) std::ceil (cy - inner); (float) (y + bandRows) <= cy + inner; y += bandRows)
    {
        const auto dy = juce::jmax (std::abs ((float) y - cy), std::abs ((float) (y + bandRows) - cy));
        const auto halfWidth = std::sqrt (juce::jmax (0.0f, inner * inner - dy * dy));
        const auto left = (int) std::ceil (cx - halfWidth), right = (int) std::floor (cx + halfWidth);

        if (right > left)
            software->excludeClipRectangle ({ left, y, right - left, bandRows });
    }

    state.transform = saved;
}

juce::uint64 DeviceAlignedCopies::getBytes() const noexcept
{
    juce::uint64 bytes = 0;

    for (const auto& c : copies)
        if (c.ownPixels)
            bytes += (juce::uint64) c.image.getWidth() * (juce::uint64) c.image.getHeight() * 4;

    return bytes;
}

void DeviceAlignedCopies::clear() noexcept
{
    copies.clear();
    made = 0;
}

} // namespace kvshading
