#pragma once

namespace vesk
{

//==============================================================================
/** The framework's dark look-and-feel. One instance per process is shared through
    getSharedInstance(); components use it with setLookAndFeel. [message thread]

    It is also on JUCE's shut-down list. Holders release it before the GUI shuts down; should
    one not, the shut-down list deletes it and the late holder's release deletes nothing.
*/
class LookAndFeelVK : public juce::LookAndFeel_V3,
                      public juce::DeletedAtShutdown
{
public:
    LookAndFeelVK();
    ~LookAndFeelVK() override;

    /** The live shared instance, or a new one (with the shared resources and tooltip window). */
    static std::shared_ptr<LookAndFeelVK> getSharedInstance();

    /** "Segoe UI", bold, 12 high (on a system without it, its stand-in face). */
    juce::Font getDefaultFont() const;

    /** The shared instance's default font, extraHeight higher. */
    static juce::Font getDefaultFontWithExtraHeight (float extraHeight);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    //==============================================================================
    std::shared_ptr<SharedResources> sharedResources;
    std::shared_ptr<juce::TooltipWindow> tooltipWindow;

private:
    // Shared between an instance and the deleter of its shared pointers: whoever deletes
    // the instance first marks it, so the other does not delete it again.
    struct Ownership
    {
        std::atomic<bool> deleted { false };
    };

    static SharedInstanceCache<LookAndFeelVK>& getCache();
    static std::shared_ptr<LookAndFeelVK> makeShared();

    std::shared_ptr<Ownership> ownership = std::make_shared<Ownership>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelVK)
};

//==============================================================================
inline SharedInstanceCache<LookAndFeelVK>& LookAndFeelVK::getCache()
{
    static SharedInstanceCache<LookAndFeelVK> cache;
    return cache;
}

inline std::shared_ptr<LookAndFeelVK> LookAndFeelVK::getSharedInstance()
{
    return getCache().get (&LookAndFeelVK::makeShared);
}

} // namespace vesk
