#include "ui/widgets/RoundedPanelBase.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeManager.h"
#include "ui/widgets/CardImageCache.h"
#include "ui/raster/DeviceImageBlit.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/SoftwareRendererAccess.h"
#include "ui/widgets/WidgetColours.h"

#include <cstring>

namespace
{
namespace Panel = TemplateConstantsV2::RoundedPanel;
} // namespace

RoundedPanelBase::RoundedPanelBase()
    : bodyCache (std::make_unique<CardImageCache>())
{
}

RoundedPanelBase::~RoundedPanelBase()
{
    if (carriedBackdrop != nullptr)
        carriedBackdrop->removeCarrier (*this);
}

void RoundedPanelBase::paint (juce::Graphics& g)
{
    // What this paint lends, if anything, is decided where the body is drawn.
    lending.target = nullptr;
    lending.carriers.clear();

    const auto body = resolveBody();

    if (const auto* parentCard = getCarriedParentCard())
        paintBodyUnder (g, body, *parentCard);
    else
        paintBody (g, body);

    paintContent (g);
}

void RoundedPanelBase::paintBody (juce::Graphics& g, const RoundedCardBody& body)
{
    // Child cards that carry this card draw its part under them themselves.
    bool leftOut = false;

    for (auto* child : getChildren())
        if (auto* card = dynamic_cast<const RoundedPanelBase*> (child);
            card != nullptr && card->isVisible() && card->getCarriedParentCard() == this)
        {
            if (! leftOut)
                g.saveState();

            leftOut = true;
            g.excludeClipRegion (card->getBounds());
        }

    const bool carriersLeftOut = leaveOutPictureCarriers (g, bodyCache->drawsHeldPicture (g, body, std::nullopt));

    // With the carriers covering the whole clip the picture is still drawn (nothing shows), so
    // that it counts as in use.
    if ((carriersLeftOut || ! g.isClipEmpty()) && ! bodyCache->draw (g, body))
        body.paint (g);

    if (carriersLeftOut)
    {
        g.restoreState();
        body.applyFinalFill (g);
    }

    if (leftOut)
    {
        g.restoreState();
        body.applyFinalFill (g);
    }
}

void RoundedPanelBase::paintBodyUnder (juce::Graphics& g, const RoundedCardBody& body,
                                       const RoundedPanelBase& parentCard)
{
    CardImageCache::Underlay underlay { parentCard.resolveBody(), getPosition(), std::nullopt };

    // The backdrop's part under this card, which the backdrop has left out of its own paint.
    const auto placement = DeviceImageBlit::findPlacement (g);
    const auto backdrop = placement.has_value() ? backdropPartAt (placement->scale) : std::nullopt;
    if (backdrop.has_value())
        underlay.backdrop = CardImageCache::Backdrop { backdrop->still.image, backdrop->still.image.getPixelData(),
                                                       backdrop->still.generation, backdrop->placement.origin };

    if (underlay.body.drawsAnything())
    {
        const bool carriersLeftOut = leaveOutPictureCarriers (g, bodyCache->drawsHeldPicture (g, body, underlay));
        const bool drawn = bodyCache->draw (g, body, underlay);

        if (carriersLeftOut)
        {
            g.restoreState();
            body.applyFinalFill (g);
        }

        if (drawn)
            return;
    }

    if (backdrop.has_value())
        g.drawImageAt (backdrop->still.image, -backdrop->placement.origin.x, -backdrop->placement.origin.y);

    if (! underlay.body.drawsAnything())
    {
        paintBody (g, body);
        return;
    }

    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (-underlay.offset);
        g.reduceClipRegion (juce::Rectangle<int> (parentCard.getWidth(), parentCard.getHeight()));

        // As the parent would have drawn it here: from its picture while it holds one.
        if (! parentCard.bodyCache->drawHeldPicture (g, underlay.body))
            underlay.body.paint (g);
    }

    if (body.drawsAnything())
        body.paint (g);
}

void RoundedPanelBase::addPictureCarrier (juce::Component& descendant)
{
    removePictureCarrier (descendant);
    pictureCarriers.emplace_back (&descendant);
    repaint();
}

void RoundedPanelBase::removePictureCarrier (juce::Component& descendant)
{
    pictureCarriers.erase (std::remove_if (pictureCarriers.begin(), pictureCarriers.end(),
                                           [&descendant] (const auto& carrier)
                                           { return carrier == nullptr || carrier.getComponent() == &descendant; }),
                           pictureCarriers.end());
    std::erase (lending.carriers, &descendant);
}

std::optional<juce::Rectangle<int>> RoundedPanelBase::carrierArea (const juce::Component& carrier, float scale) const
{
    if (! isParentOf (&carrier))
        return std::nullopt;

    // Shown with this card, over its own bounds, at full opacity, straight into the same image.
    for (const auto* c = &carrier; c != this; c = c->getParentComponent())
        if (! c->isVisible() || c->isTransformed() || c->getAlpha() < 1.0f || c->getCachedComponentImage() != nullptr)
            return std::nullopt;

    const auto area = getLocalArea (&carrier, carrier.getLocalBounds());
    const auto x = (float) area.getX() * scale, y = (float) area.getY() * scale;
    if (! getLocalBounds().contains (area) || x != std::round (x) || y != std::round (y))
        return std::nullopt;

    return area;
}

bool RoundedPanelBase::leaveOutPictureCarriers (juce::Graphics& g, bool drawsHeldPicture)
{
    if (! drawsHeldPicture || pictureCarriers.empty() || contentReachesCarriers())
        return false;

    const auto placement = DeviceImageBlit::findPlacement (g);
    const auto target = SoftwareRendererAccess::find (g);
    if (! placement.has_value() || ! target.has_value())
        return false;

    for (const auto& carrier : pictureCarriers)
    {
        if (carrier == nullptr)
            continue;

        const auto area = carrierArea (*carrier, placement->scale);
        if (! area.has_value())
            continue;

        if (lending.carriers.empty())
            g.saveState();

        g.excludeClipRegion (*area);
        lending.carriers.push_back (carrier.getComponent());
    }

    if (lending.carriers.empty())
        return false;

    lending.target = target->image.getPixelData();
    lending.scale = placement->scale;
    return true;
}

std::optional<RoundedPanelBase::LentPicture> RoundedPanelBase::lentPictureFor (const juce::Component& carrier,
                                                                               juce::Graphics& g) const
{
    if (lending.target == nullptr
        || std::find (lending.carriers.begin(), lending.carriers.end(), &carrier) == lending.carriers.end())
        return std::nullopt;

    const auto target = SoftwareRendererAccess::find (g);
    const auto held = bodyCache->getHeld();
    if (! target.has_value() || target->image.getPixelData() != lending.target || ! held.has_value()
        || held->scale != lending.scale)
        return std::nullopt;

    const auto area = carrierArea (carrier, lending.scale);
    if (! area.has_value())
        return std::nullopt;

    return LentPicture { held->picture,
                         held->generation,
                         { juce::roundToInt ((float) area->getX() * lending.scale),
                           juce::roundToInt ((float) area->getY() * lending.scale) } };
}

RoundedPanelBase::CarrierLink::~CarrierLink()
{
    if (auto* linked = card.getComponent())
        linked->removePictureCarrier (carrier);
}

bool RoundedPanelBase::CarrierLink::setCard (RoundedPanelBase* newCard)
{
    if (newCard == card.getComponent())
        return false;

    if (auto* previous = card.getComponent())
        previous->removePictureCarrier (carrier);

    card = newCard;

    if (newCard != nullptr)
        newCard->addPictureCarrier (carrier);

    return true;
}

std::optional<RoundedPanelBase::LentPicture> RoundedPanelBase::CarrierLink::lentPicture (juce::Graphics& g) const
{
    const auto* linked = card.getComponent();
    return linked != nullptr ? linked->lentPictureFor (carrier, g) : std::nullopt;
}

juce::Image RoundedPanelBase::LentPicture::composeUnder (const juce::Image& layer) const
{
    const int w = layer.getWidth(), h = layer.getHeight();
    juce::Image composed (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    const juce::Image::BitmapData out (composed, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData under (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over (layer, juce::Image::BitmapData::readOnly);
    const int fromX = std::max (0, -offset.x);
    const int toX = std::min (w, picture.getWidth() - offset.x);

    for (int y = 0; y < h; ++y)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*> (out.getLinePointer (y));
        const int sourceY = y + offset.y;
        if (sourceY >= 0 && sourceY < picture.getHeight() && fromX < toX)
            std::memcpy (row + fromX, under.getPixelPointer (fromX + offset.x, sourceY),
                         (size_t) (toX - fromX) * sizeof (juce::PixelARGB));

        PixelBlend::blendRun (row, reinterpret_cast<const juce::PixelARGB*> (over.getLinePointer (y)), w);
    }

    return composed;
}

void RoundedPanelBase::setCarriesParentCard (bool shouldCarry)
{
    carriesParentCard = shouldCarry;
    repaint();
}

void RoundedPanelBase::setCarriedBackdrop (CardBackdrop* backdrop)
{
    if (carriedBackdrop != nullptr)
        carriedBackdrop->removeCarrier (*this);

    carriedBackdrop = backdrop;

    if (backdrop != nullptr)
        backdrop->addCarrier (*this);

    repaint();
}

std::optional<RoundedPanelBase::BackdropPart> RoundedPanelBase::backdropPartAt (float scale) const
{
    if (carriedBackdrop == nullptr || scale != 1.0f || getCarriedParentCard() == nullptr)
        return std::nullopt;

    auto still = carriedBackdrop->getStill();
    if (! still.has_value() || ! still->image.isValid())
        return std::nullopt;

    const auto placement = carriedBackdrop->placementOf (*this);
    if (! placement.has_value())
        return std::nullopt;

    return BackdropPart { std::move (*still), *placement };
}

const RoundedPanelBase* RoundedPanelBase::getCarriedParentCard() const noexcept
{
    // A transformed or faded card is not drawn over its own bounds at full opacity.
    if (! carriesParentCard || isTransformed() || getAlpha() < 1.0f)
        return nullptr;

    const auto* parentCard = dynamic_cast<const RoundedPanelBase*> (getParentComponent());
    return parentCard != nullptr && parentCard->isVisibleCard() ? parentCard : nullptr;
}

RoundedCardBody RoundedPanelBase::resolveBody() const
{
    RoundedCardBody body;
    body.width = (float) getWidth();
    body.height = (float) getHeight();

    const auto plan = planPaint (body.width, body.height, currentSettings(), Panel::MOBILE_BACKING_ENABLED,
                                 [this] { return hasVisibleCardAncestor (*this); });
    body.radius = plan.radius;
    body.backing = plan.backing;
    body.fill = plan.fill != PaintPlan::Fill::none;
    body.border = plan.border;
    body.borderWidth = plan.border ? borderWidth : 0.0f;

    if (plan.backing)
        body.backingColours = plan.stacked
                                  ? std::array<juce::uint32, 2> { Panel::MOBILE_BACKING_STACKED_FILL_1.getARGB(),
                                                                  Panel::MOBILE_BACKING_STACKED_FILL_2.getARGB() }
                                  : std::array<juce::uint32, 2> { Panel::MOBILE_BACKING_BASE_FILL_1.getARGB(),
                                                                  Panel::MOBILE_BACKING_BASE_FILL_2.getARGB() };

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
    if (! isVisible())
    {
        bodyCache->release();
        lending.target = nullptr;
        lending.carriers.clear();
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

void RoundedPanelBase::setCustomGradient (bool enabled, float firstAlpha, float secondAlpha)
{
    customGradientEnabled = enabled;
    customGradientAlphas[0] = firstAlpha;
    customGradientAlphas[1] = secondAlpha;
    repaint();
}

bool RoundedPanelBase::hasVisibleCardAncestor (const juce::Component& component)
{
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
    plan.radius = juce::jmin (width * 0.5f, height * 0.5f, settings.cornerRadius);

    const bool visible = ! settings.fillSuppressed || settings.borderWidth > 0.0f;
    plan.backing = settings.backingEnabled && themeBackingEnabled && visible;
    plan.stacked = plan.backing && hasVisibleCardAncestor != nullptr && hasVisibleCardAncestor();

    if (settings.fillSuppressed)
        plan.fill = PaintPlan::Fill::none;
    else if (settings.customGradientEnabled)
        plan.fill = PaintPlan::Fill::customGradient;
    else
        plan.fill = plan.backing ? PaintPlan::Fill::none : PaintPlan::Fill::standard; // the backing is the fill

    plan.border = settings.borderWidth > 0.0f;
    return plan;
}
