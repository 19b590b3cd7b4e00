namespace kvshading
{

/** The plain default layer with its type set and that type's own name, radii, colour and
    width. A type outside the enumeration keeps the plain default otherwise.
*/
Layer createDefaultLayer (LayerType type);

/** The module's own style: stands in when no design has been loaded. A new value each call. */
ResolvedStyle createDefaultStyle();

/** The module's own design: the default lamp, the style "default" and the variant "no gauge". */
KnobDesign createDefaultDesign();

} // namespace kvshading
