#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/AudioSettingsTestSupport.h"
#include "standalone/NativeAudioSettingsDialog.h"
#include "theme/FactoryThemePresets.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"
#include "ui/editor/TopBarPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
using Dialog = NativeAudioSettingsDialog;

/** How long a test waits for the look-and-feel's delayed release: far beyond its delay, so that
    only a release that never comes runs into it on a loaded machine. */
constexpr int NATIVE_DIALOG_WAIT_MS = 20000;

class NativeAudioSettingsDialogTest : public AudioSettingsTest::AudioSettingsGuiTest
{
protected:
    void SetUp() override
    {
        AudioSettingsGuiTest::SetUp();
        // As the application installs it before building its window.
        AudioSettingsDialogController::setFactory (&Dialog::createController);
    }

    void TearDown() override
    {
        AudioSettingsDialogController::setFactory (nullptr);
        cleanup();

        // Every look-and-feel handed over is let go before the test ends: no delayed release is
        // left pending (at exit it would count as a leak).
        for (auto& released : releasedLookAndFeels)
            EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&released] { return released.get() == nullptr; },
                                                         NATIVE_DIALOG_WAIT_MS));

        AudioSettingsGuiTest::TearDown();
    }

    /** Closes the dialog as the owner does, keeping track of the look-and-feel it lets go. */
    void cleanup()
    {
        if (lookAndFeel != nullptr)
            releasedLookAndFeels.emplace_back (lookAndFeel.get());

        Dialog::cleanup (dialog, lookAndFeel);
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
    std::vector<juce::WeakReference<juce::LookAndFeel>> releasedLookAndFeels;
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
    cleanup();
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
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return dialog == nullptr; }, NATIVE_DIALOG_WAIT_MS));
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

    // A call queued before the dialog goes stands for its pending repaints: it still finds the
    // look-and-feel, which goes after it.
    auto aliveForQueuedCall = std::make_shared<std::optional<bool>>();
    juce::MessageManager::callAsync ([aliveForQueuedCall, weakLookAndFeel]
                                     { *aliveForQueuedCall = weakLookAndFeel.get() != nullptr; });

    cleanup();
    EXPECT_EQ (watcher, nullptr) << "deleted at once";
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (lookAndFeel, nullptr);
    EXPECT_NE (weakLookAndFeel.get(), nullptr) << "still alive for pending repaints";

    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return aliveForQueuedCall->has_value(); }, NATIVE_DIALOG_WAIT_MS));
    EXPECT_EQ (*aliveForQueuedCall, std::optional<bool> (true));
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return weakLookAndFeel.get() == nullptr; }, NATIVE_DIALOG_WAIT_MS));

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
    cleanup();
    window.reset();
    juce::Component owner;
    Dialog::open (owner, dialog, lookAndFeel, nullptr, nullptr);
    EXPECT_EQ (dialog, nullptr);
}

TEST_F (NativeAudioSettingsDialogTest, TopBarWithoutDrawerCallbacksOpensTheDialogAndKeepsItsButtonOn)
{
    createWindow();
    auto& processor = *window->pluginHolder->processor;
    auto bar = std::make_unique<TopBarPanel> (processor.parameters, processor);
    bar->setSize (1200, 40);
    auto* button = bar->getAudioSettingsButton();
    ASSERT_NE (button, nullptr);

    const auto click = [button]
    {
        button->triggerClick();
        TessaryTest::pumpMessages (20);
    };

    // Without a parent the button only keeps its state.
    click();
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (bar->getNativeAudioDialog(), nullptr);
    click();
    EXPECT_FALSE (button->getToggleState());

    showHost (1200, 40).addAndMakeVisible (*bar);
    click();
    auto* first = bar->getNativeAudioDialog();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isShowing());
    EXPECT_EQ (first->getName(), "Audio Settings");
    EXPECT_TRUE (button->getToggleState());

    // Off leaves the dialog alone; on again brings the same dialog forward.
    click();
    EXPECT_FALSE (button->getToggleState());
    EXPECT_EQ (bar->getNativeAudioDialog(), first);
    click();
    EXPECT_EQ (bar->getNativeAudioDialog(), first);

    // A theme change recolours the open dialog.
    Theme::ThemeManager::getInstance().setSeeds (Theme::FactoryThemePresets::get (7));
    TessaryTest::flushMessages();
    bar->refreshThemeColours();
    EXPECT_EQ (first->findColour (juce::ResizableWindow::backgroundColourId),
               TemplateConstantsV2::DialogOverlay::BACKGROUND);
    EXPECT_EQ (&first->getContentComponent()->getLookAndFeel(), bar->getNativeAudioLookAndFeel());
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
    TessaryTest::flushMessages();

    // Escape closes the dialog; the button stays on, so the next click turns it off and only the
    // one after opens a new dialog.
    EXPECT_TRUE (static_cast<juce::Component&> (*first).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&bar] { return bar->getNativeAudioDialog() == nullptr; },
                                                 NATIVE_DIALOG_WAIT_MS));
    EXPECT_TRUE (button->getToggleState());
    click();
    EXPECT_FALSE (button->getToggleState());
    EXPECT_EQ (bar->getNativeAudioDialog(), nullptr);
    click();
    ASSERT_NE (bar->getNativeAudioDialog(), nullptr);

    // The bar takes its dialog down with it, and the look-and-feel a little later.
    const juce::Component::SafePointer<juce::DialogWindow> watcher (bar->getNativeAudioDialog());
    juce::WeakReference<juce::LookAndFeel> weakLookAndFeel (bar->getNativeAudioLookAndFeel());
    bar.reset();
    EXPECT_EQ (watcher, nullptr);
    EXPECT_NE (weakLookAndFeel.get(), nullptr);
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return weakLookAndFeel.get() == nullptr; }, NATIVE_DIALOG_WAIT_MS));
}

TEST_F (NativeAudioSettingsDialogTest, TopBarWithTheEditorsCallbacksNeverOpensTheDialog)
{
    createWindow();
    auto& processor = *window->pluginHolder->processor;
    TopBarPanel bar (processor.parameters, processor);
    showHost (1200, 40).addAndMakeVisible (bar);
    bar.setSize (1200, 40);

    int requested = 0, closed = 0;
    bar.onAudioSettingsRequested = [&requested] { ++requested; };
    bar.onAudioSettingsClosed = [&closed] { ++closed; };

    bar.getAudioSettingsButton()->triggerClick();
    TessaryTest::pumpMessages (20);
    bar.getAudioSettingsButton()->triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (requested, 1);
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (bar.getNativeAudioDialog(), nullptr);
}
} // namespace
