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

    /** Deletes an owned look-and-feel unless the shut-down list has deleted it already. */
    struct OwnerDeleter
    {
        std::shared_ptr<std::atomic<bool>> deleted;

        void operator() (LookAndFeelVK* laf) const
        {
            if (deleted != nullptr && ! deleted->exchange (true))
                delete laf;
        }
    };

    /** A look-and-feel of a component's own, which a GUI shut-down cannot delete twice. */
    template <typename Derived>
    using Owned = std::unique_ptr<Derived, OwnerDeleter>;

    template <typename Derived, typename... Args>
    static Owned<Derived> makeOwned (Args&&... args)
    {
        auto* laf = new Derived (std::forward<Args> (args)...);
        return Owned<Derived> (laf, OwnerDeleter { laf->deleted });
    }

    /** "Segoe UI", bold, 12 high (on a system without it, its stand-in face). */
    juce::Font getDefaultFont() const;

    /** The shared instance's default font, extraHeight higher. */
    static juce::Font getDefaultFontWithExtraHeight (float extraHeight);

    /** A raised grey box of the given size at the origin. */
    void drawRaisedBox (juce::Graphics& g, float width, float height);

    //==============================================================================
    /** The value box of every slider style but the vertical bar; the wheel stays with it. */
    class SliderLabelComp;

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    //==============================================================================
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    //==============================================================================
    void drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;

    //==============================================================================
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                       const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    //==============================================================================
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    //==============================================================================
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle style, juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    //==============================================================================
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    //==============================================================================
    void drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;

    //==============================================================================
    void drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& name,
                                         bool isOpen, int width, int height) override;
    void drawPropertyComponentBackground (juce::Graphics& g, int width, int height,
                                          juce::PropertyComponent& component) override;
    void drawPropertyComponentLabel (juce::Graphics& g, int width, int height,
                                     juce::PropertyComponent& component) override;
    juce::Rectangle<int> getPropertyComponentContentPosition (juce::PropertyComponent& component) override;

    //==============================================================================
    std::shared_ptr<SharedResources> sharedResources;
    std::shared_ptr<juce::TooltipWindow> tooltipWindow;

private:
    static SharedInstanceCache<LookAndFeelVK>& getCache();
    static std::shared_ptr<LookAndFeelVK> makeShared();

    // Shared between an instance and the deleter of its owning pointers: whoever deletes the
    // instance first marks it, so the other (shut-down list or owner) does not delete it again.
    std::shared_ptr<std::atomic<bool>> deleted = std::make_shared<std::atomic<bool>> (false);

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

//==============================================================================
/** Fills the ellipse of area shrunk to sizeProportion of its width, shaded from top to
    bottom, optionally over a soft shadow below it. An empty or non-finite ellipse draws
    nothing. */
void drawShadedEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom,
                        float sizeProportion, bool withShadow);

/** Strokes the arc from fromRadians to toRadians (clockwise from 12 o'clock) inside area,
    its outer edge on the area's width. Non-finite angles or no room for the radius draw
    nothing; a sweep beyond a full turn draws the full turn. */
void drawArc (juce::Graphics& g, juce::Rectangle<float> area, float thickness,
              float fromRadians, float toRadians, bool roundedEnds);

} // namespace vesk
