/*
 * Checks that DeviceAlignedCopies, which keeps images already resampled for their place on the
 * device's pixels, draws what JUCE's own resampled drawing gives. The same scene is painted
 * through the copies and directly, and the results are compared pixel by pixel over several
 * display scales and fractional offsets. Further tests cover the strips that leave empty areas
 * out, the cases where no copy is made, and the limit on how many are kept. The last one paints a
 * whole knob and compares warm caches with fresh ones.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
const float displayScales[] = { 0.75f, 1.0f, 1.25f, 1.5f, 2.0f };
// What matters is the fraction of a device pixel left after scaling. With the placement at x = 5
// below, an offset of 17.71 at scale 1.5 lands at 1.5 * 22.71 = 34.065, a fraction of 0.065.
const juce::Point<float> offsets[] = { { 0.0f, 0.0f }, { 0.3f, 0.5f }, { 0.5f, 0.0f }, { 17.71f, 3.13f } };

/** A soft ring with an empty middle, as a cone overlay looks, made at density pixels per unit. */
juce::Image ringImage (float density)
{
    ConeParams p;
    p.centre = { 30.0f, 30.0f };
    p.outerRadius = 28.0f;
    p.innerRadius = 20.0f;
    ConeCache cone;
    // The area is in units, so the image has 60 * density pixels a side: 120 at density 2.
    cone.render ({ 0, 0, 60, 60 }, density, p);
    // A juce::Image shares its pixels by reference count, so they outlive the local cache.
    return cone.image;
}

/** A graded opaque background, so that a blend that should not happen shows. */
juce::Image background (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.setGradientFill ({ juce::Colour (0xff204060), 0.0f, 0.0f, juce::Colour (0xffa0c080), (float) size, (float) size, false });
    g.fillAll();
    return image;
}

/** Paints into a fresh background at display scale s, with the placement offset by `at` logical units. */
template <typename Paint>
juce::Image paintAt (float s, juce::Point<float> at, Paint&& paint)
{
    auto image = background (200);
    juce::Graphics g (image);
    // JUCE applies the transform added last first, so `at` is scaled too: 0.3 units at scale 1.5
    // move the drawing 0.45 pixels. Swapping the two lines would make it an offset in pixels.
    g.addTransform (juce::AffineTransform::scale (s));
    g.addTransform (juce::AffineTransform::translation (at));
    paint (g);
    return image;
}

// The largest difference in any one channel at any pixel. Both images must have the same size,
// since a's bounds are used to read b.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = rawPixel (a, x, y), q = rawPixel (b, x, y);
            for (auto [u, v] : { std::pair { p.getAlpha(), q.getAlpha() }, { p.getRed(), q.getRed() },
                                 { p.getGreen(), q.getGreen() }, { p.getBlue(), q.getBlue() } })
                largest = std::max (largest, std::abs ((int) u - (int) v));
        }
    return largest;
}
} // namespace

TEST (DeviceAlignedCopies, ABlitGivesTheResampledDrawsPixelsAtEveryScaleAndOffset)
{
    for (const auto s : displayScales)
    {
        // From scale 1 up the density equals the scale, so one image pixel covers one device pixel
        // and only the fraction is left to resample. At 0.75 the density stays 1 and the image is
        // really shrunk.
        const auto density = juce::jlimit (1.0f, 4.0f, s); // as the knob limits it
        const auto ring = ringImage (density);
        const auto placement = juce::AffineTransform::scale (1.0f / density).translated (5.0f, 7.0f);

        // Below full opacity JUCE itself weights the first pixel of each run a step apart.
        for (const auto& [opacity, tolerance] : { std::pair { 1.0f, 0 }, std::pair { 0.8f, 1 } })
        {
            for (const auto at : offsets)
            {
                SCOPED_TRACE (juce::String (s) + " at " + at.toString() + " opacity " + juce::String (opacity));
                // What is drawn next lands where it would have: the context is left as it was.
                const auto thenAMark = [] (juce::Graphics& g)
                {
                    g.setColour (juce::Colours::red.withAlpha (0.5f));
                    // The mark depends on the transform and is half transparent, so a transform,
                    // clip or opacity left behind by the draw would show in the comparison.
                    g.fillRect (juce::Rectangle<float> (60.0f, 2.5f, 7.0f, 3.0f));
                };
                const auto direct = paintAt (s, at, [&] (juce::Graphics& g)
                                             {
                                                 g.setOpacity (opacity);
                                                 g.drawImageTransformed (ring, placement, false);
                                                 thenAMark (g);
                                             });
                // New for each scale, opacity and offset, so the count below belongs to a single
                // placement.
                DeviceAlignedCopies copies;
                const auto paint = [&] (juce::Graphics& g)
                {
                    g.setOpacity (opacity);
                    copies.draw (g, ring, placement);
                    thenAMark (g);
                };

                const auto first = paintAt (s, at, paint);
                const auto again = paintAt (s, at, paint);
                // At most one, not exactly one: a placement on whole pixels, such as scale 1 with
                // no offset, blits the image itself and makes no copy.
                EXPECT_LE (copies.getCopiesMade(), 1) << "the second paint blits the copy";
                EXPECT_TRUE (samePixels (first, again));
                EXPECT_LE (largestDifference (first, direct), tolerance);

                // A clip through the image changes nothing: the blit is a plain copy.
                const auto clipped = paintAt (s, at, [&] (juce::Graphics& g)
                                              {
                                                  // The ring's image spans 5 to 65 units across, so an
                                                  // edge at 31 cuts through it.
                                                  g.reduceClipRegion (juce::Rectangle<int> (0, 0, 31, 200));
                                                  paint (g);
                                                  g.setOpacity (1.0f);
                                              });
                for (int y = 0; y < 200; y += 3)
                    for (int x = 0; x < (int) (31 * s) - 1; ++x)
                        ASSERT_EQ (rawPixel (clipped, x, y).getNativeARGB(), rawPixel (first, x, y).getNativeARGB()) << x << ", " << y;
            }
        }
    }
}

TEST (DeviceAlignedCopies, StripsHoldEveryInkedPixelAndLeaveAnEmptyMiddleOut)
{
    const auto ring = ringImage (2.0f);
    const auto strips = findInkedStrips (ring);
    ASSERT_FALSE (strips.empty());

    juce::RectangleList<int> covered;
    for (const auto& r : strips)
    {
        // Has to come before the add, or the strip would be found to overlap itself.
        EXPECT_FALSE (covered.intersects (r)) << "strips do not overlap";
        covered.add (r);
    }

    int inked = 0;
    for (int y = 0; y < ring.getHeight(); ++y)
        for (int x = 0; x < ring.getWidth(); ++x)
            if (rawPixel (ring, x, y).getAlpha() != 0)
            {
                ++inked;
                ASSERT_TRUE (covered.containsPoint ({ x, y })) << x << ", " << y;
            }

    // Without ink the loop above would pass without having checked a single pixel.
    ASSERT_GT (inked, 0);
    const auto middle = ring.getBounds().getCentre();
    EXPECT_FALSE (covered.containsPoint (middle));
    // The corners of this square are about 28 pixels from the centre, well inside the hole's 40,
    // so no strip has a reason to touch it.
    EXPECT_FALSE (covered.intersects (ring.getBounds().withSizeKeepingCentre (40, 40)))
        << "the ring's hole (radius 20 units, 40 pixels) is not blended";

    juce::Image empty (juce::Image::ARGB, 30, 30, true);
    EXPECT_TRUE (findInkedStrips (empty).empty());
}

TEST (DeviceAlignedCopies, ARotatedOrHugeImageIsDrawnResampledWithoutACopy)
{
    const auto ring = ringImage (1.0f);
    // A turned image cannot be placed by shifting whole pixels, so it has to take the direct path
    // and match it exactly.
    const auto turned = juce::AffineTransform::rotation (0.4f, 30.0f, 30.0f).translated (10.0f, 10.0f);
    DeviceAlignedCopies copies;
    const auto viaCopies = paintAt (1.5f, { 0.3f, 0.0f }, [&] (juce::Graphics& g) { copies.draw (g, ring, turned); });
    const auto direct = paintAt (1.5f, { 0.3f, 0.0f }, [&] (juce::Graphics& g) { g.drawImageTransformed (ring, turned); });
    EXPECT_EQ (copies.getCopiesMade(), 0);
    EXPECT_TRUE (samePixels (viaCopies, direct));

    // Stretched 40 times, a copy would be far past its pixel limit.
    const auto stretched = juce::AffineTransform::scale (40.0f).translated (0.5f, 0.5f);
    // The 60 pixel ring would become 2400 pixels a side, about 23 million bytes at four bytes a
    // pixel.
    paintAt (1.0f, {}, [&] (juce::Graphics& g) { copies.draw (g, ring, stretched); });
    EXPECT_EQ (copies.getCopiesMade(), 0);
    EXPECT_EQ (copies.getBytes(), 0u);
}

TEST (DeviceAlignedCopies, CopiesAreKeptPerScaleAndFractionUpToTheirLimit)
{
    const auto ring = ringImage (1.0f);
    DeviceAlignedCopies copies;

    // One more than the limit of four. At scale 1 with no placement, these offsets are themselves
    // the pixel fractions that tell the copies apart.
    const auto fractions = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f };
    for (const auto f : fractions)
        paintAt (1.0f, { f, 0.0f }, [&] (juce::Graphics& g) { copies.draw (g, ring, {}); });

    EXPECT_EQ (copies.getCopiesMade(), 5);
    ASSERT_EQ (copies.getCopies().size(), DeviceAlignedCopies::maxCopies);
    // The list runs from the least to the most recently used, so the copy for 0.1 was dropped
    // first.
    EXPECT_FLOAT_EQ (copies.getCopies().front().fractionX, 0.2f) << "the least recently used went";
    // A fraction across adds a column.
    const auto copyBytes = (juce::uint64) (ring.getWidth() + 1) * (juce::uint64) ring.getHeight() * 4;
    EXPECT_EQ (copies.getBytes(), 4 * copyBytes);

    // A whole-pixel place needs no copy of its own: the image itself is blitted.
    paintAt (1.0f, { 3.0f, 2.0f }, [&] (juce::Graphics& g) { copies.draw (g, ring, {}); });
    // The entry shares the ring's pixels and so adds no bytes. It still takes one of the four
    // places, pushing out the copy for 0.2, which is why three copies' worth remain.
    EXPECT_EQ (copies.getCopies().back().image.getPixelData(), ring.getPixelData());
    EXPECT_EQ (copies.getBytes(), 3 * copyBytes);
}

//==============================================================================
namespace
{
const KnobColours knobColours { juce::Colour (0xffec468e), juce::Colour::greyLevel (0.11f), juce::Colour (0xff6d6d6d),
                                juce::Colour (0xffd3d3d3) };

juce::Image paintKnob (RenderCaches& caches, const ResolvedStyle& style, const Lamp& lamp, float s,
                       juce::Point<float> at, const KnobState& state)
{
    return paintAt (s, at, [&] (juce::Graphics& g)
                    { drawKnob (g, { 20.0f, 20.0f, 84.0f, 84.0f }, lamp, style, knobColours, state, caches, drawWholeKnob); });
}
} // namespace

TEST (DeviceAlignedCopies, AKnobFromWarmCachesEqualsOneFromFreshCaches)
{
    const auto design = createDefaultDesign();
    const auto& style = design.styles.front().look;
    KnobState state;
    state.proportion = 0.37f;

    for (const auto s : displayScales)
    {
        // Lives through all offsets of one scale, so entries made for one place are met again at
        // the next.
        RenderCaches warm;
        // Warmed at another place first, so the entries hold copies for another fraction too.
        paintKnob (warm, style, design.lamp, s, { 0.45f, 0.2f }, state);

        for (const auto at : offsets)
        {
            SCOPED_TRACE (juce::String (s) + " at " + at.toString());
            // This first paint may still have to make what the new place needs. The count is taken
            // after it, so the repeat must find everything in the caches.
            paintKnob (warm, style, design.lamp, s, at, state);
            const auto misses = warm.misses;
            const auto cached = paintKnob (warm, style, design.lamp, s, at, state);
            EXPECT_EQ (warm.misses, misses);

            // Empty caches show what the knob looks like when nothing can be reused. A stale entry
            // or a copy for the wrong fraction in the warm ones would differ from it.
            RenderCaches fresh;
            EXPECT_TRUE (samePixels (cached, paintKnob (fresh, style, design.lamp, s, at, state)));
        }
    }
}
