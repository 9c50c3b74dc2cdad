/*
 * Runs the standalone window through start, use and quit and checks what it shows, what it writes
 * and what the next start reads back. The window's position, the processor's state and the input
 * mute travel through files located by StandaloneStateFiles: a test writes one before
 * createWindow(), or reads it after window.reset(), which stands for a quit. Mute changes go from
 * the window to its registered listeners, at once on the message thread and by a posted message
 * from another thread. A closing table test covers the integer parser without a window.
 */
#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/RecordingMuteListener.h"
#include "standalone/StandaloneStateFiles.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHomeTest.h"
#include "standalone/XErrorTolerance.h"
#include "ui/editor/MasterEditor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class CustomStandaloneFilterWindowTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void createWindow()
    {
        TessaryTest::tolerateXErrors();
        // The new window is built before the assignment destroys an old one, so a test that
        // restarts calls window.reset() first; otherwise the old window would write its files
        // after the new one had read them.
        window = std::make_unique<CustomStandaloneFilterWindow> ("Brelmont Tessary 2", juce::Colours::black);
        window->pluginHolder->deviceManager.closeAudioDevice();
    }

    void TearDown() override
    {
        // The window writes its state files as it is destroyed, so it has to go before the base
        // class's TearDown().
        window.reset();
        TemporaryHomeTest::TearDown();
    }

    static void writeWindowState (const juce::String& xml)
    {
        const auto file = StandaloneStateFiles::getWindowStateFile();
        file.getParentDirectory().createDirectory();
        file.replaceWithText (xml);
    }

    static juce::Point<int> primaryCentredPosition (int width, int height)
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        // Size and area are halved separately, which matters for odd sizes: a width of 961 on an
        // area 1920 wide gives 960 - 480 = 480, where (1920 - 961) / 2 would give 479.
        return { area.getX() + area.getWidth() / 2 - width / 2, area.getY() + area.getHeight() / 2 - height / 2 };
    }

    std::unique_ptr<CustomStandaloneFilterWindow> window;
};

TEST_F (CustomStandaloneFilterWindowTest, ShowsTheEditorAndPublishesItselfUntilDestroyed)
{
    EXPECT_EQ (CustomStandaloneFilterWindow::getInstanceRef(), nullptr);
    EXPECT_EQ (MuteInputSource::getCurrent(), nullptr);
    createWindow();

    EXPECT_EQ (CustomStandaloneFilterWindow::getInstanceRef(), window.get());
    EXPECT_EQ (MuteInputSource::getCurrent(), window.get()) << "the editor follows the mute through it";
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    ASSERT_NE (window->getContentComponent(), nullptr);
    EXPECT_EQ (window->pluginHolder->processor->getActiveEditor(), window->getContentComponent());
    EXPECT_EQ (window->getOptionsButton().getButtonText(), "Options");

    // The window is shown at its final size, the editor's own: a later resize would move it by its
    // frame under a window manager.
    EXPECT_EQ (window->getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 960, 780));
    EXPECT_EQ (window->getWidth(), 960);
    EXPECT_EQ (window->getHeight(), 780);

    window.reset();
    EXPECT_EQ (CustomStandaloneFilterWindow::getInstanceRef(), nullptr);
    EXPECT_EQ (MuteInputSource::getCurrent(), nullptr);
}

TEST_F (CustomStandaloneFilterWindowTest, UnusableWindowStateCentresTheWindow)
{
    // Negative coordinates, a missing coordinate and text that cannot be read are treated alike:
    // neither coordinate is used, even where the other one is good, as with windowX 40 beside
    // windowY -100.
    const juce::String cases[] = {
        "",
        "<WindowState windowX=\"-100\" windowY=\"40\"/>",
        "<WindowState windowX=\"40\"/>",
        "<WindowState windowX=\"40\" windowY=\"-100\"/>",
        "not xml",
        "<WindowState><?x?>a</WindowState>", // sent JUCE's parser into an endless loop
    };

    for (const auto& xml : cases)
    {
        SCOPED_TRACE (xml.toStdString());
        // Destroying the window writes the window state file, so the file is deleted after that;
        // the other way round this row would start from the last row's saved position.
        window.reset();
        StandaloneStateFiles::getWindowStateFile().deleteFile();

        if (xml.isNotEmpty())
            writeWindowState (xml);

        createWindow();
        EXPECT_EQ (window->getPosition(), primaryCentredPosition (window->getWidth(), window->getHeight()));
    }
}

TEST_F (CustomStandaloneFilterWindowTest, PositionIsRestoredAndSavedKeepingUnknownAttributes)
{
    // The root's name does not matter, and the number is read from the front of the text: "
    // +37xyz" gives 37.
    writeWindowState ("<SomeRoot windowX=\" +37xyz\" windowY=\"51\" lastStateFile=\"/tmp/a.state\" theme=\"dark\"/>");
    createWindow();
    EXPECT_EQ (window->getPosition(), (juce::Point<int> { 37, 51 }));

    window->setTopLeftPosition (64, 72);
    window.reset();

    const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getWindowStateFile());
    ASSERT_NE (root, nullptr);
    // The quit updates the two coordinates and carries over the rest of the element, its root name
    // included.
    EXPECT_TRUE (root->hasTagName ("SomeRoot"));
    EXPECT_EQ (root->getIntAttribute ("windowX"), 64);
    EXPECT_EQ (root->getIntAttribute ("windowY"), 72);
    EXPECT_EQ (root->getStringAttribute ("lastStateFile"), "/tmp/a.state");
    EXPECT_EQ (root->getStringAttribute ("theme"), "dark");
}

TEST_F (CustomStandaloneFilterWindowTest, QuitWritesWindowAndProcessorStateEvenWithoutAMove)
{
    createWindow();
    const auto position = window->getPosition();
    juce::MemoryBlock expected;
    // Taken while the processor is alive, since it goes with the window; the file is later
    // compared with it byte for byte.
    window->pluginHolder->processor->getStateInformation (expected);
    window.reset();

    const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getWindowStateFile());
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("WindowState"));
    EXPECT_EQ (root->getIntAttribute ("windowX"), position.x);
    EXPECT_EQ (root->getIntAttribute ("windowY"), position.y);

    juce::MemoryBlock written;
    ASSERT_TRUE (StandaloneStateFiles::getPluginStateFile().loadFileAsData (written));
    EXPECT_EQ (written, expected);
}

TEST_F (CustomStandaloneFilterWindowTest, MuteChangesReachEachListenerOnceOnTheMessageThread)
{
    createWindow();
    TessaryTest::RecordingMuteListener first, second;
    window->addMuteInputListener (&first);
    // first is added twice, and the single call counted below shows that the second add has no
    // effect.
    window->addMuteInputListener (&first);
    window->addMuteInputListener (&second);

    // The input starts muted without a saved device state, so true is no change.
    window->setMuteInput (true);
    EXPECT_TRUE (first.calls.empty()) << "setting the current state notifies nobody";

    EXPECT_TRUE (window->isInputMuted());

    window->setMuteInput (false);
    EXPECT_EQ (first.calls, std::vector<bool> { false });
    EXPECT_EQ (second.calls, std::vector<bool> { false });
    EXPECT_FALSE (static_cast<bool> (window->pluginHolder->shouldMuteInput.getValue()));
    EXPECT_FALSE (window->isInputMuted());
    // The holder's atomic flag follows the Value through a message, so it can lag behind
    // isInputMuted() and needs polling.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return ! window->pluginHolder->inputMuteFlag.load(); }));

    // From another thread the call is posted; a listener gone before it runs is skipped.
    std::thread ([this] { window->setMuteInput (true); }).join();
    // The join means the call is already posted, and no message has run since, so this removal
    // falls between the post and its delivery.
    window->removeMuteInputListener (&second);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&first] { return first.calls.size() == 2; }));
    EXPECT_EQ (first.calls.back(), true);
    EXPECT_EQ (second.calls.size(), 1u);

    window->removeMuteInputListener (&first);
}

TEST_F (CustomStandaloneFilterWindowTest, AMuteChangedOnTheDefaultDevicesIsKeptThroughAQuit)
{
    // No device state yet: the devices are picked automatically and the input starts muted.
    for (const auto mute : { false, true })
    {
        SCOPED_TRACE (mute ? "muted again" : "unmuted");
        createWindow();
        // The passes depend on their order: the first starts muted and saves "0", the second
        // starts from that file unmuted and saves "1".
        EXPECT_EQ (window->isInputMuted(), ! mute);
        window->setMuteInput (mute); // what the audio settings card and dialog call
        window.reset();

        const auto root = StandaloneStateFiles::readRootElement (StandaloneStateFiles::getAudioDeviceStateFile());
        ASSERT_NE (root, nullptr) << "the quit wrote no device state";
        EXPECT_EQ (root->getStringAttribute ("shouldMuteInput"), mute ? "1" : "0");

        createWindow();
        EXPECT_EQ (window->isInputMuted(), mute);
        // createStateXml() gives null until a setup has been chosen explicitly, so the file must
        // hold the mute without counting as such a choice.
        EXPECT_EQ (window->pluginHolder->deviceManager.createStateXml(), nullptr)
            << "the devices are still picked automatically, not pinned by the file";
        window.reset();
    }
}

TEST_F (CustomStandaloneFilterWindowTest, UnreadableStateFilesAreKeptAsideThroughAQuitAndARestart)
{
    const struct
    {
        juce::File file;
        const char* damaged;
    } rows[] = {
        { StandaloneStateFiles::getPluginStateFile(), "not a state" },
        { StandaloneStateFiles::getAudioDeviceStateFile(), "<DEVICESETUP shouldMuteInput=\"0\"" },
        { StandaloneStateFiles::getWindowStateFile(), "<WindowState windowX=\"40\"><?x?>a</WindowState>" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.file.getFileName().toStdString());
        row.file.getParentDirectory().createDirectory();
        row.file.replaceWithText (row.damaged);
        const auto aside = row.file.getSiblingFile (row.file.getFileName() + ".unreadable");

        createWindow();
        window.reset();
        EXPECT_EQ (aside.loadFileAsString(), juce::String (row.damaged)) << "the damaged file is kept beside its place";

        // The next start reads what the quit wrote (or the defaults) and leaves the copy alone.
        createWindow();
        window.reset();
        EXPECT_EQ (aside.loadFileAsString(), juce::String (row.damaged));
        EXPECT_EQ (row.file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable").size(),
                   1);
        // Copies are counted per folder, so one left here would make the next row's count 2 if
        // both files share a folder.
        aside.deleteFile();
    }
}

TEST_F (CustomStandaloneFilterWindowTest, ResetToDefaultStateDeletesTheStateFileAndKeepsThePosition)
{
    createWindow();
    auto* gain = window->pluginHolder->processor->parameters.getParameter ("input");
    gain->setValueNotifyingHost (0.9f);
    // Puts a state file on disk, without which the check that the reset deletes it would prove
    // nothing.
    window->pluginHolder->savePluginState();
    window->setTopLeftPosition (80, 90);

    window->restoreDefaultState();

    EXPECT_FALSE (StandaloneStateFiles::getPluginStateFile().exists());
    ASSERT_NE (window->pluginHolder->processor, nullptr);
    // Looked up again because gain belongs to the processor from before the reset, which may no
    // longer exist.
    auto* newGain = window->pluginHolder->processor->parameters.getParameter ("input");
    EXPECT_FLOAT_EQ (newGain->getValue(), newGain->getDefaultValue());
    EXPECT_EQ (window->pluginHolder->processor->getActiveEditor(), window->getContentComponent());
    EXPECT_EQ (window->getPosition(), (juce::Point<int> { 80, 90 }));
}

TEST_F (CustomStandaloneFilterWindowTest, WindowKeepsToTheEditorsLimits)
{
    createWindow();
    auto* editor = dynamic_cast<MasterEditor*> (window->getContentComponent());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (window->isResizable());

    const auto border = window->getContentComponentBorder();
    auto* constrainer = window->getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    // checkBounds() alters the rectangle it is given, here the lambda's own copy. The four flags
    // are top, left, bottom and right, so this asks for a drag of the bottom right corner.
    const auto checked = [&] (juce::Rectangle<int> wanted)
    {
        constrainer->checkBounds (wanted, window->getBounds(), {}, false, false, true, true);
        return wanted;
    };

    // A resize below the main view's minimum stops at it.
    const auto small = checked ({ 10, 10, 300, 200 });
    // The limits are the editor's, 900 x 560, and the window adds its border on top, so 300 x 200
    // grows to those sums.
    EXPECT_EQ (small.getWidth(), 900 + border.getLeftAndRight());
    EXPECT_EQ (small.getHeight(), 560 + border.getTopAndBottom());
    EXPECT_EQ (constrainer->getMinimumWidth(), 900 + border.getLeftAndRight());
    EXPECT_EQ (constrainer->getMaximumHeight(),
               editor->getConstrainer()->getMaximumHeight() + border.getTopAndBottom());

    // The blackout view may shrink to a point; the window follows the editor's new limits.
    editor->switchToBlackout();
    const auto tiny = checked ({ 10, 10, 300, 200 });
    EXPECT_EQ (tiny.getWidth(), 300);
    EXPECT_EQ (tiny.getHeight(), 200);
}

TEST_F (CustomStandaloneFilterWindowTest, TheWindowSystemGetsNoLimitsBeforeThePlacement)
{
    // A peer holding limits rewrites the window's size hints at every window manager event, less
    // the frame it knows of; before the placement those limits lack the frame, so the window
    // manager would be told limits smaller by the frame. JUCE hands the window's constrainer to
    // the peer as the window is shown, moved, resized or restyled. Without a window manager no
    // placement comes back here, and the limits wait for it.
    createWindow();
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    EXPECT_EQ (peer->getConstrainer(), nullptr) << "shown";

    // The offset makes this a real move; setting the position it already has could pass without
    // touching the peer.
    window->setTopLeftPosition (window->getPosition() + juce::Point<int> (7, 5));
    EXPECT_EQ (peer->getConstrainer(), nullptr) << "moved";

    window->setSize (window->getWidth() + 20, window->getHeight() + 10);
    EXPECT_EQ (peer->getConstrainer(), nullptr) << "resized";

    window->sendLookAndFeelChange();
    EXPECT_EQ (peer->getConstrainer(), nullptr) << "restyled";

    // The window itself still keeps to the editor's limits.
    ASSERT_NE (window->getConstrainer(), nullptr);
    EXPECT_EQ (window->getConstrainer()->getMinimumWidth(),
               900 + window->getContentComponentBorder().getLeftAndRight());
}

TEST (StandaloneStateFilesTest, LeadingIntegerParsing)
{
    // Leading white space and one sign are accepted, then digits up to the first other character:
    // "12.9" gives 12, and a tab, a space and "3 4" give 3. Text with no digit there gives 0, not
    // an error.
    const std::pair<const char*, int> rows[] = {
        { "123", 123 }, { "  -45", -45 }, { "+7px", 7 },  { "", 0 },
        { "abc", 0 },   { "-", 0 },       { "12.9", 12 }, { "\t 3 4", 3 },
    };

    for (const auto& [text, expected] : rows)
        EXPECT_EQ (StandaloneStateFiles::parseLeadingInteger (text), expected) << '"' << text << '"';
}
} // namespace
