/*
 * Shows a message with a single OK button. show() builds and presents the card, and OK moves the
 * callback out and passes it to DialogCard. From construction to destruction the card listens for
 * language changes, which renew the button's caption but leave the caller's title and message as
 * they were given.
 */
#include "ui/presets/CustomNoticeDialog.h"

#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/presets/DialogCard.h"

CustomNoticeDialog::CustomNoticeDialog (const juce::String& titleText, const juce::String& messageText)
    : title (titleText)
    , message (messageText)
{
    okButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_ok_button"));
    okButton.onClick = [this] { onOk(); };
    pillLookAndFeel.refreshThemeColours();
    okButton.setLookAndFeel (&pillLookAndFeel);
    addAndMakeVisible (okButton);

    LocaleManager::getInstance().addLocaleListener (this);
    refreshThemeColours();
    setSize (WIDTH, HEIGHT);
}

CustomNoticeDialog::~CustomNoticeDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // The look-and-feel is declared after the button and so is destroyed before it; the button
    // must let go of it first.
    okButton.setLookAndFeel (nullptr);
    okCallback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

std::unique_ptr<CustomNoticeDialog> CustomNoticeDialog::show (juce::Component* parent, const juce::String& title,
                                                              const juce::String& message, std::function<void()> onOk)
{
    auto card = std::make_unique<CustomNoticeDialog> (title, message);

    if (onOk)
        card->okCallback = std::move (onOk);

    if (parent != nullptr)
        DialogCard::present (*card, *parent);

    // The caller owns the card; dropping the pointer takes it off screen.
    return card;
}

void CustomNoticeDialog::paint (juce::Graphics& g)
{
    DialogCard::paintCard (g, getWidth(), getHeight(), title, message);
}

void CustomNoticeDialog::resized()
{
    // Centres the 120-pixel button: at width 450, 410 / 2 - 40 = 165, so it spans 165 to 285.
    okButton.setBounds (juce::jmax (getWidth() - 40, 0) / 2 - 40, getHeight() - 60, 120, 40);
}

void CustomNoticeDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    DialogCard::applyPillTextColours ({ &okButton });
    repaint();
}

void CustomNoticeDialog::localeChanged()
{
    // Off the message thread, the call is posted again and this one ends, so the button is touched
    // on the message thread alone.
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    okButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_ok_button"));
    repaint();
}

void CustomNoticeDialog::onOk()
{
    auto callback = std::move (okCallback);
    // Emptied explicitly after the move, so a second click has no callback left to deliver.
    okCallback = nullptr;
    DialogCard::deliver (*this, std::move (callback));
}
