namespace kvshading
{

//==============================================================================
/** Lighting of a conical ring between two radii whose surface tilts radially. Compared exactly. */
struct ConeParams : SurfaceLighting
{
    Lamp lamp = Lamp::styleFallback();
    bool pointLight = false;
    juce::Point<float> lightPosition;
    juce::Point<float> centre;
    /** Clamped into 0 to outerRadius. */
    float innerRadius = 0.0f;
    float outerRadius = 1.0f;
    /** Rise per unit of radius. */
    float rise = 1.0f;
    /** True: the surface falls away from the centre; false: toward it. */
    bool out = true;
    /** Softness of both edges as a fraction of the ring's thickness, 0 to 0.5. */
    float softness = 0.1f;

    bool operator== (const ConeParams& other) const noexcept;
    bool operator!= (const ConeParams& other) const noexcept { return ! operator== (other); }
};

//==============================================================================
/** A transparent overlay with a lit cone ring, rendered at the display's pixel density and
    drawn over the ring's flat fill. Message thread only.
*/
class ConeCache : public OverlayImage<ConeParams>
{
public:
    /** Renders the ring given by params, limited to bounds. May allocate. */
    void render (juce::Rectangle<float> bounds, float scale, const ConeParams& params);
};

} // namespace kvshading
