#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/** The records shared by the migration registry, its store, the automatic pass and the
    migration dialog. Texts shown to users are locale keys; ids and item texts are UTF-8. */
namespace Migration
{
struct Result;
struct RunProgress;
struct Selection;
struct Item;

/** One condition a migration needs before it may run. */
struct Precondition
{
    /** True when the condition holds; an empty check never fails. */
    std::function<bool()> check;

    /** Locale key of the message shown while the condition fails. */
    const char* messageKey = nullptr;

    /** Locale key of the label of a button that runs the action; null means no button. */
    const char* actionLabelKey = nullptr;

    /** The remedy offered by that button; empty means no button. */
    std::function<void()> action;
};

/** One migration the program can perform. */
struct Definition
{
    /** Unique key; names the migration in result lines, the log and migrations.json. */
    std::string id;

    /** Locale key of the title. */
    const char* titleKey = nullptr;

    /** Locale key of the description ("{count}" is replaced). */
    const char* descriptionKey = nullptr;

    /** 0: automatic and silent; 1: automatic and announced; anything else: on request only. */
    std::int32_t runMode = 0;

    /** 1: a run holds the store's shared lock; anything else: no lock. */
    std::int32_t scope = 0;

    /** Evaluated in order at every detection. */
    std::vector<Precondition> preconditions;

    /** How many things need migrating now; empty means never pending. */
    std::function<int()> detect;

    /** Migrates everything. */
    std::function<Result (RunProgress&)> run;

    /** The individual items the dialog lists; may be empty. */
    std::function<std::vector<Item>()> listItems;

    /** Migrates the items chosen in the dialog; may be empty. */
    std::function<Result (RunProgress&, const Selection&)> runSelected;

    /** Locale key of the dialog's primary button; null selects the dialog's default. */
    const char* actionKey = nullptr;

    /** Optional step the dialog performs before a run it starts; the registry never calls it. */
    std::function<void (std::function<void (bool)>)> syncBeforeRun;
};

/** One pending definition found by detection. */
struct PendingItem
{
    /** Points into the registry's definitions. */
    const Definition* definition = nullptr;

    /** What detect returned (at least 1). */
    std::int32_t count = 0;

    /** The preconditions whose check failed, in declaration order. */
    std::vector<const Precondition*> failedPreconditions;
};

/** One thing a definition can migrate individually. */
struct Item
{
    std::string id;                         ///< key listed by a Selection
    std::string label;                      ///< plain text of the row
    const char* subtitleKey = nullptr;      ///< locale key of the line under the row
    std::string groupTitle;                 ///< plain group title; empty means "ungrouped"
    std::string groupKey;                   ///< consecutive items with one key form a group
    bool selectable = true;                 ///< false: shown but cannot be chosen
    const char* blockedReasonKey = nullptr; ///< locale key shown under an unselectable row
    bool selectedByDefault = false;         ///< the row starts ticked
    bool offersCopy = false;                ///< a copy can be kept when it is migrated
};

/** The user's choice for one run. */
struct Selection
{
    bool all = false;                         ///< migrate everything (run is used)
    std::vector<std::string> itemIds;         ///< ids of the chosen items
    std::vector<std::string> keepCopyItemIds; ///< ids among them that keep a copy
};

/** The outcome of one run. */
struct Result
{
    std::int32_t migrated = 0;
    std::int32_t skipped = 0;
    std::int32_t failed = 0;

    /** Lines of the run, in order. */
    std::vector<std::string> lines;
};

/** The record of one completed run of this process. */
struct SessionRecord
{
    std::string definitionId;
    Result result;
};

/** Progress of one run, handed to run or runSelected. */
struct RunProgress
{
    std::int32_t done = 0;
    std::int32_t total = 0;

    /** The caller's progress function (done, total); may be empty. */
    std::function<void (int, int)> report;
};
} // namespace Migration
