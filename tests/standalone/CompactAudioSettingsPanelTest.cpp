/*
 * Exercises the compact audio settings card by itself and inside its drawer: layout, painting,
 * mute, popup text and demo targets. Tests that need a live device chooser call createWindow()
 * first and build the card on the window's parameter tree, while the embedded drawing test uses a
 * tree of its own and gets no chooser. The mute passes between toggle, window and holder, so a
 * test changes one and reads the others. Changes made on the message thread arrive at once, but
 * clicks and calls from other threads need messages pumped.
 */
#include "demo/LegacyDemoTargetIds.h"
#include "demo/TargetRegistry.h"
#include "parameters/ParameterLayout.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "standalone/CompactAudioSettingsPanel.h"
#include "standalone/RecordingMuteListener.h"
#include "support/ParameterTreeHost.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/widgets/AppFont.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class CompactAudioSettingsPanelTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    // Needs createWindow() to have run: window is dereferenced without a check.
    juce::AudioProcessorValueTreeState& windowTree() { return window->pluginHolder->processor->parameters; }

    static juce::Image render (juce::Component& component)
    {
        // The image starts fully transparent, so an alpha above zero later means that something
        // was painted there.
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    TessaryTest::ParameterTreeHost tree { Parameters::createParameterLayout() };
};

TEST_F (CompactAudioSettingsPanelTest, A304PixelCardPlacesItsPartsAndSizesTheSelector)
{
    createWindow();
    CompactAudioSettingsPanel panel (windowTree());
    panel.setSize (304, 600);

    // The parts share a 12 pixel margin: the title ends at 12 + 250 = 262, where the close button
    // begins, and both the button (262 + 30) and the mute toggle (12 + 280) end at 292, which is
    // 304 - 12.
    EXPECT_EQ (panel.getCloseButton().getBounds(), juce::Rectangle<int> (262, 16, 30, 30));
    EXPECT_EQ (panel.getTitleLabel().getBounds(), juce::Rectangle<int> (12, 12, 250, 38));
    EXPECT_EQ (panel.getMuteToggle().getBounds(), juce::Rectangle<int> (12, 62, 280, 30));
    EXPECT_EQ (panel.getViewport().getY(), 100);
    EXPECT_EQ (panel.getTitleLabel().getText(), "Audio Settings");
    EXPECT_EQ (panel.getMuteToggle().getButtonText(), "Mute Audio Input");

    auto* selector = panel.getDeviceSelector();
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (selector->getWidth(), 264);
    EXPECT_GT (selector->getHeight(), 100) << "JUCE's selector fits its own height to the fake device's choosers";
    EXPECT_EQ (panel.getViewport().getViewedComponent(), selector);
    EXPECT_FALSE (panel.getViewport().isVerticalScrollBarShown());
    EXPECT_EQ (&selector->getLookAndFeel(), &panel.getCompactLookAndFeel());
}

TEST_F (CompactAudioSettingsPanelTest, EmbeddedModeDrawsOnlyTheSeparator)
{
    CompactAudioSettingsPanel panel (tree.parameters);
    panel.setSize (304, 400);
    EXPECT_EQ (panel.getDeviceSelector(), nullptr) << "no standalone window: no selector";

    const auto card = render (panel);
    EXPECT_TRUE (panel.getBackground()->isVisible());
    // x 6 lies in the 12 pixel margin, clear of the title and the toggle, so the alpha there comes
    // from the card itself.
    EXPECT_GT (card.getPixelAt (6, 300).getAlpha(), 0) << "card fill (and background) inside the margin";
    EXPECT_GT (card.getPixelAt (0, 200).getAlpha(), 0) << "border";

    panel.setEmbeddedMode (true);
    const auto embedded = render (panel);
    EXPECT_FALSE (panel.getBackground()->isVisible());
    EXPECT_EQ (embedded.getPixelAt (6, 300).getAlpha(), 0);
    EXPECT_EQ (embedded.getPixelAt (0, 200).getAlpha(), 0);
    EXPECT_GT (embedded.getPixelAt (150, 50).getAlpha(), 0) << "the separator line at y 50 stays";
    // y 56 lies between the separator at 50 and the mute toggle at 62, so a leftover fill would
    // show here.
    EXPECT_EQ (embedded.getPixelAt (150, 56).getAlpha(), 0);
}

TEST_F (CompactAudioSettingsPanelTest, MuteToggleAndTheWindowStayInStepWithOneCallEach)
{
    createWindow();
    TessaryTest::RecordingMuteListener recorder;
    window->addMuteInputListener (&recorder);
    // The holder starts muted, so this call is a real change and gets recorded; clearing the list
    // afterwards keeps it out of the counts below.
    window->setMuteInput (false);
    recorder.calls.clear();

    CompactAudioSettingsPanel panel (windowTree());
    auto& toggle = panel.getMuteToggle();
    EXPECT_FALSE (toggle.getToggleState()) << "starts from the holder's mute";

    // A click: one setMuteInput, whose notification sets the toggle again without another call.
    toggle.triggerClick();
    // triggerClick() posts the click instead of running it, so nothing has happened until messages
    // are pumped.
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (recorder.calls, std::vector<bool> { true });
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()));

    // Changed elsewhere: the toggle follows, and no call comes back from the panel.
    recorder.calls.clear();
    window->setMuteInput (false);
    // No pumping here: a change made on the message thread has reached the toggle by the time
    // setMuteInput() returns.
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (recorder.calls, std::vector<bool> { false });

    // From another thread the change is posted to the message thread.
    std::thread ([&panel] { panel.muteInputStateChanged (true); }).join();
    // The thread has been joined, so the post is already queued and the polling just waits for its
    // delivery.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&toggle] { return toggle.getToggleState(); }));

    // recorder is a local and the window lives on until TearDown(), so it has to be taken off the
    // list before the test ends.
    window->removeMuteInputListener (&recorder);
}

TEST_F (CompactAudioSettingsPanelTest, PopupItemsAreDrawnInCapitals)
{
    CompactAudioSettingsPanel::CompactAudioLookAndFeel lookAndFeel;
    const juce::Rectangle<int> area (0, 0, 260, 24);

    const auto draw = [&] (const std::function<void (juce::Graphics&)>& painter)
    {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        painter (g);
        return image;
    };

    const struct
    {
        const char* item;
        // The second row holds UTF-8 bytes, c3 b6 for the small o with umlaut and c3 96 for the
        // capital, so capitalising ASCII letters alone would fail it.
        const char* drawn;
    } rows[] = { { "Built-in Output", "BUILT-IN OUTPUT" }, { "Kopfh\xc3\xb6rer", "KOPFH\xc3\x96RER" } };

    for (const auto& row : rows)
    {
        const auto item = juce::String (juce::CharPointer_UTF8 (row.item));
        SCOPED_TRACE (item);
        const auto drawn = draw (
            [&] (juce::Graphics& g)
            { lookAndFeel.drawPopupMenuItem (g, area, false, true, false, false, false, item, {}, nullptr, nullptr); });
        // The reference is drawn on an image of the same size, straight from the capitals; 10
        // pixels off either side leave 240 of the 260 for text.
        const auto expected = draw (
            [&] (juce::Graphics& g)
            {
                g.setColour (TemplateConstantsV2::Text::PRIMARY);
                g.setFont (AppFont::bold (13.0f));
                g.drawText (juce::String (juce::CharPointer_UTF8 (row.drawn)), area.reduced (10, 0),
                            juce::Justification::centredLeft, true);
            });

        // ASSERT_EQ leaves the test at the first differing pixel, which spares the log up to 6240
        // (260 x 24) failures per item.
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                ASSERT_EQ (drawn.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
    }
}

TEST_F (CompactAudioSettingsPanelTest, RegistersDemoTargetsAndFindsTheSelectorsChoosers)
{
    createWindow();
    AudioSettingsDrawerPanel drawer (windowTree());
    drawer.setSize (420, 700);
    TargetRegistry registry;
    drawer.registerDemoTargets (registry);
    TessaryTest::pumpMessages (20);

    auto& targets = registry.targets;
    auto* panel = drawer.getCompactPanel();
    auto* selector = panel->getDeviceSelector();
    ASSERT_NE (selector, nullptr);

    EXPECT_EQ (targets[LegacyDemoTargetIds::Panel::nativeAudioSettingsDrawer].component.get(), &drawer);
    EXPECT_EQ (targets[LegacyDemoTargetIds::Panel::nativeAudioSettingsDialog].component.get(), &drawer);
    EXPECT_EQ (targets[LegacyDemoTargetIds::Panel::nativeAudioSettingsOutputSection].component.get(),
               drawer.getVolumeSection());
    EXPECT_EQ (targets[LegacyDemoTargetIds::Panel::nativeAudioSettingsDeviceSelector].component.get(), selector);
    EXPECT_EQ (targets[LegacyDemoTargetIds::Button::nativeAudioSettingsClose].kind, "button");

    const struct
    {
        juce::String id;
        std::initializer_list<const char*> keys;
    } choosers[] = {
        { LegacyDemoTargetIds::Control::nativeAudioSettingsOutputDevice, { "output" } },
        { LegacyDemoTargetIds::Control::nativeAudioSettingsInputDevice, { "input" } },
        { LegacyDemoTargetIds::Control::nativeAudioSettingsSampleRate, { "samplerate" } },
        { LegacyDemoTargetIds::Control::nativeAudioSettingsBufferSize, { "audiobuffersize" } },
    };

    juce::Array<juce::Component*> found;

    for (const auto& chooser : choosers)
    {
        SCOPED_TRACE (chooser.id);
        auto* combo = CompactAudioSettingsPanel::findComboBoxForLabel (selector, chooser.keys);
        ASSERT_NE (combo, nullptr) << "JUCE's selector labels its choosers";
        EXPECT_EQ (targets[chooser.id].component.get(), combo);
        EXPECT_EQ (targets[chooser.id].kind, "semantic");
        // Two choosers that led to the same combo box would add it once, leaving found.size()
        // below 4.
        found.addIfNotAlreadyThere (combo);
    }

    EXPECT_EQ (found.size(), 4) << "four different combo boxes";

    // The mute target reads and writes through the window.
    auto& mute = targets[LegacyDemoTargetIds::Control::nativeAudioSettingsMuteInput];
    mute.valueSetter (false);
    EXPECT_FALSE (static_cast<bool> (mute.valueGetter()));
    EXPECT_FALSE (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()));
    mute.valueSetter (true);
    EXPECT_TRUE (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()));

    // The volume target moves the slider and the system volume together.
    targets[LegacyDemoTargetIds::Control::nativeAudioSettingsOutputVolume].valueSetter (1.7);
    // 1.7 is above the slider's range and is held at 1.0. Device 1 is the window's "Fake A", which
    // SetUp() put at 0.5, so the 1.0 below shows that the write reached it.
    EXPECT_DOUBLE_EQ (drawer.getVolumeSection()->getVolumeSlider()->getValue(), 1.0);
    EXPECT_FLOAT_EQ (volume.devices[1].volume, 1.0f);
}
} // namespace
