#include "ui/editor/EditorTestSupport.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeAutoSwitcher.h"

#include <thread>

using EditorTest::PropertyLog;

namespace
{
class MasterEditorTest : public EditorTest::EditorGuiTest
{
protected:
    /** Deadline of a wait on a condition: long enough for a loaded machine. */
    static constexpr int LONG_WAIT_MS = 20000;

    /** Lets an armed size write run. */
    static void waitForSizeWrite() { TessaryTest::pumpMessages (MasterEditor::SIZE_WRITE_DELAY_MS + 100); }

    juce::Point<int> savedMainSize()
    {
        return { (int) state().getProperty ("ui_editor_main_w"), (int) state().getProperty ("ui_editor_main_h") };
    }

    /** Waits until the log holds that many changes of keys with the prefix. */
    static void waitForChanges (const PropertyLog& log, const juce::String& prefix, size_t count)
    {
        EXPECT_TRUE (
            TessaryTest::pumpMessagesUntil ([&] { return log.changes (prefix).size() >= count; }, LONG_WAIT_MS))
            << prefix;
    }

    /** Shows the editor and waits for its first layout pass and the size write that pass arms. */
    void showAndWaitForTheFirstLayout()
    {
        showOnDesktop();
        ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
            [this] {
                return editor->isInitialLayoutDone()
                       && savedMainSize() == juce::Point (editor->getWidth(), editor->getHeight());
            },
            LONG_WAIT_MS));
    }
};

TEST_F (MasterEditorTest, OpensAtTheSavedSizeKeptOnTheDisplay)
{
    // The test screen is 1920 x 1080: the largest editor is 1880 x 1040.
    const struct
    {
        int savedWidth, savedHeight;
        int width, height;
    } cases[] = {
        { 0, 0, 960, 780 },      { 1000, 1000, 1000, 1000 }, { 2550, 1100, 1880, 1040 }, { 2500, 1000, 960, 780 },
        { 900, 1000, 960, 780 }, { 899, 600, 960, 780 },     { 1880, 1040, 1880, 1040 }, { 1200, 700, 1200, 700 },
    };

    for (const auto& c : cases)
    {
        const auto row = juce::String (c.savedWidth) + " x " + juce::String (c.savedHeight);
        state().setProperty ("ui_editor_main_w", c.savedWidth, nullptr);
        state().setProperty ("ui_editor_main_h", c.savedHeight, nullptr);
        openEditor();

        EXPECT_EQ (editor->getWidth(), c.width) << row;
        EXPECT_EQ (editor->getHeight(), c.height) << row;
        EXPECT_EQ (mainEditor().getBounds(), editor->getLocalBounds()) << row;

        auto* limits = editor->getConstrainer();
        ASSERT_NE (limits, nullptr);
        EXPECT_EQ (limits->getMinimumWidth(), 900) << row;
        EXPECT_EQ (limits->getMinimumHeight(), 560) << row;
        EXPECT_EQ (limits->getMaximumWidth(), 1880) << row;
        EXPECT_EQ (limits->getMaximumHeight(), 1040) << row;
        EXPECT_TRUE (editor->isResizable());
        editor.reset();
    }
}

TEST_F (MasterEditorTest, FirstLayoutPassRunsOnceOnTheDesktop)
{
    state().setProperty ("ui_editor_main_w", 1200, nullptr);
    state().setProperty ("ui_editor_main_h", 800, nullptr);
    openEditor();
    PropertyLog log (state());

    // A host resizes the editor below the saved size and shows it only after a size write would
    // have run: that size is the host's, not the user's, and is not saved.
    editor->setSize (1000, 700);
    TessaryTest::pumpMessages (MasterEditor::SIZE_WRITE_DELAY_MS + 100);
    EXPECT_FALSE (editor->isInitialLayoutDone()) << "off screen: waits for the next trigger";
    EXPECT_TRUE (log.changes ("ui_editor").empty());

    // Shown, it gets the saved size back.
    showOnDesktop();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return editor->isInitialLayoutDone(); }, LONG_WAIT_MS));
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 800);
    EXPECT_EQ (mainEditor().getBounds(), editor->getLocalBounds());

    // It runs once: a later resize stays, and from now on a size is saved.
    editor->setSize (1000, 700);
    editor->setVisible (false);
    editor->setVisible (true);
    TessaryTest::flushMessages();
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([this] { return savedMainSize() == juce::Point (1000, 700); }, LONG_WAIT_MS));
    EXPECT_EQ (editor->getWidth(), 1000);
}

TEST_F (MasterEditorTest, BlackoutAndWakeWriteEachViewsSize)
{
    // Sizes are saved once the first layout pass has run; off the desktop again, any size can be set.
    openEditor();
    showAndWaitForTheFirstLayout();
    editor->removeFromDesktop();
    PropertyLog log (state());

    editor->setSize (1000, 700);
    editor->switchToBlackout();

    // The main view's size is written at once, the blackout view's after the delay.
    EXPECT_EQ (log.changes(), (std::vector<juce::String> { "ui_editor_main_w=1000", "ui_editor_main_h=700" }));
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::blackout);
    EXPECT_EQ (editor->getMainEditor(), nullptr);
    auto* blackout = editor->getBlackoutView();
    ASSERT_NE (blackout, nullptr);
    EXPECT_EQ (blackout->getBounds(), juce::Rectangle<int> (0, 0, 1000, 700));
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 1);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 1);

    editor->switchToBlackout();
    EXPECT_EQ (editor->getBlackoutView(), blackout) << "a second switch builds nothing";

    waitForChanges (log, "ui_editor_blackout", 2);
    EXPECT_EQ (log.changes ("ui_editor_blackout"),
               (std::vector<juce::String> { "ui_editor_blackout_w=1000", "ui_editor_blackout_h=700" }));

    // A burst of resizes writes once, with the size at the end of the delay.
    log.clear();
    editor->setSize (400, 300);
    editor->setSize (500, 350);
    editor->setSize (600, 400);
    waitForChanges (log, "ui_editor", 2);
    waitForSizeWrite();
    EXPECT_EQ (log.changes(), (std::vector<juce::String> { "ui_editor_blackout_w=600", "ui_editor_blackout_h=400" }));

    // The size last written, and an empty one, write nothing.
    log.clear();
    editor->setSize (700, 420);
    editor->setSize (600, 400);
    waitForSizeWrite();
    editor->setSize (0, 0);
    waitForSizeWrite();
    EXPECT_TRUE (log.changes().empty());

    // WAKE: the main view comes back at the size saved when the blackout view was entered.
    editor->setSize (600, 400);
    auto* wake = dynamic_cast<juce::TextButton*> (blackout->getChildComponent (0));
    ASSERT_NE (wake, nullptr);
    EXPECT_EQ (wake->getButtonText(), "WAKE");
    EXPECT_EQ (wake->getBounds(), juce::Rectangle<int> (600 - 144, 400 - 108, 64, 28));
    wake->triggerClick();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return editor->getActiveView() == MasterEditor::ActiveView::main; }, 1000));
    ASSERT_NE (editor->getMainEditor(), nullptr);
    EXPECT_EQ (editor->getBlackoutView(), nullptr);
    EXPECT_EQ (editor->getBounds().getWidth(), 1000);
    EXPECT_EQ (editor->getBounds().getHeight(), 700);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 900);
}

TEST_F (MasterEditorTest, SwitchesFromOtherThreadsArePostedAndDroppedWithTheEditor)
{
    openEditor();

    std::thread ([this] { editor->switchToBlackout(); }).join();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::main) << "posted, not run";
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return editor->getActiveView() == MasterEditor::ActiveView::blackout; }, 1000));

    std::thread ([this] { editor->switchToMain(); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return editor->getMainEditor() != nullptr; }, 1000));

    // Deleted with a posted switch, an armed size write and a first-layout pass outstanding.
    PropertyLog log (state());
    editor->setSize (1100, 700);
    std::thread ([this] { editor->switchToBlackout(); }).join();
    showOnDesktop();
    editor.reset();
    TessaryTest::pumpMessages (MasterEditor::SIZE_WRITE_DELAY_MS + 100);
    EXPECT_TRUE (log.changes().empty());
}

TEST_F (MasterEditorTest, EditorReferenceFollowsTheNewestEditor)
{
    openEditor();
    EXPECT_EQ (pluginEditorRef.getComponent(), editor.get());

    auto second = openEditor (*processor);
    EXPECT_EQ (pluginEditorRef.getComponent(), second.get());

    editor.reset();
    EXPECT_EQ (pluginEditorRef.getComponent(), second.get()) << "only its own editor clears it";

    second.reset();
    EXPECT_EQ (pluginEditorRef.getComponent(), nullptr);
}

TEST_F (MasterEditorTest, FirstEditorRestoresTheThemeAndLaterOnesCopyIt)
{
    auto& theme = Theme::ThemeManager::getInstance();
    theme.setPersistedSeedsLoaded (false);

    auto fromFile = Theme::ThemeSeeds::factory();
    fromFile.accentPrimary = juce::Colour (0xff12a4c8);
    fromFile.pastelAmount = 0.25f;
    const auto themeFile = Theme::ThemeFile::getThemeFile();
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (themeFile, fromFile, {}).wasOk());

    openEditor();
    EXPECT_TRUE (theme.hasPersistedSeedsLoaded());
    EXPECT_EQ (theme.getSeeds().accentPrimary, fromFile.accentPrimary);
    EXPECT_EQ (state().getProperty ("theme_seed_accent_primary").toString().toUpperCase(), "#12A4C8");
    EXPECT_EQ (ThemeAutoSwitcher::getInstance().getAttachedParameters(), &processor->parameters);

    const auto& roots = theme.getEditorRoots();
    EXPECT_TRUE (std::any_of (roots.begin(), roots.end(), [this] (const auto& r) { return r == editor.get(); }));

    // A second editor in the same process does not read the file again: it takes the seeds in force.
    auto changed = fromFile;
    changed.accentPrimary = juce::Colour (0xffee2211);
    ASSERT_TRUE (Theme::ThemeFile::saveToFile (themeFile, changed, {}).wasOk());

    auto secondProcessor = makePreparedProcessor();
    auto secondEditor = openEditor (*secondProcessor);
    EXPECT_EQ (theme.getSeeds().accentPrimary, fromFile.accentPrimary);
    EXPECT_EQ (secondProcessor->parameters.state.getProperty ("theme_seed_accent_primary").toString().toUpperCase(),
               "#12A4C8");
    EXPECT_EQ (ThemeAutoSwitcher::getInstance().getAttachedParameters(), &secondProcessor->parameters);

    // Each editor leaves the roots, and the switcher only when it watches that editor's processor.
    editor.reset();
    EXPECT_EQ (ThemeAutoSwitcher::getInstance().getAttachedParameters(), &secondProcessor->parameters);
    secondEditor.reset();
    EXPECT_EQ (ThemeAutoSwitcher::getInstance().getAttachedParameters(), nullptr);
    EXPECT_TRUE (std::none_of (roots.begin(), roots.end(), [] (const auto& r) { return r != nullptr; }));
}

TEST_F (MasterEditorTest, PaintsTheBlackoutView)
{
    openEditor();
    editor->switchToBlackout();

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    EXPECT_TRUE (WidgetTest::nearlyEqual (image.getPixelAt (100, 100), TemplateConstantsV2::CorePalette::DARK_BG));

    const auto wake = juce::Rectangle<int> (editor->getWidth() - 144, editor->getHeight() - 108, 64, 28);
    const auto control = WidgetTest::findPixels (
        image, wake,
        [] (juce::Colour c) { return ! WidgetTest::nearlyEqual (c, TemplateConstantsV2::CorePalette::DARK_BG); });
    EXPECT_FALSE (control.isEmpty()) << "the WAKE button is drawn";
    WidgetTest::savePng (image, "tessary-editor-blackout.png");
}
} // namespace
