/*
 * Paints a rounded card by turning settings, size and live palette into a RoundedCardBody, then
 * drawing that from a cached picture or directly, with the subclass's content on top. planPaint
 * makes the decisions and resolveBody adds the colours. A card standing on a visible parent card
 * also draws the parent's part beneath it, which the parent leaves out of its own paint. The two
 * sides must agree on this split through CardLending, or a region would be drawn twice or not at
 * all.
 */
#include "ui/widgets/RoundedPanelBase.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/widgets/CardImageCache.h"
#include "ui/widgets/WidgetColours.h"

namespace
{
namespace Panel = TemplateConstantsV2::RoundedPanel;

/** The card a card stands over: its parent, when that is a visible card. */
const RoundedPanelBase* visibleParentCardOf (const juce::Component& card)
{
    // Only the direct parent counts here, unlike hasVisibleCardAncestor, which climbs the whole
    // chain. A plain component in between means the card does not stand over that card.
    const auto* parentCard = dynamic_cast<const RoundedPanelBase*> (card.getParentComponent());
    return parentCard != nullptr && parentCard->isVisibleCard() ? parentCard : nullptr;
}
} // namespace

// lending is handed a reference to the cache, so bodyCache has to stay declared before it: it is
// then built first and destroyed last.
RoundedPanelBase::RoundedPanelBase()
    : bodyCache (std::make_unique<CardImageCache>())
    , lending (*this, *bodyCache, &visibleParentCardOf)
{
}

// Defaulted here and not in the header, where CardImageCache is only forward-declared; the
// unique_ptr needs the complete type to delete it.
RoundedPanelBase::~RoundedPanelBase() = default;

void RoundedPanelBase::paint (juce::Graphics& g)
{
    // What the body leaves out for others to draw stays out of the content too, till the end of
    // this paint: nothing of this card is drawn where another draws its part.
    CardLending::CardPaint lendingPaint (lending, g);
    // Resolved once per paint, so that the cache check, the cached drawing and the direct drawing
    // all work from the same values.
    const auto body = resolveBody();

    if (const auto* parentCard = lending.getParentCardUnder())
        paintBodyOver (g, lendingPaint, body, *parentCard);
    else
        paintBody (g, lendingPaint, body);

    paintContent (g);
}

void RoundedPanelBase::paintBody (juce::Graphics& g, CardLending::CardPaint& lendingPaint, const RoundedCardBody& body)
{
    // Child cards that stand over this card draw its part under them themselves.
    for (auto* child : getChildren())
        if (auto* card = dynamic_cast<const RoundedPanelBase*> (child);
            card != nullptr && card->isVisible() && card->getLending().getParentCardUnder() == this)
            lendingPaint.leaveOut (card->getBounds());

    // Borrowers are left out only when the held picture serves this very body and the content
    // keeps clear of them. nullopt says that no parent part belongs to the picture.
    const bool lent = lendingPaint.leaveOutBorrowers (bodyCache->drawsHeldPicture (g, body, std::nullopt)
                                                      && ! contentReachesBorrowers());

    // With the borrowers covering the whole clip the picture is still drawn (nothing shows), so
    // that it counts as in use.
    if ((lent || ! g.isClipEmpty()) && ! bodyCache->draw (g, body))
        body.paint (g);
}

void RoundedPanelBase::paintBodyOver (juce::Graphics& g, CardLending::CardPaint& lendingPaint,
                                      const RoundedCardBody& body, const RoundedPanelBase& parentCard)
{
    // With the backdrop's part under this card, which the backdrop has left out of its own paint.
    const CardImageCache::ParentPart parentPart { parentCard.resolveBody(), getPosition(),
                                                  lending.backdropPartFor (g) };

    // The cached picture here combines the parent's part with this card's body, so a successful
    // draw finishes the job. Otherwise the layers are put down one by one below: backdrop,
    // parent's part, own body.
    if (parentPart.body.drawsAnything())
    {
        lendingPaint.leaveOutBorrowers (bodyCache->drawsHeldPicture (g, body, parentPart)
                                        && ! contentReachesBorrowers());

        if (bodyCache->draw (g, body, parentPart))
            return;
    }

    // The negative origin lines the picture up with this card: with an origin of (40, 25) it is
    // drawn at (-40, -25), so its pixel (40, 25) lands on the card's top-left corner.
    if (const auto& backdrop = parentPart.backdrop)
        g.drawImageAt (backdrop->still.image, -backdrop->origin.x, -backdrop->origin.y);

    // A parent that draws nothing adds no layer, so the card continues as an ordinary one on top
    // of the backdrop just drawn.
    if (! parentPart.body.drawsAnything())
    {
        paintBody (g, lendingPaint, body);
        return;
    }

    {
        // Scoped so that the shifted origin and narrowed clip are gone before the card's own body
        // is drawn.
        const juce::Graphics::ScopedSaveState state (g);
        // Switches to the parent's coordinates: for a card at (30, 20) the origin moves to (-30,
        // -20). It has to come before the clip, whose rectangle is given in those coordinates and
        // cuts off what sticks out of the parent.
        g.setOrigin (-parentPart.offset);
        g.reduceClipRegion (juce::Rectangle<int> (parentCard.getWidth(), parentCard.getHeight()));

        // As the parent would have drawn it here: from its picture while it holds one.
        if (! parentCard.bodyCache->drawHeldPicture (g, parentPart.body))
            parentPart.body.paint (g);
    }

    if (body.drawsAnything())
        body.paint (g);
}

RoundedCardBody RoundedPanelBase::resolveBody() const
{
    RoundedCardBody body;
    body.width = (float) getWidth();
    body.height = (float) getHeight();

    // The ancestor walk is passed as a function so that planPaint can skip it when no backing is
    // drawn.
    const auto plan = planPaint (body.width, body.height, currentSettings(), Panel::MOBILE_BACKING_ENABLED,
                                 [this] { return hasVisibleCardAncestor (*this); });
    body.radius = plan.radius;
    body.backing = plan.backing;
    body.fill = plan.fill != PaintPlan::Fill::none;
    body.border = plan.border;
    // A negative width ends up as 0 here, because the plan has a border only above 0.
    body.borderWidth = plan.border ? borderWidth : 0.0f;

    if (plan.backing)
        body.backingColours = plan.stacked
                                  ? std::array<juce::uint32, 2> { Panel::MOBILE_BACKING_STACKED_FILL_1.getARGB(),
                                                                  Panel::MOBILE_BACKING_STACKED_FILL_2.getARGB() }
                                  : std::array<juce::uint32, 2> { Panel::MOBILE_BACKING_BASE_FILL_1.getARGB(),
                                                                  Panel::MOBILE_BACKING_BASE_FILL_2.getARGB() };

    // Fill colours are set only for a fill that is drawn; for Fill::none they keep the body's
    // defaults.
    if (plan.fill == PaintPlan::Fill::customGradient)
    {
        const auto& palette = Theme::ThemeManager::getInstance().getPalette();
        body.fillColours = {
            WidgetColours::withAlphaFraction (palette.darkPurpleBlack, customGradientAlphas[0]).getARGB(),
            WidgetColours::withAlphaFraction (palette.backgroundColour1, customGradientAlphas[1]).getARGB()
        };
    }
    else if (plan.fill == PaintPlan::Fill::standard)
    {
        body.fillColours = { Panel::BG_GRADIENT_1.getARGB(), Panel::BG_GRADIENT_2.getARGB() };
    }

    if (plan.border)
        body.borderColours = { Panel::BORDER_GRADIENT_1.getARGB(), Panel::BORDER_GRADIENT_2.getARGB(),
                               Panel::BORDER_GRADIENT_3.getARGB(), Panel::BORDER_GRADIENT_4.getARGB() };

    return body;
}

void RoundedPanelBase::visibilityChanged()
{
    // Reacts to the card's own visible flag; hiding an ancestor does not call this. The picture is
    // dropped to free its memory while the card cannot be seen.
    if (! isVisible())
    {
        bodyCache->release();
        lending.forgetLends();
    }
}

bool RoundedPanelBase::holdsBodyPicture() const noexcept
{
    return bodyCache->holdsPicture();
}

void RoundedPanelBase::paintContent (juce::Graphics&) {}

void RoundedPanelBase::setBorderWidth (float width)
{
    borderWidth = width;
    repaint();
}

void RoundedPanelBase::setFillSuppressed (bool suppressed)
{
    fillSuppressed = suppressed;
    repaint();
}

void RoundedPanelBase::setBackingEnabled (bool enabled)
{
    backingEnabled = enabled;
    repaint();
}

// The alphas are stored even when enabled is false, so a plain setCustomGradient (false) also puts
// them back to 0.8 and 0.3.
void RoundedPanelBase::setCustomGradient (bool enabled, float firstAlpha, float secondAlpha)
{
    customGradientEnabled = enabled;
    customGradientAlphas[0] = firstAlpha;
    customGradientAlphas[1] = secondAlpha;
    repaint();
}

bool RoundedPanelBase::hasVisibleCardAncestor (const juce::Component& component)
{
    // Starts at the parent, so a card never counts as its own ancestor, and climbs past invisible
    // cards and other components.
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* card = dynamic_cast<const RoundedPanelBase*> (parent); card != nullptr && card->isVisibleCard())
            return true;
    return false;
}

RoundedPanelBase::PaintPlan RoundedPanelBase::planPaint (float width, float height, const Settings& settings,
                                                         bool themeBackingEnabled,
                                                         const std::function<bool()>& hasVisibleCardAncestor)
{
    PaintPlan plan;
    // Limits the radius to half the shorter side: a 200 by 20 card with cornerRadius 15 gets min
    // (100, 10, 15) = 10.
    plan.radius = juce::jmin (width * 0.5f, height * 0.5f, settings.cornerRadius);

    // The same test as isVisibleCard(), made on the settings: a card with neither fill nor border
    // gets no backing either, while a border alone is enough for one.
    const bool visible = ! settings.fillSuppressed || settings.borderWidth > 0.0f;
    plan.backing = settings.backingEnabled && themeBackingEnabled && visible;
    // The function is called last, after the cheap tests; a null one counts as no enclosing card.
    plan.stacked = plan.backing && hasVisibleCardAncestor != nullptr && hasVisibleCardAncestor();

    // The order sets the priority: suppression beats the custom gradient, which is drawn over a
    // backing if there is one. Only the standard fill gives way to the backing.
    if (settings.fillSuppressed)
        plan.fill = PaintPlan::Fill::none;
    else if (settings.customGradientEnabled)
        plan.fill = PaintPlan::Fill::customGradient;
    else
        plan.fill = plan.backing ? PaintPlan::Fill::none : PaintPlan::Fill::standard; // the backing is the fill

    plan.border = settings.borderWidth > 0.0f;
    return plan;
}
