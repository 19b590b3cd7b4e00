namespace kvshading
{

//==============================================================================
/** The resolved shape of a Circle layer in logical units; all fields 0 by default. Compared
    exactly, as it stands for the outline path in the render caches' keys.
*/
struct ShapeGeometry
{
    float outerRadius = 0.0f;
    /** A hole when above 0 and below outerRadius. */
    float innerRadius = 0.0f;
    /** 0 for a plain circle. */
    int lobes = 0;
    float lobeDepth = 0.0f;
    /** Fraction of a lobe's period kept at the full radius. */
    float lobeTip = 0.0f;
    /** Fraction of a lobe's period held at the full depth. */
    float lobeGap = 0.0f;
    /** 0: straight ramps between tip and gap; 1: smooth ones. */
    float lobeCorner = 0.0f;
    /** Radians. */
    float lobeRotation = 0.0f;

    bool operator== (const ShapeGeometry& o) const noexcept
    {
        return outerRadius == o.outerRadius && innerRadius == o.innerRadius && lobes == o.lobes && lobeDepth == o.lobeDepth
               && lobeTip == o.lobeTip && lobeGap == o.lobeGap && lobeCorner == o.lobeCorner && lobeRotation == o.lobeRotation;
    }

    bool operator!= (const ShapeGeometry& o) const noexcept { return ! operator== (o); }
};

} // namespace kvshading
