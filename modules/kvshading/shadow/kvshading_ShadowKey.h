namespace kvshading
{

//==============================================================================
/** Everything that places and shapes a cast shadow, standing for its paths in the render caches. */
struct ShadowKey
{
    /** The caster's shape. */
    ShapeGeometry shape;
    /** The projection's scale and its offsets in logical units. */
    float projectionScale = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /** Width of the soft edge in logical units. */
    float softness = 0.0f;

    bool operator== (const ShadowKey& o) const noexcept
    {
        return shape == o.shape && projectionScale == o.projectionScale && offsetX == o.offsetX && offsetY == o.offsetY
               && softness == o.softness;
    }

    bool operator!= (const ShadowKey& o) const noexcept { return ! operator== (o); }
};

} // namespace kvshading
