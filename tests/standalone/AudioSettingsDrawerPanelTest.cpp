/*
 * Runs the output volume section and the drawer that holds it against a fake system mixer, whose
 * query counter and write log show what was read and what was written. Tests of the section alone
 * build it on the bare parameter tree, while those that need a device name or the device manager
 * call createWindow first and use the window processor's tree. A change made elsewhere is played
 * by editing volume.devices; it reaches the slider through syncFromSystemState, the poll or a
 * device manager message. Polls and posted calls run only while messages are pumped, so the tests
 * pump or wait before checking their effect.
 */
#include "parameters/ParameterLayout.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "support/ParameterTreeHost.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Section = AudioSettingsDrawerPanel::DesktopOutputVolumeSection;
namespace TC = TemplateConstantsV2;

class AudioSettingsDrawerPanelTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    // The locale sits in a singleton and would carry over into the next test, so English is put
    // back, and messages pumped, before the base class tears down.
    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
        AudioSettingsGuiTest::TearDown();
    }

    // Needs createWindow() first, since it dereferences the window.
    juce::AudioProcessorValueTreeState& windowTree() { return window->pluginHolder->processor->parameters; }

    /** A drawer in a visible host, as the editor shows it. */
    std::unique_ptr<AudioSettingsDrawerPanel> makeShownDrawer (juce::AudioProcessorValueTreeState& state)
    {
        // The host does not own the drawer: addAndMakeVisible only links it in, and the returned
        // pointer must stay alive while the test uses the drawer or its section.
        auto drawer = std::make_unique<AudioSettingsDrawerPanel> (state);
        showHost (420, 700).addAndMakeVisible (*drawer);
        drawer->setBounds (0, 0, 420, 700);
        return drawer;
    }

    /** The slider's fill colour in the middle of its filled part. */
    static juce::Colour fillColourOf (juce::Slider& slider)
    {
        juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        juce::Graphics g (image);
        slider.paintEntireComponent (g, false);
        // Four pixels from the left edge is inside the fill only when the volume is well above
        // zero, as with 0.5 on a slider 372 pixels wide.
        return image.getPixelAt (4, slider.getHeight() / 2);
    }

    // Belongs to no standalone window: a drawer built on it has no volume section, though a
    // Section can still be built on it directly.
    TessaryTest::ParameterTreeHost tree { Parameters::createParameterLayout() };
};

TEST_F (AudioSettingsDrawerPanelTest, SectionFollowsTheSystemVolumeBeyondTheToleranceWithoutWritingBack)
{
    Section section (tree.parameters);
    auto& slider = *section.getVolumeSlider();
    EXPECT_TRUE (slider.isEnabled());
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5) << "the default device's volume";

    // 0.003 away from the slider's 0.5, which is within the tolerance, so the slider stays.
    volume.devices[1].volume = 0.503f;
    section.syncFromSystemState();
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);

    // 0.006 away, so the slider is sent to 0.506 and snaps to the nearest step, 0.51.
    volume.devices[1].volume = 0.506f;
    section.syncFromSystemState();
    EXPECT_NEAR (slider.getValue(), 0.51, 1e-9) << "moved, on the slider's 0.01 steps";
    EXPECT_TRUE (volume.writes.empty()) << "a move made by the system is not written back";

    // The user's move is written.
    slider.setValue (0.25, juce::sendNotificationSync);
    // Exactly one entry also shows that neither sync above left a write behind.
    ASSERT_EQ (volume.writes.size(), 1u);
    EXPECT_FLOAT_EQ (volume.writes[0], 0.25f);
}

TEST_F (AudioSettingsDrawerPanelTest, UnsettableVolumeDisablesTheSliderUnlessForced)
{
    // The fake still reports 0.7 for this device, so the 0 expected below comes from the missing
    // control and not from the volume that was read.
    volume.devices[1].settable = false;
    volume.devices[1].volume = 0.7f;
    {
        Section section (tree.parameters);
        EXPECT_FALSE (section.getVolumeSlider()->isEnabled());
        EXPECT_DOUBLE_EQ (section.getVolumeSlider()->getValue(), 0.0);
    }

    // The property enables the slider although the device has no settable volume; it is in the
    // tree before the section is built.
    tree.parameters.state.setProperty ("force_volume_slider", true, nullptr);
    Section forced (tree.parameters);
    auto& slider = *forced.getVolumeSlider();
    EXPECT_TRUE (slider.isEnabled());

    // Without a control the volume reads 0: each sync moves the slider there and writes nothing.
    slider.setValue (0.6, juce::dontSendNotification);
    forced.syncFromSystemState();
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);
    // Sent with a notification, as a user's move would be, and still not written because the
    // device cannot be set.
    slider.setValue (0.4, juce::sendNotificationSync);
    EXPECT_TRUE (volume.writes.empty());
    forced.syncFromSystemState();
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);

    // A device that becomes settable is followed at the next sync.
    volume.devices[1].settable = true;
    forced.syncFromSystemState();
    // The fake has held 0.7 all along, as nothing was written to it; only now does the sync take
    // it over.
    EXPECT_NEAR (slider.getValue(), 0.7, 1e-6);
}

TEST_F (AudioSettingsDrawerPanelTest, MutingElsewhereRecoloursTheFillWithinOnePoll)
{
    Section section (tree.parameters);
    // The section needs a visible host here, because a poll tick that finds it not showing stops
    // the poll.
    showHost (420, 100).addAndMakeVisible (section);
    section.setBounds (12, 12, 396, 74);

    auto& slider = *section.getVolumeSlider();
    const auto sounding = fillColourOf (slider);
    EXPECT_GT (sounding.getAlpha(), 0);

    section.setPollActive (true);
    // Counted after the poll is switched on, so a higher number later must come from a tick and
    // not from the start of polling.
    const auto queriesBefore = volume.queries;
    volume.devices[1].muted = true;
    // Waits for the cached mute flag rather than a fixed time; one interval plus 300 ms leaves
    // room for a late tick.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return section.getSliderLookAndFeel()->outputMuted; },
                                                 Section::POLL_INTERVAL_MS + 300));
    const auto muted = fillColourOf (slider);
    EXPECT_NE (muted, sounding);
    EXPECT_GT (volume.queries, queriesBefore);

    // Painting asks the mixer nothing: the state is the one cached at the last sync.
    const auto queriesAfterSync = volume.queries;
    // Painted only for its side effect: the query count must be the same before and after.
    fillColourOf (slider);
    EXPECT_EQ (volume.queries, queriesAfterSync);
}

TEST_F (AudioSettingsDrawerPanelTest, PollRunsOnlyWhileShownAndPrepared)
{
    createWindow();
    auto drawer = makeShownDrawer (windowTree());
    auto* section = drawer->getVolumeSection();
    ASSERT_NE (section, nullptr);
    EXPECT_FALSE (section->isPolling()) << "built, not yet shown";

    const auto queries = volume.queries;
    // Two intervals and 100 ms more, long enough for a running poll to tick and raise the count.
    TessaryTest::pumpMessages (Section::POLL_INTERVAL_MS * 2 + 100);
    EXPECT_EQ (volume.queries, queries) << "no system query while the drawer is closed";

    drawer->prepareToShow();
    EXPECT_TRUE (section->isPolling());
    // Hiding the section itself stops the poll at once, without any messages being pumped, and
    // showing it again restarts it.
    section->setVisible (false);
    EXPECT_FALSE (section->isPolling()) << "hidden";
    section->setVisible (true);
    EXPECT_TRUE (section->isPolling());

    // Hidden with its drawer: the next tick finds it not showing and stops, asking nothing.
    drawer->setVisible (false);
    // Hiding the parent leaves the section's own visible flag set, so the poll is still on here
    // and ends only at its next tick. The count is taken before that tick, which must stop before
    // it queries the mixer.
    const auto queriesWhenHidden = volume.queries;
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([section] { return ! section->isPolling(); }, Section::POLL_INTERVAL_MS + 300));
    EXPECT_EQ (volume.queries, queriesWhenHidden);
    drawer->setVisible (true);
    // Called again because the tick above ended the poll.
    drawer->prepareToShow();
    EXPECT_TRUE (section->isPolling());
    drawer->prepareToHide();
    EXPECT_FALSE (section->isPolling());

    // From another thread both calls are posted.
    std::thread ([&drawer] { drawer->prepareToShow(); }).join();
    // The thread has finished, but its call is only queued: this thread has pumped no messages
    // yet, so the poll is still off.
    EXPECT_FALSE (section->isPolling());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([section] { return section->isPolling(); }));
    std::thread ([&drawer] { drawer->prepareToHide(); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([section] { return ! section->isPolling(); }));
}

TEST_F (AudioSettingsDrawerPanelTest, DeviceChangeRelabelsAndRetargetsTheSlider)
{
    createWindow();
    auto drawer = makeShownDrawer (windowTree());
    auto* section = drawer->getVolumeSection();
    ASSERT_NE (section, nullptr);
    EXPECT_EQ (section->getDeviceLabel().getText(), "Fake A");
    EXPECT_DOUBLE_EQ (section->getVolumeSlider()->getValue(), 0.5);

    // Chosen in the device selector: the device manager's change message reaches the section.
    AudioSettingsTest::openFakeDevice (window->pluginHolder->deviceManager, "Fake B");
    // The change message arrives asynchronously, so the label is awaited; the slider's value is
    // checked only after that.
    ASSERT_TRUE (
        TessaryTest::pumpMessagesUntil ([section] { return section->getDeviceLabel().getText() == "Fake B"; }));
    // 0.8 is the fake volume of device 2, where device 1 has 0.5.
    EXPECT_NEAR (section->getVolumeSlider()->getValue(), 0.8, 1e-6);

    section->getVolumeSlider()->setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (volume.devices[2].volume, 0.3f, 1e-6f) << "the slider now sets the new device";
    // The old device keeps its 0.5, so the write went to the new one alone.
    EXPECT_FLOAT_EQ (volume.devices[1].volume, 0.5f);
}

TEST_F (AudioSettingsDrawerPanelTest, FallbackDeviceTextFollowsTheLanguageButARealNameStays)
{
    // No window: no device name is ever known.
    Section fallback (tree.parameters);
    EXPECT_EQ (fallback.getDeviceLabel().getText(), "System Output");
    EXPECT_EQ (fallback.getTitleLabel().getText(), "Output Volume");

    createWindow();
    auto drawer = makeShownDrawer (windowTree());
    auto* named = drawer->getVolumeSection();
    ASSERT_NE (named, nullptr);

    LocaleManager::getInstance().loadLocale ("jp");
    TessaryTest::pumpMessages (50);
    // Called by hand because this section stands alone; the one in the drawer is relabelled
    // without such a call.
    fallback.localeChanged();
    // The bytes are wrapped in CharPointer_UTF8 because a juce::String made from a plain char
    // pointer expects ASCII.
    EXPECT_EQ (fallback.getDeviceLabel().getText(),
               juce::String (juce::CharPointer_UTF8 (
                   "\xe3\x82\xb7\xe3\x82\xb9\xe3\x83\x86\xe3\x83\xa0\xe5\x87\xba\xe5\x8a\x9b")));
    EXPECT_EQ (named->getDeviceLabel().getText(), "Fake A");
    EXPECT_EQ (named->getTitleLabel().getText(),
               LocaleManager::getInstance().getString ("audio_settings_output_volume_title"));
    // Guards the check above, which would also pass if the lookup still returned the English
    // title.
    EXPECT_NE (named->getTitleLabel().getText(), "Output Volume");
}

TEST_F (AudioSettingsDrawerPanelTest, DrawerLayoutWithAndWithoutTheVolumeSection)
{
    {
        // The plug-in: no standalone window, no section; the card fills the drawer.
        auto drawer = makeShownDrawer (tree.parameters);
        EXPECT_EQ (drawer->getVolumeSection(), nullptr);
        EXPECT_EQ (drawer->getCompactPanel()->getBounds(), juce::Rectangle<int> (0, 0, 420, 700));
        EXPECT_TRUE (drawer->getCompactPanel()->isEmbeddedMode());
        EXPECT_EQ (drawer->getCompactPanel()->getDeviceSelector(), nullptr);
        EXPECT_FALSE (drawer->getCompactPanel()->getMuteToggle().isVisible());
        drawer->prepareToShow(); // nothing to poll, nothing breaks
        drawer->prepareToHide();
    }

    createWindow();
    auto drawer = makeShownDrawer (windowTree());
    ASSERT_NE (drawer->getVolumeSection(), nullptr);
    // The section is inset by 12, so it is 420 - 24 = 396 wide and ends at 12 + 74 = 86. The card
    // starts there and takes the remaining 700 - 86 = 614.
    EXPECT_EQ (drawer->getVolumeSection()->getBounds(), juce::Rectangle<int> (12, 12, 396, 74));
    EXPECT_EQ (drawer->getCompactPanel()->getBounds(), juce::Rectangle<int> (0, 86, 420, 614));
    // Relative to the section, not the drawer: in the drawer the slider starts at y = 12 + 50 =
    // 62.
    EXPECT_EQ (drawer->getVolumeSection()->getVolumeSlider()->getBounds(), juce::Rectangle<int> (12, 50, 372, 10));
    EXPECT_TRUE (drawer->getCompactPanel()->getMuteToggle().isVisible());

    // The card's close button reaches the drawer's owner.
    int closeRequests = 0;
    drawer->onCloseRequested = [&closeRequests] { ++closeRequests; };
    drawer->getCompactPanel()->getCloseButton().triggerClick();
    // triggerClick only posts the click, so the callback runs while messages are pumped.
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (closeRequests, 1);
}
} // namespace
