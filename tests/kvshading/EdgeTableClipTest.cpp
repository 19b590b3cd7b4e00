#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <functional>

// A paint of part of a window must leave inside that part the pixels a paint of all of it
// draws; otherwise what a repaint shows depends on where the repainted area happens to end.
namespace
{
/** A soft translucent disc, as a cached shadow or bevel image is. */
juce::Image sprite()
{
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    juce::Graphics g (image);
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.9f), 30.0f, 30.0f, juce::Colours::transparentWhite, 30.0f, 2.0f, true });
    g.fillEllipse (1.0f, 1.0f, 58.0f, 58.0f);
    return image;
}

juce::Image paintClipped (const std::function<void (juce::Graphics&)>& draw, juce::Rectangle<int> clip, float scale)
{
    juce::Image image (juce::Image::RGB, 200, 200, true);
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    g.fillAll (juce::Colour (0xff2a3440));
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}
} // namespace

TEST (EdgeTableClip, FillsInsideAClipAreThoseDrawnWithoutIt)
{
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        // A resampled image's pixels follow from where each run starts (left alone).
        bool resampledWhenScaled = false;
    } shapes[] {
        { "image at an opacity", [] (juce::Graphics& g)
          {
              g.setOpacity (0.55f);
              g.drawImageAt (sprite(), 40, 45);
          },
          true },
        { "disc in a transparency layer", [] (juce::Graphics& g)
          {
              g.beginTransparencyLayer (0.55f);
              g.setColour (juce::Colour (0xff595959));
              g.fillEllipse (20.37f, 18.71f, 84.0f, 84.0f);
              g.endTransparencyLayer();
          } },
        { "opaque disc", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colour (0xff595959));
              g.fillEllipse (20.37f, 18.71f, 84.0f, 84.0f);
          } },
        { "translucent disc", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::white.withAlpha (0.4f));
              g.fillEllipse (20.37f, 18.71f, 84.0f, 84.0f);
          } },
        { "turned square", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addRectangle (30.0f, 30.0f, 60.0f, 60.0f);
              g.setColour (juce::Colour (0xffec468e));
              g.fillPath (p, juce::AffineTransform::rotation (0.3f, 60.0f, 60.0f));
          } },
        { "stroked arc", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addCentredArc (62.0f, 60.0f, 38.0f, 38.0f, 0.0f, -2.4f, 2.4f, true);
              g.setColour (juce::Colour (0xffc4c4c4));
              g.strokePath (p, juce::PathStrokeType (6.0f));
          } },
    };

    // Rectangles that cut through the shapes on each side, and one within a shape.
    const juce::Rectangle<int> clips[] { { 70, 60, 40, 45 }, { 10, 10, 61, 50 }, { 50, 50, 20, 20 }, { 40, 90, 90, 33 } };

    for (const auto& shape : shapes)
        for (const auto scale : { 1.0f, 1.5f })
        {
            if (shape.resampledWhenScaled && scale != 1.0f)
                continue;

            const auto whole = paintClipped (shape.draw, { 0, 0, 200, 200 }, scale);

            for (const auto clip : clips)
            {
                SCOPED_TRACE (juce::String (shape.name) + " at scale " + juce::String (scale) + " in " + clip.toString());
                const auto part = paintClipped (shape.draw, clip, scale);
                int differing = 0;

                for (int y = clip.getY(); y < clip.getBottom(); ++y)
                    for (int x = clip.getX(); x < clip.getRight(); ++x)
                        differing += whole.getPixelAt (x, y) != part.getPixelAt (x, y) ? 1 : 0;

                EXPECT_EQ (differing, 0);
            }
        }
}
