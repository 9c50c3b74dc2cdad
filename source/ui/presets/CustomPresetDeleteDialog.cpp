/*
 * Asks whether a preset should be deleted and runs one of two callbacks. The creator fills the
 * public callbacks and presents the card, as there is no show() here. Both buttons end in
 * deliver(), which uses up the pair together, so one answer rules out the other. Language changes
 * renew the button captions, while painting fetches the title and message afresh.
 */
#include "ui/presets/CustomPresetDeleteDialog.h"

#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/DialogCard.h"

CustomPresetDeleteDialog::CustomPresetDeleteDialog (const juce::String& name)
    : presetName (name)
{
    deleteButton.onClick = [this] { onDelete(); };
    cancelButton.onClick = [this] { onCancel(); };
    pillLookAndFeel.refreshThemeColours();

    for (auto* button : { &cancelButton, &deleteButton })
    {
        button->setLookAndFeel (&pillLookAndFeel);
        addAndMakeVisible (*button);
    }

    LocaleManager::getInstance().addLocaleListener (this);
    deleteButton.setButtonText (LocaleManager::text ("presetdialog_delete_button"));
    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    refreshThemeColours();
    setSize (WIDTH, HEIGHT);
}

CustomPresetDeleteDialog::~CustomPresetDeleteDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // Both buttons must drop the look-and-feel here, because it is declared after them and is
    // destroyed first.
    deleteButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    deleteCallback = nullptr;
    cancelCallback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::String CustomPresetDeleteDialog::getMessage() const
{
    // Replaces every "{0}" in the translated text: "Delete {0}?" with a preset named Warm reads
    // "Delete Warm?". A translation without the mark shows no name.
    return LocaleManager::text ("presetdialog_delete_confirmation_message").replace ("{0}", presetName);
}

void CustomPresetDeleteDialog::paint (juce::Graphics& g)
{
    DialogCard::paintCard (g, getWidth(), getHeight(), LocaleManager::text ("presetdialog_delete_title"), getMessage());
}

void CustomPresetDeleteDialog::resized()
{
    const auto y = getHeight() - 60;
    cancelButton.setBounds (20, y, 120, 40);
    // Mirrors cancel's 20-pixel margin: at width 450, 410 - 100 = 310, so delete spans 310 to 430.
    deleteButton.setBounds (juce::jmax (getWidth() - 40, 0) - 100, y, 120, 40);
}

void CustomPresetDeleteDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    DialogCard::applyPillTextColours ({ &deleteButton, &cancelButton });
    repaint();
}

void CustomPresetDeleteDialog::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    deleteButton.setButtonText (LocaleManager::text ("presetdialog_delete_button"));
    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    // Captions are stored in the buttons and had to be set again; the title and message need just
    // this repaint.
    repaint();
}

void CustomPresetDeleteDialog::deliver (std::function<void()>& chosen)
{
    // chosen refers to one of the two members cleared next, so it must be moved out first or the
    // answer would be lost. Clearing both makes any later click deliver an empty callback.
    auto callback = std::move (chosen);
    deleteCallback = nullptr;
    cancelCallback = nullptr;
    DialogCard::deliver (*this, std::move (callback));
}

void CustomPresetDeleteDialog::onDelete()
{
    deliver (deleteCallback);
}

void CustomPresetDeleteDialog::onCancel()
{
    deliver (cancelCallback);
}
