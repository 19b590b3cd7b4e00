namespace kvshading
{

/*  The knob design as XML (root KnobDesign, file extension ".knobdesign"), read and written
    through juce::ValueTree. Reading never fails inside a document: unknown elements are
    skipped, unknown words and missing attributes keep the defaults, and numbers that are not
    finite or lie far outside any sensible design are kept out (see the reader for the limits).
    Runs on the caller's thread and touches no shared state.
*/

/** Element name of a variant; a global of the library. */
extern const juce::Identifier variantElementName;

/** Replaces the whole design with the one in the text and returns true; returns false and
    leaves the design untouched when the text is not XML or its root is neither KnobDesign
    nor KnobStyle.
*/
bool parseKnobDesign (const juce::String& xmlText, KnobDesign& design);

/** A design from a KnobDesign tree, or one style "default" from a bare KnobStyle tree; any
    other tree gives the default lamp and no style.
*/
KnobDesign readKnobDesign (const juce::ValueTree& tree);

/** The older lamp attributes of a KnobDesign or KnobStyle tree, then its first Lamp child,
    each value only where present, on top of the fallback.
*/
Lamp readLamp (const juce::ValueTree& tree, const Lamp& fallback);

/** A KnobStyle tree's look (its name is the caller's). */
ResolvedStyle readStyle (const juce::ValueTree& tree);

/** A layer element. The lamp converts the older Shadow attribute distance into a height.
    isListedType reports whether the element name is a layer type; when it is not, the
    result is the plain default and the caller drops it.
*/
Layer readLayer (const juce::ValueTree& tree, const Lamp& lamp, bool& isListedType);

//==============================================================================
/** The design as a tree whose createXml form is the document. */
juce::ValueTree writeKnobDesign (const KnobDesign& design);

/** A Lamp tree, its values in the double form ("120.0", "0.7200000286102295"). */
juce::ValueTree writeLamp (const Lamp& lamp);

/** A KnobStyle tree with the look's values and one child per layer, without a name. */
juce::ValueTree writeStyle (const ResolvedStyle& look);

/** A layer element with the attributes in effect for its type and settings. */
juce::ValueTree writeLayer (const Layer& layer);

/** JUCE's default text format (declaration, attributes wrapped past 60 columns) with a
    single line feed as the line end.
*/
juce::XmlElement::TextFormat knobDesignTextFormat();

} // namespace kvshading
