/*
 * Exercises a PresetPanel on a real processor, from its table rows to the preset files, the
 * processor state and the dialogs. The usual path writes preset files, opens the panel so that its
 * posted rescan lists them, finds a row by name, then acts through the table model or a button.
 * Much of the panel's work is posted, so messages have to be pumped before results are checked;
 * checks placed before the pump look at what is still pending. Files have to exist before
 * openPanel unless a later rescan is the point.
 */
#include "PresetPanelTestSupport.h"

#include "standalone/XErrorTolerance.h"
#include "support/MouseEvents.h"

#include "ui/graphs/GraphLayoutStore.h"
#include "ui/presets/CustomNoticeDialog.h"
#include "ui/presets/CustomPresetDeleteDialog.h"
#include "ui/presets/CustomPresetSaveDialog.h"
#include "ui/presets/PresetLoading.h"

namespace PresetPanelTests
{
using PresetPanelTest::PanelTest;
using PresetPanelTest::writeCrossfeedPreset;

class BrowserPanelTest : public PanelTest
{
protected:
    // Calls the table model directly instead of sending a mouse event, then drains the queue so
    // that posted work has finished. The row is passed on unchecked, so a name that rowOf cannot
    // find arrives here as -1.
    void doubleClickPreset (int row)
    {
        presetTableModel().cellDoubleClicked (row, 1, TessaryTest::mouseEventAt (*panel, {}));
        TessaryTest::flushMessages();
    }

    // Joins title and message into one string for a single comparison. The result is empty both
    // when no notice is open and when noticeDialog holds another type, because the cast gives null
    // in either case.
    juce::String noticeText() const
    {
        auto* notice = dynamic_cast<CustomNoticeDialog*> (panel->noticeDialog.get());
        return notice == nullptr ? juce::String() : notice->title + " | " + notice->message;
    }
};

TEST_F (BrowserPanelTest, ChildrenFollowTheLayoutAtTheConstructedSize)
{
    ASSERT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 942, 600));
    // The layout depends on how many sub-categories are listed, so the expected value uses the
    // panel's own row count.
    const auto layout = PresetPanelLayout::compute (942, 600, panel->subcategoryRows.size() >= 2);

    EXPECT_EQ (panel->categoryTable->getBounds(), layout.categoryTable);
    EXPECT_EQ (panel->subcategoryTable->getBounds(), layout.subcategoryTable);
    EXPECT_EQ (panel->presetTable->getBounds(), layout.presetTable);
    EXPECT_EQ (panel->searchEditor.getBounds(), layout.searchEditor);
    EXPECT_EQ (panel->loadButton->getBounds(), layout.loadButton);
    EXPECT_EQ (panel->closeButton->getBounds(), layout.closeButton);
    EXPECT_EQ (panel->titleLabel.getBounds(), layout.titleLabel);
    EXPECT_EQ (panel->settingsButton->getBounds(), layout.settingsButton);
    EXPECT_EQ (panel->dialogOverlay.getBounds(), layout.dialogOverlay);
}

TEST_F (BrowserPanelTest, FirstShowSelectsCrossfeedAndTheSecondDoesNothing)
{
    writeCrossfeedPreset ("Warm", false);
    int shows = 0;
    panel->onShown = [&shows] { ++shows; };

    openPanel();
    EXPECT_EQ (panel->selectedCategory, "CROSSFEED");
    EXPECT_EQ (panel->selectedSubcategory, "CROSSFEED");
    // Row 0 is the factory-defaults row, so a preset read from a file is found at 1 or later.
    EXPECT_GE (rowOf ("Warm"), 1);
    EXPECT_EQ (panel->subcategoryTable->getWidth(), 0) << "one sub-category row takes no width";

    // openPanel has already called show once; a repeat on an open panel must not fire onShown
    // again.
    panel->show();
    EXPECT_EQ (shows, 1);

    // The handler is shared by the tables, and the last argument says whose rows were clicked.
    // Category row 1 has two sub-categories, so their table takes 150 and the preset table drops
    // to 644.
    panel->cellClickedForTable (1, 1, TessaryTest::mouseEventAt (*panel, {}), panel->categoryRows);
    EXPECT_EQ (panel->selectedSubcategory, "GRAPHS_FULL");
    EXPECT_EQ (panel->subcategoryTable->getWidth(), 150);
    EXPECT_EQ (panel->presetTable->getWidth(), 644);
}

TEST_F (BrowserPanelTest, SearchFieldFiltersAndTheXClearsIt)
{
    writeCrossfeedPreset ("Warm Room", false);
    writeCrossfeedPreset ("Cold", false);
    openPanel();

    // Padding and lower case still match "Warm Room", so the filter trims and ignores case.
    // Passing true sends the change message that a typed edit would send.
    panel->searchEditor.setText ("  warm ", true);
    TessaryTest::flushMessages();
    EXPECT_TRUE (panel->clearSearchButton->isVisible());
    // Unfiltered there are three rows, the two files and the factory-defaults row; only "Cold"
    // drops out here.
    EXPECT_EQ (panel->presetRows.size(), 2u);
    // A 22-pixel button starting 26 before the field's right edge leaves 4 pixels inside it.
    EXPECT_EQ (panel->clearSearchButton->getBounds(),
               juce::Rectangle<int> (panel->searchEditor.getRight() - 26, 12, 22, 22));

    // triggerClick posts the click, so nothing has changed until the messages are flushed.
    panel->clearSearchButton->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_TRUE (panel->searchEditor.isEmpty());
    EXPECT_FALSE (panel->clearSearchButton->isVisible());
    EXPECT_EQ (panel->presetRows.size(), 3u);
}

TEST_F (BrowserPanelTest, DoubleClickLoadsAndClosesUnlessOpenIsOn)
{
    writeCrossfeedPreset ("Warm", false);
    openPanel();

    for (const auto keepOpen : { false, true })
    {
        panel->keepOpenButton->setToggleState (keepOpen, juce::sendNotificationSync);
        ASSERT_EQ (panel->keepOpenAfterLoad, keepOpen);
        // Clearing the name makes the second pass prove its own load instead of passing on the
        // value left by the first.
        processor->parameters.state.setProperty ("currentPresetName", "", nullptr);
        // The first pass closes the panel, so the flag is set back by hand; calling show would
        // start another opening.
        panel->isOpen = true;

        doubleClickPreset (rowOf ("Warm"));

        EXPECT_EQ (property ("currentPresetName"), "Warm") << keepOpen;
        EXPECT_EQ (property ("currentPresetCategory"), "CROSSFEED");
        EXPECT_EQ (property ("selectedPresetCategory"), "CROSSFEED");
        EXPECT_FALSE ((bool) processor->parameters.state.getProperty ("currentPresetDirty"));
        EXPECT_EQ (panel->isOpen, keepOpen);
        EXPECT_EQ (panel->selectedPresetRow, rowOf ("Warm"));
    }

    // Of the two passes, just the one with keepOpen off may ask the host to close.
    EXPECT_EQ (closeRequests, 1);
}

TEST_F (BrowserPanelTest, AFailedLoadIsReportedAndRecordsNothing)
{
    // The empty body leaves a file that is listed by name but carries no parameter value, which is
    // what makes its load fail.
    writeCrossfeedPreset ("Nothing Inside", false, "");
    openPanel();
    // A marker value: a failed load has to leave the previously recorded preset name as it was.
    processor->parameters.state.setProperty ("currentPresetName", "Before", nullptr);

    panel->selectedPresetRow = rowOf ("Nothing Inside");
    panel->loadButton->triggerClick();
    TessaryTest::flushMessages();

    EXPECT_EQ (noticeText(), "Preset Load Error | Failed to load preset: Nothing Inside");
    EXPECT_EQ (property ("currentPresetName"), "Before");
    EXPECT_TRUE (panel->isOpen);
    EXPECT_EQ (closeRequests, 0);
}

TEST_F (BrowserPanelTest, LoadOfAVanishedFileWarnsAndDoubleClickIgnoresIt)
{
    // The warning is a real window; the bare X server refuses a property JUCE sets on it.
    TessaryTest::tolerateXErrors();
    const auto file = writeCrossfeedPreset ("Gone", false);
    openPanel();
    // Deleted after the rescan, so the row is still listed while its file is gone.
    ASSERT_TRUE (file.deleteFile());

    // The double click gives up silently on a missing file, while the Load button below opens a
    // warning for the same row.
    doubleClickPreset (rowOf ("Gone"));
    EXPECT_EQ (panel->loadWarning, nullptr);
    EXPECT_EQ (panel->noticeDialog, nullptr);

    panel->selectedPresetRow = rowOf ("Gone");
    panel->loadButton->triggerClick();
    TessaryTest::flushMessages();

    ASSERT_NE (panel->loadWarning, nullptr);
    EXPECT_EQ (panel->loadWarning->getName(), "Preset Load Error");
    EXPECT_TRUE (panel->isOpen);

    // Ending the modal state completes through a later message, so the pointer is polled for up to
    // 2000 ms.
    panel->loadWarning->exitModalState (1);
    TessaryTest::pumpMessagesUntil ([this] { return panel->loadWarning == nullptr; }, 2000);
    EXPECT_EQ (panel->loadWarning, nullptr);
}

TEST_F (BrowserPanelTest, GraphLayoutPresetBecomesThePanelsLayout)
{
    const auto folder = PathConstants::getSharedGraphsUserDirectory ("SPLIT");
    (void) folder.createDirectory();
    const auto uuid = juce::Uuid().toDashedString();
    const auto file = folder.getChildFile ("Tall [id=" + uuid + "].xml");
    // The embedded layout says mode "full" while the preset belongs to the split panel. The checks
    // below expect "split", so the target panel decides the mode and not the file's own attribute.
    ASSERT_TRUE (file.replaceWithText (
        "<GRAPHS_PRESET name=\"Tall\" category=\"GRAPHS_SPLIT\" parameterGroupId=\"GRAPHS_SPLIT\" panel=\"split\" "
        "preset_uuid=\""
        + uuid
        + "\"><GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"hero-column-bands\">"
          "<Graph kind=\"spectrum\"/></GraphLayout></GRAPHS_PRESET>"));

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } broadcasts;
    processor->graphLayoutBroadcaster.addChangeListener (&broadcasts);

    openPanel();
    panel->cellClickedForTable (1, 1, TessaryTest::mouseEventAt (*panel, {}), panel->categoryRows);
    // Sub-category row 0 is GRAPHS_FULL, so row 1 brings up the split presets.
    panel->cellClickedForTable (1, 1, TessaryTest::mouseEventAt (*panel, {}), panel->subcategoryRows);
    ASSERT_GE (rowOf ("Tall"), 1);
    doubleClickPreset (rowOf ("Tall"));

    // One load writes the layout to two places, the processor's state and the stored user default
    // for split mode, and announces it with one broadcast.
    EXPECT_TRUE (property (GraphLayout::Store::SPLIT_KEY).contains ("mode=\"split\""));
    EXPECT_TRUE (GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::split).contains ("mode=\"split\""));
    EXPECT_EQ (property ("currentPresetName"), "Tall");
    EXPECT_EQ (property ("currentPresetCategory"), "GRAPHS_SPLIT");
    EXPECT_EQ (broadcasts.count, 1);
    EXPECT_FALSE (panel->isOpen);
    processor->graphLayoutBroadcaster.removeChangeListener (&broadcasts);
}

TEST_F (BrowserPanelTest, ColourAndBrokenGraphLayoutPresetsFailToLoad)
{
    const auto colour = PathConstants::getSharedColorUserDirectory();
    (void) colour.createDirectory();
    const auto uuid = juce::Uuid().toDashedString();
    ASSERT_TRUE (colour.getChildFile ("Night [id=" + uuid + "].xml")
                     .replaceWithText ("<COLOR_PRESET name=\"Night\" preset_uuid=\"" + uuid + "\"/>"));

    openPanel();
    // Category row 2 lists the colour presets. They show up as rows, yet loading one from here is
    // refused with a notice, the recorded name stays empty and the panel stays open.
    panel->cellClickedForTable (2, 1, TessaryTest::mouseEventAt (*panel, {}), panel->categoryRows);
    ASSERT_GE (rowOf ("Night"), 1);
    doubleClickPreset (rowOf ("Night"));

    EXPECT_EQ (noticeText(), "Preset Load Error | Failed to load preset: Night");
    EXPECT_TRUE (property ("currentPresetName").isEmpty());
    EXPECT_TRUE (panel->isOpen);
}

// A listed graph-layout file that changed into XML the preset gate refuses (here a processing
// instruction inside an element, on which JUCE's parser never returns) is a failed load.
TEST_F (BrowserPanelTest, AGraphLayoutFileTurnedMalformedFailsToLoad)
{
    const auto file = PathConstants::getSharedGraphsUserDirectory ("SPLIT").getChildFile ("Odd.xml");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<GRAPHS_PRESET name=\"Odd\"><?odd?><GraphLayout version=\"1\" mode=\"split\" "
                                       "pinned=\"0\" macro=\"hero-column-bands\"/></GRAPHS_PRESET>"));

    // Filled by hand to stand for a row listed earlier, so the loader is called directly and must
    // judge the file as it is now.
    PresetInfo preset;
    preset.name = "Odd";
    preset.filePath = file.getFullPathName();
    preset.parameterGroup = "GRAPHS_SPLIT";

    EXPECT_FALSE (
        PresetLoading::loadListedPreset (preset, processor->parameters, nullptr, processor->graphLayoutBroadcaster));
    EXPECT_TRUE (property ("currentPresetName").isEmpty());
}

TEST_F (BrowserPanelTest, DeletionRemovesTheRowAtOnceAfterTheConfirmation)
{
    const auto file = writeCrossfeedPreset ("Doomed", false);
    writeCrossfeedPreset ("Kept", false);
    openPanel();

    panel->selectedPresetRow = rowOf ("Doomed");
    panel->deleteButton->triggerClick();
    TessaryTest::flushMessages();

    auto* card = dynamic_cast<CustomPresetDeleteDialog*> (panel->deleteDialog.get());
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->presetName, "Doomed");
    // The card sits in the panel's overlay, not in a window of its own.
    EXPECT_EQ (card->getParentComponent(), &panel->dialogOverlay);

    // Confirms through the card's own handler, then waits until the panel has let go of the
    // dialog.
    card->onDelete();
    TessaryTest::pumpMessagesUntil ([this] { return panel->deleteDialog == nullptr; }, 2000);

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (rowOf ("Doomed"), -1) << "gone before the rescan";
    EXPECT_GE (rowOf ("Kept"), 1);
    // The selection is cleared along with the row; a kept index would point at whichever preset
    // moved up into its place.
    EXPECT_EQ (panel->selectedPresetRow, -1);
}

TEST_F (BrowserPanelTest, RefusalsAndClosingBeforeThePostedJobShowNoConfirmation)
{
    writeCrossfeedPreset ("Built In", true);
    writeCrossfeedPreset ("Mine", false);
    openPanel();

    // This row has no preset name, which is why the expected notice ends right after "Preset: ".
    panel->selectedPresetRow = 0; // the factory-defaults row
    panel->deleteButton->triggerClick();
    TessaryTest::flushMessages();
    EXPECT_EQ (noticeText(), "Cannot Delete Factory Preset | Factory presets cannot be deleted.\n\nPreset: ");

    for (auto* button : { panel->deleteButton.get(), panel->resaveButton.get() })
    {
        panel->selectedPresetRow = rowOf ("Mine");
        // Calling buttonClicked directly runs the handler at once, unlike triggerClick. Its dialog
        // job is then still queued when closePanel runs, and on the flush that job has to notice
        // the closed panel and show nothing.
        panel->buttonClicked (button);
        panel->closePanel();
        TessaryTest::flushMessages();
        EXPECT_EQ (panel->deleteDialog, nullptr);
        EXPECT_EQ (panel->resaveDialog, nullptr);
        panel->isOpen = true;
    }

    // With no row selected, all three buttons have to do nothing.
    panel->selectedPresetRow = -1;
    for (auto* button : { panel->deleteButton.get(), panel->resaveButton.get(), panel->loadButton.get() })
        panel->buttonClicked (button);
    TessaryTest::flushMessages();
    EXPECT_EQ (panel->resaveDialog, nullptr);
    EXPECT_EQ (panel->confirmDialog, nullptr);
    // The factory notice from the first step is never dismissed, so it accounts for the one child;
    // a second would mean a stray dialog.
    EXPECT_EQ (panel->dialogOverlay.getNumChildComponents(), 1) << "only the factory refusal";
}

TEST_F (BrowserPanelTest, TwoSaveCommandsLeaveOneDialog)
{
    openPanel();
    panel->showSavePresetDialog();
    // Requested again before any message is pumped, so the two requests overlap and must still end
    // in a single dialog.
    panel->showSavePresetDialog();
    TessaryTest::flushMessages();

    auto* dialog = dynamic_cast<CustomPresetSaveDialog*> (panel->saveDialog.get());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (panel->dialogOverlay.getNumChildComponents(), 1);
    EXPECT_EQ (dialog->nameEditor.getText(), "My Preset");
    // A 500 by 400 dialog centred in 942 by 600: (942 - 500) / 2 = 221 and (600 - 400) / 2 = 100.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (221, 100, 500, 400));

    dialog->onCancel();
    TessaryTest::pumpMessagesUntil ([this] { return panel->saveDialog == nullptr; }, 2000);
    EXPECT_EQ (panel->dialogOverlay.getNumChildComponents(), 0);
}

TEST_F (BrowserPanelTest, StateBroadcastRescansWithoutMigrationsAndCoalesces)
{
    openPanel();
    writeCrossfeedPreset ("Arrived", false);

    // The synchronous send calls the listeners inside the loop, so the pending flags can be
    // checked before the posted rescan runs.
    for (int i = 0; i < 5; ++i)
        processor->stateChangeBroadcaster.sendSynchronousChangeMessage();

    EXPECT_TRUE (panel->rescanPending);
    EXPECT_FALSE (panel->pendingRescanRunsMigrations);
    // A pending rescan can be upgraded: the broadcasts asked for one without migrations, and this
    // plain refresh joins it and turns them on. If the weaker request won, the migrations would be
    // skipped.
    panel->refreshPresetList();
    EXPECT_TRUE (panel->pendingRescanRunsMigrations) << "a plain refresh still runs the pass";

    TessaryTest::flushMessages();
    EXPECT_FALSE (panel->rescanPending);
    EXPECT_GE (rowOf ("Arrived"), 1);
}

TEST_F (BrowserPanelTest, ALanguageChangeOffTheMessageThreadIsAppliedLater)
{
    openPanel();
    // localeChanged runs on a background thread here, so the panel has to hand its component
    // changes over to the message thread.
    juce::Thread::launch ([panel = panel.get()] { panel->localeChanged(); });
    TessaryTest::pumpMessages (100);
    EXPECT_EQ (panel->loadButton->getButtonText(), "LOAD");

    auto* raw = panel.get();
    juce::WaitableEvent posted;
    juce::Thread::launch (
        [raw, &posted]
        {
            raw->localeChanged();
            posted.signal();
        });
    // Waits without pumping messages: the signal means localeChanged has returned, and its posted
    // call is still in the queue when the panel is deleted on the next line.
    posted.wait (2000);
    panel.reset(); // deleted before the posted call runs
    // The posted call now runs with its panel gone and must find that out by itself. Getting
    // through this flush without a crash is the whole check.
    TessaryTest::flushMessages();
    SUCCEED();
}
} // namespace PresetPanelTests
