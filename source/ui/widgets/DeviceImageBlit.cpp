/*
 * Blends a picture made in device pixels straight into the target of JUCE's software renderer,
 * touching only the runs of each row that hold something. Spans::of finds those runs,
 * findPlacement tells from a context's clip and transform whether and where a picture can go, and
 * draw takes both results down through blendIntoTarget to blendRun. When the direct route
 * declines, draw falls back to JUCE's own image drawing. Picture, spans and placement must belong
 * together, as they are not checked against each other.
 */
#include "ui/widgets/DeviceImageBlit.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARY_BLIT_SSE2 1
#else
#define TESSARY_BLIT_SSE2 0
#endif

namespace
{
using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleListRegion = SavedState::RectangleListRegionType;
using StackContext = juce::RenderingHelpers::StackBasedLowLevelGraphicsContext<SavedState>;

/** The software renderer keeps its current state (target image, clip, transform) in a protected
    stack; a pointer to that member, formed through a derived class, reads it on any renderer. */
struct StateAccess : StackContext
{
    // The pointer's type names StackContext, where the member is declared, which is why it can be
    // applied to a renderer that is no StateAccess.
    static constexpr auto member = &StateAccess::stack;
};

SavedState& currentState (juce::LowLevelGraphicsSoftwareRenderer& renderer)
{
    // Dereferencing the stack gives the current state, so the reference must not be kept past a
    // restoreState.
    return *(renderer.*StateAccess::member);
}

constexpr float PLACEMENT_TOLERANCE = 1.0e-3f;

bool isWhole (float value) noexcept
{
    // Within a thousandth of a pixel counts as whole: 12.0004 does, 12.01 does not.
    return std::abs (value - std::round (value)) < PLACEMENT_TOLERANCE;
}

/** Blends rows of the picture onto the target's pixels inside the clip's rectangles; false when
    the clip or the target is not one this handles. */
bool blendIntoTarget (SavedState& state, const juce::Image& picture, const DeviceImageBlit::Spans& spans,
                      juce::Point<int> origin)
{
    if (state.clip == nullptr)
        return true; // nothing visible

    const auto* rectangles = dynamic_cast<const RectangleListRegion*> (state.clip.get());

    if (rectangles == nullptr || state.image.getFormat() != juce::Image::ARGB
        || picture.getFormat() != juce::Image::ARGB)
        return false;

    // In device pixels. A picture placed at x -3 loses its first three columns here, and
    // subtracting the origin below makes the source window start at its column 3.
    const auto area = juce::Rectangle<int> (origin.x, origin.y, picture.getWidth(), picture.getHeight())
                          .getIntersection (state.image.getBounds())
                          .getIntersection (rectangles->clip.getBounds());

    if (area.isEmpty())
        return true;

    const juce::Image::BitmapData target (state.image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (picture, area.getX() - origin.x, area.getY() - origin.y, area.getWidth(),
                                          area.getHeight());

    // blendRun walks both buffers as adjacent four-byte pixels. Every refusal comes before the
    // first write, so after a false the caller can draw the whole picture without blending any
    // part twice.
    if (target.pixelStride != 4 || source.pixelStride != 4)
        return false;

    // Picture coordinates from here on.
    const auto toPicture = area.getPosition() - origin;

    for (auto rectangle : rectangles->clip)
    {
        // Shifted by the origin, y indexes rowStarts directly. Both pixel windows start at the
        // area's corner, so toPicture is subtracted again for them: with the origin at x -3 and
        // the area at x 0, picture column 3 is window column 0.
        rectangle = rectangle.getIntersection (area) - origin;

        for (int y = rectangle.getY(); y < rectangle.getBottom(); ++y)
        {
            for (auto run = spans.rowStarts[(size_t) y]; run < spans.rowStarts[(size_t) y + 1]; ++run)
            {
                const auto& r = spans.runs[(size_t) run];
                // A run of 20 pixels from x 10 under a rectangle from 15 to 25 is cut to those 10
                // pixels; a run outside the rectangle ends with left at or past right.
                const auto left = juce::jmax (r.x, rectangle.getX());
                const auto right = juce::jmin (r.x + r.width, rectangle.getRight());

                if (left < right)
                    DeviceImageBlit::blendRun (reinterpret_cast<juce::PixelARGB*> (
                                                   target.getPixelPointer (left - toPicture.x, y - toPicture.y)),
                                               reinterpret_cast<const juce::PixelARGB*> (
                                                   source.getPixelPointer (left - toPicture.x, y - toPicture.y)),
                                               right - left);
            }
        }
    }

    return true;
}
} // namespace

std::optional<DeviceImageBlit::Placement> DeviceImageBlit::findPlacement (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());

    if (renderer == nullptr)
        return std::nullopt;

    const auto& state = currentState (*renderer);

    // A null clip is accepted, matching blendIntoTarget, which then reports success without
    // drawing.
    if (state.clip != nullptr && dynamic_cast<const RectangleListRegion*> (state.clip.get()) == nullptr)
        return std::nullopt;

    const auto& transform = state.transform;

    if (transform.isOnlyTranslated)
        return Placement { transform.offset, 1.0f };

    const auto& t = transform.complexTransform;

    // A rotation or skew shows in mat01 or mat10, mirroring in a negative factor. A scale of 1.5
    // on both axes with a translation of (12, 30) is accepted; a translation of 12.5 would put the
    // picture between pixels and is refused.
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f || std::abs (t.mat00 - t.mat11) > 1.0e-6f * t.mat00
        || ! isWhole (t.mat02) || ! isWhole (t.mat12))
        return std::nullopt;

    return Placement { { juce::roundToInt (t.mat02), juce::roundToInt (t.mat12) }, t.mat00 };
}

DeviceImageBlit::Spans DeviceImageBlit::Spans::of (const juce::Image& picture)
{
    // Blending a few transparent pixels costs less than starting another run.
    constexpr int SHORTEST_GAP = 16;

    Spans spans;
    spans.rowStarts.reserve ((size_t) picture.getHeight() + 1);
    const juce::Image::BitmapData data (picture, 0, 0, picture.getWidth(), picture.getHeight());

    for (int y = 0; y < data.height; ++y)
    {
        spans.rowStarts.push_back ((int) spans.runs.size());
        // Each row is read as 32-bit words, so the picture must hold four-byte pixels side by
        // side. A word of 0 is a fully transparent premultiplied pixel, which would leave the
        // destination unchanged.
        const auto* line = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
        const auto firstOfRow = spans.runs.size();

        for (int x = 0; x < data.width;)
        {
            if (line[x] == 0)
            {
                ++x;
                continue;
            }

            auto end = x + 1;
            while (end < data.width && line[end] != 0)
                ++end;

            // If the last run ends at x 10 and the next pixels start at 20, the gap of 10 is
            // swallowed and the run stretched; starting at 26, the gap is 16 and a new run begins.
            // The size test keeps a run of the row above from being extended.
            if (spans.runs.size() > firstOfRow && x - (spans.runs.back().x + spans.runs.back().width) < SHORTEST_GAP)
                spans.runs.back().width = end - spans.runs.back().x;
            else
                spans.runs.push_back ({ x, end - x });

            x = end;
        }
    }

    // The closing entry lets rowStarts[y + 1] be read for the last row too; an empty row has equal
    // start and end.
    spans.rowStarts.push_back ((int) spans.runs.size());
    return spans;
}

void DeviceImageBlit::draw (juce::Graphics& g, const juce::Image& picture, const Spans& spans,
                            const Placement& placement)
{
    g.setColour (juce::Colours::black); // an image is drawn at the fill's opacity

    if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        if (blendIntoTarget (currentState (*renderer), picture, spans, placement.origin))
            return;

    // The context scales by placement.scale, so the inverse restores one picture pixel per device
    // pixel: 300 pixels at scale 1.5 are drawn 200 units wide. The origin is already in the
    // context's transform.
    g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / placement.scale));
}

void DeviceImageBlit::blendRun (juce::PixelARGB* destination, const juce::PixelARGB* source, int count) noexcept
{
    int i = 0;

#if TESSARY_BLIT_SSE2
    const auto zero = _mm_setzero_si128();
    const auto full = _mm_set1_epi16 (256);

    // Every product stays below 2^16: a byte times at most 256.
    for (; i + 4 <= count; i += 4)
    {
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));
        auto* d = reinterpret_cast<__m128i*> (destination + i);
        const auto alpha = _mm_srli_epi32 (s, 24);
        // Copies each alpha into both halves of its 32-bit lane; unpacking the result with itself
        // then gives all four channels the factor 256 - alpha. Alpha 0 gives 256, which keeps the
        // destination exactly, and alpha 128 turns a destination byte of 200 into 100.
        const auto inverse = _mm_sub_epi16 (full, _mm_or_si128 (alpha, _mm_slli_epi32 (alpha, 16)));
        const auto dest = _mm_loadu_si128 (d);
        const auto low =
            _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dest, zero), _mm_unpacklo_epi32 (inverse, inverse)), 8);
        const auto high =
            _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dest, zero), _mm_unpackhi_epi32 (inverse, inverse)), 8);
        // The source is premultiplied and added as it is; the saturating add stops at 255 instead
        // of wrapping.
        _mm_storeu_si128 (d, _mm_adds_epu8 (_mm_packus_epi16 (low, high), s));
    }
#endif

    // Continues from i: the last pixels that do not fill a group of four, or the whole run without
    // SSE2.
    for (; i < count; ++i)
        destination[i].blend (source[i]);
}

#undef TESSARY_BLIT_SSE2
