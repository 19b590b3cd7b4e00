namespace kvshading
{

//==============================================================================
/** The process-wide lamp that lights knobs and recessed panels. Whoever replaces lamp calls
    sendChangeMessage. Message thread only, except the getter.
*/
class PanelLight : public juce::ChangeBroadcaster
{
public:
    PanelLight() = default;

    /** The live panel light, or a new one with the default lamp. Any thread. */
    static std::shared_ptr<PanelLight> getSharedInstance();

    Lamp lamp;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelLight)
};

} // namespace kvshading
