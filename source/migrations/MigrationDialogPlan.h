#pragma once

#include "migrations/MigrationRegistry.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

/**
    What the migration dialog shows, decided without a window: one card per pending definition
    that the user may run (its state, texts, rows and heights), the completed runs, the log and
    the dialog's height. The dialog builds a plan on every rebuild and only realises it.

    The tick state of every item lives in the Choices, which outlive plans (ticks survive a
    rebuild); the operations below read and change them as the dialog's clicks do.
*/
class MigrationDialogPlan
{
public:
    /** The remembered tick of one item. */
    struct Choice
    {
        bool selected = false;
    };

    /** Which run button was pressed. */
    enum class CopyMode
    {
        NoCopies = 0,
        KeepCopies = 1
    };

    /** Ticks by definition id, then item id. */
    using Choices = std::map<std::string, std::map<std::string, Choice>>;

    /** The height of a description laid out left-justified and wrapped by word in the given
        width, in the description font (the dialog's look-and-feel supplies it). */
    using DescriptionMeasurer = std::function<float (const juce::String& text, int width)>;

    /** A row of a card: a group header or an item. */
    struct Row
    {
        std::string key;      ///< item id, or the group key of a header
        std::string groupKey; ///< the item's group (the header's own key for a header)
        bool isHeader = false;
        bool locked = false; ///< the item cannot be chosen
        bool hasSubtitle = false;
        bool offersCopy = false;
        juce::String text;     ///< the tick box's text
        juce::String subtitle; ///< the line under an item
        juce::String tooltip;  ///< a header's tooltip
        bool ticked = false;
        bool enabled = true;
        int height = ROW_HEIGHT;
    };

    /** One pending definition. */
    struct Card
    {
        std::string definitionId;
        bool blocked = false;
        bool nothingToDo = false;
        bool offersCopies = false;
        const char* actionKey = nullptr;

        juce::String title;
        juce::String description;
        juce::String status;
        bool statusIsWarning = false; ///< drawn in the attention colour
        juce::String hint;            ///< the sign-in hint
        bool hintVisible = false;

        bool preconditionButtonVisible = false;
        juce::String preconditionLabel;
        std::function<void()> preconditionAction;

        bool primaryVisible = false;
        bool secondaryVisible = false;

        int descriptionHeight = MIN_DESCRIPTION_HEIGHT;
        int rowsTotal = 0;  ///< the height of every row together
        int rowsHeight = 0; ///< the visible part: min (rowsTotal, MAX_ROWS_HEIGHT)
        std::vector<Row> rows;

        bool hasRows() const noexcept { return rowsHeight > 0; }
        bool scrollsRows() const noexcept { return rowsTotal > MAX_ROWS_HEIGHT; }
    };

    /** A line of the completed runs: the result, or the definition's description under it. */
    struct ResultLine
    {
        juce::String text;
        bool isDescription = false;
    };

    std::vector<Card> cards;

    juce::String noneText; ///< shown when no card was built
    bool showNone = false;

    juce::String completedText; ///< heading of the completed runs
    bool showCompleted = false;
    std::vector<ResultLine> resultLines;

    juce::String logText;
    juce::String logToggleText;
    bool logToggleEnabled = false;
    bool logVisible = false;

    juce::String closeText;

    /** Item id to group key, for every item row shown. */
    std::map<std::string, std::string> itemGroups;

    /** The dialog's preferred height; its width is always WIDTH. */
    int height = 0;

    /** Builds the plan from the registry's current lists. Items no longer listed lose their
        remembered tick; new items take their default. */
    static MigrationDialogPlan build (const Migration::Registry& registry, const std::string& definitionFilter,
                                      const std::string& groupFilter, Choices& choices,
                                      const std::string& syncFailedDefinitionId, bool showLog,
                                      const DescriptionMeasurer& measureDescription);

    /** The number of the card's selectable items that are ticked. */
    static int countSelected (const Card& card, const Choices& choices);

    /** A group header's look: ticked when the group has selectable items and all are ticked;
        enabled when it has any. */
    struct HeaderState
    {
        bool ticked = false;
        bool enabled = false;
    };

    static HeaderState headerState (const Card& card, const std::string& groupKey, const Choices& choices);

    /** Ticks or unticks every selectable item of the group. */
    static void selectGroup (const Card& card, const std::string& groupKey, bool selected, Choices& choices);

    /** Ticks or unticks one item. */
    static void selectItem (const Card& card, const std::string& itemId, bool selected, Choices& choices);

    /** The texts of the run buttons for a tick count, and whether the count decides their
        enablement (not for a card without rows, whose buttons stay as they are). */
    struct ActionButtons
    {
        juce::String primaryText;
        juce::String secondaryText;
        bool setsEnablement = false;
        bool enabled = false;
    };

    static ActionButtons actionButtons (const Card& card, int selectedCount);

    /** What a run button asks for: everything for a card without rows, else the ticked
        selectable items in row order (and, for KeepCopies, those of them that offer a copy). */
    static Migration::Selection buildSelection (const Card& card, const Choices& choices, CopyMode mode);

    /** Drops from the selection the items that the definition no longer lists (after an
        account sync), keeping the order. */
    static Migration::Selection pruneSelection (const Migration::Definition& definition,
                                                Migration::Selection selection);

    /** The layout height of a description: max (20, ceil (h) + 2). */
    static int descriptionHeightFor (float measuredHeight);

    static constexpr int WIDTH = 520;
    static constexpr int TOP_HEIGHT = 58; ///< margin and title band
    static constexpr int BOTTOM_HEIGHT = 52;
    static constexpr int LOG_HEIGHT = 150;
    static constexpr int LINE_HEIGHT = 20;
    static constexpr int ROW_HEIGHT = 24;
    static constexpr int ROW_WITH_SUBTITLE_HEIGHT = 38;
    static constexpr int MAX_ROWS_HEIGHT = 240;
    static constexpr int ROWS_WIDTH = 480;
    static constexpr int DESCRIPTION_WIDTH = 480;
    static constexpr int MIN_DESCRIPTION_HEIGHT = 20;
    static constexpr int CARD_FIXED_HEIGHT = 74;
    static constexpr int BUTTON_BAND_HEIGHT = 32;
    static constexpr int GAP = 6;
    static constexpr int RESULTS_GAP = 8;
};
