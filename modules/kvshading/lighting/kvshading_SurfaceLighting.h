namespace kvshading
{

//==============================================================================
/** The lighting terms shared by bevels and cone rings: highlight and shadow toward and away from
    the lamp, sky and ground reflection, rim light and a specular gloss. Compared exactly.
*/
struct SurfaceLighting
{
    /** Exponent shaping the highlight and shadow term; 1 leaves it linear. */
    float sheen = 1.0f;
    juce::Colour highlight = juce::Colours::white.withAlpha (0.1f);
    juce::Colour shadow = juce::Colours::black.withAlpha (0.3f);
    /** Its alpha is the gloss strength; alpha 0 switches the gloss off. */
    juce::Colour glossColour = juce::Colours::white.withAlpha (0.0f);
    /** Blinn-Phong exponent before the lamp's size widens the lobe. */
    float glossTightness = 24.0f;
    juce::Colour sky { 0xff8494a4 };
    juce::Colour ground { 0xff231d17 };
    /** Strength of the sky and ground reflection. */
    float roomLight = 0.0f;
    /** The surface's own colour, which tints the sky and ground. */
    juce::Colour baseColour = juce::Colours::white;
    /** Strength of the rim light on steep slopes. */
    float rim = 0.0f;
    float rimTightness = 4.0f;

    bool operator== (const SurfaceLighting& other) const noexcept;
    bool operator!= (const SurfaceLighting& other) const noexcept { return ! operator== (other); }
};

/** The gloss exponent and strength once the lamp's angular size has widened the lobe. */
std::pair<float, float> glossLobe (const SurfaceLighting& s, const Lamp& lamp) noexcept;

/** a's colour multiplied component-wise by b's, keeping a's alpha. */
juce::Colour tintColour (juce::Colour a, juce::Colour b) noexcept;

/** Lays c over a premultiplied float RGBA accumulator with the given amount (0 to 1) times c's alpha. */
void blendOver (float* accumulator, juce::Colour c, float amount) noexcept;

/** Adds the sky or ground reflection and the rim light for a surface normal with vertical
    screen component -up and z component nz, weighted by the pixel's coverage.
*/
void addRoomLightAndRim (float* accumulator, const SurfaceLighting& s, juce::Colour skyTint, juce::Colour groundTint,
                         float up, float nz, float weight) noexcept;

/** Adds the gloss highlight for normal n and the unnormalised half vector h, weighted by the
    pixel's coverage.
*/
void addGloss (float* accumulator, juce::Colour gloss, float nx, float ny, float nz,
               float hx, float hy, float hz, float exponent, float strength, float weight) noexcept;

/** Hermite fade, (3 - 2t) t^2. */
inline float smoothstep (float t) noexcept { return (3.0f - 2.0f * t) * t * t; }

/** Writes a premultiplied float RGBA accumulator into a premultiplied ARGB pixel when it has any alpha. */
void writeAccumulator (juce::Image::BitmapData& pixels, int x, int y, const float* accumulator) noexcept;

} // namespace kvshading
