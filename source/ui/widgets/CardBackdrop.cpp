#include "ui/widgets/CardBackdrop.h"

#include "ui/widgets/RoundedPanelBase.h"

#include <algorithm>

CardBackdrop::~CardBackdrop() = default;

std::optional<CardBackdrop::Placement> CardBackdrop::placementOf (const juce::Component& card) const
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

    return Placement { origin, shown };
}

void CardBackdrop::addCarrier (RoundedPanelBase& card)
{
    removeCarrier (card);
    carriers.emplace_back (&card);
}

void CardBackdrop::removeCarrier (const RoundedPanelBase& card) noexcept
{
    carriers.erase (std::remove_if (carriers.begin(), carriers.end(),
                                    [&card] (const auto& carrier)
                                    { return carrier == nullptr || carrier.getComponent() == &card; }),
                    carriers.end());
}

void CardBackdrop::excludeCarriers (juce::Graphics& g, float scale) const
{
    for (const auto& carrier : carriers)
        if (carrier != nullptr)
            if (const auto part = carrier->backdropPartAt (scale))
                g.excludeClipRegion (part->placement.shownArea);
}
