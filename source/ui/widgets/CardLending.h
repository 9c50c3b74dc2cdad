#pragma once

#include "ui/widgets/CardBackdrop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

class CardImageCache;
class RoundedPanelBase;

/**
    What a card draws of what lies under it, and what it lends to the components over it, so that
    a repaint inside it blends one picture where it blended several.

    - A card may stand over its parent card: it then draws the part of the parent's body under it
      in one picture with its own body, and the parent leaves its area out of its paint.
    - Such a card may also stand over a still backdrop (see CardBackdrop): its picture then starts
      from the backdrop's pixels under it, and the backdrop leaves that area out of its paint.
    - A component inside the card, a borrower (see BorrowedCard), may draw the card's picture
      under itself: whenever the card draws its body from a picture it holds, it leaves the
      borrower's bounds out of its paint and lends the borrower that picture for its own paint
      into the same image, at the place the card left for it.

    What a paint of the card leaves out of its body for others stays out of its content, so
    nothing of the card is drawn where another draws the card's part; a card whose content must
    show over a borrower lends it nothing (RoundedPanelBase::contentReachesBorrowers). A borrower
    draws the lent part on every paint it is lent it (the card has left that area empty): a lend
    that its borrower's paint never took is counted (getUnclaimedLends) and, in a debug build,
    asserted on the card's next paint.

    Owned by its card (RoundedPanelBase). Message thread only.
*/
class CardLending final : private CardBackdrop::StandingCard
{
public:
    /** The card a card stands over: its parent, when that is a card that shows anything of its
        own, else null. The card class answers it (the lending does not know it). */
    using ParentCardOf = const RoundedPanelBase* (*) (const juce::Component& card);

    CardLending (juce::Component& card, const CardImageCache& bodyPicture, ParentCardOf parentCardOf) noexcept;
    ~CardLending() override;

    //==============================================================================
    /** Makes the card draw the part of its parent card's body that lies under it, in one picture
        with its own body, and its parent card leave that area out of its own paint. Only for a
        card with nothing drawn between its parent's body and it. Repaints the card. */
    void setStandsOverParentCard (bool shouldStand);

    /** The parent card whose body the card draws under its own, or null (not standing over it,
        a parent that is no visible card, or the card transformed or faded). */
    const RoundedPanelBase* getParentCardUnder() const;

    /** Makes the card, while it stands over its parent card, also draw the part of `backdrop`'s
        still picture under it, and the backdrop leave that area out of its paint. Null stops it.
        Only for a card with nothing drawn between the backdrop and its parent card. Repaints the
        card. */
    void setStandsOverBackdrop (CardBackdrop* backdrop);

    /** What the card draws of its backdrop in a paint at `scale` device pixels per unit: the still
        picture and where the card's origin lies in it; none when it draws none (no backdrop or no
        still picture, another scale than 1, a card not shown, not over its parent card, or not
        over the backdrop untransformed). */
    std::optional<CardBackdrop::PartUnder> backdropPartAt (float scale) const;

    /** What the card draws of its backdrop in a paint into `g`: as backdropPartAt at the scale of
        the device pixels `g` draws into; none for a context with no device origin. */
    std::optional<CardBackdrop::PartUnder> backdropPartFor (juce::Graphics& g) const;

    //==============================================================================
    /** Makes `descendant` a borrower: it draws the part of the card's picture under it itself
        (see lentPictureFor), and the card leaves its bounds out whenever it draws its body from a
        picture it holds. Only for a descendant with nothing drawn between the card's body and it.
        The card holds it by a safe pointer; removing it is up to the borrower. Repaints the card. */
    void addBorrower (juce::Component& descendant);
    void removeBorrower (juce::Component& descendant);

    /** What a borrower draws under itself: the card's picture, a number that changes whenever the
        picture does, and where the borrower's origin lies in it, in device pixels. */
    struct LentPicture
    {
        juce::Image picture;
        juce::uint32 generation = 0;
        juce::Point<int> offset;

        /** A new picture of `layer`'s size: the lent part (the same device grid, moved by whole
            pixels; nothing where the layer reaches past the picture) with `layer` blended over. */
        juce::Image composeUnder (const juce::Image& layer) const;
    };

    /** The picture `borrower` is to draw under itself in a paint into `g`: there when the card's
        latest paint left the borrower's bounds out and `g` is that same paint at the borrower's
        place (see PaintTarget). Taking it claims the lend. */
    std::optional<LentPicture> lentPictureFor (const juce::Component& borrower, juce::Graphics& g);

    /** Whether the card's latest paint lent `borrower` its part. */
    bool lendsTo (const juce::Component& borrower) const noexcept;

    /** How many lends, of every paint so far, their borrowers have not taken (a borrower's paint
        that draws without its part is a fault: the card left that area empty). */
    int getUnclaimedLends() const noexcept;

    /** Forgets what the card's latest paint lent (the card is hidden). */
    void forgetLends() noexcept;

    //==============================================================================
    /** The image a software paint goes into, and where and at what scale the context's origin
        lies in its device pixels. A borrower's paint is the card's paint when its target is the
        card's moved by the borrower's place in the card. The image is held as what it is (JUCE's
        identity of an image, as every picture here is known) and never read through it. */
    struct PaintTarget
    {
        juce::Image image;
        juce::Point<int> origin;
        float scale = 0.0f;

        /** The target of a software context on whole device pixels at a uniform scale; none for
            another renderer, a clip with soft edges, a rotation or a fractional origin. */
        static std::optional<PaintTarget> of (juce::Graphics& g);

        PaintTarget movedBy (juce::Point<int> devicePixels) const noexcept
        {
            return { image, origin + devicePixels, scale };
        }

        bool operator== (const PaintTarget&) const noexcept = default;
    };

    /** One paint of the card: what it leaves out of its clip for the cards standing over it and
        for its borrowers. The clip's state is saved before the first area left out and restored
        when this goes, after the card's content. Begins by forgetting the previous paint's lends. */
    class CardPaint
    {
    public:
        CardPaint (CardLending& lending, juce::Graphics& g);
        ~CardPaint();

        /** Leaves out `area` (the card's coordinates), where a card standing over it draws its part. */
        void leaveOut (juce::Rectangle<int> area);

        /** Leaves out the borrowers that can draw the picture under themselves in this paint and
            lends it to them, when `drawsHeldPicture` (the body is about to be drawn from the
            picture it holds, and the card's content does not reach its borrowers). Returns
            whether it lent to any. */
        bool leaveOutBorrowers (bool drawsHeldPicture);

    private:
        CardLending& lending;
        juce::Graphics& g;
        bool saved = false;

        JUCE_DECLARE_NON_COPYABLE (CardPaint)
    };

private:
    std::optional<juce::Rectangle<int>> backdropAreaDrawnAt (float scale) const override;

    /** The backdrop's still picture and where the card stands over it, when the card draws its
        part in a paint at `scale`. */
    struct BackdropUnder
    {
        CardBackdrop::Still still;
        CardBackdrop::Footprint footprint;
    };
    std::optional<BackdropUnder> backdropUnderAt (float scale) const;

    /** A borrower's bounds in the card, when it can draw the picture under itself at `scale`. */
    std::optional<juce::Rectangle<int>> borrowerArea (const juce::Component& borrower, float scale) const;

    struct Lend
    {
        const juce::Component* borrower = nullptr;
        bool claimed = false;
    };

    juce::Component& card;
    const CardImageCache& bodyPicture;
    const ParentCardOf parentCardOf;
    bool standsOverParentCard = false;
    juce::WeakReference<CardBackdrop> backdrop;
    std::vector<juce::Component::SafePointer<juce::Component>> borrowers;
    std::optional<PaintTarget> latestTarget; ///< where the latest paint lent, if it lent anything
    std::vector<Lend> latestLends;
    int unclaimedLends = 0;

    JUCE_DECLARE_NON_COPYABLE (CardLending)
};
