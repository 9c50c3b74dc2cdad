/*
 * Keeps a view registered with at most one card and forwards its paint requests to that card while
 * the card exists.
 */
#include "ui/widgets/BorrowedCard.h"

#include "ui/widgets/RoundedPanelBase.h"

BorrowedCard::~BorrowedCard()
{
    // The safe pointer turns null when the card is deleted, and then there is no registration left
    // to remove.
    if (auto* lender = card.getComponent())
        lender->getLending().removeBorrower (view);
}

void BorrowedCard::setCard (RoundedPanelBase* newCard)
{
    if (newCard == card.getComponent())
        return;

    // The old card drops the view before the new one takes it.
    if (auto* previous = card.getComponent())
        previous->getLending().removeBorrower (view);

    card = newCard;

    if (newCard != nullptr)
        newCard->getLending().addBorrower (view);

    view.repaint();
}

void BorrowedCard::followParentCardOf (const juce::Component& container)
{
    if (auto* parentCard = dynamic_cast<RoundedPanelBase*> (container.getParentComponent()))
        setCard (parentCard);
}

std::optional<CardLending::LentPicture> BorrowedCard::lentPicture (juce::Graphics& g) const
{
    auto* lender = card.getComponent();
    return lender != nullptr ? lender->getLending().lentPictureFor (view, g) : std::nullopt;
}
