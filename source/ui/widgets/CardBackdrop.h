#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

class RoundedPanelBase;

/**
    A component behind cards that shows a still picture at one pixel per unit of its
    coordinates, which the cards standing over it may draw under their own bodies.

    Such a card (a carrier, see RoundedPanelBase::setCarriedBackdrop) composes the part of the
    picture under it with the bodies of its enclosing card and its own into one picture, and the
    backdrop leaves the area the carrier shows out of its own paint. A view repainting inside the
    card then blends one picture, where it blended the backdrop's and the card's. The two
    decide alike in every paint: the carrier draws the backdrop exactly when the backdrop leaves
    its area out.

    Only for cards with nothing drawn between the backdrop and them but the enclosing card they
    carry. Message thread only.
*/
class CardBackdrop
{
public:
    /** The still picture and a number that changes whenever its pixels do. */
    struct Still
    {
        juce::Image image;
        juce::uint32 generation = 0;
    };

    /** Where a carrier lies over the backdrop, in the backdrop component's coordinates. */
    struct Placement
    {
        juce::Point<int> origin;        ///< the carrier's top-left corner
        juce::Rectangle<int> shownArea; ///< the part of it its ancestors do not clip away
    };

    CardBackdrop() = default;
    virtual ~CardBackdrop();

    /** The still picture while one covers the whole component at one pixel per unit; none
        while the backdrop animates or has nothing to show. */
    virtual std::optional<Still> getStill() const = 0;

    /** The component the picture covers. */
    virtual const juce::Component& getBackdropComponent() const noexcept = 0;

    /** Where `card` lies over the backdrop: none when it and the backdrop have no common
        ancestor, or the card or an ancestor below that one is hidden or transformed. */
    std::optional<Placement> placementOf (const juce::Component& card) const;

    void addCarrier (RoundedPanelBase& card);
    void removeCarrier (const RoundedPanelBase& card) noexcept;

protected:
    /** Leaves out of the context's clip (the backdrop component's coordinates, `scale` device
        pixels per unit) the areas that carriers draw the backdrop in themselves in this paint. */
    void excludeCarriers (juce::Graphics& g, float scale) const;

private:
    std::vector<juce::Component::SafePointer<RoundedPanelBase>> carriers;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CardBackdrop)
    JUCE_DECLARE_NON_COPYABLE (CardBackdrop)
};
