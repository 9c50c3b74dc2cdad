/*
 * Shows a fixed-size question with two buttons and hands the chosen answer to the caller. A click
 * runs onConfirm or onCancel and then deliver, which empties both callbacks before
 * DialogCard::deliver takes the card down and posts the answer, so the caller has to set the
 * callbacks before the user clicks. Texts come from LocaleManager and colours from the palette;
 * localeChanged and refreshThemeColours renew them while the card lives.
 */
#include "ui/presets/CustomPresetResaveDialog.h"

#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/DialogCard.h"

CustomPresetResaveDialog::CustomPresetResaveDialog (const juce::String& messageText)
    : message (messageText)
{
    confirmButton.onClick = [this] { onConfirm(); };
    cancelButton.onClick = [this] { onCancel(); };
    pillLookAndFeel.refreshThemeColours();

    for (auto* button : { &cancelButton, &confirmButton })
    {
        button->setLookAndFeel (&pillLookAndFeel);
        addAndMakeVisible (*button);
    }

    LocaleManager::getInstance().addLocaleListener (this);
    confirmButton.setButtonText (LocaleManager::text ("presetdialog_confirm_button"));
    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    refreshThemeColours();
    setSize (WIDTH, HEIGHT);
}

CustomPresetResaveDialog::~CustomPresetResaveDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // pillLookAndFeel is declared after the buttons and so is destroyed before them; they must let
    // go of it first.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    confirmCallback = nullptr;
    cancelCallback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void CustomPresetResaveDialog::paint (juce::Graphics& g)
{
    DialogCard::paintCard (g, getWidth(), getHeight(), LocaleManager::text ("presetdialog_resave_title"), message);
}

void CustomPresetResaveDialog::resized()
{
    const auto y = getHeight() - 60;
    cancelButton.setBounds (20, y, 140, 40);
    // Leaves 20 px on the right: at width 520 the button starts at 480 - 120 = 360 and ends at
    // 500.
    confirmButton.setBounds (juce::jmax (getWidth() - 40, 0) - 120, y, 140, 40);
}

void CustomPresetResaveDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    DialogCard::applyPillTextColours ({ &confirmButton, &cancelButton });
    repaint();
}

void CustomPresetResaveDialog::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    confirmButton.setButtonText (LocaleManager::text ("presetdialog_confirm_button"));
    cancelButton.setButtonText (LocaleManager::text ("presetdialog_cancel_button"));
    repaint();
}

void CustomPresetResaveDialog::deliver (std::function<void()>& chosen)
{
    // The argument refers to one of the two members cleared below, so its content has to be moved
    // out first or the answer would be lost.
    auto callback = std::move (chosen);
    confirmCallback = nullptr;
    cancelCallback = nullptr;
    DialogCard::deliver (*this, std::move (callback));
}

void CustomPresetResaveDialog::onConfirm()
{
    deliver (confirmCallback);
}

void CustomPresetResaveDialog::onCancel()
{
    deliver (cancelCallback);
}
