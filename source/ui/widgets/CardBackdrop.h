#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/**
    A component behind cards that shows a still picture at one pixel per unit of its
    coordinates, which the cards standing over it may draw under their own bodies.

    Such a card (see CardLending::setStandsOverBackdrop) composes the part of the picture under
    it with the bodies of its parent card and its own into one picture, and the backdrop leaves
    the area the card shows out of its own paint. A view repainting inside the card then blends
    one picture, where it blended the backdrop's and the card's. The two decide alike in every
    paint: the backdrop asks each card standing over it what it draws of it.

    Only for cards with nothing drawn between the backdrop and them but the parent card they
    stand over. Message thread only.
*/
class CardBackdrop
{
public:
    /** The still picture and a number that changes whenever its pixels do. Two are the same
        picture when they hold the same image (JUCE's identity of an image: its shared pixels,
        which a holder keeps from passing to another picture) at the same number. */
    struct Still
    {
        juce::Image image;
        juce::uint32 generation = 0;

        bool operator== (const Still&) const = default;
    };

    /** The part of the still picture under a card: the picture and where the card's origin lies
        in it (the backdrop component's coordinates, one pixel per unit). */
    struct PartUnder
    {
        Still still;
        juce::Point<int> origin;

        bool operator== (const PartUnder&) const = default;
    };

    /** Where a card stands over the backdrop, in the backdrop component's coordinates. */
    struct Footprint
    {
        juce::Point<int> origin;        ///< the card's top-left corner
        juce::Rectangle<int> shownArea; ///< the part of it its ancestors do not clip away
    };

    /** A card standing over the backdrop, as the backdrop sees it. It removes itself before it
        goes. */
    class StandingCard
    {
    public:
        virtual ~StandingCard() = default;

        /** The area (the backdrop component's coordinates) the card draws of the backdrop itself
            in a paint at `scale` device pixels per unit; none when it draws none. */
        virtual std::optional<juce::Rectangle<int>> backdropAreaDrawnAt (float scale) const = 0;
    };

    CardBackdrop() = default;
    virtual ~CardBackdrop();

    /** The still picture while one covers the whole component at one pixel per unit; none
        while the backdrop animates or has nothing to show. */
    virtual std::optional<Still> getStill() const = 0;

    /** The component the picture covers. */
    virtual const juce::Component& getBackdropComponent() const noexcept = 0;

    /** Where `card` stands over the backdrop: none when it and the backdrop have no common
        ancestor, or the card or an ancestor below that one is hidden or transformed. */
    std::optional<Footprint> footprintOf (const juce::Component& card) const;

    void addStandingCard (StandingCard& card);
    void removeStandingCard (const StandingCard& card) noexcept;

protected:
    /** Leaves out of the context's clip (the backdrop component's coordinates, `scale` device
        pixels per unit) the areas that the cards standing over it draw themselves in this paint. */
    void leaveOutStandingCards (juce::Graphics& g, float scale) const;

private:
    std::vector<StandingCard*> standingCards;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CardBackdrop)
    JUCE_DECLARE_NON_COPYABLE (CardBackdrop)
};
