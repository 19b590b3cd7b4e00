namespace kvshading
{

/** How a fill is modulated by streak noise, like brushed metal. */
struct NoiseFillParams
{
    /** Each pixel's colour is multiplied by 1 + noise * amount; 0 or less leaves the fill plain. */
    float amount = 0.09f;
    /** Length of the longest streak octave, in logical units. */
    float wavelength = 256.0f;
    /** Smoothing across the streaks: the Gaussian's sigma is 0.55 * smear lines. */
    float smear = 1.0f;
    /** 0: streaks run horizontally; other values: vertically. */
    int vertical = 0;
    /** Selects the pattern. */
    int seed = 0;
};

bool operator== (const NoiseFillParams&, const NoiseFillParams&) noexcept;
inline bool operator!= (const NoiseFillParams& a, const NoiseFillParams& b) noexcept { return ! (a == b); }

//==============================================================================
/** A rectangle filled with a gradient or a flat colour and modulated by streak noise, kept as
    an image so that repainting is a blit. Message thread only.
*/
struct NoiseFillCache
{
    /** Longest side of the cached image in pixels; a larger fill is stretched from it, as is
        one whose image would pass maxImagePixels. */
    static constexpr int maxImageSide = 4096;

    /** ARGB; null until the first draw. */
    juce::Image image;
    /** Logical rectangle the image was made for. */
    juce::Rectangle<int> area;
    float scale = 0.0f;
    juce::ColourGradient gradient;
    NoiseFillParams params;

    /** Fills area, rendering again only when an argument or the pixel scale has changed.
        Nothing happens for an area less than one unit wide or high. May allocate.
    */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const juce::ColourGradient& gradient, const NoiseFillParams& params);

    /** The same with a flat colour. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, const NoiseFillParams& params);

    /** Drops the image and forgets the arguments. */
    void clear();

private:
    void render();
};

//==============================================================================
/** lines rows of length values, row by row: octaves of smooth value noise along each row,
    independent from row to row, smeared across the rows and normalised to mean 0 and standard
    deviation 1. Negative sizes count as 0. May allocate.
*/
std::vector<float> makeStreakNoise (int length, int lines, float wavelengthPx, const NoiseFillParams& params);

/** A hashed value in -1 to 1 for one lattice point of one octave. */
float hashNoise (int x, int y, int octave, int seed) noexcept;

} // namespace kvshading
