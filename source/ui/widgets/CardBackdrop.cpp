/*
 * Finds where a card lies over the backdrop by walking up the component tree and down again, and
 * keeps the list of cards whose areas a paint leaves out. The list holds plain pointers it does
 * not own, so a card must be removed before it is destroyed.
 */
#include "ui/widgets/CardBackdrop.h"

#include <algorithm>

CardBackdrop::~CardBackdrop() = default;

std::optional<CardBackdrop::Footprint> CardBackdrop::footprintOf (const juce::Component& card) const
{
    const auto& backdrop = getBackdropComponent();
    auto origin = juce::Point<int>();
    auto shown = card.getLocalBounds();

    // Up to the first ancestor that also holds the backdrop, clipped by each parent on the way.
    const juce::Component* component = &card;
    while (! component->isParentOf (&backdrop))
    {
        const auto* parent = component->getParentComponent();
        if (parent == nullptr || component->isTransformed() || ! component->isVisible())
            return std::nullopt;

        origin += component->getPosition();
        // Moved into the parent's coordinates before clipping: a card 50 wide at x = 10 in a
        // parent 40 wide shows from 10 to 40.
        shown = (shown + component->getPosition()).getIntersection (parent->getLocalBounds());
        component = parent;
    }

    // And down from there to the backdrop.
    for (const auto* c = &backdrop; c != component; c = c->getParentComponent())
    {
        if (c->isTransformed())
            return std::nullopt;

        origin -= c->getPosition();
        shown -= c->getPosition();
    }

    return Footprint { origin, shown };
}

void CardBackdrop::addStandingCard (StandingCard& card)
{
    // Removing first keeps a card from being listed twice.
    removeStandingCard (card);
    standingCards.push_back (&card);
}

void CardBackdrop::removeStandingCard (const StandingCard& card) noexcept
{
    std::erase (standingCards, &card);
}

void CardBackdrop::leaveOutStandingCards (juce::Graphics& g, float scale) const
{
    for (const auto* card : standingCards)
        if (const auto area = card->backdropAreaDrawnAt (scale))
            g.excludeClipRegion (*area);
}
