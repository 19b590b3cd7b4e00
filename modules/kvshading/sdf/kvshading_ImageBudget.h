namespace kvshading
{

//==============================================================================
/** Most pixels any one image or pixel grid of the renderer holds: 2048 x 2048, the grain
    texture's own limit. As ARGB that is 16 MiB, a third of one cache list's byte budget
    (RenderCaches::maxBytes), so a list always keeps three images of the largest size. An
    image that would be larger is made at a lower pixel density and stretched back.
*/
constexpr juce::int64 maxImagePixels = (juce::int64) 2048 * 2048;

/** Pixels of a grid over a logical width x height at density pixels per unit, each side
    max (ceil (side * density), 1); in double, so that no size overflows an int.
*/
double gridPixels (float width, float height, float density) noexcept;

/** The pixel density at which a grid over width x height stays within maxImagePixels:
    scale itself when that fits, else nearly the largest lower density that does. 0 when
    scale is not positive or a side is not finite (nothing is to be made then).
*/
float densityWithinBudget (float width, float height, float scale) noexcept;

} // namespace kvshading
