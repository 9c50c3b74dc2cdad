#pragma once

#include "ui/widgets/CardBackdrop.h"
#include "ui/widgets/RoundedCardBody.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardImageCache;

/** The rounded, themed card that most panels stand on: an optional sunlight backing, a diagonal
    gradient fill and a four-stop gradient border, then the subclass's paintContent.

    Every colour is read from the live palette when painting, so a repaint after a theme change
    shows the new theme; the card keeps no colour. Subclasses change its look through the setters
    (usually once, in their constructors) or set the members directly. Message thread only. */
class RoundedPanelBase : public juce::Component
{
public:
    /** What one paint draws, decided from the card's settings, its size, the theme's backing
        switch and whether a visible card encloses it. */
    struct PaintPlan
    {
        enum class Fill
        {
            none,
            customGradient,
            standard
        };

        float radius = 0.0f;  ///< min(cornerRadius, w / 2, h / 2)
        bool backing = false; ///< the sunlight backing is drawn
        bool stacked = false; ///< with the stacked colours (a visible card encloses this one)
        Fill fill = Fill::standard;
        bool border = false;
    };

    /** The card settings a paint depends on. */
    struct Settings
    {
        float cornerRadius = 15.0f;
        float borderWidth = 1.0f;
        bool fillSuppressed = false;
        bool backingEnabled = false;
        bool customGradientEnabled = false;
    };

    RoundedPanelBase();
    ~RoundedPanelBase() override;

    /** The card, then paintContent with the same context. The card's body is drawn from a
        picture of it while it stays the same (see CardImageCache), else painted directly. */
    void paint (juce::Graphics& g) override;

    /** Drops the body's picture when the card is hidden. */
    void visibilityChanged() override;

    /** The subclass's content, drawn last in local coordinates with no state saved around it.
        Draws nothing by default. */
    virtual void paintContent (juce::Graphics& g);

    /** Whether paintContent may draw where picture carriers lie (see addPictureCarrier); while
        it does the card lends its picture to none. False by default. */
    virtual bool contentReachesCarriers() const { return false; }

    /** Border stroke width; 0 or less draws no border. Repaints. */
    void setBorderWidth (float width);

    /** Skips the card fill (border and backing may still show). Repaints. */
    void setFillSuppressed (bool suppressed);

    /** Draws the sunlight backing under the fill while the theme allows it. Repaints. */
    void setBackingEnabled (bool enabled);

    /** Fills with the palette gradient (darkPurpleBlack to backgroundColour1) at these alphas
        instead of the standard fill. Repaints once. */
    void setCustomGradient (bool enabled, float firstAlpha = 0.8f, float secondAlpha = 0.3f);

    /** Whether this card shows anything of its own: a fill, or a border wider than 0. Invisible
        cards are skipped when a nested card looks for an enclosing one. */
    bool isVisibleCard() const noexcept { return ! fillSuppressed || borderWidth > 0.0f; }

    /** Whether the nearest enclosing visible card exists (invisible cards and other components
        are skipped). */
    static bool hasVisibleCardAncestor (const juce::Component& component);

    /** The paint decision for a size and settings; the ancestor walk is only asked for when the
        backing is drawn. */
    static PaintPlan planPaint (float width, float height, const Settings& settings, bool themeBackingEnabled,
                                const std::function<bool()>& hasVisibleCardAncestor);

    /** The body this card paints now: its plan with the colours read from the live palette. */
    RoundedCardBody resolveBody() const;

    /** Makes this card draw the part of its parent card's body that lies under it, in one
        picture with its own body, and its parent card leave that area out of its own paint: a
        paint of this card's area then blends one card picture instead of two. Only for a card
        that sits over its parent card with nothing of the parent's own drawn beneath it. */
    void setCarriesParentCard (bool shouldCarry);

    /** The parent card whose body this card draws under its own, or null. */
    const RoundedPanelBase* getCarriedParentCard() const noexcept;

    /** Makes this card, while it carries its parent card, also draw the part of `backdrop`'s
        still picture under it (see CardBackdrop), and the backdrop leave that area out of its
        paint. Null stops it. Only for a card with nothing drawn between the backdrop and its
        parent card, and nothing of the parent's own beneath it. */
    void setCarriedBackdrop (CardBackdrop* backdrop);

    /** What this card draws of its backdrop in a paint at `scale` device pixels per unit: the
        still picture and where the card lies over it; none when it draws none (no backdrop or
        no still picture, another scale, a card not shown, not carrying its parent card, or not
        over the backdrop untransformed). */
    struct BackdropPart
    {
        CardBackdrop::Still still;
        CardBackdrop::Placement placement;
    };
    std::optional<BackdropPart> backdropPartAt (float scale) const;

    /** Makes `descendant` draw the part of this card's picture under it itself (see
        lentPictureFor), and this card leave the descendant's bounds out of its body's paint
        whenever it draws its body from a picture it holds. Only for a descendant with nothing
        drawn between this card's body and it, and nothing of this card's content beneath it.
        The card holds the descendant by a safe pointer; removing it is up to the descendant. */
    void addPictureCarrier (juce::Component& descendant);
    void removePictureCarrier (juce::Component& descendant);

    /** What a carrier draws under itself: this card's picture, a number that changes whenever
        the picture does, and where the carrier's origin lies in it, in device pixels. */
    struct LentPicture
    {
        juce::Image picture;
        juce::uint32 generation = 0;
        juce::Point<int> offset;

        /** A new picture of `layer`'s size: the lent part (the same device grid, moved by whole
            pixels; nothing where the layer reaches past the picture) with `layer` blended over. */
        juce::Image composeUnder (const juce::Image& layer) const;
    };

    /** The picture `carrier` is to draw under itself in a paint into `g`: there when this card's
        latest paint, into the same image, left the carrier's bounds out. */
    std::optional<LentPicture> lentPictureFor (const juce::Component& carrier, juce::Graphics& g) const;

    /** The carrier's side: a member of the carrying component that registers it with one card at
        a time and removes it when the member goes. The card is held by a safe pointer. */
    class CarrierLink
    {
    public:
        explicit CarrierLink (juce::Component& carrierToLink) noexcept
            : carrier (carrierToLink)
        {
        }
        ~CarrierLink();

        /** Carries `card` from now on (null: none); returns whether that changed anything. */
        bool setCard (RoundedPanelBase* card);

        /** The card's picture for a paint of the carrier into `g`, when the card lends it. */
        std::optional<LentPicture> lentPicture (juce::Graphics& g) const;

    private:
        juce::Component& carrier;
        juce::Component::SafePointer<RoundedPanelBase> card;

        JUCE_DECLARE_NON_COPYABLE (CarrierLink)
    };

    /** Whether the card keeps a picture of its body at the moment. */
    bool holdsBodyPicture() const noexcept;

protected:
    Settings currentSettings() const noexcept
    {
        return { cornerRadius, borderWidth, fillSuppressed, backingEnabled, customGradientEnabled };
    }

    float cornerRadius = 15.0f;
    float borderWidth = 1.0f;
    bool fillSuppressed = false;
    bool backingEnabled = false;
    bool customGradientEnabled = false;
    float customGradientAlphas[2] = { 0.8f, 0.3f };

private:
    void paintBody (juce::Graphics& g, const RoundedCardBody& body);
    void paintBodyUnder (juce::Graphics& g, const RoundedCardBody& body, const RoundedPanelBase& parentCard);

    /** Leaves out of the clip the bounds of the carriers that draw this card's picture under
        them in this paint (when the body is about to be drawn from a held picture), saving the
        clip's state first; returns whether it did. Remembers for lentPictureFor what it lent. */
    bool leaveOutPictureCarriers (juce::Graphics& g, bool drawsHeldPicture);
    /** A carrier's bounds in this card, when it can draw the picture under itself at `scale`. */
    std::optional<juce::Rectangle<int>> carrierArea (const juce::Component& carrier, float scale) const;

    struct Lending
    {
        const void* target = nullptr; ///< the pixels of the image the latest paint went into
        float scale = 0.0f;
        std::vector<const juce::Component*> carriers;
    };

    std::vector<juce::Component::SafePointer<juce::Component>> pictureCarriers;
    Lending lending;
    bool carriesParentCard = false;
    juce::WeakReference<CardBackdrop> carriedBackdrop;
    std::unique_ptr<CardImageCache> bodyCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPanelBase)
};
