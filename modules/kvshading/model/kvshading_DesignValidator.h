namespace kvshading
{

/** The problems that make parts of the design fall back or have no effect, in plain English
    and in the order found; empty when there are none. The design is not changed. Runs on the
    caller's thread and touches no shared state.
*/
juce::StringArray validateDesign (const KnobDesign& design);

} // namespace kvshading
