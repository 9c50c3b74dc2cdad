/*
 * Drives a real TopBarPanel over a prepared processor and checks that the panel, the processor's
 * product state and the state tree's preset properties stay in step. Tests arrange the processor,
 * the mute source or the dialog factory first and build the bar afterwards, because the bar picks
 * up part of its setup when it is constructed. Handlers are mostly called directly and take effect
 * at once; clicks and calls from other threads arrive as messages, so those tests pump the queue
 * before checking. Small fakes replace the standalone mute source and audio dialog and record what
 * the bar did with them. Objects on a test's stack that the bar or processor points to must be
 * detached, or outlive that use.
 */
#include "ui/editor/TopBarPanel.h"

#include "EditorTestSupport.h"
#include "presets/PresetWriterService.h"
#include "processor/PathConstants.h"
#include "processor/ProductStateActions.h"
#include "theme/FactoryThemePresets.h"
#include "ui/graphs/GraphLayoutTypes.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/presets/LibraryPages.h"
#include "ui/presets/LibraryPanel.h"
#include "ui/presets/PresetPanel.h"

#include <algorithm>
#include <thread>

namespace
{
/** Counts the processor's action-state notifications. */
struct NotificationCounter : ProductState::ActionStateListener
{
    void productStateActionStateChanged() override { ++count; }
    int count = 0;
};

/** An input mute without the standalone window, published as the current source while it lives. */
class FakeMuteInputSource : public MuteInputSource
{
public:
    // Publishing happens in the constructor, so a fake must be created before the bar that is
    // meant to find it.
    explicit FakeMuteInputSource (bool initiallyMuted)
        : muted (initiallyMuted)
    {
        MuteInputSource::setCurrent (this);
    }

    // Clears the current source instead of bringing back an earlier one, so fakes are used one
    // after another and never nested.
    ~FakeMuteInputSource() override { MuteInputSource::setCurrent (nullptr); }

    bool isInputMuted() const override { return muted; }

    void setMuteInput (bool shouldMute) override
    {
        // Stored before the listeners are told, so a listener that asks isInputMuted during the
        // callback reads the new value.
        muted = shouldMute;
        for (auto* listener : listeners)
            listener->muteInputStateChanged (shouldMute);
    }

    void addMuteInputListener (Listener* listener) override
    {
        // Adding the same listener twice keeps one entry, so setMuteInput calls it once and a
        // single removal is enough.
        if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back (listener);
    }

    void removeMuteInputListener (Listener* listener) override
    {
        // A listener that isn't in the list leaves it unchanged.
        listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
    }

    bool muted;
    // Not owned. Public so that tests can see whether the bar has registered and unregistered.
    std::vector<Listener*> listeners;
};

/** What the bar asked of its audio settings dialogs; shared with the test, which outlives them. */
struct FakeAudioSettingsDialogLog
{
    int created = 0, destroyed = 0, opened = 0, recoloured = 0;
    // Kept only to compare addresses with the bar and the processor's parameters.
    juce::Component* lastOwner = nullptr;
    juce::AudioProcessorValueTreeState* lastState = nullptr;
};

/** Stands in for the standalone application's dialog: only records the requests. */
class FakeAudioSettingsDialog : public AudioSettingsDialogController
{
public:
    // Holds the log by reference and writes to it again on destruction, so the log has to outlive
    // the dialog.
    explicit FakeAudioSettingsDialog (FakeAudioSettingsDialogLog& logToWrite)
        : log (logToWrite)
    {
        ++log.created;
    }

    ~FakeAudioSettingsDialog() override { ++log.destroyed; }

    void open (juce::Component& owner, juce::AudioProcessorValueTreeState* state, TargetRegistry*) override
    {
        // Counts requests rather than opening a window, which is why the two getters below can
        // answer null.
        ++log.opened;
        log.lastOwner = &owner;
        log.lastState = state;
    }

    void refreshThemeColours() override { ++log.recoloured; }
    juce::DialogWindow* getDialog() const override { return nullptr; }
    juce::LookAndFeel* getLookAndFeel() const override { return nullptr; }

private:
    FakeAudioSettingsDialogLog& log;
};

// Fixture for the bar tests. The bar isn't built in SetUp, because several tests must first fill
// slots, swap the processor or publish a mute source; each test calls makeBar when its setup is
// ready.
class TopBarPanelTest : public EditorTest::EditorGuiTest
{
protected:
    void SetUp() override
    {
        EditorGuiTest::SetUp();
        // The locale manager is shared by the whole process, so a language loaded by an earlier
        // test would otherwise show up in the English texts compared here. Pumping lets messages
        // already posted run before a bar exists.
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
    }

    void TearDown() override
    {
        // The bar was built with references to the processor, so it goes before the base class
        // tears down.
        bar.reset();
        // The factory is global and may hold a lambda that captured a test's local log by
        // reference; left installed, it could be called by a later test after that log is gone.
        AudioSettingsDialogController::setFactory (nullptr);
        EditorGuiTest::TearDown();
    }

    // The 40-px height matches the bar in the layout tests, so bounds can be predicted from them.
    // A test that already has a bar resets it first: assigning over it would construct the new bar
    // while the old one is still registered.
    void makeBar (int width = 1200)
    {
        bar = std::make_unique<TopBarPanel> (processor->parameters, *processor);
        bar->setSize (width, 40);
    }

    /** A processor that believes it runs in the standalone application. */
    void useStandaloneProcessor()
    {
        // JUCE reads this setting in the AudioProcessor constructor, so it must be in place before
        // the processor is made. It is put back afterwards so that later processors don't count as
        // standalone. Since this replaces the processor, it must run while no bar refers to the
        // old one.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = makePreparedProcessor();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }

    // Writes a crossfeed preset from the processor's present parameters into the user's preset
    // folder, creating the shared directory first. Saving doesn't load the preset: the stepping
    // tests still start with nothing loaded.
    juce::File saveUserPreset (const juce::String& name)
    {
        PathConstants::ensureSharedCrossfeedDirectoryExists();
        PresetWriterService writer (processor->parameters, processor->crossfeedState.get());
        const auto result = writer.performParameterGroupSave (name, "CROSSFEED", {});
        // A fatal ASSERT can't be used here, because it needs a function that returns void.
        EXPECT_TRUE (result.success) << result.errorMessage;
        return juce::File (result.filePath);
    }

    bool bypassOn() { return parameterValue ("bypass") > 0.5f; }
    void setBypass (bool on) { setParameter ("bypass", on ? 1.0f : 0.0f); }

    juce::String pillText() { return bar->getPresetButton()->getButtonText(); }

    std::unique_ptr<TopBarPanel> bar;
};

// One long scenario in which later parts depend on the slots left by earlier ones, so the order of
// the blocks matters. The bypass parameter serves as the visible marker of which state is live.
TEST_F (TopBarPanelTest, ProductStatePressesFollowTheSlotCopyUndoAndRedoRules)
{
    // Starts from four empty slots and no active one (-1), whatever the prepared processor brought
    // along.
    for (auto& slot : processor->productStateSlots)
        slot = {};
    processor->activeProductStateSlot = -1;
    makeBar();

    NotificationCounter notifications;
    // The processor keeps a pointer to this local object, so it is removed again at the end of the
    // test.
    processor->productStateActionListeners.add (&notifications);

    using B = HorizontalButtonWDualToggle;
    auto& p = *processor;
    const auto press = [this] (int button) { bar->handleProductStateAction (button); };
    // Draws the slots in the order A to D, so "x-x-" means that A and C are filled.
    const auto filled = [&p]
    {
        juce::String s;
        for (auto& slot : p.productStateSlots)
            s << (slot.isFilled() ? "x" : "-");
        return s;
    };

    // An empty slot records the present state without changing it, and becomes active.
    setBypass (true);
    press (B::slotA);
    EXPECT_EQ (filled(), "x---");
    EXPECT_EQ (p.activeProductStateSlot, 0);
    EXPECT_TRUE (bypassOn());

    // A filled slot restores its state, also when pressed again.
    for (int round = 0; round < 2; ++round)
    {
        // Bypass is turned off before each press; otherwise the check below would pass even if the
        // slot restored nothing.
        setBypass (false);
        press (B::slotA);
        EXPECT_TRUE (bypassOn()) << round;
        EXPECT_EQ (p.activeProductStateSlot, 0);
    }

    // Copy, then C: C receives the clipboard row, the state switches to it, C is active, copy disarms.
    setBypass (false);
    // Copy takes the row while bypass is off. Bypass is then switched on, so finding it off after
    // pressing C proves that C got the copied row and not the live state.
    press (B::copy);
    EXPECT_TRUE (bar->isCopyArmed());
    setBypass (true);
    press (B::slotC);
    EXPECT_EQ (filled(), "x-x-");
    EXPECT_FALSE (bypassOn());
    EXPECT_EQ (p.activeProductStateSlot, 2);
    EXPECT_FALSE (bar->isCopyArmed());

    // Copy twice: disarmed, nothing pasted (the next slot press records instead).
    press (B::copy);
    // The second press cancels the first. The slots aren't touched by either, and the test goes on
    // with A and C filled.
    press (B::copy);
    EXPECT_FALSE (bar->isCopyArmed());

    // Paste with an empty clipboard only disarms.
    p.productStateClipboardRow = {};
    // Copy was disarmed above, so the empty clipboard plays no part: D is an empty slot and simply
    // records.
    bar->handleProductStateAction (B::slotD);
    EXPECT_EQ (filled(), "x-xx") << "not armed: D recorded the live state";
    press (B::copy);
    // Emptied after the press, because arming copy fills the clipboard again. B then stays empty:
    // an armed press is a paste attempt and doesn't fall back to recording.
    p.productStateClipboardRow = {};
    press (B::slotB);
    EXPECT_EQ (filled(), "x-xx");
    EXPECT_FALSE (bar->isCopyArmed());

    // Undo and redo with slot B active: B takes over the restored state.
    setBypass (false);
    // The two rows are captured in history order, off and then on, so the live state ends up equal
    // to the newest row and agrees with the cursor set to 1 below.
    const auto bypassOff = p.captureProductStateRow ("off");
    setBypass (true);
    const auto bypassOnRow = p.captureProductStateRow ("on");
    p.productStateHistory = { bypassOff, bypassOnRow };
    p.productStateHistoryCursor = 1;
    // Slot B is filled by hand with the live state, so the invariant checked after each step
    // already holds at the start.
    p.productStateSlots[1] = bypassOnRow;
    p.activeProductStateSlot = 1;

    struct Step
    {
        int button;
        int cursor;
        bool bypass;
        bool notified;
    };
    const Step steps[] = {
        { B::undo, 0, false, true },
        { B::undo, 0, false, false }, // at the oldest row: nothing
        { B::redo, 1, true, true },
        { B::redo, 1, true, false }, // at the newest row: nothing
    };

    for (const auto& step : steps)
    {
        // Compared with the count before the press, since the earlier presses may have notified
        // too. A step needs at least one notification, not an exact number.
        const auto before = notifications.count;
        press (step.button);
        EXPECT_EQ (p.productStateHistoryCursor, step.cursor);
        EXPECT_EQ (bypassOn(), step.bypass);
        EXPECT_EQ (notifications.count > before, step.notified);
        EXPECT_EQ (p.activeProductStateSlot, 1);
        // The active slot must hold the live state after each step, including the two that do
        // nothing at an end of the history.
        EXPECT_EQ (ProductState::holdSameState (p.productStateSlots[1], p.captureProductStateRow ("now")), true);
    }

    // With no active slot only the state is restored.
    p.activeProductStateSlot = -1;
    // A copy of B with bypass on, taken at cursor 1. Undo now turns bypass off, so an accidental
    // write to B would make the comparison fail.
    const auto slotB = p.productStateSlots[1];
    press (B::undo);
    EXPECT_FALSE (bypassOn());
    EXPECT_EQ (p.activeProductStateSlot, -1);
    EXPECT_TRUE (ProductState::holdSameState (p.productStateSlots[1], slotB));

    processor->productStateActionListeners.remove (&notifications);
}

// Relies on the bar's push counter, which grows by one for each value written to the pill, to show
// that unchanged values aren't sent again.
TEST_F (TopBarPanelTest, PushesTheShownStateOnlyOnChangeAndShowsItInANewBar)
{
    for (auto& slot : processor->productStateSlots)
        slot = {};
    // Filled before the bar exists, so the pill can only show A and C if the bar reads the
    // processor while it is being built.
    processor->productStateSlots[0] = processor->captureProductStateRow ("a");
    processor->productStateSlots[2] = processor->captureProductStateRow ("c");
    processor->activeProductStateSlot = 2;

    makeBar();
    auto* pill = bar->getPresetButton();
    EXPECT_EQ (pill->activeSlot, 2);
    EXPECT_EQ (pill->slotHasData, (std::array<bool, 4> { true, false, true, false }));
    EXPECT_EQ (bar->getShownStatePushCount(), 6) << "the first push writes every value";

    bar->updateProductStateActionButtonStates();
    EXPECT_EQ (bar->getShownStatePushCount(), 6) << "nothing changed: nothing pushed";

    // B is empty, so the press records into it: the active slot moves from 2 to 1 and B's flag
    // turns true. These two writes take the count from 6 to 8.
    bar->handleProductStateAction (HorizontalButtonWDualToggle::slotB);
    EXPECT_EQ (bar->getShownStatePushCount(), 8) << "active slot and B's filled flag";
    EXPECT_EQ (pill->activeSlot, 1);
    EXPECT_TRUE (pill->slotHasData[1]);

    // The processor's notification from another thread reaches the pill on the message thread.
    processor->activeProductStateSlot = 3;
    processor->productStateSlots[3] = processor->captureProductStateRow ("d");
    // The slot data is written before the thread starts and the thread is joined at once, so
    // nothing races; only the notification crosses threads. The pill is then polled while messages
    // run.
    std::thread ([this] { processor->notifyProductStateActionStateChanged(); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([pill] { return pill->activeSlot == 3 && pill->slotHasData[3]; }));
}

// Walks the label through no preset, stepping, the unsaved-changes mark and a change of category,
// all on one bar.
TEST_F (TopBarPanelTest, PillTextFollowsCategoryPresetAndDirtyMark)
{
    makeBar();
    EXPECT_EQ (pillText(), "Verevoved Preset:") << "no preset loaded";

    saveUserPreset ("Beta");
    saveUserPreset ("alpha");
    // The list is sorted without regard to case: alpha is 0, Beta is 1. With nothing loaded the
    // step counts from 0, so +1 lands on Beta; the next +1 wraps to alpha and -1 wraps back to
    // Beta.
    bar->stepPreset (+1);
    EXPECT_EQ (state().getProperty ("currentPresetName").toString(), "Beta") << "nothing loaded: next is the second";
    EXPECT_EQ (pillText(), "Verevoved Preset: Beta");

    bar->stepPreset (+1);
    EXPECT_EQ (pillText(), "Verevoved Preset: alpha") << "wraps";
    bar->stepPreset (-1);
    EXPECT_EQ (pillText(), "Verevoved Preset: Beta") << "wraps back";

    // Value tree listeners are called synchronously, so the dimming can be checked without pumping
    // messages.
    state().setProperty ("currentPresetDirty", true, nullptr);
    EXPECT_TRUE (bar->getPresetButton()->isLabelDimmed());
    state().setProperty ("currentPresetDirty", false, nullptr);
    EXPECT_FALSE (bar->getPresetButton()->isLabelDimmed());

    // A graph category: its label alone, and without graph presets the arrows load nothing.
    bar->handleCategoryMenuResult (2, bar->getCategoryMenuKeys());
    EXPECT_EQ (state().getProperty ("selectedPresetCategory").toString(), "GRAPHS_FULL");
    EXPECT_EQ (bar->getSelectedCategoryKey(), "GRAPHS_FULL");
    // The label contains a character outside ASCII written as UTF-8 bytes, so it has to be built
    // with fromUTF8.
    const auto graphsLabel = juce::String::fromUTF8 ("Graphs \xc2\xb7 Full Panel:");
    EXPECT_EQ (pillText(), graphsLabel);
    bar->stepPreset (+1);
    // The loaded preset is untouched: changing the category alone doesn't unload it, and neither
    // does a step through an empty list.
    EXPECT_EQ (state().getProperty ("currentPresetName").toString(), "Beta");

    // Back to crossfeed through the property (a restored state, the preset browser).
    state().setProperty ("selectedPresetCategory", "crossfeed", nullptr);
    EXPECT_EQ (bar->getSelectedCategoryKey(), "CROSSFEED");
    EXPECT_EQ (pillText(), "Verevoved Preset: Beta");
}

// Sets up one good and one unusable layout preset and expects the arrow to pass over the bad one
// without any trace of it in the state.
TEST_F (TopBarPanelTest, ArrowsLoadGraphLayoutPresetsAsTheBrowserDoesSkippingBrokenOnes)
{
    makeBar();
    PresetWriterService writer (processor->parameters, processor->crossfeedState.get());
    const auto saved = writer.performGraphsSave ("Wide", {}, GraphLayout::PanelMode::full);
    ASSERT_TRUE (saved.success) << saved.errorMessage;

    // Sorted after "Wide", so the next arrow tries it first; it holds no layout.
    const auto uuid = juce::Uuid().toDashedString();
    // Fatal, because without this file the arrow would find only "Wide" and the test would pass
    // without skipping anything. The same id goes into the file name and the XML.
    ASSERT_TRUE (
        PathConstants::getSharedGraphsUserDirectory ("FULL")
            .getChildFile ("Zebra [id=" + uuid + "].xml")
            .replaceWithText ("<GRAPHS_PRESET name=\"Zebra\" preset_uuid=\"" + uuid + "\"><Notes/></GRAPHS_PRESET>"));

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } broadcasts;
    // Registered after saving, so the count covers only what the arrow press causes.
    processor->graphLayoutBroadcaster.addChangeListener (&broadcasts);

    bar->handleCategoryMenuResult (2, bar->getCategoryMenuKeys());
    // The list is Wide at 0 and Zebra at 1. Nothing is loaded, so +1 tries Zebra first; as that
    // fails, the search goes on, wraps and loads Wide.
    bar->stepPreset (+1);
    // Gives a posted change message the chance to arrive before it is counted.
    TessaryTest::pumpMessages (10);

    EXPECT_EQ (state().getProperty ("currentPresetName").toString(), "Wide");
    EXPECT_EQ (state().getProperty ("currentPresetCategory").toString(), "GRAPHS_FULL");
    EXPECT_EQ (state().getProperty ("currentPresetFilePath").toString(), saved.filePath);
    EXPECT_EQ (broadcasts.count, 1);
    EXPECT_EQ (pillText(), juce::String::fromUTF8 ("Graphs \xc2\xb7 Full Panel: Wide"));
    processor->graphLayoutBroadcaster.removeChangeListener (&broadcasts);
}

TEST_F (TopBarPanelTest, CategoryMenuResultsAndASecondArrowPress)
{
    makeBar();
    const auto keys = bar->getCategoryMenuKeys();
    EXPECT_EQ (keys, (juce::StringArray { "CROSSFEED", "GRAPHS_FULL", "GRAPHS_SPLIT" }));
    // There are more labels than selectable keys, so the two lists can't share an index:
    // GRAPHS_SPLIT is key 2, but its label is number 4.
    EXPECT_EQ (bar->getCategoryLabels().size(), 5);

    struct Row
    {
        int result;
        juce::String expectedSelected;
    };
    // The rows run in order on one bar. 3 selects the third key, 0 is what JUCE reports for a
    // dismissed menu, and 9 is past the end; both leave GRAPHS_SPLIT selected until 1 changes it.
    for (const auto& row :
         { Row { 3, "GRAPHS_SPLIT" }, Row { 0, "GRAPHS_SPLIT" }, Row { 9, "GRAPHS_SPLIT" }, Row { 1, "CROSSFEED" } })
    {
        bar->handleCategoryMenuResult (row.result, keys);
        EXPECT_FALSE (bar->isCategoryMenuOpen());
        EXPECT_EQ (state().getProperty ("selectedPresetCategory").toString(), row.expectedSelected) << row.result;
    }

    // A second press of the arrow closes the menu without choosing.
    bar->showPresetCategoryPopupMenu();
    EXPECT_TRUE (bar->isCategoryMenuOpen());
    bar->showPresetCategoryPopupMenu();
    EXPECT_FALSE (bar->isCategoryMenuOpen());
    // Lets the closed menu's own callback run, to show that it doesn't change the selection
    // afterwards.
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (state().getProperty ("selectedPresetCategory").toString(), "CROSSFEED");
}

// Separates two rules: a selection made by hand survives a recolour and a relabel, but a language
// change goes back to the loaded preset's category once there is one.
TEST_F (TopBarPanelTest, SelectedGraphCategorySurvivesThemeAndLanguageChanges)
{
    makeBar();
    bar->handleCategoryMenuResult (3, bar->getCategoryMenuKeys());
    bar->refreshThemeColours();
    EXPECT_EQ (bar->getSelectedCategoryKey(), "GRAPHS_SPLIT");

    // A language change relabels the list and the pill in the new language.
    setParameter ("current_language", 4);
    LocaleManager::getInstance().loadLocale ("de");
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (bar->getSelectedCategoryKey(), "GRAPHS_SPLIT");
    EXPECT_EQ (bar->getCategoryLabels()[4],
               LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_split, 4));
    EXPECT_TRUE (pillText().startsWith (bar->getCategoryLabels()[4]));

    // ... and selects the category of the loaded preset again.
    state().setProperty ("currentPresetCategory", "CROSSFEED", nullptr);
    LocaleManager::getInstance().loadLocale ("de");
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (bar->getSelectedCategoryKey(), "CROSSFEED");
    // Undoes the parameter change; SetUp loads English again for the next test in this fixture.
    setParameter ("current_language", 0);
}

// No messages are pumped between building the bar and the checks, so the texts must be there when
// construction and the first layout are done.
TEST_F (TopBarPanelTest, TextsAreSetWithoutWaitingForALanguageNotification)
{
    makeBar();
    EXPECT_EQ (bar->getTitleLabel().getText(), "TESSARY 2");
    EXPECT_EQ (bar->getBypassButton()->getName(), "Bypass");
    EXPECT_EQ (bar->getPresetButton()->upArrowTooltip, "Load the previous preset in the selected category.");
    EXPECT_EQ (bar->getPresetButton()->actionButtonTooltips[HorizontalButtonWDualToggle::copy],
               "Copy the current product state. After copying, select A-D to paste into a slot.");
    EXPECT_TRUE (bar->getTitleLabel().isVisible());
    // The button exists only for a standalone processor, so code that uses it must expect null in
    // a plug-in.
    EXPECT_EQ (bar->getAudioSettingsButton(), nullptr) << "plug-in";
}

// Calls the bar's mute callback directly, without a source, to follow the layout and the ripple on
// the message thread and from another thread.
TEST_F (TopBarPanelTest, StandaloneMuteIndicatorAndAudioSettingsButton)
{
    useStandaloneProcessor();
    makeBar (1400);
    ASSERT_NE (bar->getAudioSettingsButton(), nullptr);
    auto& button = *bar->getAudioSettingsButton();
    // 1400 less the 10-px margin and the 30-px button gives 1360. The button moves left when the
    // indicator appears and must come back to exactly this place.
    EXPECT_EQ (button.getBounds(), (juce::Rectangle<int> { 1360, 5, 30, 30 }));
    EXPECT_FALSE (bar->getMuteIndicator().isVisible());

    bar->muteInputStateChanged (true);
    const auto& mute = bar->getMuteIndicator();
    EXPECT_EQ (mute.getText(), "Mute");
    EXPECT_TRUE (mute.isVisible());
    EXPECT_EQ (mute.getRight(), 1390);
    EXPECT_EQ (button.getRight(), mute.getX() - 5);
    EXPECT_TRUE (button.rippleEnabled);

    bar->muteInputStateChanged (false);
    EXPECT_FALSE (bar->getMuteIndicator().isVisible());
    EXPECT_FALSE (button.rippleEnabled);
    EXPECT_EQ (button.getBounds(), (juce::Rectangle<int> { 1360, 5, 30, 30 }));

    // From another thread the change is posted.
    std::thread ([this] { bar->muteInputStateChanged (true); }).join();
    EXPECT_FALSE (bar->getMuteIndicator().isVisible());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return bar->getMuteIndicator().isVisible(); }));

    // A posted update that arrives after the bar is gone does nothing.
    std::thread ([this] { bar->muteInputStateChanged (false); }).join();
    bar.reset();
    TessaryTest::pumpMessages (20);
}

TEST_F (TopBarPanelTest, MuteIndicatorFollowsTheCurrentMuteInputSourceWithoutTheStandaloneWindow)
{
    // A plug-in ignores any source: no indicator, no registration.
    {
        // Starts muted, so a bar that did listen to it would show the indicator.
        FakeMuteInputSource source (true);
        makeBar (1400);
        EXPECT_TRUE (source.listeners.empty());
        EXPECT_FALSE (bar->getMuteIndicator().isVisible());
        // The bar has to go before useStandaloneProcessor replaces the processor it refers to.
        bar.reset();
    }

    useStandaloneProcessor();
    FakeMuteInputSource source (true);
    makeBar (1400);
    // Fatal, because the rest of the test depends on the bar being registered.
    ASSERT_EQ (source.listeners.size(), 1u);
    EXPECT_TRUE (bar->getMuteIndicator().isVisible()) << "the state when the bar was built";
    EXPECT_EQ (bar->getMuteIndicator().getText(), "Mute");
    EXPECT_TRUE (bar->getAudioSettingsButton()->rippleEnabled);

    // Sent on the message thread, so the bar reacts within the call and needs no pumping.
    source.setMuteInput (false);
    EXPECT_FALSE (bar->getMuteIndicator().isVisible());
    EXPECT_FALSE (bar->getAudioSettingsButton()->rippleEnabled);
    source.setMuteInput (true);
    EXPECT_TRUE (bar->getMuteIndicator().isVisible());

    // The source is a local and would be gone before TearDown destroys the bar, so the bar is
    // released here, while it can still unregister.
    bar.reset();
    EXPECT_TRUE (source.listeners.empty()) << "the bar unregisters when it goes";
}

TEST_F (TopBarPanelTest, AudioSettingsButtonOpensTheInstalledDialogFactorysDialog)
{
    useStandaloneProcessor();
    juce::Component parent;
    // triggerClick only posts the click, so messages must run before its effect can be seen.
    const auto clickAudioSettings = [this]
    {
        bar->getAudioSettingsButton()->triggerClick();
        TessaryTest::pumpMessages (20);
    };

    // Without a factory (no standalone application) the button only keeps its state.
    makeBar (1400);
    parent.addAndMakeVisible (*bar);
    clickAudioSettings();
    EXPECT_TRUE (bar->getAudioSettingsButton()->getToggleState());
    EXPECT_EQ (bar->getNativeAudioDialog(), nullptr);
    // Released so that the next bar is built after the factory is installed, with its button off.
    bar.reset();

    FakeAudioSettingsDialogLog log;
    AudioSettingsDialogController::setFactory ([&log] { return std::make_unique<FakeAudioSettingsDialog> (log); });
    makeBar (1400);
    EXPECT_EQ (log.created, 0) << "made on the first request only";

    // Outside a window nothing is asked for.
    clickAudioSettings();
    // Two clicks switch the button on and off again, so it is off when the bar gets a parent.
    clickAudioSettings();
    EXPECT_EQ (log.created, 0);

    parent.addAndMakeVisible (*bar);
    // Three clicks switch it on, off and on. Only switching on asks for the dialog, hence two
    // openings, both through the one controller made by the first.
    clickAudioSettings();
    clickAudioSettings();
    clickAudioSettings();
    EXPECT_EQ (log.created, 1) << "one controller serves every request";
    EXPECT_EQ (log.opened, 2);
    EXPECT_EQ (log.lastOwner, bar.get());
    EXPECT_EQ (log.lastState, &processor->parameters);

    // A theme change is passed on to the dialog that already exists.
    bar->refreshThemeColours();
    EXPECT_EQ (log.recoloured, 1);

    bar.reset();
    EXPECT_EQ (log.destroyed, 1) << "the bar takes its dialog down with it";
}

// Hiding the button for lack of room must also switch it off and report the closing, or the drawer
// would stay open with nothing visible to close it.
TEST_F (TopBarPanelTest, SqueezedAudioSettingsButtonClosesItsDrawer)
{
    useStandaloneProcessor();
    makeBar (1400);

    int requested = 0, closed = 0;
    bar->onAudioSettingsRequested = [&requested] { ++requested; };
    bar->onAudioSettingsClosed = [&closed] { ++closed; };

    auto& button = *bar->getAudioSettingsButton();
    button.triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (requested, 1);

    // At 560 px the row is 50 px short of the 610 it needs with the button, so the button is
    // hidden. setSize lays the bar out at once, so no messages are needed.
    bar->setSize (560, 40);
    EXPECT_FALSE (button.isVisible());
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (closed, 1);

    bar->setSize (1400, 40);
    EXPECT_TRUE (button.isVisible());
    EXPECT_EQ (closed, 1) << "a visible button that is off closes nothing";
}

// Compares the logo's pixels before and after a theme change: the shape, held in the alpha
// channel, must stay while the colour follows the theme.
TEST_F (TopBarPanelTest, LogoFollowsThePrimaryTextColourKeepingItsAlpha)
{
    makeBar();
    // Samples a coarse grid instead of each pixel. Both calls visit the same coordinates, so equal
    // indexes mean the same spot in the logo.
    const auto logoPixels = [this]
    {
        const auto image = bar->getLogo()->getImage();
        std::vector<juce::Colour> pixels;
        for (int y = 0; y < image.getHeight(); y += 7)
            for (int x = 0; x < image.getWidth(); x += 13)
                pixels.push_back (image.getPixelAt (x, y));
        return pixels;
    };

    const auto dark = logoPixels();
    setTheme (Theme::FactoryThemePresets::get (7));
    bar->refreshThemeColours();
    const auto light = logoPixels();
    // Read after setTheme, because the theme change replaces this colour.
    const auto primary = TemplateConstantsV2::Text::PRIMARY;

    ASSERT_EQ (dark.size(), light.size());
    int inked = 0;
    for (size_t i = 0; i < dark.size(); ++i)
    {
        EXPECT_EQ (dark[i].getAlpha(), light[i].getAlpha());
        // Only fully opaque pixels are compared by colour. JUCE stores ARGB images premultiplied,
        // so partly transparent pixels lose precision and wouldn't match exactly.
        if (light[i].getAlpha() == 255)
        {
            ++inked;
            EXPECT_EQ (light[i].getARGB(), primary.withAlpha ((juce::uint8) 255).getARGB());
        }
    }
    // Without enough opaque samples the loop above would have checked no colours and still passed.
    EXPECT_GT (inked, 100) << "the wordmark has ink";

    const auto firstInked = std::find_if (light.begin(), light.end(), [] (auto c) { return c.getAlpha() == 255; });
    ASSERT_NE (firstInked, light.end());
    // Looks up the same sample in the earlier image, to rule out that the logo had this colour all
    // along.
    EXPECT_NE (dark[(size_t) (firstInked - light.begin())].getARGB(), firstInked->getARGB()) << "the theme changed it";
}

// Follows the order in which a click on the pill finds its target: the installed callback, then
// the library, then the browser, and otherwise nothing.
TEST_F (TopBarPanelTest, WithoutTheEditorsCallbackThePillTogglesTheLibraryThenTheBrowser)
{
    makeBar();
    juce::Component host;
    host.setSize (1000, 700);
    LibraryPanel library;
    host.addChildComponent (library);
    // A dummy page takes index 0 so that the presets page is at index 1; a library that merely
    // opened on its first page would then fail.
    library.addPage ("other", "presetpanel_title", std::make_unique<juce::Component>(), {});
    library.addPage (LibraryPages::presets, "presetpanel_title", std::make_unique<juce::Component>(), {});
    PresetPanel browser (processor->parameters, *processor);
    bar->setLibraryPanel (&library);
    bar->setPresetPanel (&browser);

    // The click is posted, so the queue is flushed before the open state is read.
    const auto clickPill = [this]
    {
        bar->getPresetButton()->triggerClick();
        TessaryTest::flushMessages();
    };

    // The library opens on its presets page, whichever page was current, and closes again.
    library.setCurrentPage (0, false);
    clickPill();
    EXPECT_TRUE (library.isOpen);
    EXPECT_EQ (library.currentPage, 1);
    clickPill();
    EXPECT_FALSE (library.isOpen);

    // Open on another page: the click turns to the presets page and leaves it open.
    clickPill();
    // The page is changed while the library is open, so the next click finds it open on the wrong
    // page and has to turn the page instead of closing.
    library.setCurrentPage (0, false);
    clickPill();
    EXPECT_TRUE (library.isOpen);
    EXPECT_EQ (library.currentPage, 1);
    library.hide();

    // Without the library the browser itself shows and hides; without either, nothing happens.
    bar->setLibraryPanel (nullptr);
    clickPill();
    EXPECT_TRUE (browser.isOpen);
    clickPill();
    EXPECT_FALSE (browser.isOpen);
    bar->setPresetPanel (nullptr);
    clickPill();
    EXPECT_FALSE (browser.isOpen);

    // The editor's callback, once installed, is all a click does.
    int requests = 0;
    // The library is connected again on purpose: that it stays closed shows that the callback
    // replaces the built-in behaviour and isn't an extra step.
    bar->setLibraryPanel (&library);
    bar->onPresetOverlayRequested = [&requests] { ++requests; };
    clickPill();
    EXPECT_EQ (requests, 1);
    EXPECT_FALSE (library.isOpen);
}

// The bar takes its list from the connected browser's filter at the time of the step, so changing
// the filter needs no call to the bar.
TEST_F (TopBarPanelTest, TheBrowsersSourceFilterDecidesWhatTheArrowsStepThrough)
{
    makeBar();
    saveUserPreset ("Solo");
    PresetPanel browser (processor->parameters, *processor);
    bar->setPresetPanel (&browser);

    // The only preset saved here is a user preset, so this filter leaves an empty list and the
    // step must load nothing.
    browser.setSourceFilter (PresetPanel::SourceFilter::Factory);
    bar->stepPreset (+1);
    EXPECT_TRUE (state().getProperty ("currentPresetName").toString().isEmpty()) << "no factory preset here";

    browser.setSourceFilter (PresetPanel::SourceFilter::User);
    // With a single entry, +1 from the start wraps back to index 0 and loads Solo.
    bar->stepPreset (+1);
    EXPECT_EQ (state().getProperty ("currentPresetName").toString(), "Solo");
}
} // namespace
