/*
 * Runs a toggle control that opens and closes a card, with the menu button's toggle state as the
 * source that the open flag, arrow direction and card visibility follow. A click on the arrow is
 * passed on to the menu button, so both controls end in the same branch of buttonClicked. The card
 * closes itself through a callback to closeMenu, which resets the same state without a click
 * notification. While open, the card is a child of a component further up the hierarchy, so its
 * bounds are in that host's coordinates.
 */
#include "ui/editor/BottomMenuComponent.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/PostToMessageThread.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"

namespace
{
constexpr float BOTTOM_MENU_BORDER_WIDTH = 1.4f;
constexpr int CONTROL_HEIGHT = 30;
constexpr int ARROW_SIZE = 20;
// Measured from the right edge to the arrow's left side: with a 20 px arrow, 4 px stay free on the
// right.
constexpr int ARROW_RIGHT_INSET = 24;
constexpr int ARROW_UP = 0;
constexpr int ARROW_DOWN = 1;
} // namespace

BottomMenuComponent::BottomMenuComponent (juce::AudioProcessorValueTreeState& parameters,
                                          VESKLimiterAudioProcessor& processor)
    : valueTreeState (parameters)
{
    LocaleManager::getInstance().addLocaleListener (this);

    const auto menuText = LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_menu, parameters);
    menuButton = std::make_unique<HorizontalButton> (menuText);
    menuButton->setClickingTogglesState (true);
    menuButton->addListener (this);
    addAndMakeVisible (*menuButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    arrowButton->setFixedDirection (ARROW_UP);
    arrowButton->getButton().addListener (this);
    addAndMakeVisible (*arrowButton);

    popup = std::make_unique<BottomMenuPopup> (parameters,
                                               processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone);
    popup->setBorderWidth (BOTTOM_MENU_BORDER_WIDTH);
    popup->refreshThemeColours();
    popup->localeChanged();
    popup->setVisible (false);

    // The safe pointer turns null once this component is deleted, so a late close request does
    // nothing.
    juce::Component::SafePointer<BottomMenuComponent> weakThis (this);
    popup->onCloseRequested = [weakThis]
    {
        if (weakThis != nullptr)
            weakThis->closeMenu();
    };

    setBorderWidth (BOTTOM_MENU_BORDER_WIDTH);
    localeChanged();
}

BottomMenuComponent::~BottomMenuComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);

    // Cleared first so that nothing during the card's destruction can call back into closeMenu.
    if (popup != nullptr)
        popup->onCloseRequested = nullptr;

    // The card may live in the editor: deleting it takes it out of there too.
    popup.reset();

    if (arrowButton != nullptr)
        arrowButton->getButton().removeListener (this);
    arrowButton.reset();

    if (menuButton != nullptr)
        menuButton->removeListener (this);
    menuButton.reset();
}

void BottomMenuComponent::closeMenu()
{
    isOpen = false;
    // No notification, so buttonClicked does not run; the flag, arrow and card must therefore be
    // updated here by hand.
    menuButton->setToggleState (false, juce::dontSendNotification);
    arrowButton->setFixedDirection (ARROW_UP);
    arrowButton->repaint();
    popup->setVisible (false);
}

void BottomMenuComponent::resized()
{
    // At height 40 the control is 30 high at y = 5 and the arrow sits at y = 10; at height 24 it
    // shrinks to 24 at y = 0.
    const int h = std::min (getHeight(), CONTROL_HEIGHT);
    const int y = (getHeight() - h) / 2;
    menuButton->setBounds (0, y, getWidth(), h);
    arrowButton->setBounds (getWidth() - ARROW_RIGHT_INSET, y + (h - ARROW_SIZE) / 2, ARROW_SIZE, ARROW_SIZE);
    // The arrow overlaps the menu button, so it must stay in front to be seen and clicked; false
    // leaves keyboard focus alone.
    arrowButton->toFront (false);
}

void BottomMenuComponent::buttonClicked (juce::Button* button)
{
    if (button == menuButton.get())
    {
        // The button has already flipped its state when this runs, so the value read is the new
        // one. It must be stored before updatePopupPosition, which returns early while closed.
        isOpen = menuButton->getToggleState();
        arrowButton->setFixedDirection (isOpen ? ARROW_DOWN : ARROW_UP);
        arrowButton->repaint();

        if (isOpen)
        {
            updatePopupPosition();
            popup->setVisible (true);
            popup->toFront (true);
        }
        else
        {
            popup->setVisible (false);
        }
    }
    else if (button == &arrowButton->getButton())
    {
        // The synchronous notification re-enters buttonClicked with the menu button before this
        // call returns.
        menuButton->setToggleState (! menuButton->getToggleState(), juce::sendNotificationSync);
    }
}

void BottomMenuComponent::updatePopupPosition()
{
    if (! isOpen || popup == nullptr)
        return;

    // Prefers the parent's parent; with no such ancestor, the top-level component takes the card.
    juce::Component* host = nullptr;
    if (auto* parent = getParentComponent(); parent != nullptr && parent->getParentComponent() != nullptr)
        host = parent->getParentComponent();
    else
        host = getTopLevelComponent();

    if (popup->getParentComponent() != host)
    {
        popup->setVisible (true);
        host->addAndMakeVisible (*popup);
    }

    const auto r = host->getLocalArea (this, getLocalBounds());
    // With the control's top at 560 the card starts at 290; with its top at 100 and bottom at 140
    // it goes below, at 144.
    if (r.getY() >= CARD_ROOM_ABOVE)
        popup->setBounds (r.getX(), r.getY() - CARD_ROOM_ABOVE, BottomMenuPopup::CARD_WIDTH,
                          BottomMenuPopup::CARD_HEIGHT);
    else
        popup->setBounds (r.getX(), r.getBottom() + CARD_GAP, BottomMenuPopup::CARD_WIDTH,
                          BottomMenuPopup::CARD_HEIGHT);
}

void BottomMenuComponent::refreshThemeColours()
{
    menuButton->refreshThemeColours();
    popup->refreshThemeColours();
    arrowButton->repaint();
    repaint();
}

void BottomMenuComponent::localeChanged()
{
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;

    const auto menuText = LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_menu, valueTreeState);
    // Both toggle states carry the same text, which is set only if one of them differs.
    if (menuButton->getTextWhenOff() != menuText || menuButton->getTextWhenOn() != menuText)
        menuButton->setStateTexts (menuText, menuText);

    popup->localeChanged();
}
