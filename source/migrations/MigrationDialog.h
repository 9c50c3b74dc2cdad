#pragma once

#include "migrations/MigrationDialogPlan.h"
#include "migrations/MigrationRegistry.h"
#include "services/WrappedTextLabel.h"
#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DialogPillButtonLookAndFeel;

/**
    The panel in which the user reviews pending migrations, picks items, starts runs, sees why a
    migration is blocked and reads the results and log of this session's runs. A plain child
    component placed over the editor, never a window; it never deletes itself: close() removes it
    from its parent and posts onClose, in which its opener deletes it.

    It rebuilds its whole content from the registry on every registry notification; what it shows
    is decided by MigrationDialogPlan, and this class only realises the plan.
*/
class MigrationDialog : public juce::Component, public Theme::ThemeRefreshable
{
public:
    using Choice = MigrationDialogPlan::Choice;
    using CopyMode = MigrationDialogPlan::CopyMode;

    /** One row of a card: a group header or an item, with its tick box. */
    struct Row
    {
        std::string key;      ///< item id, or the group key of a header
        std::string groupKey; ///< the item's group
        bool isHeader = false;
        bool locked = false;
        bool hasSubtitle = false;
        bool offersCopy = false;
        juce::ToggleButton check;
        juce::Label subtitle;
    };

    /** One pending definition. */
    struct Card
    {
        std::string definitionId;
        bool blocked = false;
        int descriptionHeight = 0;
        int rowsHeight = 0;
        bool nothingToDo = false;
        int separatorY = 0;
        const char* actionKey = nullptr;
        bool offersCopies = false;
        juce::Label titleLabel;
        WrappedTextLabel descriptionLabel;
        juce::Label statusLabel;
        juce::Label hintLabel;
        juce::TextButton primaryButton;
        juce::TextButton secondaryButton;
        juce::TextButton preconditionButton;
        juce::Viewport rowsViewport;
        juce::Component rowsContent;
        std::vector<std::unique_ptr<Row>> rows;

        /** What the card was built from. */
        MigrationDialogPlan::Card plan;
    };

    /** A dialog over the registry; empty filters show every definition and every group. */
    MigrationDialog (Migration::Registry& registry, const juce::String& definitionFilter,
                     const juce::String& groupFilter);
    ~MigrationDialog() override;

    /** Set by the opener; posted by close(). The opener deletes the dialog in it. */
    std::function<void()> onClose;

    /** Rebuilds everything from the registry. */
    void rebuild();

    /** Removes the dialog from its parent and posts onClose. */
    void close();

    /** The opening contract of both openers: a dialog over every definition, added to the
        opener's top-level component, centred within it less 32 px, in front, owned by slot
        (replacing a dialog already there); its onClose empties slot while the opener exists. */
    static void openFor (juce::Component& opener, Migration::Registry& registry,
                         std::unique_ptr<MigrationDialog>& slot);

    /** The one pill look-and-feel shared by every button of every migration dialog. */
    static DialogPillButtonLookAndFeel& lookAndFeel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    //==============================================================================
    const std::vector<std::unique_ptr<Card>>& getCards() const noexcept { return cards; }
    Card* findCard (const std::string& definitionId) const;
    const juce::Label& getNoneLabel() const noexcept { return noneLabel; }
    const juce::Label& getCompletedLabel() const noexcept { return completedLabel; }
    const std::vector<std::unique_ptr<juce::Label>>& getResultLabels() const noexcept { return resultLabels; }
    juce::TextEditor& getLogView() noexcept { return logView; }
    juce::TextButton& getLogToggle() noexcept { return logToggle; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    const std::map<std::string, std::string>& getItemGroups() const noexcept { return itemGroups; }

    static constexpr int PARENT_MARGIN = 32;

private:
    void buildCard (const MigrationDialogPlan::Card& plan);
    void updateActionButton (Card& card);
    void syncHeaders (Card& card, const std::string& groupKey);
    void selectAll (Card& card, Row& header);
    void toggleItem (Card& card, Row& row);
    void runMigration (const std::string& definitionId, CopyMode mode);
    void continueAfterSync (const std::string& definitionId, const Migration::Selection& selection, bool synced);
    void deferredRun (const std::string& definitionId, const Migration::Selection& selection);
    void tearDown (Card& card);
    void layOutRows (Card& card);
    void centreInParent();

    /** Fill, border and glow for the size and the current palette, drawn once per change. */
    const juce::Image& cardBackground (float scale);

    std::map<std::string, std::map<std::string, Choice>> choices;
    std::map<std::string, std::string> itemGroups;
    Migration::Registry& registry;
    std::string definitionFilter;
    std::string groupFilter;
    int listenerId = -1;
    bool showLog = false;
    std::string syncFailedDefinitionId;
    std::vector<std::unique_ptr<Card>> cards;
    juce::Label noneLabel;
    juce::Label completedLabel;
    std::vector<std::unique_ptr<juce::Label>> resultLabels;
    juce::TextEditor logView;
    juce::TextButton logToggle;
    juce::TextButton closeButton;

    juce::Image backgroundCache;
    std::vector<juce::Colour> backgroundCacheColours;
    float backgroundCacheScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MigrationDialog)
};
