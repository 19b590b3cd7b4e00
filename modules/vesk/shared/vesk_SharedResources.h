#pragma once

namespace vesk
{

//==============================================================================
/** The framework's embedded images and icon typefaces, one set per process while anybody
    holds it. Read-only after construction, so any thread may read it.
*/
class SharedResources
{
public:
    SharedResources();
    ~SharedResources();

    /** The live set, or a new one (which decodes the images and installs the fonts). */
    static std::shared_ptr<SharedResources> getSharedInstance();

    /** 650 x 70, white artwork on transparency: the framework's logo. */
    juce::Image logoImage;
    /** 513 x 150: the logo in its stacked form. */
    juce::Image secondLogoImage;
    juce::OwnedArray<juce::Image> images;
    juce::Typeface::Ptr fontAwesomeTypeface;
    juce::Typeface::Ptr entypoTypeface;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedResources)
};

/** The process's desktop tooltip window (700 ms before a tip shows), alive while anybody
    holds it. [message thread] */
std::shared_ptr<juce::TooltipWindow> getSharedTooltipWindow();

//==============================================================================
inline std::shared_ptr<SharedResources> SharedResources::getSharedInstance()
{
    static SharedInstanceCache<SharedResources> cache;
    return cache.get();
}

inline std::shared_ptr<juce::TooltipWindow> getSharedTooltipWindow()
{
    static SharedInstanceCache<juce::TooltipWindow> cache;
    return cache.get ([] { return std::shared_ptr<juce::TooltipWindow> (new juce::TooltipWindow (nullptr, 700)); });
}

} // namespace vesk
