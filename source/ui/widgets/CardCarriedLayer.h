#pragma once

#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/BorrowedCard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    A view's bottom picture, drawn over the part of its card that the card leaves the view to
    draw (see CardLending::addBorrower): where a repaint of the view blended the card's
    picture and then the view's, it blends one picture. The two are composed once, and again only
    when the card's picture, the view's place in it or the view's picture changes.

    A view that carries its card draws it on every paint the card lends it, whatever else it
    draws: the card has left that area empty. Message thread only.
*/
class CardCarriedLayer
{
public:
    explicit CardCarriedLayer (juce::Component& viewToDraw) noexcept
        : link (viewToDraw)
    {
    }

    /** Carries `card` from now on (null: none) and repaints the view when that changed anything. */
    void setCard (RoundedPanelBase* card) { link.setCard (card); }

    /** Carries the card `container` stands on, when its parent is one (for a container's
        parentHierarchyChanged). Taken off a card, which may be on its way out, it leaves things
        as they are: the card lends only to what lies within it. */
    void followParentCardOf (const juce::Component& container) { link.followParentCardOf (container); }

    /** The card's picture for a paint into `g`, for a view that composes it itself. */
    std::optional<CardLending::LentPicture> lentPicture (juce::Graphics& g) const { return link.lentPicture (g); }

    /** Draws `layer`, a picture of a `width` × `height` view with its runs `spans`, as
        DeviceImageBlit::drawToView does, over the card's part when the card lends it to this
        paint. An invalid layer draws the card's part alone, at `deviceSize`. */
    void draw (juce::Graphics& g, const juce::Image& layer, const DeviceImageBlit::Spans& spans,
               const std::optional<DeviceImageBlit::Placement>& placement, float width, float height,
               juce::Point<int> deviceSize);

    /** How many times a picture has been composed over a card's (a new one on every paint is a
        fault). */
    int getCompositions() const noexcept { return compositions; }

private:
    struct Key
    {
        juce::Image picture; ///< held, so that neither picture's pixels can pass to another
        juce::uint32 generation = 0;
        juce::Point<int> offset;
        juce::Image layer;
        juce::Point<int> size;

        bool operator== (const Key&) const = default;
    };

    BorrowedCard link;
    Key key;
    juce::Image composed;
    DeviceImageBlit::Spans composedSpans;
    int compositions = 0;

    JUCE_DECLARE_NON_COPYABLE (CardCarriedLayer)
};
