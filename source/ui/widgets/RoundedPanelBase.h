#pragma once

#include "ui/widgets/CardLending.h"
#include "ui/widgets/RoundedCardBody.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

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

    /** Whether paintContent may draw where the card's borrowers lie (see CardLending); while it
        does the card lends its picture to none. False by default. */
    virtual bool contentReachesBorrowers() const { return false; }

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

    /** What this card draws of what lies under it and lends to the components over it (see
        CardLending). */
    CardLending& getLending() noexcept { return lending; }
    const CardLending& getLending() const noexcept { return lending; }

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
    void paintBody (juce::Graphics& g, CardLending::CardPaint& lendingPaint, const RoundedCardBody& body);
    void paintBodyOver (juce::Graphics& g, CardLending::CardPaint& lendingPaint, const RoundedCardBody& body,
                        const RoundedPanelBase& parentCard);

    std::unique_ptr<CardImageCache> bodyCache;
    CardLending lending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPanelBase)
};
