#pragma once

#include "ui/widgets/CardLending.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class RoundedPanelBase;

/**
    A view's side of borrowing its card's picture (see CardLending): registers the view as a
    borrower of one card at a time, removes it when this goes, and hands the view the card's
    picture for a paint the card lends it. The card is held by a safe pointer.

    The view asks where it draws the part (PlotLayers' draws ask themselves) and draws what it is
    handed on every paint, whatever else it draws: the card has left that area empty, and a lend
    not asked for is counted as a fault (CardLending::getUnclaimedLends). Message thread only.
*/
class BorrowedCard
{
public:
    explicit BorrowedCard (juce::Component& borrowingView) noexcept
        : view (borrowingView)
    {
    }
    ~BorrowedCard();

    /** Borrows from `card` from now on (null: none) and repaints the view when that changed
        anything. */
    void setCard (RoundedPanelBase* card);

    /** Borrows from the card `container` stands on, when its parent is one (for a container's
        parentHierarchyChanged). Taken off a card, which may be on its way out, it leaves things
        as they are: the card lends only to what lies within it. */
    void followParentCardOf (const juce::Component& container);

    /** The card's picture for a paint of the view into `g`, when the card lends it. */
    std::optional<CardLending::LentPicture> lentPicture (juce::Graphics& g) const;

private:
    juce::Component& view;
    juce::Component::SafePointer<RoundedPanelBase> card;

    JUCE_DECLARE_NON_COPYABLE (BorrowedCard)
};
