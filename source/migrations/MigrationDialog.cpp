/*
 * Shows pending migrations as cards with tickable rows, starts the chosen one and lists results
 * and log. rebuild() discards every card and makes new ones from a MigrationDialogPlan, while the
 * user's ticks are kept in choices, outside the widgets. A click on a row updates choices first
 * and then the headers and buttons of its card. A run goes from runMigration to deferredRun, by
 * way of continueAfterSync when the definition syncs first, and ends in another rebuild. Because a
 * rebuild deletes the cards' buttons and rows, runs and precondition remedies are posted to the
 * message thread instead of executed inside the click.
 */
#include "migrations/MigrationDialog.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeColourRules.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

namespace
{
constexpr int MARGIN = 20;
// The layout gives the title 38 pixels but paint() draws it in 30, which leaves 8 below it. The
// dialog's height comes from the plan, which cannot see these constants, so a larger band here
// does not make the dialog taller: it takes the space from whatever is laid out last.
constexpr int TITLE_BAND = 38;
constexpr int TITLE_HEIGHT = 30;
constexpr int LINE = 20;
constexpr int GAP = 6;
constexpr int SMALL_GAP = 8;
constexpr int BAND = 32;
constexpr int BUTTON_GAP = 10;
constexpr int NARROW_BUTTON = 110;
constexpr int WIDE_BUTTON = 190;
constexpr int LOG_TOGGLE_WIDTH = 130;
constexpr int ROW_INDENT = 12;
constexpr int SUBTITLE_INDENT = 36;
constexpr int SUBTITLE_HEIGHT = 14;
constexpr int SCROLL_BAR_ALLOWANCE = 10;
constexpr float CORNER = 12.0f;
constexpr float INNER_CORNER = 10.0f;
constexpr float BORDER = 2.0f;
constexpr float RADIAL_REACH = 0.6f;

// Alpha values out of 255: 0xbf is about 75 %, 0x26 about 15 %, 0x66 is 40 % and 0x40 about 25 %.
constexpr juce::uint8 SECONDARY_ALPHA = 0xbf;
constexpr juce::uint8 SEPARATOR_ALPHA = 0x26;
constexpr juce::uint8 DISABLED_TICK_ALPHA = 0x66;
constexpr juce::uint8 LOG_BACKGROUND_ALPHA = 0x40;

constexpr float TITLE_FONT = 20.0f;
constexpr float CARD_TITLE_FONT = 15.0f;
constexpr float BODY_FONT = 13.0f;
constexpr float SMALL_FONT = 12.0f;
constexpr float TINY_FONT = 11.0f;

/** The factory white text on a dark background, the factory near-black on a bright one. */
juce::Colour textOn (juce::Colour background)
{
    // Sets full opacity whatever alpha the contrast rule returns. The weaker tints are made from
    // this colour with withAlpha, which replaces the alpha and does not multiply it.
    return Theme::Detail::dialogContrastTextColour (background).withAlpha (static_cast<juce::uint8> (0xff));
}

/** Cuts up to the height from the top of the area. */
juce::Rectangle<int> cut (juce::Rectangle<int>& area, int height)
{
    // With 12 pixels left, a request for 20 returns a strip of 12 and leaves an area of height 0.
    // Later controls then collapse to nothing instead of overlapping when the dialog had to shrink
    // to its parent.
    return area.removeFromTop (juce::jmin (height, area.getHeight()));
}
} // namespace

//==============================================================================
DialogPillButtonLookAndFeel& MigrationDialog::lookAndFeel()
{
    // One instance, made on first use, serves the buttons of every dialog, so refreshing its
    // colours reaches all open dialogs. It outlives each dialog, but buttons still detach from it
    // before they are destroyed.
    static DialogPillButtonLookAndFeel shared;
    return shared;
}

MigrationDialog::MigrationDialog (Migration::Registry& registryToShow, const juce::String& definitionFilterText,
                                  const juce::String& groupFilterText)
    : registry (registryToShow)
    , definitionFilter (definitionFilterText.toStdString())
    , groupFilter (groupFilterText.toStdString())
{
    closeButton.setLookAndFeel (&lookAndFeel());
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);

    logToggle.setLookAndFeel (&lookAndFeel());
    logToggle.onClick = [this]
    {
        showLog = ! showLog;
        rebuild();
    };
    addAndMakeVisible (logToggle);

    logView.setMultiLine (true);
    logView.setReadOnly (true);
    logView.setScrollbarsShown (true);
    logView.setCaretVisible (false);
    logView.setFont (AppFont::plain (SMALL_FONT));
    addAndMakeVisible (logView);

    // rebuild() runs directly inside the notification, so code that calls into the registry must
    // not use a Card or Row afterwards. The SafePointer becomes null when the dialog is deleted.
    listenerId = registry.addListener (
        [self = juce::Component::SafePointer<MigrationDialog> (this)]
        {
            if (self != nullptr)
                self->rebuild();
        });

    refreshThemeColours();
    rebuild();
}

MigrationDialog::~MigrationDialog()
{
    // The listener goes first, so that no notification can rebuild a dialog that is being taken
    // apart.
    registry.removeListener (listenerId);
    closeButton.setLookAndFeel (nullptr);
    logToggle.setLookAndFeel (nullptr);

    for (auto& card : cards)
        tearDown (*card);
}

MigrationDialog::Card* MigrationDialog::findCard (const std::string& definitionId) const
{
    // Null when the current plan has no card for the id. The pointer is valid only until the next
    // rebuild().
    for (const auto& card : cards)
        if (card->definitionId == definitionId)
            return card.get();

    return nullptr;
}

void MigrationDialog::openFor (juce::Component& opener, Migration::Registry& registry,
                               std::unique_ptr<MigrationDialog>& slot)
{
    auto dialog = std::make_unique<MigrationDialog> (registry, juce::String(), juce::String());
    // The constructor has already sized the dialog, but without a parent its centring did nothing;
    // it is repeated below once the dialog has been added. addChildComponent leaves the visible
    // flag alone, hence this call.
    dialog->setVisible (true);
    opener.getTopLevelComponent()->addChildComponent (*dialog);
    dialog->centreInParent();
    dialog->toFront (false);

    dialog->onClose = [openerAlive = juce::Component::SafePointer<juce::Component> (&opener), &slot,
                       closing = juce::Component::SafePointer<MigrationDialog> (dialog.get())]
    {
        // The slot is a member of the opener: it exists exactly while the opener does. It may hold
        // a newer dialog by now, which stays.
        if (openerAlive != nullptr && closing != nullptr && slot.get() == closing.getComponent())
            slot.reset();
    };

    // A dialog already in the slot is deleted here. If it had posted its own close, that callback
    // later finds its SafePointer null and leaves the new dialog in place.
    slot = std::move (dialog);
}

void MigrationDialog::centreInParent()
{
    // The size can only shrink here, never grow. rebuild() sets the planned size before it calls
    // this, so after the parent has grown the dialog regains its full height at the next rebuild.
    if (auto* parent = getParentComponent())
        centreWithSize (juce::jmin (parent->getWidth() - PARENT_MARGIN, getWidth()),
                        juce::jmin (parent->getHeight() - PARENT_MARGIN, getHeight()));
}

//==============================================================================
void MigrationDialog::tearDown (Card& card)
{
    for (auto* button : { &card.primaryButton, &card.secondaryButton, &card.preconditionButton })
        button->setLookAndFeel (nullptr);

    // The children have different types, and a braced list in a range-for needs a single one,
    // hence the casts to the common base.
    for (juce::Component* child :
         { static_cast<juce::Component*> (&card.titleLabel), static_cast<juce::Component*> (&card.descriptionLabel),
           static_cast<juce::Component*> (&card.statusLabel), static_cast<juce::Component*> (&card.hintLabel),
           static_cast<juce::Component*> (&card.primaryButton), static_cast<juce::Component*> (&card.secondaryButton),
           static_cast<juce::Component*> (&card.preconditionButton),
           static_cast<juce::Component*> (&card.rowsViewport) })
        removeChildComponent (child);

    // The viewport must let go of rowsContent before the card is destroyed. The rows are cleared
    // last, while rowsContent, the parent of their checkboxes and subtitles, still exists.
    card.rowsViewport.setViewedComponent (nullptr, false);
    card.rows.clear();
}

void MigrationDialog::rebuild()
{
    // Nothing is updated in place: after this step every earlier Card and Row pointer is dangling,
    // and the new row lists start scrolled to the top.
    for (auto& card : cards)
        tearDown (*card);

    cards.clear();
    itemGroups.clear();

    for (auto& label : resultLabels)
        removeChildComponent (label.get());

    resultLabels.clear();
    removeChildComponent (&noneLabel);
    removeChildComponent (&completedLabel);

    // The plan computes card heights through this callback, so the measured font must remain the
    // one buildCard gives the description label. With a different font the text would be cut off
    // or leave a gap.
    const auto measure = [] (const juce::String& description, int width)
    { return WrappedTextLabel::measureHeight (description, AppFont::plain (BODY_FONT), static_cast<float> (width)); };

    const auto plan = MigrationDialogPlan::build (registry, definitionFilter, groupFilter, choices,
                                                  syncFailedDefinitionId, showLog, measure);
    itemGroups = plan.itemGroups;

    for (const auto& cardPlan : plan.cards)
        buildCard (cardPlan);

    if (plan.showNone)
    {
        noneLabel.setText (plan.noneText, juce::dontSendNotification);
        noneLabel.setFont (AppFont::plain (BODY_FONT));
        addAndMakeVisible (noneLabel);
    }

    if (plan.showCompleted)
    {
        completedLabel.setText (plan.completedText, juce::dontSendNotification);
        completedLabel.setFont (AppFont::bold (BODY_FONT));
        addAndMakeVisible (completedLabel);

        for (const auto& line : plan.resultLines)
        {
            auto label = std::make_unique<juce::Label>();
            label->setText (line.text, juce::dontSendNotification);

            if (line.isDescription)
            {
                label->setFont (AppFont::plain (TINY_FONT));
                label->setMinimumHorizontalScale (0.75f);
            }
            else
            {
                label->setFont (AppFont::plain (SMALL_FONT));
            }

            addAndMakeVisible (*label);
            resultLabels.push_back (std::move (label));
        }
    }

    logView.setText (plan.logText, false);
    logToggle.setButtonText (plan.logToggleText);
    logToggle.setEnabled (plan.logToggleEnabled);
    logView.setVisible (plan.logVisible);
    closeButton.setButtonText (plan.closeText);

    // Must come after the cards and labels are built, since new ones carry default colours until
    // this call.
    refreshThemeColours();

    // JUCE calls resized() only when the size really changes. If the final size differs from the
    // old one, at least one of the two calls below has already laid out the new children. If it is
    // equal, that is not certain: a plan of 600 cut back to the previous 500 was laid out on the
    // way, an unchanged 500 was not, so resized() is called by hand; a repeated layout does no
    // harm.
    const auto before = getBounds();
    setSize (MigrationDialogPlan::WIDTH, plan.height);
    centreInParent();

    if (getBounds().getWidth() == before.getWidth() && getBounds().getHeight() == before.getHeight())
        resized(); // new children need their bounds even when the size stays
}

void MigrationDialog::buildCard (const MigrationDialogPlan::Card& plan)
{
    // Card and Row live on the heap behind unique_ptr, so their addresses stay fixed while the
    // vectors grow. The row callbacks below rely on this, as they capture the card by reference
    // and the row by pointer.
    auto owned = std::make_unique<Card>();
    auto& card = *owned;
    // The plan passed in is a local of rebuild(), so the card keeps a copy: later clicks use it to
    // count, to set headers and to build the selection.
    card.plan = plan;
    card.definitionId = plan.definitionId;
    card.blocked = plan.blocked;
    card.nothingToDo = plan.nothingToDo;
    card.actionKey = plan.actionKey;
    card.offersCopies = plan.offersCopies;
    card.descriptionHeight = plan.descriptionHeight;
    card.rowsHeight = plan.rowsHeight;

    card.titleLabel.setText (plan.title, juce::dontSendNotification);
    card.titleLabel.setFont (AppFont::bold (CARD_TITLE_FONT));
    card.descriptionLabel.setText (plan.description, juce::dontSendNotification);
    card.descriptionLabel.setFont (AppFont::plain (BODY_FONT));
    card.descriptionLabel.setJustificationType (juce::Justification::topLeft);
    card.descriptionLabel.setBorderSize ({});
    card.statusLabel.setText (plan.status, juce::dontSendNotification);
    card.statusLabel.setFont (AppFont::plain (BODY_FONT));
    card.hintLabel.setText (plan.hint, juce::dontSendNotification);
    card.hintLabel.setFont (AppFont::plain (SMALL_FONT));
    card.hintLabel.setVisible (plan.hintVisible);

    for (auto* button : { &card.primaryButton, &card.secondaryButton, &card.preconditionButton })
    {
        button->setLookAndFeel (&lookAndFeel());
        button->setVisible (false);
    }

    // Rows.
    for (const auto& rowPlan : plan.rows)
    {
        auto row = std::make_unique<Row>();
        row->key = rowPlan.key;
        row->groupKey = rowPlan.groupKey;
        row->isHeader = rowPlan.isHeader;
        row->locked = rowPlan.locked;
        row->hasSubtitle = rowPlan.hasSubtitle;
        row->offersCopy = rowPlan.offersCopy;
        row->check.setButtonText (rowPlan.text);
        row->check.setToggleState (rowPlan.ticked, juce::dontSendNotification);
        row->check.setEnabled (rowPlan.enabled);
        row->check.setTooltip (rowPlan.tooltip);

        auto* rowPtr = row.get();
        // A toggle button flips its state before onClick runs, so both handlers read the new value
        // from it. Ticks set from code use dontSendNotification and therefore do not come back
        // through here.
        row->check.onClick = [this, &card, rowPtr]
        {
            if (rowPtr->isHeader)
                selectAll (card, *rowPtr);
            else
                toggleItem (card, *rowPtr);
        };

        card.rowsContent.addAndMakeVisible (row->check);

        if (rowPlan.hasSubtitle)
        {
            row->subtitle.setText (rowPlan.subtitle, juce::dontSendNotification);
            row->subtitle.setFont (AppFont::plain (TINY_FONT));
            row->subtitle.setMinimumHorizontalScale (0.8f);
            card.rowsContent.addAndMakeVisible (row->subtitle);
        }

        card.rows.push_back (std::move (row));
    }

    if (plan.hasRows())
    {
        card.rowsContent.setSize (MigrationDialogPlan::ROWS_WIDTH, plan.rowsTotal);
        // The false keeps ownership with the card: rowsContent is its member and must not be
        // deleted by the viewport. The size set above is provisional, as layOutRows sets it again
        // from the real width.
        card.rowsViewport.setViewedComponent (&card.rowsContent, false);
        card.rowsViewport.setScrollBarsShown (plan.scrollsRows(), false, false, false);
    }

    // State.
    if (plan.preconditionButtonVisible)
    {
        card.preconditionButton.setButtonText (plan.preconditionLabel);
        card.preconditionButton.setVisible (true);
        card.preconditionButton.onClick =
            [self = juce::Component::SafePointer<MigrationDialog> (this), action = plan.preconditionAction]
        {
            // The remedy may change the registry, whose notification rebuilds this dialog and
            // deletes this button: it runs after the click has returned.
            postToMessageThread (
                [self, action]
                {
                    if (self != nullptr && action != nullptr)
                        action();
                });
        };
    }

    card.primaryButton.setVisible (plan.primaryVisible);
    card.secondaryButton.setVisible (plan.secondaryVisible);
    // The callbacks keep the id and not the card, and runMigration looks the card up again. The
    // two buttons differ only in the copy mode they pass.
    const auto id = plan.definitionId;
    card.primaryButton.onClick = [this, id] { runMigration (id, CopyMode::NoCopies); };
    card.secondaryButton.onClick = [this, id] { runMigration (id, CopyMode::KeepCopies); };

    updateActionButton (card);

    // addChildComponent keeps each visibility flag as it was set above. addAndMakeVisible would
    // also reveal the buttons and the hint that the plan hides.
    for (juce::Component* child :
         { static_cast<juce::Component*> (&card.titleLabel), static_cast<juce::Component*> (&card.descriptionLabel),
           static_cast<juce::Component*> (&card.statusLabel), static_cast<juce::Component*> (&card.hintLabel),
           static_cast<juce::Component*> (&card.primaryButton), static_cast<juce::Component*> (&card.secondaryButton),
           static_cast<juce::Component*> (&card.preconditionButton),
           static_cast<juce::Component*> (&card.rowsViewport) })
        addChildComponent (child);

    card.titleLabel.setVisible (true);
    card.descriptionLabel.setVisible (true);
    card.statusLabel.setVisible (true);
    card.rowsViewport.setVisible (plan.hasRows());

    cards.push_back (std::move (owned));
}

//==============================================================================
void MigrationDialog::updateActionButton (Card& card)
{
    // The count is taken from choices, so a caller has to store a changed tick there first. When
    // the plan does not decide the enablement, the buttons keep the state they already have.
    const auto buttons =
        MigrationDialogPlan::actionButtons (card.plan, MigrationDialogPlan::countSelected (card.plan, choices));
    card.primaryButton.setButtonText (buttons.primaryText);

    if (card.offersCopies)
        card.secondaryButton.setButtonText (buttons.secondaryText);

    if (buttons.setsEnablement)
    {
        card.primaryButton.setEnabled (buttons.enabled);
        card.secondaryButton.setEnabled (buttons.enabled);
    }
}

void MigrationDialog::syncHeaders (Card& card, const std::string& groupKey)
{
    // The header's tick and enablement are derived from choices, never from the neighbouring
    // checkboxes. The tick is set without notification, because a notified change would count as a
    // click on the header and select or clear the whole group.
    const auto state = MigrationDialogPlan::headerState (card.plan, groupKey, choices);

    for (auto& row : card.rows)
    {
        if (row->isHeader && row->key == groupKey)
        {
            row->check.setToggleState (state.ticked, juce::dontSendNotification);
            row->check.setEnabled (state.enabled);
        }
    }
}

void MigrationDialog::selectAll (Card& card, Row& header)
{
    // The header has already flipped, so its state is the value wanted for the group. It goes into
    // choices through the plan and then to the visible rows; locked rows keep their tick. Finally
    // the header itself is set again from choices, which may differ from what was clicked.
    const bool selected = header.check.getToggleState();
    MigrationDialogPlan::selectGroup (card.plan, header.key, selected, choices);

    for (auto& row : card.rows)
        if (! row->isHeader && ! row->locked && row->groupKey == header.key)
            row->check.setToggleState (selected, juce::dontSendNotification);

    syncHeaders (card, header.key);
    updateActionButton (card);
}

void MigrationDialog::toggleItem (Card& card, Row& row)
{
    // The order matters: the header and the button texts are both computed from choices, so the
    // new tick is stored before either is refreshed.
    MigrationDialogPlan::selectItem (card.plan, row.key, row.check.getToggleState(), choices);
    const auto group = itemGroups.find (row.key);
    syncHeaders (card, group != itemGroups.end() ? group->second : std::string());
    updateActionButton (card);
}

//==============================================================================
void MigrationDialog::runMigration (const std::string& definitionId, CopyMode mode)
{
    const auto* definition = registry.find (definitionId);
    // This default, everything selected, applies when the id has no card. With a card it is
    // replaced by what the user ticked there.
    Migration::Selection selection;
    selection.all = true;
    auto* card = findCard (definitionId);

    if (card != nullptr)
    {
        if (card->nothingToDo)
            return;

        // The selection is taken first, then the card is locked so that a second click cannot
        // start the same migration while this one waits. The controls are not enabled again one by
        // one: the rebuild() that ends deferredRun replaces the card.
        selection = MigrationDialogPlan::buildSelection (card->plan, choices, mode);
        card->primaryButton.setEnabled (false);
        card->secondaryButton.setEnabled (false);
        card->statusLabel.setText (LocaleManager::text (definition != nullptr && definition->syncBeforeRun
                                                            ? "migration_syncing"
                                                            : "migration_running"),
                                   juce::dontSendNotification);

        for (auto& row : card->rows)
            row->check.setEnabled (false);

        if (! selection.all && selection.itemIds.empty())
            return;
    }

    // A failed sync is remembered across rebuilds until a new attempt gets this far.
    syncFailedDefinitionId.clear();

    if (definition != nullptr && definition->syncBeforeRun)
    {
        // The id and the selection are copied into the callback, because a registry notification
        // can rebuild the dialog and delete the card during the sync. What runs later is based on
        // the ticks at the time of the click.
        definition->syncBeforeRun (
            [self = juce::Component::SafePointer<MigrationDialog> (this), definitionId, selection] (bool synced)
            {
                // May arrive on any thread: only post from here.
                postToMessageThread (
                    [self, definitionId, selection, synced]
                    {
                        if (self != nullptr)
                            self->continueAfterSync (definitionId, selection, synced);
                    });
            });
        return;
    }

    deferredRun (definitionId, selection);
}

void MigrationDialog::continueAfterSync (const std::string& definitionId, const Migration::Selection& selection,
                                         bool synced)
{
    // Without a successful sync nothing is run; the id is recorded so that the plan built next
    // knows which definition failed.
    if (! synced)
    {
        syncFailedDefinitionId = definitionId;
        rebuild();
        return;
    }

    // The sync may have changed what is left to migrate, so detection is repeated before the run.
    // This can notify listeners, and one of them may delete the dialog; no member may be touched
    // until the pointer has been checked.
    const juce::Component::SafePointer<MigrationDialog> self (this);
    registry.refreshDetection();

    if (self == nullptr)
        return;

    // The definition is looked up again by id after the refresh. If it is no longer pending there
    // is nothing to run, and the rebuild removes the locked card's outdated state.
    const auto pending = std::find_if (registry.pending.begin(), registry.pending.end(),
                                       [&] (const auto& item) { return item.definition->id == definitionId; });

    if (pending == registry.pending.end())
    {
        rebuild();
        return;
    }

    const auto pruned = MigrationDialogPlan::pruneSelection (*pending->definition, selection);

    // An empty id list means that nothing is left only when all is false; a selection of
    // everything needs no ids.
    if (! pruned.all && pruned.itemIds.empty())
    {
        rebuild();
        return;
    }

    deferredRun (definitionId, pruned);
}

void MigrationDialog::deferredRun (const std::string& definitionId, const Migration::Selection& selection)
{
    // Posted even when already on the message thread: the clicked button's handler has to return
    // before the run's notifications can rebuild the dialog and delete that button.
    postToMessageThread (
        [self = juce::Component::SafePointer<MigrationDialog> (this), definitionId, selection]
        {
            if (self == nullptr)
                return;

            auto& shown = self->registry;
            const Migration::Definition* definition = nullptr;

            // The registry may have changed between posting and running, so the definition must
            // still be pending, with no failed precondition, at this moment. Otherwise the run is
            // skipped and only the rebuild below happens.
            for (const auto& item : shown.pending)
                if (item.definition->id == definitionId && item.failedPreconditions.empty())
                    definition = item.definition;

            // A selection of everything is passed as a null pointer. Otherwise the pointer refers
            // to the copy held by this lambda, which exists only for the duration of the call.
            if (definition != nullptr && (selection.all || ! selection.itemIds.empty()))
                shown.runDefinition (*definition, {}, selection.all ? nullptr : &selection);

            // A run the registry declines (another run, the lock held elsewhere) notifies nobody:
            // rebuild anyway, so that the card never stays "Migrating…".
            if (self != nullptr)
                self->rebuild();
        });
}

void MigrationDialog::close()
{
    // The dialog disappears at once, but onClose is posted because it may delete the dialog, and
    // with it the close button whose click is still being handled. The callback is copied, as the
    // onClose member would be destroyed along with the dialog while it runs.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    if (onClose != nullptr)
        postToMessageThread ([callback = onClose] { callback(); });
}

//==============================================================================
void MigrationDialog::resized()
{
    // Works downwards on a shrinking rectangle, so the order of the cuts is the order on screen.
    // Sizes are kept at 0 or more for a dialog smaller than its margins.
    auto area = juce::Rectangle<int> (MARGIN, MARGIN, juce::jmax (0, getWidth() - 2 * MARGIN),
                                      juce::jmax (0, getHeight() - 2 * MARGIN));
    const int w = area.getWidth();
    cut (area, TITLE_BAND);

    if (cards.empty())
        noneLabel.setBounds (cut (area, LINE));

    for (auto& owned : cards)
    {
        auto& card = *owned;
        card.titleLabel.setBounds (cut (area, LINE));
        card.descriptionLabel.setBounds (cut (area, card.descriptionHeight));
        cut (area, GAP);

        if (card.rowsHeight > 0)
        {
            card.rowsViewport.setBounds (cut (area, card.rowsHeight));
            layOutRows (card);
            cut (area, GAP);
        }

        auto band = cut (area, BAND);

        if (card.blocked)
        {
            // Without a precondition button the status text gets the whole band; with one it loses
            // the button's 110 pixels and a gap of 10.
            const int buttonWidth = card.preconditionButton.isVisible() ? NARROW_BUTTON : 0;
            card.preconditionButton.setBounds (band.removeFromRight (juce::jmin (buttonWidth, band.getWidth())));

            if (buttonWidth > 0)
                band.removeFromRight (juce::jmin (BUTTON_GAP, band.getWidth()));

            card.statusLabel.setBounds (band);
        }
        else if (card.offersCopies)
        {
            // Two buttons of 190 and a gap of 10 take 390 pixels, so the status has a line to
            // itself and the buttons use a second band below it.
            card.statusLabel.setBounds (band);
            auto buttons = cut (area, BAND);
            card.secondaryButton.setBounds (buttons.removeFromRight (juce::jmin (w, WIDE_BUTTON)));
            buttons.removeFromRight (juce::jmin (BUTTON_GAP, buttons.getWidth()));
            card.primaryButton.setBounds (buttons.removeFromRight (juce::jmin (buttons.getWidth(), WIDE_BUTTON)));
        }
        else
        {
            // For a content width of 460 the status keeps 260 pixels beside the wide button of a
            // card with rows, and 340 beside the narrow one of a card without.
            const int buttonWidth = juce::jmin (w, card.rowsHeight > 0 ? WIDE_BUTTON : NARROW_BUTTON);
            card.primaryButton.setBounds (band.removeFromRight (juce::jmin (buttonWidth, band.getWidth())));
            band.removeFromRight (juce::jmin (BUTTON_GAP, band.getWidth()));
            card.statusLabel.setBounds (band);
        }

        if (card.hintLabel.isVisible())
            card.hintLabel.setBounds (cut (area, LINE));

        cut (area, SMALL_GAP);
        // The line lies in the middle of the 16 pixels between two cards. paint() draws it from
        // this stored value, so it is right only after a layout.
        card.separatorY = area.getY();
        cut (area, SMALL_GAP);
    }

    if (completedLabel.isVisible())
    {
        completedLabel.setBounds (cut (area, LINE));

        for (auto& label : resultLabels)
            label->setBounds (cut (area, LINE));

        cut (area, SMALL_GAP);
    }

    // The buttons are taken from the bottom edge, and the log receives whatever is left between
    // them and the last card or result.
    auto bottom = area.removeFromBottom (juce::jmin (BAND, area.getHeight()));
    closeButton.setBounds (bottom.removeFromRight (juce::jmin (w, NARROW_BUTTON)));
    bottom.removeFromRight (juce::jmin (BUTTON_GAP, bottom.getWidth()));
    logToggle.setBounds (bottom.removeFromRight (juce::jmin (bottom.getWidth(), LOG_TOGGLE_WIDTH)));

    if (showLog)
        logView.setBounds (area.withTrimmedBottom (juce::jmin (BUTTON_GAP, area.getHeight())));
    else
        logView.setBounds ({});
}

void MigrationDialog::layOutRows (Card& card)
{
    // Reads the viewport's width, so the viewport must have its bounds before this is called. Room
    // for the scroll bar is set aside only when the plan's rows scroll.
    const int contentWidth = card.rowsViewport.getWidth() - (card.plan.scrollsRows() ? SCROLL_BAR_ALLOWANCE : 0);
    int y = 0;

    for (auto& row : card.rows)
    {
        if (row->isHeader)
        {
            row->check.setBounds (0, y, contentWidth, MigrationDialogPlan::ROW_HEIGHT);
            y += MigrationDialogPlan::ROW_HEIGHT;
            continue;
        }

        row->check.setBounds (ROW_INDENT, y, contentWidth - ROW_INDENT, MigrationDialogPlan::ROW_HEIGHT);

        if (row->hasSubtitle)
        {
            row->subtitle.setBounds (SUBTITLE_INDENT, y + MigrationDialogPlan::ROW_HEIGHT,
                                     juce::jmax (0, contentWidth - SUBTITLE_INDENT), SUBTITLE_HEIGHT);
            y += MigrationDialogPlan::ROW_WITH_SUBTITLE_HEIGHT;
        }
        else
        {
            y += MigrationDialogPlan::ROW_HEIGHT;
        }
    }

    // The content is at least as tall as the viewport, and taller when the rows need it, which is
    // what makes them scroll.
    card.rowsContent.setSize (contentWidth, juce::jmax (y, card.rowsViewport.getHeight()));
}

//==============================================================================
const juce::Image& MigrationDialog::cardBackground (float scale)
{
    using namespace TemplateConstantsV2;
    // These are all the colours the picture uses, and together with the scale and the pixel size
    // they form the cache key. A colour added to the drawing below must be added here too, or a
    // theme change would leave the old picture in place.
    const std::vector<juce::Colour> colours { DialogOverlay::BACKGROUND,    DialogOverlay::BORDER_1,
                                              DialogOverlay::BORDER_2,      DialogOverlay::BORDER_3,
                                              DialogOverlay::RADIAL_CENTER, DialogOverlay::RADIAL_EDGE };
    const int pixelWidth = juce::roundToInt (static_cast<float> (getWidth()) * scale);
    const int pixelHeight = juce::roundToInt (static_cast<float> (getHeight()) * scale);

    if (backgroundCache.isValid() && colours == backgroundCacheColours && scale == backgroundCacheScale
        && backgroundCache.getWidth() == pixelWidth && backgroundCache.getHeight() == pixelHeight)
        return backgroundCache;

    backgroundCacheColours = colours;
    backgroundCacheScale = scale;
    // Dropped before the size check, so that an empty dialog returns an invalid image, which
    // paint() skips, and not an outdated one.
    backgroundCache = {};

    if (pixelWidth <= 0 || pixelHeight <= 0)
        return backgroundCache;

    backgroundCache = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
    juce::Graphics g (backgroundCache);
    // Drawing uses logical coordinates, while the image has physical pixels: a width of 500 at
    // scale 1.5 gives 750. paint() draws it back at 1 / scale, so that edges stay sharp on
    // high-density displays.
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // Inset by 1, half the border's width of 2, so the stroke covers 0 to 2 and is not clipped at
    // the edge. The radial fill below starts at 2, where the border ends.
    const juce::Rectangle<float> r (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

    g.setColour (DialogOverlay::BACKGROUND);
    g.fillRoundedRectangle (r, CORNER);

    juce::ColourGradient border (DialogOverlay::BORDER_1, 1.0f, 1.0f, DialogOverlay::BORDER_3, w - 1.0f, h - 1.0f,
                                 false);
    border.addColour (0.5, DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (r, CORNER, BORDER);

    // The second point sets the radius, which depends on the height alone: at a height of 400 the
    // gradient reaches 240 pixels from the centre.
    g.setGradientFill (juce::ColourGradient (DialogOverlay::RADIAL_CENTER, w * 0.5f, h * 0.5f,
                                             DialogOverlay::RADIAL_EDGE, w * 0.5f + RADIAL_REACH * h, h * 0.5f, true));
    g.fillRoundedRectangle ({ 2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f) }, INNER_CORNER);
    return backgroundCache;
}

void MigrationDialog::paint (juce::Graphics& g)
{
    // The palette is read on every paint; the picture is redrawn only when it or the size changed.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& background = cardBackground (scale);

    if (background.isValid())
        g.drawImageTransformed (background, juce::AffineTransform::scale (1.0f / scale));

    const auto textColour = textOn (TemplateConstantsV2::DialogOverlay::BACKGROUND);
    g.setColour (textColour);
    g.setFont (AppFont::bold (TITLE_FONT));
    g.drawText (LocaleManager::text ("migration_dialog_title"), MARGIN, MARGIN, juce::jmax (0, getWidth() - 2 * MARGIN),
                TITLE_HEIGHT, juce::Justification::centredLeft, true);

    if (getWidth() > 2 * MARGIN)
    {
        g.setColour (textColour.withAlpha (SEPARATOR_ALPHA));

        for (const auto& card : cards)
            g.fillRect (MARGIN, card->separatorY, getWidth() - 2 * MARGIN, 1);
    }
}

void MigrationDialog::refreshThemeColours()
{
    using namespace TemplateConstantsV2;
    // Shared by all buttons, so it is refreshed before the repaint at the end.
    lookAndFeel().refreshThemeColours();

    const auto t = textOn (DialogOverlay::BACKGROUND);
    const auto secondary = t.withAlpha (SECONDARY_ALPHA);
    // Button text must contrast with the pill it stands on, not with the dialog's background, so
    // it has a colour of its own.
    const auto p = textOn (DialogOverlay::PILL_FILL);

    const auto setButtonText = [&p] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::textColourOffId, p);
        button.setColour (juce::TextButton::textColourOnId, p);
    };

    setButtonText (closeButton);
    setButtonText (logToggle);

    completedLabel.setColour (juce::Label::textColourId, t);
    noneLabel.setColour (juce::Label::textColourId, secondary);

    for (auto& label : resultLabels)
        label->setColour (juce::Label::textColourId, secondary);

    for (auto& card : cards)
    {
        setButtonText (card->primaryButton);
        setButtonText (card->preconditionButton);
        card->titleLabel.setColour (juce::Label::textColourId, t);
        card->descriptionLabel.setColour (juce::Label::textColourId, secondary);
        card->hintLabel.setColour (juce::Label::textColourId, secondary);
        card->statusLabel.setColour (juce::Label::textColourId, card->blocked ? Status::ATTENTION : secondary);

        for (auto& row : card->rows)
        {
            row->subtitle.setColour (juce::Label::textColourId, row->locked ? Status::ATTENTION : secondary);
            row->check.setColour (juce::ToggleButton::textColourId, t);
            row->check.setColour (juce::ToggleButton::tickColourId, t);
            row->check.setColour (juce::ToggleButton::tickDisabledColourId, t.withAlpha (DISABLED_TICK_ALPHA));
        }
    }

    logView.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black.withAlpha (LOG_BACKGROUND_ALPHA));
    logView.setColour (juce::TextEditor::textColourId, secondary);
    logView.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    // In JUCE a new textColourId applies only to text inserted later. The log text is already in
    // the editor when rebuild() calls this, so it has to be recoloured explicitly.
    logView.applyColourToAllText (secondary);
    repaint();
}
