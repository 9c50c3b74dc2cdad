/*
 * Works out, for one card, which pixels beneath it the card draws itself and which of its own
 * pixels it leaves to components above it. A CardPaint clears the previous paint's lends, then
 * leaveOutBorrowers takes each eligible borrower's bounds out of the clip and records the lend
 * with the paint's target. When the borrower paints afterwards, lentPictureFor compares its target
 * with the recorded one, hands over the picture and marks the lend claimed. The backdrop queries
 * are separate from this and all go through backdropUnderAt.
 */
#include "ui/widgets/CardLending.h"

#include "ui/raster/DeviceImageBlit.h"
#include "ui/raster/LayerOverPicture.h"
#include "ui/raster/SoftwareRendererAccess.h"
#include "ui/widgets/CardImageCache.h"

#include <algorithm>

CardLending::CardLending (juce::Component& cardToLend, const CardImageCache& picture,
                          ParentCardOf parentCardFinder) noexcept
    : card (cardToLend)
    , bodyPicture (picture)
    , parentCardOf (parentCardFinder)
{
}

CardLending::~CardLending()
{
    // The backdrop was given a reference to this object, so the registration is taken back first;
    // the weak reference reads null when the backdrop went earlier.
    if (backdrop != nullptr)
        backdrop->removeStandingCard (*this);
}

//==============================================================================
void CardLending::setStandsOverParentCard (bool shouldStand)
{
    standsOverParentCard = shouldStand;
    card.repaint();
}

const RoundedPanelBase* CardLending::getParentCardUnder() const
{
    // A transformed or faded card is not drawn over its own bounds at full opacity.
    if (! standsOverParentCard || card.isTransformed() || card.getAlpha() < 1.0f)
        return nullptr;

    return parentCardOf (card);
}

void CardLending::setStandsOverBackdrop (CardBackdrop* newBackdrop)
{
    // The old backdrop is told before the member is overwritten, while it can still be reached;
    // passing the same backdrop again simply removes and adds the card.
    if (backdrop != nullptr)
        backdrop->removeStandingCard (*this);

    backdrop = newBackdrop;

    if (newBackdrop != nullptr)
        newBackdrop->addStandingCard (*this);

    card.repaint();
}

std::optional<CardLending::BackdropUnder> CardLending::backdropUnderAt (float scale) const
{
    // The backdrop's part is drawn only beneath a parent card's part and at one device pixel per
    // unit. At scale 1.5, for example, both the part to draw and the area to leave out come back
    // empty.
    if (backdrop == nullptr || ! SoftwareRendererAccess::isSameScale (scale, 1.0f) || getParentCardUnder() == nullptr)
        return std::nullopt;

    auto still = backdrop->getStill();
    if (! still.has_value() || ! still->image.isValid())
        return std::nullopt;

    const auto footprint = backdrop->footprintOf (card);
    if (! footprint.has_value())
        return std::nullopt;

    return BackdropUnder { std::move (*still), *footprint };
}

std::optional<CardBackdrop::PartUnder> CardLending::backdropPartAt (float scale) const
{
    if (auto under = backdropUnderAt (scale))
        return CardBackdrop::PartUnder { std::move (under->still), under->footprint.origin };

    return std::nullopt;
}

std::optional<CardBackdrop::PartUnder> CardLending::backdropPartFor (juce::Graphics& g) const
{
    if (const auto device = DeviceImageBlit::findDeviceOrigin (g))
        return backdropPartAt (device->scale);

    return std::nullopt;
}

// The backdrop's side of the same decision: it rests on backdropUnderAt, as backdropPartAt does,
// so an area is named for leaving out only under the conditions in which the card has a part to
// draw there.
std::optional<juce::Rectangle<int>> CardLending::backdropAreaDrawnAt (float scale) const
{
    if (const auto under = backdropUnderAt (scale))
        return under->footprint.shownArea;

    return std::nullopt;
}

//==============================================================================
void CardLending::addBorrower (juce::Component& descendant)
{
    // Keeps a component listed once when it is added again, and drops a lend still recorded for
    // it.
    removeBorrower (descendant);
    borrowers.emplace_back (&descendant);
    card.repaint();
}

void CardLending::removeBorrower (juce::Component& descendant)
{
    // Entries whose component has been deleted read as null and are swept out along the way.
    std::erase_if (borrowers, [&descendant] (const auto& borrower)
                   { return borrower == nullptr || borrower.getComponent() == &descendant; });
    // A lend's raw pointer is only compared, never dereferenced. A lend erased here also leaves
    // the unclaimed count, whether or not it was taken.
    std::erase_if (latestLends, [&descendant] (const Lend& lend) { return lend.borrower == &descendant; });
}

std::optional<juce::Rectangle<int>> CardLending::borrowerArea (const juce::Component& borrower, float scale) const
{
    // Any depth of nesting is accepted. The test also guarantees that the walk up the parents
    // below meets the card before it runs out of them.
    if (! card.isParentOf (&borrower))
        return std::nullopt;

    // Shown with the card, over its own bounds, at full opacity, straight into the same image.
    for (const auto* c = &borrower; c != &card; c = c->getParentComponent())
        if (! c->isVisible() || c->isTransformed() || c->getAlpha() < 1.0f || c->getCachedComponentImage() != nullptr)
            return std::nullopt;

    const auto area = card.getLocalArea (&borrower, borrower.getLocalBounds());
    // The offset into the picture is counted in whole device pixels, so the borrower's corner has
    // to land on one: at scale 1.5 an x of 4 lands on 6 and passes, an x of 3 lands on 4.5 and is
    // refused.
    if (! card.getLocalBounds().contains (area)
        || ! SoftwareRendererAccess::wholePixel ((float) area.getX() * scale).has_value()
        || ! SoftwareRendererAccess::wholePixel ((float) area.getY() * scale).has_value())
        return std::nullopt;

    return area;
}

std::optional<CardLending::LentPicture> CardLending::lentPictureFor (const juce::Component& borrower, juce::Graphics& g)
{
    const auto lend = std::find_if (latestLends.begin(), latestLends.end(),
                                    [&borrower] (const Lend& l) { return l.borrower == &borrower; });
    const auto held = bodyPicture.getHeld();
    // The picture is fetched again here instead of being stored with the lend, so one that was
    // released, or remade at another scale, since the card's paint is noticed and not handed out.
    if (lend == latestLends.end() || ! latestTarget.has_value() || ! held.has_value()
        || held->scale != latestTarget->scale)
        return std::nullopt;

    const auto area = borrowerArea (borrower, latestTarget->scale);
    if (! area.has_value())
        return std::nullopt;

    // At scale 2 a borrower at (10, 6) gets the offset (20, 12). borrowerArea has already required
    // whole products, so the rounding only removes float noise.
    const juce::Point<int> offset { juce::roundToInt ((float) area->getX() * latestTarget->scale),
                                    juce::roundToInt ((float) area->getY() * latestTarget->scale) };

    // The same paint: into the card's image, at the place the card left for the borrower.
    if (PaintTarget::of (g) != latestTarget->movedBy (offset))
        return std::nullopt;

    // Set only after every test has passed; a refusal above leaves the lend unclaimed.
    lend->claimed = true;
    return LentPicture { held->picture, held->generation, offset };
}

bool CardLending::lendsTo (const juce::Component& borrower) const noexcept
{
    return std::any_of (latestLends.begin(), latestLends.end(),
                        [&borrower] (const Lend& lend) { return lend.borrower == &borrower; });
}

int CardLending::getUnclaimedLends() const noexcept
{
    // Open lends of the latest paint are included, so the figure is higher for the time between
    // the card's paint and its borrower's.
    return unclaimedLends
           + (int) std::count_if (latestLends.begin(), latestLends.end(),
                                  [] (const Lend& lend) { return ! lend.claimed; });
}

// Moves the still open lends into unclaimedLends before emptying the list, so getUnclaimedLends
// gives the same number before and after the call.
void CardLending::forgetLends() noexcept
{
    for (const auto& lend : latestLends)
    {
        // The card left this borrower's area empty, and no paint of the borrower drew it.
        jassert (lend.claimed);
        unclaimedLends += lend.claimed ? 0 : 1;
    }

    latestTarget.reset();
    latestLends.clear();
}

juce::Image CardLending::LentPicture::composeUnder (const juce::Image& layer) const
{
    return LayerOverPicture::compose (picture, offset, layer);
}

//==============================================================================
std::optional<CardLending::PaintTarget> CardLending::PaintTarget::of (juce::Graphics& g)
{
    const auto target = SoftwareRendererAccess::find (g, SoftwareRendererAccess::Pixels::any);
    if (! target.has_value() || ! target->device.has_value())
        return std::nullopt;

    return PaintTarget { target->image, target->device->origin, target->device->scale };
}

//==============================================================================
CardLending::CardPaint::CardPaint (CardLending& lendingToPaint, juce::Graphics& context)
    : lending (lendingToPaint)
    , g (context)
{
    // What this paint lends, if anything, is decided where the body is drawn.
    lending.forgetLends();
}

CardLending::CardPaint::~CardPaint()
{
    // Pops the one state leaveOut pushed. With nothing left out, a restore here would undo a state
    // that belongs to the caller.
    if (saved)
        g.restoreState();
}

void CardLending::CardPaint::leaveOut (juce::Rectangle<int> area)
{
    // However many areas are left out, they share one saved state, matching the single restore in
    // the destructor.
    if (! saved)
        g.saveState();

    saved = true;
    g.excludeClipRegion (area);
}

// Has to run before the body is drawn, because an exclusion only affects later drawing. Without a
// held picture there is nothing to hand to the borrowers, so the card keeps the whole area.
bool CardLending::CardPaint::leaveOutBorrowers (bool drawsHeldPicture)
{
    if (! drawsHeldPicture || lending.borrowers.empty())
        return false;

    const auto target = PaintTarget::of (g);
    if (! target.has_value())
        return false;

    for (const auto& borrower : lending.borrowers)
    {
        if (borrower == nullptr)
            continue;

        // A borrower outside what this paint shows is not painted now, and is lent nothing.
        const auto area = lending.borrowerArea (*borrower, target->scale);
        if (! area.has_value() || ! g.clipRegionIntersects (*area))
            continue;

        leaveOut (*area);
        lending.latestLends.push_back ({ borrower.getComponent(), false });
    }

    if (lending.latestLends.empty())
        return false;

    // Recorded only when something was lent; lentPictureFor needs both this target and a matching
    // lend.
    lending.latestTarget = target;
    return true;
}
