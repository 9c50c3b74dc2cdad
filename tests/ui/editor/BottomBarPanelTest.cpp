/*
 * Drives a real BottomBarPanel on a processor and checks how its children, notices, migrate pill
 * and language choice follow outside state. That state arrives by three paths: direct calls on the
 * message thread, which take effect at once; registry, language and locale changes from a worker
 * thread, which show up after messages are pumped; and the player parameter, which waits for the
 * panel's timer. The current locale lives in the LocaleManager singleton and so carries over
 * between tests, which is why the fixture loads English both before and after each one.
 */
#include "ui/editor/BottomBarPanel.h"

#include "EditorTestSupport.h"
#include "migrations/MigrationDialog.h"
#include "support/ParameterTreeHost.h"
#include "ui/locale/LocaleManager.h"

#include <thread>

namespace
{
using R = juce::Rectangle<int>;

class BottomBarPanelTest : public EditorTest::EditorGuiTest
{
protected:
    void SetUp() override
    {
        EditorGuiTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
    }

    void TearDown() override
    {
        // The bar was built on the processor and its parameters, so it goes before the base
        // fixture's teardown runs.
        bar.reset();
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
        EditorGuiTest::TearDown();
    }

    void makeBar (int width = 1200, int height = 40)
    {
        bar = std::make_unique<BottomBarPanel> (processor->parameters, *processor);
        bar->setSize (width, height);
    }

    static juce::String currentLanguage() { return LocaleManager::getInstance().getCurrentLanguage(); }

    std::unique_ptr<BottomBarPanel> bar;
};

/** Calls a function whenever a component is moved or resized. */
struct ResizeHook : juce::ComponentListener
{
    // Must be set before the hook is attached, since calling an empty std::function throws.
    std::function<void()> onResize;
    void componentMovedOrResized (juce::Component&, bool, bool) override { onResize(); }
};

TEST_F (BottomBarPanelTest, PlacesItsChildrenAndNotices)
{
    makeBar();
    EXPECT_EQ (bar->getMenuComponent()->getBounds(), (R { 5, 5, 80, 30 }));
    EXPECT_EQ (bar->getLanguageButton()->getBounds(), (R { 93, 5, 62, 30 }));
    EXPECT_EQ (bar->getBlackoutButton()->getBounds(), (R { 163, 5, 30, 30 }));
    EXPECT_FALSE (bar->getMigratePill()->isVisible());
    EXPECT_EQ (bar->getLastLayout().noticeAreaX, 205);
    EXPECT_EQ (bar->getLastLayout().noticeAreaWidth, 768);

    // The player notice, centred on the bar.
    bar->updateInternalAudioPlayerNotice (true);
    const auto& player = bar->getInternalPlayerNotice();
    EXPECT_EQ (player.getText(), "Internal Audio Player Enabled");
    // The inner width 1190 starts at 5, so the centre is 600; one pixel of slack covers rounding
    // when the notice has an odd width.
    EXPECT_NEAR (player.getBounds().getCentreX(), 600, 1);

    // A forced peak detection joins it; reason 7 shows the prefix alone, in capitals.
    processor->peakDetectionForceReason.store (7);
    bar->updatePeakDetectionForceNotice();
    const auto& peak = bar->getPeakDetectionNotice();
    EXPECT_EQ (peak.getText(), "WINDOW PEAK DETECTION FORCED: ");
    EXPECT_EQ (peak.getX() - player.getRight(), 8);

    processor->peakDetectionForceReason.store (4);
    bar->updatePeakDetectionForceNotice();
    EXPECT_EQ (peak.getText(), "WINDOW PEAK DETECTION FORCED: LIMITER SETTLING TRANSITION");

    processor->peakDetectionForceReason.store (0);
    bar->updateInternalAudioPlayerNotice (false);
    bar->updatePeakDetectionForceNotice();
    EXPECT_TRUE (player.getBounds().isEmpty());
    EXPECT_TRUE (peak.getBounds().isEmpty());
}

TEST_F (BottomBarPanelTest, MigratePillFollowsTheRegistryAndTheDialogAcknowledgesRuns)
{
    makeBar();
    auto& registry = processor->migrationRegistry;

    Migration::Definition announced;
    announced.id = "test.announced";
    announced.runMode = 1;
    announced.titleKey = "migration_pill_label";
    announced.descriptionKey = "migration_pill_tooltip_ready";
    registry.definitions.push_back (announced);

    Migration::PendingItem item;
    // The item points at the registry's own copy, not at the local, so that definition must stay
    // in place while the item is in use; it is queued a second time at the end of the test.
    item.definition = &registry.definitions.back();
    item.count = 5;
    registry.pending = { item };
    // On the message thread notify reaches the pill before it returns, so the checks follow
    // without pumping.
    registry.notify();

    auto* pill = bar->getMigratePill();
    EXPECT_TRUE (pill->isVisible());
    EXPECT_EQ (pill->getButtonText(), juce::String::fromUTF8 ("MIGRATE \xc2\xb7 5"));
    EXPECT_EQ (pill->getTooltip(), "5 item(s) need migrating. Click to review and migrate.");
    EXPECT_TRUE (pill->isPulsing());
    EXPECT_LT (bar->getLastLayout().noticeAreaWidth, 768);
    EXPECT_EQ (pill->getBounds(), bar->getLastLayout().pill);

    // A reported run that migrated items, nothing pending: MIGRATED until the dialog has shown it.
    registry.pending.clear();
    Migration::SessionRecord record;
    record.definitionId = announced.id;
    record.result.migrated = 4;
    registry.sessionRecords.push_back (record);
    registry.notify();
    EXPECT_EQ (pill->getButtonText(), "MIGRATED");
    // The tooltip counts recorded runs and not items: one record with 4 migrated items reads as 1.
    EXPECT_EQ (pill->getTooltip(), "1 change(s) were applied automatically. Click for details.");

    // The dialog becomes a child of the component that holds the bar, so the bar needs a parent
    // before the click. The root does not own the bar; the fixture still does.
    juce::Component root;
    root.setSize (900, 700);
    root.addAndMakeVisible (*bar);
    // triggerClick only posts the click, so the dialog exists after the pump.
    pill->triggerClick();
    TessaryTest::pumpMessages (20);
    ASSERT_NE (bar->getMigrationDialog(), nullptr);
    EXPECT_EQ (bar->getMigrationDialog()->getParentComponent(), &root);
    // Showing the dialog acknowledges the run, and with nothing pending the pill has no reason to
    // stay; its space goes back to the notices.
    EXPECT_FALSE (pill->isVisible());
    EXPECT_EQ (bar->getLastLayout().noticeAreaWidth, 768);

    bar->getMigrationDialog()->close();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return bar->getMigrationDialog() == nullptr; }));

    // Registry notifications from a worker thread are re-posted.
    registry.pending = { item };
    // join keeps the message thread blocked until the worker is done, so the re-posted
    // notification can reach the pill only in the pump that follows.
    std::thread ([&registry] { registry.notify(); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([pill] { return pill->isVisible(); }));
    root.removeChildComponent (bar.get());
}

TEST_F (BottomBarPanelTest, LanguageMenuSetsTheParameterAndLoadsTheLocale)
{
    makeBar();
    EXPECT_EQ (bar->getLanguageLabels()[2], juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)"));
    EXPECT_EQ (BottomBarPanel::languageLabelFor ("DE"), "DEUTSCH (DE)");
    EXPECT_EQ (BottomBarPanel::languageLabelFor ("xx"), "XX");

    // Menu results count from 1 and language indices from 0, so 5 selects index 4.
    bar->handleLanguageMenuResult (5); // DEUTSCH (DE)
    // The parameter's own value is normalised over the range 0 to 6, giving 4 / 6, while
    // parameterValue below reads the plain index 4.
    EXPECT_NEAR (processor->parameters.getParameter ("current_language")->getValue(), 4.0f / 6.0f, 1.0e-6f);
    EXPECT_EQ (parameterValue ("current_language"), 4.0f);
    EXPECT_EQ (currentLanguage(), "de");
    EXPECT_EQ (bar->getSelectedLanguageIndex(), 4);

    // Dismissed or out-of-range results change nothing.
    for (const int result : { 0, 8 })
    {
        // 0 is what a juce::PopupMenu returns when dismissed, and 8 is one past the seventh and
        // last language.
        bar->handleLanguageMenuResult (result);
        EXPECT_EQ (currentLanguage(), "de");
        EXPECT_EQ (bar->getSelectedLanguageIndex(), 4);
    }

    // The parameter set from another thread (a host's automation) switches the locale.
    std::thread ([this] { setParameter ("current_language", 2.0f); }).join();
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([] { return currentLanguage() == "jp"; }, 1000));
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (bar->getSelectedLanguageIndex(), 2);
    setParameter ("current_language", 0.0f);
}

TEST_F (BottomBarPanelTest, ANewBarLoadsTheStoredLanguage)
{
    setParameter ("current_language", 2.0f);
    makeBar();
    // SetUp loaded English, so jp can only come from making the bar, and it is in place before the
    // test pumps messages.
    EXPECT_EQ (currentLanguage(), "jp");
    TessaryTest::pumpMessages (20);
    EXPECT_EQ (bar->getSelectedLanguageIndex(), 2);
    EXPECT_TRUE (bar->getBlackoutButton()->getTooltip().isNotEmpty());
    EXPECT_NE (bar->getBlackoutButton()->getTooltip(), "Kill all UI rendering for zero-cost listening");
    setParameter ("current_language", 0.0f);
}

TEST_F (BottomBarPanelTest, WorksWithoutTheLanguageAndPlayerParameters)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false));
    TessaryTest::ParameterTreeHost host (std::move (layout));

    BottomBarPanel bare (host.parameters, *processor);
    bare.setSize (1200, 40);
    EXPECT_FALSE (bare.getInternalPlayerNotice().isVisible());

    bare.handleLanguageMenuResult (5);
    EXPECT_EQ (currentLanguage(), "de") << "the chosen locale still loads";
    // The locale is de at this point, so the switch to en shows that the sync loads index 0 when
    // there is no parameter to read.
    bare.syncLanguageSelectionFromState();
    EXPECT_EQ (currentLanguage(), "en") << "the missing parameter reads as English";
}

TEST_F (BottomBarPanelTest, PlayerParameterFromAnotherThreadReachesTheNoticeThroughTheTimer)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (
        std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "demoPlayerEnabled", 1 }, "Player", false));
    layout.add (
        std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "current_language", 1 }, "Language", 0, 6, 0));
    TessaryTest::ParameterTreeHost host (std::move (layout));

    BottomBarPanel withPlayer (host.parameters, *processor);
    withPlayer.setSize (1200, 40);
    EXPECT_FALSE (withPlayer.getInternalPlayerNotice().isVisible());

    auto* player = host.parameters.getParameter ("demoPlayerEnabled");
    std::thread ([player] { player->setValueNotifyingHost (1.0f); }).join();
    EXPECT_FALSE (withPlayer.getInternalPlayerNotice().isVisible()) << "nothing is touched on the calling thread";
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return withPlayer.getInternalPlayerNotice().isVisible(); },
                                                 BottomBarPanel::TIMER_INTERVAL_MS * 4));
    EXPECT_EQ (withPlayer.getInternalPlayerNotice().getText(), "Internal Audio Player Enabled");

    player->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return ! withPlayer.getInternalPlayerNotice().isVisible(); }, 1000));
}

TEST_F (BottomBarPanelTest, NestedLocaleChangeReturnsAndOffThreadCallsArePosted)
{
    makeBar();
    BottomBarPanel other (processor->parameters, *processor);
    other.setSize (1200, 40);

    // Every layout pass of bar A moves its MENU control back; the hook then calls bar B's
    // localeChanged from inside A's and moves the control away again for the next pass.
    ResizeHook hook;
    std::vector<int> effects;
    // Stops the hook from answering the move it makes itself, which would recurse without end, as
    // setBounds calls listeners synchronously.
    bool moving = false;
    hook.onResize = [&]
    {
        if (moving)
            return;
        const auto before = other.getLocaleChangeCount();
        other.localeChanged();
        // One entry per layout pass: 1 if the other bar handled the call, 0 if it returned early
        // because this bar's locale change was already running. The guard therefore has to span
        // both bars.
        effects.push_back (other.getLocaleChangeCount() - before);
        moving = true;
        bar->getMenuComponent()->setBounds (0, 0, 1, 1);
        moving = false;
    };
    // A wrong size set before the listener is attached gives the first layout pass something to
    // move; unchanged bounds would notify nobody.
    bar->getMenuComponent()->setBounds (0, 0, 1, 1);
    bar->getMenuComponent()->addComponentListener (&hook);

    bar->localeChanged();
    // The hook is a local, so it is detached before it goes out of scope, and before resized puts
    // the control back, which would otherwise set off another call.
    bar->getMenuComponent()->removeComponentListener (&hook);
    bar->resized();

    // The pill is brought up to date before the guard; the layout under the guard is nested.
    ASSERT_GE (effects.size(), 2u);
    EXPECT_EQ (effects.front(), 1);
    EXPECT_EQ (effects.back(), 0) << "the nested call did nothing";

    // From another thread the call is re-posted to the message thread.
    const auto before = bar->getLocaleChangeCount();
    std::thread ([this] { bar->localeChanged(); }).join();
    EXPECT_EQ (bar->getLocaleChangeCount(), before);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return bar->getLocaleChangeCount() == before + 1; }));
}
} // namespace
