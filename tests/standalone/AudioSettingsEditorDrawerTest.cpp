/*
 * Tests the audio settings drawer through the editor that opens it, both in the standalone window
 * and in an editor created straight from a processor. The helpers go from the active editor to the
 * main editor, then to the drawer's slide host and its content panel, and give null when a step
 * does not fit. Shown state, polling and the top bar button change without waiting for the slide
 * to end, so the tests check them first and then let the slide finish before the next action.
 */
#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/editor/VESKLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace
{
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

/** The editor's audio settings drawer, in the standalone window and in a plug-in's editor. */
class AudioSettingsEditorDrawerTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    // A null editor gives null too, as dynamic_cast passes null through, so callers need to check
    // only the result.
    static VESKLimiterAudioProcessorEditorV2* mainEditorOf (juce::AudioProcessorEditor* editor)
    {
        auto* master = dynamic_cast<MasterEditor*> (editor);
        return master != nullptr ? master->getMainEditor() : nullptr;
    }

    // Null both when there is no host for the drawer and when its content is some other panel.
    static AudioSettingsDrawerPanel* drawerOf (VESKLimiterAudioProcessorEditorV2& editor)
    {
        auto* host = editor.getDrawerHost (Drawer::audioSettings);
        return host != nullptr ? dynamic_cast<AudioSettingsDrawerPanel*> (host->getContentPanel()) : nullptr;
    }

    // Gives up after three seconds and returns false if the panel is still sliding. Tests assert
    // on it between steps and ignore the result where it only lets the last slide end before
    // teardown.
    static bool waitForSlide (RightSlidePanelHost& slideHost)
    {
        return TessaryTest::pumpMessagesUntil ([&slideHost] { return ! slideHost.isSliding(); }, 3000);
    }
};

TEST_F (AudioSettingsEditorDrawerTest, StandaloneDrawerPollsWhileOpenAndItsCloseButtonHidesIt)
{
    createWindow();
    auto* editor = mainEditorOf (window->pluginHolder->processor->getActiveEditor());
    ASSERT_NE (editor, nullptr);

    editor->openAudioSettingsDrawer();
    // Looked up after opening, once the host is sure to hold the panel.
    auto* drawer = drawerOf (*editor);
    ASSERT_NE (drawer, nullptr);
    auto* slideHost = editor->getDrawerHost (Drawer::audioSettings);
    ASSERT_TRUE (waitForSlide (*slideHost));
    EXPECT_TRUE (slideHost->isShown());

    auto* section = drawer->getVolumeSection();
    ASSERT_NE (section, nullptr);
    EXPECT_TRUE (section->isPolling());
    EXPECT_NE (drawer->getCompactPanel()->getDeviceSelector(), nullptr);

    // The card's close button does what hideAudioSettingsDrawer does.
    drawer->getCompactPanel()->getCloseButton().triggerClick();
    // The click is posted, so the hidden state is awaited rather than checked at once.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([slideHost] { return ! slideHost->isShown(); }));
    // Polling has already stopped here, before the wait for the slide to end.
    EXPECT_FALSE (section->isPolling());
    ASSERT_TRUE (waitForSlide (*slideHost));

    // Opened again: the same drawer, polling again.
    editor->toggleAudioSettingsDrawer();
    // The drawer is kept and not rebuilt, which is why the section pointer taken earlier may still
    // be used below.
    EXPECT_EQ (drawerOf (*editor), drawer);
    EXPECT_TRUE (section->isPolling());
    // No messages are pumped between the two toggles, so this one closes the drawer before its
    // opening slide had time to run.
    editor->toggleAudioSettingsDrawer();
    EXPECT_FALSE (section->isPolling());
    waitForSlide (*slideHost);
}

TEST_F (AudioSettingsEditorDrawerTest, TopBarButtonFollowsTheDrawerWhoeverOpensOrClosesIt)
{
    createWindow();
    auto* editor = mainEditorOf (window->pluginHolder->processor->getActiveEditor());
    ASSERT_NE (editor, nullptr);
    auto* button = editor->getTopBar()->getAudioSettingsButton();
    ASSERT_NE (button, nullptr);

    // The button opens the drawer, never the separate dialog.
    button->triggerClick();
    // Long enough to deliver the posted click, but not a wait for the slide: the host counts as
    // shown and the button as on from the start.
    TessaryTest::pumpMessages (5);
    auto* slideHost = editor->getDrawerHost (Drawer::audioSettings);
    ASSERT_NE (slideHost, nullptr);
    EXPECT_TRUE (slideHost->isShown());
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (editor->getTopBar()->getNativeAudioDialog(), nullptr);
    ASSERT_TRUE (waitForSlide (*slideHost));

    // The drawer's own close button turns it off.
    drawerOf (*editor)->getCompactPanel()->getCloseButton().triggerClick();
    // Waits on the button and not on the drawer, as the click and what follows from it arrive
    // through messages.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([button] { return ! button->getToggleState(); }));
    ASSERT_TRUE (waitForSlide (*slideHost));

    // The bottom menu's entry and the editor's toggle turn it on and off.
    editor->toggleAudioSettingsDrawer();
    // The editor's toggle updates the button within the call, so no pumping is needed before the
    // check.
    EXPECT_TRUE (button->getToggleState());
    ASSERT_TRUE (waitForSlide (*slideHost));
    editor->toggleAudioSettingsDrawer();
    EXPECT_FALSE (button->getToggleState());
    ASSERT_TRUE (waitForSlide (*slideHost));

    // So does another drawer that takes its place.
    editor->openAudioSettingsDrawer();
    ASSERT_TRUE (waitForSlide (*slideHost));
    // Nothing closes the audio drawer explicitly here; opening the colour panel must push it out
    // and switch the button off.
    editor->showColorPanelPopup();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([button] { return ! button->getToggleState(); }));
    waitForSlide (*slideHost);
}

TEST_F (AudioSettingsEditorDrawerTest, PluginDrawerOpensWithoutTheStandaloneParts)
{
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    // Does what a host would do before it opens an editor: sets rate and block size, then prepares
    // the processor.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    // createEditor hands over ownership, so the raw pointer goes straight into a unique_ptr.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* mainEditor = mainEditorOf (editor.get());
    ASSERT_NE (mainEditor, nullptr);

    mainEditor->openAudioSettingsDrawer();
    auto* drawer = drawerOf (*mainEditor);
    ASSERT_NE (drawer, nullptr);
    EXPECT_EQ (drawer->getVolumeSection(), nullptr);
    EXPECT_EQ (drawer->getCompactPanel()->getDeviceSelector(), nullptr);
    EXPECT_FALSE (drawer->getCompactPanel()->getMuteToggle().isVisible());

    mainEditor->hideAudioSettingsDrawer();
    waitForSlide (*mainEditor->getDrawerHost (Drawer::audioSettings));
    // The editor refers to its processor and so must be destroyed first. The pump afterwards
    // delivers messages still queued from the teardown within this test.
    editor.reset();
    processor.reset();
    TessaryTest::pumpMessages (20);
}
} // namespace
