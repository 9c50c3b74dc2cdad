#pragma once

#include "ui/raster/DeviceImageBlit.h"
#include "ui/widgets/CardBackdrop.h"
#include "ui/widgets/RoundedCardBody.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

/**
    A card's picture of its body (backing, fill and border composed into one premultiplied image
    at the device's scale), drawn in one blend while the body stays the same. Only the runs of
    each row that hold something are blended (a card with a border and no fill is mostly
    transparent).

    The body is compared with the pictured one at every paint, so a change of size, setting or
    palette shows on the next paint with no call from outside. A paint at another scale (a
    snapshot or capture) is painted directly and leaves the picture in place. A body is pictured only when two
    paints in a row ask for it (a card being resized or animated keeps painting directly), and
    only on a software context that puts the card on whole device pixels and clips it to whole
    rectangles inside its bounds (as a component's parent does); anywhere else the caller paints
    the body directly. (A clip with soft edges would blend the composed layers once where the
    direct paint blends each layer at the edge's coverage.)

    A card standing over its parent card (see CardLending) may draw the part of the parent card's
    body that lies under it: the picture is then that part with the card's own body blended over
    it in device pixels, so a paint under the card blends one picture where it blended two. The
    parent card leaves that area out of its own paint. Composing first rounds some pixels a level
    or two apart from blending the two layers one after the other.

    The pictures of every card share one byte budget, kept most recently painted first: room for
    a new picture is made by dropping pictures no paint has used for a while, and when there is
    none to drop the card paints directly. A picture no paint has used for longer still goes at
    the next paint of any card. Message thread only.
*/
class CardImageCache
{
public:
    /** The bytes all pictures together may take. */
    static constexpr size_t BUDGET_BYTES = (size_t) 48 << 20;

    /** How long a picture must have gone unpainted before another card's picture may replace it. */
    static constexpr juce::uint32 STALE_MILLISECONDS = 2000;

    /** How long a picture may go unpainted at all: the next paint of any card drops it (it
        belongs to a card that is hidden, on another route or in a closed drawer). */
    static constexpr juce::uint32 UNUSED_MILLISECONDS = 10000;

    using Clock = juce::uint32 (*)();

    CardImageCache() = default;
    ~CardImageCache();

    /** Draws the body from the picture (making it when the body has been asked for twice in a
        row) and returns true; returns false, drawing nothing, when the caller is to paint the body
        directly. Leaves the fill as the direct paint would. */
    bool draw (juce::Graphics& g, const RoundedCardBody& body);

    /** The part of the parent card's body under this card: the body and where this card's
        origin lies in its coordinates; and the part of a still backdrop under both (see
        CardBackdrop), if the card stands over one. */
    struct ParentPart
    {
        RoundedCardBody body;
        juce::Point<int> offset;
        std::optional<CardBackdrop::PartUnder> backdrop;

        bool operator== (const ParentPart&) const = default;
    };

    /** As draw, with the parent card's part under the card composed beneath the body in the
        picture (over the backdrop's part, which only a paint at one device pixel per unit
        takes). The picture is kept while both bodies, the offsets, the backdrop's still picture
        and the scale stay the same; the still picture is held with it, as what it was made of. */
    bool draw (juce::Graphics& g, const RoundedCardBody& body, const ParentPart& parentPart);

    /** Draws the body from the picture it holds of it at this context's scale and returns true;
        returns false, drawing nothing and remembering nothing, when it holds none. */
    bool drawHeldPicture (juce::Graphics& g, const RoundedCardBody& body);

    /** Whether draw (g, body[, parentPart]) would now draw the picture it holds, unchanged: the
        same body, parent part and scale, in a context the picture may stand in. */
    bool drawsHeldPicture (juce::Graphics& g, const RoundedCardBody& body,
                           const std::optional<ParentPart>& parentPart) const;

    /** The picture held, a number that changes whenever another picture is made, and its scale.
        The picture is shared: a caller that keeps it (as what it composed something of) keeps its
        pixels past their release here, outside the byte budget. */
    struct Held
    {
        juce::Image picture;
        juce::uint32 generation = 0;
        float scale = 0.0f;
    };
    std::optional<Held> getHeld() const;

    /** Drops the picture and what it remembers of the last paint. */
    void release() noexcept;

    bool holdsPicture() const noexcept { return picture.isValid(); }

    /** The bytes held by every card's picture (its pixels and about what its rows' runs take). */
    static size_t getTotalBytes() noexcept { return totalBytes; }

    /** The millisecond clock the staleness is measured with (tests step their own). */
    static void setClock (Clock clock) noexcept;

private:
    bool drawPicture (juce::Graphics& g, const RoundedCardBody& body, const std::optional<ParentPart>& parentPart);
    static juce::Image makePicture (const RoundedCardBody& body, const std::optional<ParentPart>& parentPart,
                                    float scale, int width, int height);
    void releasePicture() noexcept;
    bool makeRoom (size_t bytes, juce::uint32 now);
    static void dropUnusedPictures (juce::uint32 now) noexcept;
    void link() noexcept;
    void unlink() noexcept;

    /** The held picture is of this body and parent part at this scale. */
    bool holdsPictureOf (const RoundedCardBody& body, const std::optional<ParentPart>& parentPart,
                         float scale) const noexcept
    {
        return picture.isValid() && body == picturedBody && parentPart == picturedParentPart
               && SoftwareRendererAccess::isSameScale (scale, picturedScale);
    }

    /** Whether a picture may stand in for the body in this context, and where it goes. */
    static std::optional<DeviceImageBlit::DeviceOrigin> deviceOriginFor (juce::Graphics& g, const RoundedCardBody& body,
                                                                         const std::optional<ParentPart>& parentPart);

    juce::Image picture;
    juce::uint32 pictureGeneration = 0;
    DeviceImageBlit::Spans spans;
    RoundedCardBody picturedBody;
    std::optional<ParentPart> picturedParentPart;
    float picturedScale = 0.0f;
    RoundedCardBody lastBody;
    std::optional<ParentPart> lastParentPart;
    float lastScale = 0.0f;
    bool hasLast = false;
    size_t bytes = 0;
    juce::uint32 lastPainted = 0;
    CardImageCache* newer = nullptr;
    CardImageCache* older = nullptr;

    static inline CardImageCache* newest = nullptr;
    static inline CardImageCache* oldest = nullptr;
    static inline size_t totalBytes = 0;
    static inline Clock clock = &juce::Time::getMillisecondCounter;

    JUCE_DECLARE_NON_COPYABLE (CardImageCache)
};
