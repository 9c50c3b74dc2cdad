#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "standalone/NativeAudioSettingsDialog.h"

#include <gtest/gtest.h>

namespace
{
using Dialog = NativeAudioSettingsDialog;

class NativeAudioSettingsDialogTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    void TearDown() override
    {
        Dialog::cleanup (dialog, lookAndFeel);
        TessaryTest::pumpMessages (Dialog::LOOK_AND_FEEL_RELEASE_DELAY_MS + 50);
        AudioSettingsGuiTest::TearDown();
    }

    void open()
    {
        Dialog::open (*window, dialog, lookAndFeel, &window->pluginHolder->processor->parameters, nullptr);
        TessaryTest::pumpMessages (20);
    }

    template <typename Type>
    Type* find (const char* componentId)
    {
        return dynamic_cast<Type*> (Dialog::findChildByComponentId (dialog.getComponent(), componentId));
    }

    juce::Component::SafePointer<juce::DialogWindow> dialog;
    std::unique_ptr<Dialog::NativeAudioLookAndFeel> lookAndFeel;
};

TEST_F (NativeAudioSettingsDialogTest, OpensSizedShowingTheHoldersMuteAndFocusesInsteadOfReopening)
{
    createWindow();
    window->setMuteInput (false);
    open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isShowing());
    EXPECT_EQ (dialog->getName(), "Audio Settings");
    EXPECT_EQ (&dialog->getLookAndFeel(), lookAndFeel.get());

    auto* wrapper = find<Dialog::BorderedContentWrapper> ("demo.nativeAudio.wrapper");
    auto* viewport = find<juce::Viewport> ("demo.nativeAudio.viewport");
    auto* content = find<Dialog::AudioSettingsContent> ("demo.nativeAudio.content");
    auto* toggle = find<juce::ToggleButton> ("demo.nativeAudio.muteInput");
    ASSERT_TRUE (wrapper != nullptr && viewport != nullptr && content != nullptr && toggle != nullptr);
    EXPECT_NE (find<juce::AudioDeviceSelectorComponent> ("demo.nativeAudio.deviceSelector"), nullptr);
    EXPECT_EQ (wrapper->getLocalBounds(), juce::Rectangle<int> (0, 0, 474, 464));
    EXPECT_EQ (viewport->getBounds(), juce::Rectangle<int> (12, 12, 450, 440));
    EXPECT_EQ (content->getLocalBounds(), juce::Rectangle<int> (0, 0, 450, 400));
    EXPECT_TRUE (viewport->isVerticalScrollBarShown()) << "when needed";
    EXPECT_FALSE (viewport->getVerticalScrollBar().isVisible()) << "the content fits";
    EXPECT_NE (wrapper->background, nullptr);
    EXPECT_FALSE (toggle->getToggleState());

    // The toggle writes the holder's mute.
    toggle->triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()));

    // A second request brings the same dialog forward.
    auto* first = dialog.getComponent();
    open();
    EXPECT_EQ (dialog.getComponent(), first);

    // Closed and opened again: the fresh toggle shows the mute as it is now.
    Dialog::cleanup (dialog, lookAndFeel);
    window->setMuteInput (false);
    open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_FALSE (find<juce::ToggleButton> ("demo.nativeAudio.muteInput")->getToggleState());
}

TEST_F (NativeAudioSettingsDialogTest, EscapeClosesTheDialogAndTheLookAndFeelServesTheNextOne)
{
    createWindow();
    open();
    ASSERT_NE (dialog, nullptr);
    auto* kept = lookAndFeel.get();

    EXPECT_TRUE (static_cast<juce::Component&> (*dialog).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return dialog == nullptr; }));
    EXPECT_EQ (lookAndFeel.get(), kept);

    open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (lookAndFeel.get(), kept);
}

TEST_F (NativeAudioSettingsDialogTest, CleanupDeletesTheDialogNowAndTheLookAndFeelLater)
{
    createWindow();
    open();
    ASSERT_NE (dialog, nullptr);

    juce::WeakReference<juce::LookAndFeel> weakLookAndFeel (lookAndFeel.get());
    const juce::Component::SafePointer<juce::DialogWindow> watcher (dialog.getComponent());
    Dialog::cleanup (dialog, lookAndFeel);
    EXPECT_EQ (watcher, nullptr) << "deleted at once";
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (lookAndFeel, nullptr);
    EXPECT_NE (weakLookAndFeel.get(), nullptr) << "still alive for pending repaints";

    TessaryTest::pumpMessages (100);
    EXPECT_NE (weakLookAndFeel.get(), nullptr);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return weakLookAndFeel.get() == nullptr; }, 1000));

    // Nothing to clean: nothing happens.
    Dialog::cleanup (dialog, lookAndFeel);
}

TEST_F (NativeAudioSettingsDialogTest, CloseButtonSitsAtTheTitleBarsRightEnd)
{
    createWindow();
    open();
    ASSERT_NE (dialog, nullptr);
    dialog->setTitleBarHeight (30);

    auto* close = dialog->getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getButtonText(), "X");

    const auto titleBar = dialog->getTitleBarArea();
    EXPECT_EQ (titleBar.getHeight(), 30);
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (titleBar.getRight() - 26, titleBar.getY() + 4, 22, 22));

    // Without a standalone window nothing opens.
    Dialog::cleanup (dialog, lookAndFeel);
    window.reset();
    juce::Component owner;
    Dialog::open (owner, dialog, lookAndFeel, nullptr, nullptr);
    EXPECT_EQ (dialog, nullptr);
}
} // namespace
