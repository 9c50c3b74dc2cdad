/*
 * Turns the registry's pending definitions and session records into a plain description of cards,
 * result lines, log and total height, with no component involved. build walks the pending list
 * first and the records second, adding to one running height as it goes, and buildRows fills a
 * card's rows while bringing the shared Choices up to date. Choices is the only state that
 * outlives a plan: the select functions write to it, and the header, count and selection functions
 * read it together with a card's rows. The ticked flags inside rows are a snapshot from build
 * time, so after a click the answers come from Choices.
 */
#include "migrations/MigrationDialogPlan.h"

#include "ui/locale/LocaleFormat.h"
#include "ui/locale/LocaleManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int SILENT_RUN_MODE = 0;
constexpr const char* SIGN_IN_KEY = "migration_needs_sign_in";

/** No group key equals this one, so the first item always opens a group. */
const std::string NO_GROUP (1, '\x01');

// A null key yields an empty text, so definitions and items can leave optional keys unset without
// a check at each call.
juce::String textOrEmpty (const char* key)
{
    return key != nullptr ? LocaleManager::getInstance().getString (key) : juce::String();
}

juce::String fromUtf8 (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), static_cast<int> (s.size()));
}

juce::String withCount (const juce::String& textWithPlaceholder, long long count)
{
    return LocaleFormat::fill (textWithPlaceholder, { { "{count}", LocaleFormat::integer (count) } });
}

// Every count, header state, click and selection goes through this test, so a locked item cannot
// be ticked by its group or end up in a run.
bool isChoosable (const MigrationDialogPlan::Row& row)
{
    return ! row.isHeader && ! row.locked;
}

bool isSelected (const MigrationDialogPlan::Choices& choices, const std::string& definitionId,
                 const std::string& itemId)
{
    // Uses find instead of operator[] so that a lookup never adds an entry. An unknown definition
    // or item simply counts as not ticked.
    const auto card = choices.find (definitionId);

    if (card == choices.end())
        return false;

    const auto item = card->second.find (itemId);
    return item != card->second.end() && item->second.selected;
}

/** The rows of a card for its (filtered) items; updates the card's choices and copy flag. */
void buildRows (MigrationDialogPlan::Card& card, const std::vector<Migration::Item>& items,
                MigrationDialogPlan::Choices& choices, std::map<std::string, std::string>& itemGroups)
{
    // The list passed in is already narrowed by the group filter, so the loop below also forgets
    // ticks of items outside that group. erase returns the next iterator, which keeps the walk
    // valid after a removal.
    auto& remembered = choices[card.definitionId];

    for (auto it = remembered.begin(); it != remembered.end();)
    {
        const bool listed = std::any_of (items.begin(), items.end(), [&] (const auto& i) { return i.id == it->first; });
        it = listed ? std::next (it) : remembered.erase (it);
    }

    std::string currentGroup = NO_GROUP;
    int total = 0;

    for (const auto& item : items)
    {
        if (item.groupKey != currentGroup)
        {
            // Items are not sorted: a key that comes back after another group opens a second header.
            currentGroup = item.groupKey;

            MigrationDialogPlan::Row header;
            header.key = item.groupKey;
            header.groupKey = item.groupKey;
            header.isHeader = true;
            // The header takes its title from the item that opens the group; titles of later items
            // in the same run are not looked at.
            header.text =
                item.groupTitle.empty() ? textOrEmpty ("migration_items_ungrouped") : fromUtf8 (item.groupTitle);
            header.tooltip = textOrEmpty ("migration_items_select_all");
            header.ticked = true;
            card.rows.push_back (std::move (header));
            total += MigrationDialogPlan::ROW_HEIGHT;
        }

        // try_emplace leaves an existing entry alone, which is how a user's tick survives a
        // rebuild. The default is applied only when the item is seen for the first time.
        const auto [entry, isNew] = remembered.try_emplace (item.id);

        if (isNew)
            entry->second.selected = item.selectable && item.selectedByDefault;

        // An item that has become locked loses its tick for good: its entry stays in the map, so
        // when it becomes selectable again it is no longer new and does not get its default back.
        if (! item.selectable)
            entry->second.selected = false;

        MigrationDialogPlan::Row row;
        row.key = item.id;
        row.groupKey = item.groupKey;
        row.locked = ! item.selectable;
        row.text = fromUtf8 (item.label);
        row.ticked = entry->second.selected;
        row.enabled = item.selectable;
        row.offersCopy = item.offersCopy;
        itemGroups[item.id] = item.groupKey;

        if (item.offersCopy)
            card.offersCopies = true;

        // The reason for a lock takes precedence over the ordinary subtitle; a locked item without
        // a reason still shows its subtitle. The resulting text, not the key, decides the row
        // height, so a key that resolves to an empty text leaves the row at 24.
        if (! item.selectable && item.blockedReasonKey != nullptr)
            row.subtitle = textOrEmpty (item.blockedReasonKey);
        else if (item.subtitleKey != nullptr)
            row.subtitle = textOrEmpty (item.subtitleKey);

        row.hasSubtitle = row.subtitle.isNotEmpty();
        row.height = row.hasSubtitle ? MigrationDialogPlan::ROW_WITH_SUBTITLE_HEIGHT : MigrationDialogPlan::ROW_HEIGHT;
        total += row.height;
        card.rows.push_back (std::move (row));
    }

    // Headers need a second pass because their state depends on items that follow them. When a
    // group has two headers, both look at all of its items and so show the same state.
    for (auto& row : card.rows)
    {
        if (row.isHeader)
        {
            const auto state = MigrationDialogPlan::headerState (card, row.key, choices);
            row.ticked = state.ticked;
            row.enabled = state.enabled;
        }
    }

    // Twelve items without subtitles in one group give 13 rows of 24, a total of 312, of which 240
    // are visible and the rest scrolls.
    card.rowsTotal = total;
    card.rowsHeight = std::min (total, MigrationDialogPlan::MAX_ROWS_HEIGHT);
}
} // namespace

int MigrationDialogPlan::descriptionHeightFor (float measuredHeight)
{
    // A measured 33.4 becomes 34 + 2 = 36, while 17.2 gives exactly the minimum of 20. Without a
    // measurer the height is 0, which also ends at 20.
    return std::max (MIN_DESCRIPTION_HEIGHT, static_cast<int> (std::ceil (measuredHeight)) + 2);
}

MigrationDialogPlan MigrationDialogPlan::build (const Migration::Registry& registry,
                                                const std::string& definitionFilter, const std::string& groupFilter,
                                                Choices& choices, const std::string& syncFailedDefinitionId,
                                                bool showLog, const DescriptionMeasurer& measureDescription)
{
    MigrationDialogPlan plan;
    int y = TOP_HEIGHT;

    for (const auto& pending : registry.pending)
    {
        const auto& definition = *pending.definition;

        // Silent automatic migrations never get a card.
        if (definition.runMode == SILENT_RUN_MODE || (! definitionFilter.empty() && definitionFilter != definition.id))
            continue;

        Card card;
        card.definitionId = definition.id;
        card.blocked = ! pending.failedPreconditions.empty();
        // Only the pointer is copied, so the key's characters must outlive the card.
        card.actionKey = definition.actionKey;
        card.title = textOrEmpty (definition.titleKey);
        card.description = withCount (textOrEmpty (definition.descriptionKey), pending.count);
        card.descriptionHeight = descriptionHeightFor (
            measureDescription != nullptr ? measureDescription (card.description, DESCRIPTION_WIDTH) : 0.0f);

        if (definition.listItems)
        {
            auto items = definition.listItems();

            if (! groupFilter.empty())
                items.erase (std::remove_if (items.begin(), items.end(),
                                             [&] (const auto& item) { return item.groupKey != groupFilter; }),
                             items.end());

            // A filter that leaves no items counts as nothing to do, unlike a definition without
            // listItems, which stays runnable as a whole.
            if (items.empty())
                card.nothingToDo = true;
            else
                buildRows (card, items, choices, plan.itemGroups);
        }

        if (card.blocked)
        {
            // Only the first failed precondition is shown; blocked guarantees that there is one.
            const auto& failed = *pending.failedPreconditions.front();
            card.status = textOrEmpty (failed.messageKey);
            card.statusIsWarning = true;
            // The button needs both a label and an action, so a precondition with just one of them
            // shows its message alone.
            card.preconditionButtonVisible = failed.actionLabelKey != nullptr && failed.action != nullptr;

            if (card.preconditionButtonVisible)
            {
                card.preconditionLabel = textOrEmpty (failed.actionLabelKey);
                card.preconditionAction = failed.action;
            }

            // Wrapping the key in a juce::String compares the characters; comparing the two
            // pointers would depend on where the literals are stored.
            if (failed.messageKey != nullptr && juce::String (failed.messageKey) == SIGN_IN_KEY)
            {
                card.hint = textOrEmpty ("migration_needs_sign_in_hint");
                card.hintVisible = true;
            }

            // Runs after buildRows so that it overrides the enabled state worked out there,
            // headers included. The ticks stay in Choices and are back in use once the block is
            // gone.
            for (auto& row : card.rows)
                row.enabled = false;
        }
        else if (card.nothingToDo)
        {
            card.status = textOrEmpty ("migration_items_nothing_to_do");
        }
        else
        {
            card.primaryVisible = true;
            card.secondaryVisible = card.offersCopies;
            card.status =
                textOrEmpty (syncFailedDefinitionId == card.definitionId ? "migration_sync_failed" : "migration_ready");
        }

        // A card with a one-line description and no rows adds 20 + 74 = 94. With 312 of rows it
        // adds 20 + 240 + 6 + 74 = 340, and 32 more if it offers copies and is not blocked. This
        // must come before the card is moved into the plan.
        y += card.descriptionHeight + (card.rowsHeight > 0 ? card.rowsHeight + GAP : 0)
             + (card.offersCopies && ! card.blocked ? BUTTON_BAND_HEIGHT : 0) + (card.hintVisible ? LINE_HEIGHT : 0)
             + CARD_FIXED_HEIGHT;

        plan.cards.push_back (std::move (card));
    }

    if (plan.cards.empty())
    {
        plan.noneText = textOrEmpty ("migration_dialog_none");
        plan.showNone = true;
        y += LINE_HEIGHT;
    }

    juce::String log;

    for (const auto& record : registry.sessionRecords)
    {
        if (! definitionFilter.empty() && record.definitionId != definitionFilter)
            continue;

        // The heading is added with the first record that passes the filter, so it takes up height
        // once, and not at all when no record matches.
        if (! plan.showCompleted)
        {
            plan.completedText = textOrEmpty ("migration_dialog_completed");
            plan.showCompleted = true;
            y += LINE_HEIGHT;
        }

        // A record can name a definition that the registry does not find; its raw id then stands
        // in for the title and the description line is left out.
        const auto* definition = registry.find (record.definitionId);
        const auto name = definition != nullptr && definition->titleKey != nullptr ? textOrEmpty (definition->titleKey)
                                                                                   : fromUtf8 (record.definitionId);
        const auto summary = LocaleFormat::fill (textOrEmpty ("migration_result_summary"),
                                                 { { "{migrated}", LocaleFormat::integer (record.result.migrated) },
                                                   { "{skipped}", LocaleFormat::integer (record.result.skipped) },
                                                   { "{failed}", LocaleFormat::integer (record.result.failed) } });
        // The dash is given as UTF-8 bytes, so it needs CharPointer_UTF8; a plain char literal
        // passed to juce::String is expected to be ASCII.
        plan.resultLines.push_back (
            { name + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 ")) + summary, false });
        y += LINE_HEIGHT;

        if (definition != nullptr && definition->descriptionKey != nullptr)
        {
            // The same description text as on the card, but filled with the number migrated in
            // this run instead of the number pending.
            plan.resultLines.push_back (
                { withCount (textOrEmpty (definition->descriptionKey), record.result.migrated), true });
            y += LINE_HEIGHT;
        }

        for (const auto& line : record.result.lines)
            log << fromUtf8 (line) << "\r\n";
    }

    if (plan.showCompleted)
        y += RESULTS_GAP;

    plan.logText = log;
    plan.logToggleText = textOrEmpty (showLog ? "migration_dialog_hide_log" : "migration_dialog_show_log");
    plan.logToggleEnabled = log.isNotEmpty();
    plan.logVisible = showLog && log.isNotEmpty();
    plan.closeText = textOrEmpty ("migration_dialog_close");
    plan.height = y + (plan.logVisible ? LOG_HEIGHT : 0) + BOTTOM_HEIGHT;
    return plan;
}

int MigrationDialogPlan::countSelected (const Card& card, const Choices& choices)
{
    return static_cast<int> (std::count_if (
        card.rows.begin(), card.rows.end(),
        [&] (const Row& row) { return isChoosable (row) && isSelected (choices, card.definitionId, row.key); }));
}

MigrationDialogPlan::HeaderState MigrationDialogPlan::headerState (const Card& card, const std::string& groupKey,
                                                                   const Choices& choices)
{
    HeaderState state;
    // Starts as ticked and is cleared by the first unticked item. A group with only locked items
    // never clears it, which is why the result is combined with enabled at the end.
    state.ticked = true;

    for (const auto& row : card.rows)
    {
        if (! isChoosable (row) || row.groupKey != groupKey)
            continue;

        state.enabled = true;
        state.ticked = state.ticked && isSelected (choices, card.definitionId, row.key);
    }

    state.ticked = state.ticked && state.enabled;
    return state;
}

void MigrationDialogPlan::selectGroup (const Card& card, const std::string& groupKey, bool selected, Choices& choices)
{
    for (const auto& row : card.rows)
        if (isChoosable (row) && row.groupKey == groupKey)
            choices[card.definitionId][row.key].selected = selected;
}

void MigrationDialogPlan::selectItem (const Card& card, const std::string& itemId, bool selected, Choices& choices)
{
    for (const auto& row : card.rows)
        if (isChoosable (row) && row.key == itemId)
            choices[card.definitionId][itemId].selected = selected;
}

MigrationDialogPlan::ActionButtons MigrationDialogPlan::actionButtons (const Card& card, int selectedCount)
{
    ActionButtons buttons;

    if (! card.hasRows())
    {
        // Without rows there is no count to show, so the placeholder is replaced by nothing and
        // the leftover space trimmed: "Migrate {count}" would become "Migrate".
        buttons.primaryText = card.actionKey != nullptr
                                  ? LocaleFormat::fill (textOrEmpty (card.actionKey), { { "{count}", {} } }).trim()
                                  : textOrEmpty ("migration_action_migrate");
        return buttons;
    }

    buttons.setsEnablement = true;
    buttons.enabled = ! card.blocked && selectedCount > 0;

    if (card.offersCopies)
    {
        buttons.primaryText = withCount (textOrEmpty ("migration_action_refresh_no_copy"), selectedCount);
        buttons.secondaryText = withCount (textOrEmpty ("migration_action_refresh_with_copy"), selectedCount);
    }
    else
    {
        buttons.primaryText = withCount (
            textOrEmpty (card.actionKey != nullptr ? card.actionKey : "migration_action_migrate_count"), selectedCount);
    }

    return buttons;
}

Migration::Selection MigrationDialogPlan::buildSelection (const Card& card, const Choices& choices, CopyMode mode)
{
    Migration::Selection selection;
    // A card without rows asks for everything and leaves the id lists empty. A card with rows but
    // no ticks gives all = false and no ids, which is a different request.
    selection.all = ! card.hasRows();

    if (selection.all)
        return selection;

    for (const auto& row : card.rows)
    {
        if (! isChoosable (row) || ! isSelected (choices, card.definitionId, row.key))
            continue;

        selection.itemIds.push_back (row.key);

        if (mode == CopyMode::KeepCopies && row.offersCopy)
            selection.keepCopyItemIds.push_back (row.key);
    }

    return selection;
}

Migration::Selection MigrationDialogPlan::pruneSelection (const Migration::Definition& definition,
                                                          Migration::Selection selection)
{
    // A request for everything names no ids, and without listItems there is nothing to compare
    // against, so both pass through unchanged.
    if (selection.all || ! definition.listItems)
        return selection;

    // Lists the items afresh instead of relying on a card, whose rows may date from before the
    // sync. If every id is dropped, all stays false, so the selection becomes empty and does not
    // widen to everything.
    const auto items = definition.listItems();
    const auto unlisted = [&items] (const std::string& id)
    { return std::none_of (items.begin(), items.end(), [&id] (const auto& item) { return item.id == id; }); };

    auto& ids = selection.itemIds;
    ids.erase (std::remove_if (ids.begin(), ids.end(), unlisted), ids.end());
    auto& copies = selection.keepCopyItemIds;
    copies.erase (std::remove_if (copies.begin(), copies.end(), unlisted), copies.end());
    return selection;
}
