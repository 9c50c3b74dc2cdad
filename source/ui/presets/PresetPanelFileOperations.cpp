// The preset browser's file operations: loading a listed preset, saving, resaving, deleting and the
// factory reset, each with the dialogs and notices it shows.

#include "ui/presets/PresetPanel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/CustomConfirmDialog.h"
#include "ui/presets/CustomNoticeDialog.h"
#include "ui/presets/CustomPresetDeleteDialog.h"
#include "ui/presets/CustomPresetResaveDialog.h"
#include "ui/presets/CustomPresetSaveDialog.h"
#include "ui/presets/DialogCard.h"
#include "ui/presets/FactoryReset.h"
#include "ui/presets/PresetLoading.h"
#include "ui/widgets/TextCase.h"

// Shows a message card on the dialog layer and keeps it in noticeDialog. The load and delete paths
// report their failures through it.
void PresetPanel::showNotice (const juce::String& title, const juce::String& message)
{
    // The panel owns one notice at a time: assigning the new card destroys the one held before.
    noticeDialog = CustomNoticeDialog::show (&dialogOverlay, title, message);
}

// Checks the load result first, so the state properties, the selected row and the closing depend
// on a successful load.
void PresetPanel::loadPresetFromRow (const PresetInfo& info, int rowIndex)
{
    if (! PresetLoading::loadListedPreset (info, apvts, crossfeedTree, processor.graphLayoutBroadcaster))
    {
        // A failed load records nothing and leaves the browser open.
        showNotice (LocaleManager::text ("presetpanel_load_error_title"),
                    LocaleManager::text ("presetpanel_load_error_failed").replace ("{name}", info.name));
        return;
    }

    // Written after the load, so these values stand whatever the load left in the same properties.
    // The null undo manager keeps them out of the undo history.
    apvts.state.setProperty ("currentPresetCategory", TextCase::toUpper (info.parameterGroup), nullptr);
    apvts.state.setProperty ("currentPresetName", info.name, nullptr);
    apvts.state.setProperty ("currentPresetDirty", false, nullptr);
    // This is a reference into the model, so the model sees the new row at once.
    selectedPresetRow = rowIndex;

    // With keepOpenAfterLoad set, the panel stays up and onCloseRequested is not called. Otherwise
    // the panel closes itself first and then tells its owner, if a callback is set.
    if (! keepOpenAfterLoad)
    {
        closePanel();

        if (onCloseRequested)
            onCloseRequested();
    }
}

void PresetPanel::showMissingFileWarning (const PresetInfo& info)
{
    loadWarning = std::make_unique<juce::AlertWindow> (
        LocaleManager::text ("presetpanel_load_error_title"),
        LocaleManager::text ("presetpanel_load_error_file_not_found").replace ("{name}", info.name),
        juce::MessageBoxIconType::WarningIcon);
    loadWarning->addButton (LocaleManager::text ("customnotificationdialog_ok"), 1);
    // The last argument, false, tells JUCE not to delete the window when it is dismissed, because
    // loadWarning owns it. Passing true would delete it twice. The callback ignores the result, so
    // each way of dismissing the window ends in the same reset.
    loadWarning->enterModalState (true,
                                  juce::ModalCallbackFunction::create (
                                      [safe = juce::Component::SafePointer<PresetPanel> (this)] (int)
                                      {
                                          // Dropped on a later turn, never inside its own dismissal.
                                          postToMessageThread (safe,
                                                               [] (PresetPanel& self) { self.loadWarning.reset(); });
                                      }),
                                  false);
}

// Lets the model choose the action for the selected row and carries it out.
void PresetPanel::handleLoadButton()
{
    // Cleared before the switch, so the button is deselected on each path, including None.
    loadButton->setSelected (false);
    // The pointer is dereferenced only for MissingFileWarning and Load, so the model must return
    // those two only while a row is selected.
    const auto* row = model.getSelectedPresetRow();

    switch (model.loadButtonAction())
    {
        case PresetBrowserModel::LoadAction::None: return;
        case PresetBrowserModel::LoadAction::FactoryResetConfirmation: showFactoryResetConfirmation(); return;
        case PresetBrowserModel::LoadAction::MissingFileWarning: showMissingFileWarning (row->info); return;
        case PresetBrowserModel::LoadAction::Load:
        {
            // A copy, because row points into the model's list, which may be rebuilt while the
            // load runs or the panel closes.
            const auto info = row->info;
            loadPresetFromRow (info, selectedPresetRow);
            return;
        }
    }
}

// Tested when a posted card is about to appear: between the click and that later turn the panel
// may have been closed, detached from its parent or begun its destruction.
bool PresetPanel::canShowPostedCard() const
{
    return ! isBeingDestroyed.load() && getParentComponent() != nullptr && isOpen;
}

// Asks the model for the preset and the question to show, then posts a confirmation card. Nothing
// is written until the card's confirm callback runs.
void PresetPanel::handleResaveButton()
{
    auto request = model.resaveRequest();

    if (! request.has_value())
        return;

    // The preset and message are captured by value, so a selection change before the post runs
    // does not alter what gets resaved.
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<PresetPanel> (this), info = request->first, message = request->second]
        {
            if (safe == nullptr || ! safe->canShowPostedCard())
                return;

            auto card = std::make_unique<CustomPresetResaveDialog> (message);
            card->confirmCallback = [safe, info]
            {
                if (safe == nullptr)
                    return;

                // If the panel has been detached or is being destroyed, the resave is skipped but
                // the card is still dropped below.
                if (safe->getParentComponent() != nullptr && ! safe->isBeingDestroyed.load())
                    safe->performResave (info);

                safe->resaveDialog.reset();
            };
            card->cancelCallback = [safe]
            {
                if (safe != nullptr)
                    safe->resaveDialog.reset();
            };
            // Presented before the move, since card is null afterwards. The move also destroys an
            // earlier resave card.
            DialogCard::present (*card, safe->dialogOverlay);
            safe->resaveDialog = std::move (card);
        });
}

// Turns a table row into a preset and starts the delete request. An index outside the list is
// ignored: with 5 rows, only 0 to 4 pass.
void PresetPanel::deletePreset (int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= (int) presetRows.size())
        return;

    const auto info = presetRows[(size_t) rowIndex].info;
    requestDeletePreset (info, rowIndex);
}

// Passes the preset through two checks, the model's rule and then the storage's. Either refusal
// ends in a notice; only a preset that passes both gets the confirmation card.
void PresetPanel::requestDeletePreset (const PresetInfo& info, int rowIndex)
{
    const auto decision = PresetBrowserModel::decideDeletion (info, rowIndex);

    if (decision.kind == PresetBrowserModel::DeleteDecision::Refuse)
    {
        showNotice (LocaleManager::getInstance().getString (decision.titleKey),
                    LocaleManager::getInstance().getString (decision.messageKey).replace ("{0}", info.name));
        return;
    }

    // The storage's own refusals (a file outside the preset folders, a kind it never deletes).
    if (const auto refusal = writerService.checkDeletable (info))
    {
        showNotice (refusal->title, refusal->message);
        return;
    }

    deleteButton->setSelected (false);
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<PresetPanel> (this), rowIndex, info]
        {
            if (safe == nullptr || ! safe->canShowPostedCard())
                return;

            // A preset without a name is shown by its file name, without folder or extension.
            const auto shownName =
                info.name.isNotEmpty() ? info.name : juce::File (info.filePath).getFileNameWithoutExtension();
            auto card = std::make_unique<CustomPresetDeleteDialog> (shownName);
            // Unlike cancel, this does not reset deleteDialog, because executePresetDeletion drops
            // the card itself once the storage has answered.
            card->deleteCallback = [safe, rowIndex, info]
            {
                if (safe != nullptr)
                    safe->executePresetDeletion (rowIndex, info);
            };
            card->cancelCallback = [safe]
            {
                if (safe != nullptr)
                    safe->deleteDialog.reset();
            };
            DialogCard::present (*card, safe->dialogOverlay);
            safe->deleteDialog = std::move (card);
        });
}

// Ignores the row index and works from info alone, since the rows may have changed while the card
// was open.
void PresetPanel::executePresetDeletion (int, const PresetInfo& info)
{
    if (getParentComponent() == nullptr || isBeingDestroyed.load())
        return;

    const auto outcome = writerService.executePresetDeletion (info);
    // info can refer to the copy captured by the card's own callback, so it is read before the
    // card is dropped and not after. The card goes away whether or not the deletion succeeded.
    deleteDialog.reset();

    if (! outcome.deleted)
        return;

    // The rows come from listedPresets: the deleted files leave both lists before the rescan.
    model.removePresetPaths (outcome.removedPaths);
    refreshTable (categoryTable.get());
    refreshTable (subcategoryTable.get());
    refreshTable (presetTable.get());

    // Removing entries shifts the rows below them, so a kept selection could highlight a different
    // preset.
    if (presetTable != nullptr && presetTable->getTableListBox() != nullptr)
        presetTable->getTableListBox()->deselectAllRows();

    refreshPresetList();
}

// One callback serves both answers: it drops the card either way and resets only when confirmed is
// true.
void PresetPanel::showFactoryResetConfirmation()
{
    confirmDialog = CustomConfirmDialog::show (
        &dialogOverlay, LocaleManager::text ("presetpanel_factory_reset_title"),
        LocaleManager::text ("presetpanel_factory_reset_message"),
        [safe = juce::Component::SafePointer<PresetPanel> (this)] (bool confirmed)
        {
            if (safe == nullptr)
                return;

            safe->confirmDialog.reset();

            if (confirmed)
                safe->performFactoryReset();
        },
        LocaleManager::text ("presetpanel_factory_reset_button"), LocaleManager::text ("common_cancel"));
}

// Ends like a successful load, honouring keepOpenAfterLoad, but sets no preset name or category
// itself.
void PresetPanel::performFactoryReset()
{
    FactoryReset::perform (processor, apvts);

    if (! keepOpenAfterLoad)
    {
        closePanel();

        if (onCloseRequested)
            onCloseRequested();
    }
}

// Posts the save card with a default name. The panel is checked again when the post runs, and
// again when the card answers.
void PresetPanel::showSavePresetDialog()
{
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<PresetPanel> (this)]
        {
            if (safe == nullptr || ! safe->canShowPostedCard())
                return;

            auto dialog = std::make_unique<CustomPresetSaveDialog> ("Save Preset");
            dialog->nameEditor.setText ("My Preset", false);
            // Selecting the whole default name lets the first typed character replace it.
            dialog->nameEditor.selectAll();
            dialog->descriptionEditor.setText ({}, false);
            dialog->saveCallback = [safe] (const juce::String& name, const juce::String& groupId,
                                           const juce::String& description, bool useFirstColumn)
            {
                if (safe == nullptr)
                    return;

                if (safe->getParentComponent() != nullptr && ! safe->isBeingDestroyed.load())
                    safe->performSavePreset (name, groupId, description, useFirstColumn);

                safe->saveDialog.reset();
            };
            dialog->cancelCallback = [safe]
            {
                if (safe != nullptr)
                    safe->saveDialog.reset();
            };

            auto& overlay = safe->dialogOverlay;
            // addChildComponent leaves the card hidden, so it needs the setVisible call. Centring
            // uses the layer's current size, and toFront with true also asks for keyboard focus.
            overlay.addChildComponent (*dialog);
            dialog->setVisible (true);
            DialogCard::centreInParent (*dialog, overlay.getWidth(), overlay.getHeight());
            dialog->toFront (true);
            safe->saveDialog = std::move (dialog);
        });
}

//==============================================================================
void PresetPanel::performSavePreset (const juce::String& name, const juce::String& groupId,
                                     const juce::String& description, bool useFirstColumn)
{
    // Neither this nor performResave refreshes the tables or shows a notice itself, unlike
    // executePresetDeletion.
    writerService.performSavePreset (name, groupId, description, useFirstColumn);
}

void PresetPanel::performResave (const PresetInfo& info)
{
    writerService.performResave (info);
}
