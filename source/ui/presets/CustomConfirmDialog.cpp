/*
 * Shows a question with two buttons and reports the choice as a bool. show() builds the card,
 * stores the callback and presents it; a click then goes through onResult(), which takes the
 * callback out of the card and hands it to DialogCard for delivery. All cards of this class draw
 * their buttons with one shared skin, so refreshing its colours on one card affects the others
 * too.
 */
#include "ui/presets/CustomConfirmDialog.h"

#include "ui/presets/DialogCard.h"

CustomConfirmDialog::CustomConfirmDialog (const juce::String& titleText, const juce::String& messageText,
                                          const juce::String& confirmText, const juce::String& cancelText)
    : title (titleText)
    , message (messageText)
{
    confirmButton.setButtonText (confirmText);
    cancelButton.setButtonText (cancelText);
    confirmButton.onClick = [this] { onResult (true); };
    cancelButton.onClick = [this] { onResult (false); };

    auto& skin = getDialogLookAndFeel();
    skin.refreshThemeColours();

    for (auto* button : { &cancelButton, &confirmButton })
    {
        button->setLookAndFeel (&skin);
        addAndMakeVisible (*button);
    }

    refreshThemeColours();
    // Comes last because setting the size triggers resized(), which places the buttons set up
    // above.
    setSize (WIDTH, HEIGHT);
}

CustomConfirmDialog::~CustomConfirmDialog()
{
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    resultCallback = nullptr;

    // Leaves the parent while this is still a complete CustomConfirmDialog, before the base
    // destructor runs.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

DialogPillButtonLookAndFeel& CustomConfirmDialog::getDialogLookAndFeel()
{
    // Made on first use, after the product's default look-and-feel exists, and kept to the end.
    static DialogPillButtonLookAndFeel skin;
    return skin;
}

std::unique_ptr<CustomConfirmDialog> CustomConfirmDialog::show (juce::Component* parent, const juce::String& title,
                                                                const juce::String& message,
                                                                std::function<void (bool)> onResult,
                                                                const juce::String& confirmText,
                                                                const juce::String& cancelText)
{
    auto card = std::make_unique<CustomConfirmDialog> (title, message, confirmText, cancelText);

    if (onResult)
        card->resultCallback = std::move (onResult);

    // Without a parent the card is built but not presented. In both cases the caller must keep the
    // returned pointer, since dropping it destroys the card at once.
    if (parent != nullptr)
        DialogCard::present (*card, *parent);

    return card;
}

void CustomConfirmDialog::paint (juce::Graphics& g)
{
    DialogCard::paintConfirmCard (g, getWidth(), getHeight(), title, message);
}

void CustomConfirmDialog::resized()
{
    const auto w = getWidth();
    const auto compact = w < DialogCard::COMPACT_WIDTH_PX;
    const auto margin = compact ? 12 : 32;
    const auto gap = compact ? 10 : 20;
    const auto inner = juce::jmax (w - 2 * margin, 0);
    const auto buttonWidth = (inner - gap) / 2;
    // Centres the pair of buttons. With the wide margins, a 450-pixel card has inner = 386 and
    // buttonWidth = 183, so x0 = 193 + 32 - 193 = 32; cancel spans 32 to 215 and confirm 235 to
    // 418.
    const auto x0 = inner / 2 + margin - (2 * buttonWidth + gap) / 2;
    const auto y = getHeight() - 60;

    cancelButton.setBounds (x0, y, buttonWidth, 40);
    confirmButton.setBounds (x0 + buttonWidth + gap, y, buttonWidth, 40);
}

void CustomConfirmDialog::refreshThemeColours()
{
    getDialogLookAndFeel().refreshThemeColours();
    DialogCard::applyPillTextColours ({ &confirmButton, &cancelButton });
    repaint();
}

void CustomConfirmDialog::onResult (bool confirmed)
{
    auto callback = std::move (resultCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // click then finds no callback to call.
    resultCallback = nullptr;
    // The lambda owns the callback and the answer and does not capture the card, so running it
    // needs nothing from the card.
    DialogCard::deliver (*this,
                         [callback = std::move (callback), confirmed]
                         {
                             if (callback)
                                 callback (confirmed);
                         });
}
