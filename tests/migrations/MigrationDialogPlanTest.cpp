/*
 * Checks the layout, texts and selection rules that MigrationDialogPlan derives from a migration
 * registry, without opening a dialog. A test typically fills a Fixture with definitions, calls its
 * build(), which refreshes detection and then makes a plan, and compares the plan's cards, texts
 * and pixel heights with literal values. Ticks live in the Fixture's choices and a plan is a
 * snapshot, so a test that changes ticks or items builds again to see them in the rows. Heights
 * are written as sums, with 58 and 52 framing what the dialog lists.
 */
#include "migrations/MigrationDialogPlan.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

using Plan = MigrationDialogPlan;
using Migration::Definition;
using Migration::Item;

namespace
{
/** A measurer that reports a fixed description height. */
Plan::DescriptionMeasurer fixedHeight (float height)
{
    return [height] (const juce::String&, int) { return height; };
}

Item item (const std::string& id, const std::string& group, bool selectable = true, bool byDefault = true,
           bool copy = false)
{
    Item i;
    i.id = id;
    i.label = "Item " + id;
    i.groupKey = group;
    i.groupTitle = group.empty() ? std::string() : "Group " + group;
    i.selectable = selectable;
    i.selectedByDefault = byDefault;
    i.offersCopy = copy;
    return i;
}

/** A registry fixture: definitions are added, then detected. Items can change between builds. */
struct Fixture
{
    // Registers a definition with no preconditions and no listItems; a test sets those through the
    // returned reference. It points into the registry's list, so it is used before the next add().
    // The count is what detection reports: 0 leaves the definition without a card.
    Definition& add (const std::string& id, int runMode, int count = 3)
    {
        Definition d;
        d.id = id;
        d.titleKey = "migration_settings_button";
        d.descriptionKey = "migration_settings_description";
        d.runMode = runMode;
        d.detect = [count] { return count; };
        d.run = [] (Migration::RunProgress&) { return Migration::Result {}; };
        registry.definitions.push_back (std::move (d));
        return registry.definitions.back();
    }

    // Detection has to run first, since the plan works from the detected counts. The default
    // description height of 16 is raised to the minimum of 20, which is the 20 that opens the card
    // heights below.
    Plan build (const std::string& definitionFilter = {}, const std::string& groupFilter = {},
                const std::string& syncFailed = {}, bool showLog = false, float descriptionHeight = 16.0f)
    {
        registry.refreshDetection();
        return Plan::build (registry, definitionFilter, groupFilter, choices, syncFailed, showLog,
                            fixedHeight (descriptionHeight));
    }

    Migration::Registry registry;
    // Carries ticks from one build to the next, keyed by definition id and then item id. Building
    // also updates it: an item no longer listed loses its entry.
    Plan::Choices choices;
};

// A remedy button needs both a label and an action; with the defaults the card is blocked but
// offers no button.
Migration::Precondition failing (const char* messageKey, const char* actionLabelKey = nullptr,
                                 std::function<void()> action = {})
{
    return { [] { return false; }, messageKey, actionLabelKey, std::move (action) };
}

Migration::Precondition holding (const char* messageKey)
{
    return { [] { return true; }, messageKey, nullptr, {} };
}

// Flattens the rows so that order and grouping can be compared at once. Headers get a "#", so the
// header of the empty group is a bare "#".
std::vector<std::string> keysOf (const Plan::Card& card)
{
    std::vector<std::string> keys;

    for (const auto& row : card.rows)
        keys.push_back ((row.isHeader ? "#" : "") + row.key);

    return keys;
}
} // namespace

class MigrationDialogPlanTest : public ::testing::Test
{
protected:
    void SetUp() override { LocaleManager::getInstance().loadLocale ("en"); }
};

TEST_F (MigrationDialogPlanTest, AnEmptyRegistrySaysSoIn520By130)
{
    Fixture f;
    const auto plan = f.build();

    EXPECT_TRUE (plan.cards.empty());
    EXPECT_TRUE (plan.showNone);
    EXPECT_EQ (plan.noneText, "Nothing to migrate.");
    EXPECT_FALSE (plan.showCompleted);
    EXPECT_EQ (plan.logToggleText, "Show log");
    EXPECT_FALSE (plan.logToggleEnabled);
    EXPECT_FALSE (plan.logVisible);
    EXPECT_EQ (plan.closeText, "Close");
    EXPECT_EQ (Plan::WIDTH, 520);
    EXPECT_EQ (plan.height, 130);
}

TEST_F (MigrationDialogPlanTest, CardsForEveryRunModeButTheSilentOne)
{
    // Run mode 0 gets no card even when a precondition fails, and "idle" has none because it
    // detects 0 items. The other two come out in the order they were added.
    Fixture f;
    f.add ("silent", 0);
    f.add ("silent-blocked", 0).preconditions.push_back (failing ("migration_needs_desktop"));
    f.add ("announced", 1);
    f.add ("manual", 2);
    f.add ("idle", 2, 0);

    const auto plan = f.build();
    ASSERT_EQ (plan.cards.size(), 2u);
    EXPECT_EQ (plan.cards[0].definitionId, "announced");
    EXPECT_EQ (plan.cards[1].definitionId, "manual");
    EXPECT_EQ (plan.cards[1].description, "3 item(s) need migrating. Open the migration dialog to review them.")
        << "{count} filled";
    EXPECT_FALSE (plan.showNone);

    const auto filtered = f.build ("manual");
    ASSERT_EQ (filtered.cards.size(), 1u);
    EXPECT_EQ (filtered.cards[0].definitionId, "manual");
}

TEST_F (MigrationDialogPlanTest, CardStatesAndHeights)
{
    // One registry state and what its single card must look like. syncFailed holds the id of the
    // definition whose sync failed, so "other" leaves the status of card "d" alone.
    struct Row
    {
        const char* what;
        std::function<void (Definition&)> setUp;
        const char* syncFailed;
        const char* status;
        bool warning, primary, secondary, preconditionButton, hint;
        int heightOfCard; // what the card adds to the dialog
    };

    // Setting listItems, even to an empty list, differs from leaving it unset: unset gives a card
    // that can still run, while an empty list means nothing is left and hides the run button.
    const auto withItems = [] (std::vector<Item> items)
    { return [items] (Definition& d) { d.listItems = [items] { return items; }; }; };

    // A card adds 20 for its description and 74 besides. Plain rows add 24 each, group header
    // included, plus 6 once: two items in one group make 24 + 48 = 72, so 20 + 72 + 6 + 74 = 172.
    // Offering copies adds 32, or 20 on the card blocked on sign-in, where the hint shows instead
    // of the second button.
    const Row rows[] = {
        { "ready, no rows", [] (Definition&) {}, "", "Ready to migrate.", false, true, false, false, false, 20 + 74 },
        { "sync failed", [] (Definition&) {}, "d",
          "Could not sync with your account. Check your connection and try again.", false, true, false, false, false,
          20 + 74 },
        { "another card's sync failed", [] (Definition&) {}, "other", "Ready to migrate.", false, true, false, false,
          false, 20 + 74 },
        { "rows", withItems ({ item ("a", "g"), item ("b", "g") }), "", "Ready to migrate.", false, true, false, false,
          false, 20 + 72 + 6 + 74 },
        { "rows with copies", withItems ({ item ("a", "g", true, true, true) }), "", "Ready to migrate.", false, true,
          true, false, false, 20 + 48 + 6 + 32 + 74 },
        { "nothing left", withItems ({}), "", "Nothing to do here \xe2\x80\x94 already refreshed.", false, false, false,
          false, false, 20 + 74 },
        { "blocked with a remedy",
          [] (Definition& d)
          {
              // This one holds and is passed over; the status comes from the first precondition
              // that fails. The sign-in failure that comes last does not bring up the hint.
              d.preconditions.push_back (holding ("unused"));
              d.preconditions.push_back (failing ("migration_needs_desktop", "migration_settings_button", [] {}));
              d.preconditions.push_back (failing ("migration_needs_sign_in"));
          },
          "", "Open on desktop to run this migration.", true, false, false, true, false, 20 + 74 },
        { "blocked, label without action",
          [] (Definition& d)
          { d.preconditions.push_back (failing ("migration_needs_desktop", "migration_settings_button")); },
          "", "Open on desktop to run this migration.", true, false, false, false, false, 20 + 74 },
        { "blocked on sign-in, with copies",
          [] (Definition& d)
          {
              d.preconditions.push_back (failing ("migration_needs_sign_in"));
              d.listItems = [] { return std::vector<Item> { item ("a", "", true, true, true) }; };
          },
          "", "You must be signed in so the change also reaches your cloud presets.", true, false, false, false, true,
          20 + 48 + 6 + 20 + 74 },
    };

    for (const auto& row : rows)
    {
        Fixture f;
        row.setUp (f.add ("d", 2));
        const auto plan = f.build ({}, {}, row.syncFailed);
        ASSERT_EQ (plan.cards.size(), 1u) << row.what;
        const auto& card = plan.cards[0];

        EXPECT_EQ (card.status, juce::String (juce::CharPointer_UTF8 (row.status))) << row.what;
        EXPECT_EQ (card.statusIsWarning, row.warning) << row.what;
        EXPECT_EQ (card.primaryVisible, row.primary) << row.what;
        EXPECT_EQ (card.secondaryVisible, row.secondary) << row.what;
        EXPECT_EQ (card.preconditionButtonVisible, row.preconditionButton) << row.what;
        EXPECT_EQ (card.hintVisible, row.hint) << row.what;
        EXPECT_EQ (plan.height, 58 + row.heightOfCard + 52) << row.what;

        // The last state is the one that is both blocked and has rows, so it is what exercises
        // this check.
        for (const auto& r : card.rows)
            EXPECT_TRUE (! card.blocked || ! r.enabled) << row.what << ": no tick box of a blocked card is enabled";
    }
}

TEST_F (MigrationDialogPlanTest, OnlyTheFirstFailedPreconditionShowsItsRemedy)
{
    Fixture f;
    int remedies = 0;
    auto& d = f.add ("d", 2);
    // Both preconditions have a label and an action, so the label and the counter tell whose
    // remedy the card took.
    d.preconditions.push_back (
        failing ("migration_needs_desktop", "migration_settings_button", [&remedies] { ++remedies; }));
    d.preconditions.push_back (failing ("migration_needs_sign_in", "migration_ready", [] {}));

    const auto plan = f.build();
    ASSERT_EQ (plan.cards.size(), 1u);
    EXPECT_EQ (plan.cards[0].preconditionLabel, "MIGRATIONS");
    EXPECT_FALSE (plan.cards[0].hintVisible);
    plan.cards[0].preconditionAction();
    EXPECT_EQ (remedies, 1);
}

TEST_F (MigrationDialogPlanTest, DescriptionsTakeTheirMeasuredHeight)
{
    // These fit a height rounded up plus 2, with a minimum of 20: 10 gives 12 and is raised to 20,
    // 18.2 gives 19 + 2 = 21, and 30 gives 32.
    EXPECT_EQ (Plan::descriptionHeightFor (0.0f), 20);
    EXPECT_EQ (Plan::descriptionHeightFor (10.0f), 20);
    EXPECT_EQ (Plan::descriptionHeightFor (18.0f), 20);
    EXPECT_EQ (Plan::descriptionHeightFor (18.2f), 21);
    EXPECT_EQ (Plan::descriptionHeightFor (30.0f), 32);

    Fixture f;
    f.add ("d", 2);
    juce::String measured;
    int measuredWidth = 0;
    // Plan::build() is called directly to pass a recording measurer, so the refresh that the
    // fixture normally does is done by hand.
    f.registry.refreshDetection();
    const auto plan = Plan::build (f.registry, {}, {}, f.choices, {}, false,
                                   [&] (const juce::String& text, int width)
                                   {
                                       measured = text;
                                       measuredWidth = width;
                                       return 30.0f;
                                   });
    EXPECT_EQ (measured, plan.cards[0].description);
    // 480 is Plan::WIDTH less 40. The 30 returned above becomes 32, so the dialog is 58 + 32 + 74
    // + 52 = 216 high.
    EXPECT_EQ (measuredWidth, 480);
    EXPECT_EQ (plan.cards[0].descriptionHeight, 32);
    EXPECT_EQ (plan.height, 58 + 32 + 74 + 52);
}

TEST_F (MigrationDialogPlanTest, RowsGroupAndRememberTheirTicks)
{
    Fixture f;
    // g1 comes back after g2 to check repeated headers. d and e are not selectable although they
    // are ticked by default, so being locked has to win over the default.
    std::vector<Item> items = { item ("a", "g1"),        item ("b", "g1", true, false), item ("c", ""),
                                item ("d", "g2", false), item ("e", "g2", false),       item ("f", "g1") };
    items[3].blockedReasonKey = "migration_needs_desktop";
    items[4].subtitleKey = "migration_ready"; // locked without a reason: its subtitle shows
    items[5].subtitleKey = "migration_ready";
    // Captured by reference, so that later edits to the list reach the next build.
    f.add ("d", 2).listItems = [&items] { return items; };

    auto plan = f.build();
    auto card = plan.cards[0];
    EXPECT_EQ (keysOf (card), (std::vector<std::string> { "#g1", "a", "b", "#", "c", "#g2", "d", "e", "#g1", "f" }))
        << "a key that comes back opens a second header";
    EXPECT_EQ (card.rows[3].text, "Other");
    EXPECT_EQ (card.rows[0].text, "Group g1");
    EXPECT_EQ (card.rows[0].tooltip, "Select all in this group");
    EXPECT_EQ (card.rows[6].subtitle, "Open on desktop to run this migration.");
    EXPECT_TRUE (card.rows[6].locked);
    EXPECT_EQ (card.rows[7].subtitle, "Ready to migrate.");
    EXPECT_EQ (card.rows[9].subtitle, "Ready to migrate.");
    // The plain rows are four headers and a, b and c; d, e and f have a subtitle: 168 + 114 = 282.
    EXPECT_EQ (card.rowsTotal, 7 * 24 + 3 * 38) << "headers and plain rows 24, subtitled rows 38";
    EXPECT_EQ (plan.itemGroups.at ("f"), "g1");

    // Defaults: a, c and f ticked; b not; the locked d and e never.
    EXPECT_EQ (Plan::countSelected (card, f.choices), 3);
    EXPECT_FALSE (card.rows[0].ticked) << "b of g1 is unticked";
    EXPECT_TRUE (card.rows[0].enabled);
    EXPECT_FALSE (card.rows[5].ticked) << "a group of locked items";
    EXPECT_FALSE (card.rows[5].enabled);

    // Ticking the last unticked item of a group ticks both of its headers; unticking one unticks them.
    Plan::selectItem (card, "b", true, f.choices);
    // a and f were ticked by default, so b completes the group. headerState() goes by the choices,
    // while the rows of this card keep the state they were built with.
    EXPECT_TRUE (Plan::headerState (card, "g1", f.choices).ticked);
    Plan::selectItem (card, "d", true, f.choices);
    EXPECT_FALSE (f.choices["d"]["d"].selected) << "a locked item cannot be ticked";
    Plan::selectGroup (card, "g1", false, f.choices);
    EXPECT_FALSE (Plan::headerState (card, "g1", f.choices).ticked);
    EXPECT_EQ (Plan::countSelected (card, f.choices), 1);

    // Ticks survive a rebuild; an item that drops out forgets its tick.
    Plan::selectItem (card, "a", true, f.choices);
    // f was unticked with its group. Had that choice been kept, it would come back unticked; the
    // build in between, without f, is what erases its entry and lets the default apply again.
    items.erase (items.begin() + 5); // f
    plan = f.build();
    card = plan.cards[0];
    EXPECT_TRUE (card.rows[1].ticked) << "a";
    EXPECT_FALSE (card.rows[2].ticked) << "b";
    EXPECT_EQ (f.choices["d"].count ("f"), 0u);
    items.push_back (item ("f", "g1"));
    plan = f.build();
    EXPECT_TRUE (plan.cards[0].rows.back().ticked) << "back with its default";
}

TEST_F (MigrationDialogPlanTest, ManyRowsScrollInside240Pixels)
{
    Fixture f;
    std::vector<Item> items;

    for (int i = 0; i < 12; ++i)
        items.push_back (item (std::to_string (i), "g"));

    f.add ("d", 2).listItems = [items] { return items; };

    const auto plan = f.build();
    // Twelve items and their header make 13 * 24 = 312, over the cap of 240, so the dialog counts
    // 240 and comes to 58 + 20 + 240 + 6 + 74 + 52 = 450.
    EXPECT_EQ (plan.cards[0].rowsTotal, 13 * 24);
    EXPECT_EQ (plan.cards[0].rowsHeight, 240);
    EXPECT_TRUE (plan.cards[0].scrollsRows());
    EXPECT_EQ (plan.height, 58 + 20 + 240 + 6 + 74 + 52);
}

TEST_F (MigrationDialogPlanTest, AGroupFilterKeepsItsItemsOnly)
{
    Fixture f;
    f.add ("d", 2).listItems = [] { return std::vector<Item> { item ("a", "g1"), item ("b", "g2") }; };

    EXPECT_EQ (keysOf (f.build ({}, "g2").cards[0]), (std::vector<std::string> { "#g2", "b" }));
    // Detection still counts 3 items, so the card stays even though the filter leaves it no rows;
    // it then looks like one with an empty list.
    const auto none = f.build ({}, "g3");
    EXPECT_TRUE (none.cards[0].nothingToDo);
    EXPECT_FALSE (none.cards[0].primaryVisible);
}

TEST_F (MigrationDialogPlanTest, CompletedRunsAndTheLog)
{
    Fixture f;
    f.add ("known", 2, 0);
    // The three numbers are migrated, skipped and failed, followed by the log lines. "known"
    // detects 0 items now, so the 2 in its description comes from this record.
    f.registry.sessionRecords.push_back ({ "known", { 2, 1, 0, { "first", "second" } } });
    f.registry.sessionRecords.push_back ({ "gone", { 0, 0, 3, { "third" } } });

    const auto collapsed = f.build();
    ASSERT_TRUE (collapsed.showCompleted);
    EXPECT_EQ (collapsed.completedText, "Completed this session");
    ASSERT_EQ (collapsed.resultLines.size(), 3u);
    EXPECT_EQ (collapsed.resultLines[0].text,
               juce::String (juce::CharPointer_UTF8 ("MIGRATIONS \xe2\x80\x94 2 migrated, 1 skipped, 0 failed")));
    EXPECT_EQ (collapsed.resultLines[1].text, "2 item(s) need migrating. Open the migration dialog to review them.");
    EXPECT_TRUE (collapsed.resultLines[1].isDescription);
    EXPECT_EQ (collapsed.resultLines[2].text,
               juce::String (juce::CharPointer_UTF8 ("gone \xe2\x80\x94 0 migrated, 0 skipped, 3 failed")))
        << "an unregistered definition shows its raw id and no description";
    EXPECT_EQ (collapsed.logText, "first\r\nsecond\r\nthird\r\n");
    EXPECT_TRUE (collapsed.logToggleEnabled);
    EXPECT_FALSE (collapsed.logVisible);
    EXPECT_EQ (collapsed.height, 58 + 20 + 20 + 3 * 20 + 8 + 52);

    const auto expanded = f.build ({}, {}, {}, true);
    EXPECT_EQ (expanded.logToggleText, "Hide log");
    EXPECT_TRUE (expanded.logVisible);
    EXPECT_EQ (expanded.height, collapsed.height + 150);

    const auto filtered = f.build ("gone", {}, {}, true);
    EXPECT_EQ (filtered.resultLines.size(), 1u);
    EXPECT_EQ (filtered.logText, "third\r\n");

    Fixture silent;
    // With no log lines and an unregistered id there is one result line and no description: 58 +
    // 20 + 20 + 20 + 8 + 52 = 178, without the 150 of an open log.
    silent.registry.sessionRecords.push_back ({ "quiet", { 1, 0, 0, {} } });
    const auto withoutLines = silent.build ({}, {}, {}, true);
    EXPECT_FALSE (withoutLines.logVisible) << "an empty log stays hidden whatever showLog says";
    EXPECT_FALSE (withoutLines.logToggleEnabled);
    EXPECT_EQ (withoutLines.height, 58 + 20 + 20 + 20 + 8 + 52);
}

TEST_F (MigrationDialogPlanTest, RunButtonTextsAndEnablement)
{
    struct Row
    {
        const char* what;
        bool rows, copies, blocked;
        const char* actionKey;
        int selected;
        const char* primary;
        const char* secondary;
        // enabled counts where setsEnablement is true. A card without rows reports false for both,
        // which means that the tick count has no say, not that the button is disabled.
        bool setsEnablement, enabled;
    };

    // With rows, the button needs at least one tick and a card that is not blocked. A custom text
    // key is used with rows and ignored without them.
    const Row rows[] = {
        { "no rows", false, false, false, nullptr, 0, "Migrate", "", false, false },
        { "no rows, own text", false, false, false, "migration_action_migrate_count", 0, "Migrate", "", false, false },
        { "rows", true, false, false, nullptr, 2, "Migrate 2", "", true, true },
        { "rows, none ticked", true, false, false, nullptr, 0, "Migrate 0", "", true, false },
        { "rows, own text", true, false, false, "migration_pill_label_count", 4, "MIGRATE \xc2\xb7 4", "", true, true },
        { "copies", true, true, false, nullptr, 3, "Refresh 3, no copies", "Refresh 3, keep copies", true, true },
        { "copies, none ticked", true, true, false, nullptr, 0, "Refresh 0, no copies", "Refresh 0, keep copies", true,
          false },
        { "blocked with ticks", true, false, true, nullptr, 2, "Migrate 2", "", true, false },
    };

    for (const auto& row : rows)
    {
        // The card is filled by hand, without a registry. A non-zero rowsHeight is how
        // actionButtons() learns that there are rows; 24 is one plain row.
        Plan::Card card;
        card.rowsHeight = row.rows ? 24 : 0;
        card.offersCopies = row.copies;
        card.blocked = row.blocked;
        card.actionKey = row.actionKey;

        const auto buttons = Plan::actionButtons (card, row.selected);
        EXPECT_EQ (buttons.primaryText, juce::String (juce::CharPointer_UTF8 (row.primary))) << row.what;
        EXPECT_EQ (buttons.secondaryText, row.secondary) << row.what;
        EXPECT_EQ (buttons.setsEnablement, row.setsEnablement) << row.what;
        EXPECT_EQ (buttons.enabled, row.enabled) << row.what;
    }
}

TEST_F (MigrationDialogPlanTest, SelectionsFollowTheTicksAndTheButton)
{
    Fixture f;
    // b is ticked but offers no copy, c offers one but starts unticked, and d is locked although
    // ticked by default. That leaves a, b and e selected, with copies for a and e.
    std::vector<Item> items = { item ("a", "g", true, true, true), item ("b", "g", true, true, false),
                                item ("c", "g", true, false, true), item ("d", "g", false, true, true),
                                item ("e", "h", true, true, true) };
    f.add ("d", 2).listItems = [&items] { return items; };
    f.add ("whole", 2);

    const auto plan = f.build();
    const auto& card = plan.cards[0];

    const auto none = Plan::buildSelection (card, f.choices, Plan::CopyMode::NoCopies);
    EXPECT_FALSE (none.all);
    EXPECT_EQ (none.itemIds, (std::vector<std::string> { "a", "b", "e" }));
    EXPECT_TRUE (none.keepCopyItemIds.empty());

    const auto keep = Plan::buildSelection (card, f.choices, Plan::CopyMode::KeepCopies);
    EXPECT_EQ (keep.itemIds, (std::vector<std::string> { "a", "b", "e" }));
    EXPECT_EQ (keep.keepCopyItemIds, (std::vector<std::string> { "a", "e" }));

    Plan::selectItem (card, "a", false, f.choices);
    Plan::selectItem (card, "e", false, f.choices);
    EXPECT_TRUE (Plan::buildSelection (card, f.choices, Plan::CopyMode::KeepCopies).keepCopyItemIds.empty())
        << "ticked items none of which offers a copy";

    // "whole" has no listItems, so there are no ids to name. An empty itemIds can thus stand for a
    // complete run, and all has to be looked at before the ids.
    const auto whole = Plan::buildSelection (plan.cards[1], f.choices, Plan::CopyMode::NoCopies);
    EXPECT_TRUE (whole.all);
    EXPECT_TRUE (whole.itemIds.empty());

    // After a sync, items no longer listed are dropped from the selection.
    items.erase (items.begin()); // a
    // No build runs after the erase, so pruning has to ask listItems again. It goes by that list
    // and not by the ticks: e was unticked above but stays, because the selection was made before
    // that.
    const auto pruned = Plan::pruneSelection (*f.registry.find ("d"), keep);
    EXPECT_EQ (pruned.itemIds, (std::vector<std::string> { "b", "e" }));
    EXPECT_EQ (pruned.keepCopyItemIds, (std::vector<std::string> { "e" }));
}
