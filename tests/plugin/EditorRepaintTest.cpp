#include "EditorTestSupport.h"
#include "GuiTestSupport.h"
#include "IncrementalPainter.h"
#include "MovingInput.h"
#include "ProcessorFixture.h"
#include "../vesk/PointerSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The editor painted the way its window paints it, only where something marked it dirty,
// against a fresh editor in the same state painted whole: any stale cache, any change that
// repaints too little and any part that claims to be opaque but is not shows as a difference.
namespace
{
using nivo_test::EditorFixture;
using nivo_test::IncrementalPainter;

template <typename Type>
Type* findComponent (juce::Component& root, const std::function<bool (Type&)>& match)
{
    for (auto* child : root.getChildren())
    {
        if (auto* c = dynamic_cast<Type*> (child); c != nullptr && match (*c))
            return c;

        if (auto* found = findComponent<Type> (*child, match))
            return found;
    }

    return nullptr;
}

juce::Button* findButton (juce::Component& root, const juce::String& text)
{
    return findComponent<juce::Button> (root, [&text] (juce::Button& b) { return b.getButtonText() == text; });
}

SpectrumDisplay* findDisplay (juce::Component& root)
{
    return findComponent<SpectrumDisplay> (root, [] (SpectrumDisplay&) { return true; });
}

/** One tick of the display's 30 Hz timer (a private base; a cast of this form may name it). */
void tick (SpectrumDisplay& display) { ((juce::Timer*) &display)->timerCallback(); }

struct Difference
{
    int pixels = 0;
    juce::Rectangle<int> area;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;

    if (a.getBounds() != b.getBounds())
        return { -1, {} };

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y))
            {
                ++d.pixels;
                d.area = d.area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : d.area.getUnion ({ x, y, 1, 1 });
            }

    return d;
}

/** Keeps both pictures in the build folder when they differ, to look at. */
void keep (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-repaint-" + name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The editor in a window on the desktop (so its display is showing), a processor that feeds
    the display, and real mouse events through the window's peer.
*/
struct EditorRepaintOnDesktop : public EditorFixture
{
    static constexpr double rate = 48000.0;
    static constexpr int block = 1600; // a tick's worth of audio

    void open (float scale)
    {
        processor->setPlayConfigDetails (2, 2, rate, block);
        processor->prepareToPlay (rate, block);
        editor = makeEditor();
        editor->setScale (scale);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setTopLeftPosition (40, 40);
        editor->setVisible (true);
        painter = std::make_unique<IncrementalPainter> (*editor);
        display = findDisplay (*editor);
        ASSERT_NE (display, nullptr);
        ASSERT_TRUE (nivo_test::pumpUntil ([this] { return display->isShowing() && editor->getPeer() != nullptr; }));
        settle();
    }

    void TearDown() override
    {
        painter.reset();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    /** Handles what is pending (change messages, fake mouse moves), then paints. */
    void settle()
    {
        vesk_test::drainMessages();
        paint();
    }

    void paint()
    {
        painter->paintDirty();
        EXPECT_TRUE (painter->settled()) << "painting keeps asking for more";
    }

    /** Moving input through the processor, then a tick and a paint, per frame, so bars and the
        reference line move. A frame repaints nothing outside the plot.
    */
    void frames (int count)
    {
        for (int i = 0; i < count; ++i, ++frame)
        {
            juce::AudioBuffer<float> audio (2, block);
            nivo_test::fillMovingInput (audio, frame, rate);
            ProcessorHarness::process (*processor, audio, 512);
            tick (*display);
            const auto dirty = painter->paintDirty();
            EXPECT_TRUE (painter->settled());

            for (const auto& area : dirty)
                EXPECT_TRUE (plotInWindow().contains (area)) << area.toString() << " is outside the plot";
        }
    }

    /** The display's plot in the window, to the next whole pixel. */
    juce::Rectangle<int> plotInWindow() const
    {
        const auto width = display->getReferenceLineBounds (SpectrumDisplay::maxDb);
        const auto plot = juce::Rectangle<float>::leftTopRightBottom (width.getX(), display->dbToY (SpectrumDisplay::maxDb),
                                                                      width.getRight(), display->dbToY (SpectrumDisplay::minDb));
        return editor->getLocalArea (display, plot).getSmallestIntegerContainer();
    }

    /** A mouse event through the window's peer at a point of the panel (560 x 380 units). */
    void mouse (juce::Point<float> panelPoint, juce::ModifierKeys mods)
    {
        const auto position = editor->getLocalPoint (findInterface(), panelPoint);
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                             mods.isAnyMouseButtonDown() ? juce::MouseInputSource::defaultPressure : 0.0f,
                                             0.0f, time += 20);
    }

    /** Presses the left button at from, drags upwards in steps, painting after each, and lets go. */
    void drag (juce::Point<float> from, int steps, float stepUnits)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        mouse (from, {});
        mouse (from, left);
        paint();

        for (int i = 1; i <= steps; ++i)
        {
            mouse (from.translated (0.0f, -stepUnits * (float) i), left);
            paint();
        }

        mouse (from.translated (0.0f, -stepUnits * (float) steps), {});
        paint();
    }

    /** Clicks the "ON" button through the window's peer; under Wine, which takes synthesized
        clicks only now and then, the button is clicked from code where the click was lost.
    */
    void toggleOn (juce::Point<float> at)
    {
        auto* on = findButton (*editor, "ON");
        ASSERT_NE (on, nullptr);
        const auto before = on->getToggleState();
        mouse (at, {});
        mouse (at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        mouse (at, {});
        settle();

        if (on->getToggleState() == before)
        {
            on->triggerClick();
            ASSERT_TRUE (nivo_test::pumpUntil ([on, before] { return on->getToggleState() != before; }, 2000));
            settle();
        }
    }

    /** Moves the pointer onto a speed button, which lights up under it. The system's pointer
        goes there too, so that the framework's own checks of it agree.
    */
    void hover (const juce::String& speed)
    {
        auto* button = findButton (*editor, speed);
        ASSERT_NE (button, nullptr);
        const auto centre = button->getLocalBounds().getCentre();
        vesk_test::movePointerTo (button->localPointToGlobal (centre));
        mouse (findInterface()->getLocalPoint (button, centre.toFloat()), {});
        ASSERT_TRUE (nivo_test::pumpUntil ([button] { return button->getState() == juce::Button::buttonOver; }, 2000));
        settle();
    }

    void expectAFreshEditorsPicture (float scale, const juce::String& hoveredSpeed, const juce::String& when)
    {
        const auto expected = freshPicture (scale, hoveredSpeed);
        const auto difference = compare (painter->getImage(), expected);
        EXPECT_EQ (difference.pixels, 0) << when << ": differing pixels within " << difference.area.toString();

        if (difference.pixels != 0)
        {
            const auto name = juce::String (juce::roundToInt (scale * 100.0f)) + "-" + when.replaceCharacter (' ', '-');
            keep (painter->getImage(), name + "-incremental");
            keep (expected, name + "-whole");
        }
    }

    juce::Component* findInterface() const { return nivo_test::findInterface (*editor); }

    /** The whole window as a fresh editor on the same processor paints it at once. Its buttons
        take the states the window's buttons have: under load, Wine can deliver a pointer crossing
        of its own between the hover and the comparison, and then the window rightly shows it.
    */
    juce::Image freshPicture (float scale, const juce::String& hoveredSpeed)
    {
        auto fresh = makeEditor();
        fresh->setScale (scale);
        fresh->setVisible (true);
        auto* freshDisplay = findDisplay (*fresh);
        freshDisplay->refreshBands();

        if (hoveredSpeed.isNotEmpty())
            findButton (*fresh, hoveredSpeed)->setState (juce::Button::buttonOver);

        for (const auto* text : { "FAST", "MED", "SLOW", "ON" })
        {
            auto* shown = findButton (*editor, text);
            auto* made = findButton (*fresh, text);

            if (shown != nullptr && made != nullptr && shown->getState() != made->getState())
            {
               #if ! JUCE_WINDOWS
                ADD_FAILURE() << text << " changed state between the hover and the comparison";
               #endif
                made->setState (shown->getState());
            }
        }

        IncrementalPainter whole (*fresh);
        whole.paintDirty();
        return whole.getImage().createCopy();
    }

    std::unique_ptr<NivoAudioProcessorEditor> editor;
    std::unique_ptr<IncrementalPainter> painter;
    SpectrumDisplay* display = nullptr;
    int frame = 0;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (EditorRepaintOnDesktop, RepaintedAreasShowWhatAFullPaintDraws)
{
    // Each case opens at one scale, where the knob is dragged, and is resized to another.
    const struct
    {
        float from, to;
    } cases[] { { 1.0f, 0.75f }, { 0.75f, 1.5f }, { 1.5f, 1.0f }, { 1.0f, 1.25f }, { 2.0f, 1.5f }, { 1.25f, 2.0f } };

    const juce::Point<float> noiseKnob { 175.0f, 258.0f }, onButton { 280.0f, 258.0f };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("from " + juce::String (c.from) + " to " + juce::String (c.to));
        processor = std::make_unique<NivoAudioProcessor>();
        open (c.from);

        frames (6);
        drag (noiseKnob, 5, 6.0f);
        frames (2);
        hover ("FAST");
        toggleOn (onButton);
        frames (2);
        hover ("SLOW");
        frames (2);
        expectAFreshEditorsPicture (c.from, "SLOW", "before the resize");

        editor->setScale (c.to);
        settle();
        frames (4);
        hover ("FAST");
        frames (3);
        expectAFreshEditorsPicture (c.to, "FAST", "after the resize");

        TearDown();
    }
}
