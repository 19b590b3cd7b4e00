namespace kvshading
{

//==============================================================================
/** A path's signed distance to its outline, sampled at the centres of the device pixels of an
    area, with each pixel's antialiased coverage. Distances are in pixels, negative inside.
*/
struct SignedDistanceField
{
    int width = 0;
    int height = 0;
    /** Logical position of the grid's top-left corner. */
    float x = 0.0f;
    float y = 0.0f;
    /** Device pixels per logical unit. */
    float scale = 1.0f;
    /** width x height, row by row. */
    std::vector<float> distances;
    /** width x height, row by row, 0 to 1. */
    std::vector<float> coverage;

    bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
};

/** The distance field of a filled path over an area at the given scale, or at the lower
    scale at which its grid stays within maxImagePixels (the field's scale tells). Empty when
    the area or scale is not positive, a side is not finite, or no pixel is at least half
    covered. May allocate.
*/
SignedDistanceField makeSignedDistanceField (const juce::Path& path, juce::Rectangle<float> area, float scale);

/** In place: the exact 2-D squared Euclidean distance transform of a grid of seed values. */
void distanceTransform (std::vector<float>& squared, int width, int height);

/** Lower envelope of parabolas over f into d; v holds n ints and z n + 1 floats of work space. */
void distanceTransform1D (const float* f, float* d, int n, int* v, float* z);

/** The normalised Gaussian kernel of 2r + 1 taps, r = max (ceil (3 sigma), 1); a single tap
    of 1 when sigma is not positive.
*/
std::vector<float> gaussianKernel (float sigma);

/** The 2 * radius + 1 normalised Gaussian taps of sigma (> 0) around the centre. */
std::vector<float> gaussianWeights (float sigma, int radius);

/** In place separable Gaussian blur, repeating the edge values; no change when sigma <= 0. */
void gaussianBlur (std::vector<float>& field, int width, int height, float sigma);

} // namespace kvshading
