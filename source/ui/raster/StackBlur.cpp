#include "ui/raster/StackBlur.h"

#include "platform/CpuFeatures.h"

#include <cstring>

// A data table, kept in its aligned form.
// clang-format off
const std::array<juce::uint16, StackBlur::MAX_RADIUS + 1> StackBlur::stackBlurMul { {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259,
} };

const std::array<juce::uint8, StackBlur::MAX_RADIUS + 1> StackBlur::stackBlurShr { {
    9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17,
    17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
} };
// clang-format on

namespace
{
constexpr int CHANNELS = 4;

/** Lines blurred side by side: their running sums do not depend on each other, so the processor
    overlaps them, and their results at one position are written together as adjacent pixels. */
constexpr int LINES = 4;

// Every value below fits 32 bits: a window sum is at most 255 × (radius + 1)², below 2^24.

#if TESSARY_SSE2
/** The four channels of one pixel, each in a 32-bit lane. */
using Lanes = __m128i;

inline Lanes zeroLanes() noexcept
{
    return _mm_setzero_si128();
}

inline Lanes loadPixel (const juce::uint8* p) noexcept
{
    juce::int32 bytes;
    std::memcpy (&bytes, p, sizeof (bytes));
    const auto zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16 (_mm_unpacklo_epi8 (_mm_cvtsi32_si128 (bytes), zero), zero);
}

inline Lanes add (Lanes a, Lanes b) noexcept
{
    return _mm_add_epi32 (a, b);
}
inline Lanes subtract (Lanes a, Lanes b) noexcept
{
    return _mm_sub_epi32 (a, b);
}

/** a × k in every lane (a product below 2^32). */
inline Lanes multiply (Lanes a, juce::uint32 k) noexcept
{
    const auto factor = _mm_set1_epi32 ((int) k);
    const auto even = _mm_mul_epu32 (a, factor);
    const auto odd = _mm_mul_epu32 (_mm_srli_epi64 (a, 32), factor);
    return _mm_unpacklo_epi32 (_mm_shuffle_epi32 (even, _MM_SHUFFLE (0, 0, 2, 0)),
                               _mm_shuffle_epi32 (odd, _MM_SHUFFLE (0, 0, 2, 0)));
}

/** (sum × multiplier) >> shift in every lane. The tables keep the product of the largest sum
    below 2^32, so it is put together from 16-bit halves: sum = high × 2^16 + low gives
    low × m + (high × m mod 2^16) × 2^16, and mullo/mulhi supply exactly those parts. */
class Scaler
{
public:
    Scaler (juce::uint32 multiplier, int shift) noexcept
        : factor (_mm_set1_epi16 ((short) multiplier))
        , shiftCount (_mm_cvtsi32_si128 (shift))
    {
    }

    Lanes operator() (Lanes sum) const noexcept
    {
        const auto product =
            _mm_add_epi32 (_mm_mullo_epi16 (sum, factor), _mm_slli_epi32 (_mm_mulhi_epu16 (sum, factor), 16));
        return _mm_srl_epi32 (product, shiftCount);
    }

private:
    __m128i factor, shiftCount;
};

/** Writes the first `count` of four pixels (bytes of lanes already below 256) side by side. */
inline void storePixels (juce::uint8* destination, Lanes a, Lanes b, Lanes c, Lanes d, int count) noexcept
{
    const auto bytes = _mm_packus_epi16 (_mm_packs_epi32 (a, b), _mm_packs_epi32 (c, d));

    if (count == 4)
    {
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (destination), bytes);
        return;
    }

    alignas (16) juce::uint8 pixels[16];
    _mm_store_si128 (reinterpret_cast<__m128i*> (pixels), bytes);
    std::memcpy (destination, pixels, (size_t) count * CHANNELS);
}
#else
struct Lanes
{
    juce::uint32 channel[CHANNELS];
};

inline Lanes zeroLanes() noexcept
{
    return {};
}

inline Lanes loadPixel (const juce::uint8* p) noexcept
{
    return { { p[0], p[1], p[2], p[3] } };
}

template <typename Operation>
inline Lanes perChannel (Lanes a, Lanes b, Operation operation) noexcept
{
    for (int c = 0; c < CHANNELS; ++c)
        a.channel[c] = operation (a.channel[c], b.channel[c]);

    return a;
}

inline Lanes add (Lanes a, Lanes b) noexcept
{
    return perChannel (a, b, [] (juce::uint32 x, juce::uint32 y) { return x + y; });
}

inline Lanes subtract (Lanes a, Lanes b) noexcept
{
    return perChannel (a, b, [] (juce::uint32 x, juce::uint32 y) { return x - y; });
}

inline Lanes multiply (Lanes a, juce::uint32 k) noexcept
{
    for (auto& value : a.channel)
        value *= k;

    return a;
}

class Scaler
{
public:
    Scaler (juce::uint32 m, int s) noexcept
        : multiplier (m)
        , shift (s)
    {
    }

    Lanes operator() (Lanes sum) const noexcept
    {
        for (auto& value : sum.channel)
            value = (value * multiplier) >> shift;

        return sum;
    }

private:
    juce::uint32 multiplier;
    int shift;
};

inline void storePixels (juce::uint8* destination, Lanes a, Lanes b, Lanes c, Lanes d, int count) noexcept
{
    const Lanes* pixels[] = { &a, &b, &c, &d };

    for (int i = 0; i < count; ++i)
        for (int k = 0; k < CHANNELS; ++k)
            destination[i * CHANNELS + k] = (juce::uint8) pixels[i]->channel[k];
}
#endif

/** Widens a line's pixels, channel by channel, into `out` (one Lanes a pixel): each pixel is read
    three times by the window, so it is unpacked once. */
void unpackLine (const juce::uint8* pixels, int count, Lanes* out) noexcept
{
    int i = 0;

#if TESSARY_SSE2
    const auto zero = _mm_setzero_si128();

    for (; i + 4 <= count; i += 4)
    {
        const auto four = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (pixels + (size_t) i * CHANNELS));
        const auto low = _mm_unpacklo_epi8 (four, zero);
        const auto high = _mm_unpackhi_epi8 (four, zero);
        out[i] = _mm_unpacklo_epi16 (low, zero);
        out[i + 1] = _mm_unpackhi_epi16 (low, zero);
        out[i + 2] = _mm_unpacklo_epi16 (high, zero);
        out[i + 3] = _mm_unpackhi_epi16 (high, zero);
    }
#endif

    for (; i < count; ++i)
        out[i] = loadPixel (pixels + (size_t) i * CHANNELS);
}

/** Blurs LINES lines of `count` pixels (each line's pixels adjacent in memory) and writes the
    results across: position x of the lines becomes LINES adjacent pixels at
    destination + x × destinationStep bytes, of which the first `linesToStore` are written. The
    lines are widened into `scratch` (LINES × count pixels) first and only read from there.

    At x the window sum is Σ (r + 1 − |k|) · p[x + k] over |k| ≤ r, with the edge pixels repeated
    beyond the ends; delta = sum(x + 1) − sum(x) = Σ p[x + 1 .. x + r + 1] − Σ p[x − r .. x], and
    moving on changes delta by p[x + r + 2] − 2 · p[x + 1] + p[x − r]. */
void blurLines (const std::array<const juce::uint8*, LINES>& lines, int count, int radius, Scaler scale,
                juce::uint8* destination, size_t destinationStep, int linesToStore, Lanes* scratch) noexcept
{
    /** One line's pixels and window; kept in locals, not an array, so that they stay in registers
        (the stores through `destination` could otherwise alias them). */
    struct Line
    {
        const Lanes* pixels;
        Lanes sum, delta;

        Lanes at (int index) const noexcept { return pixels[index]; }
    };

    const auto last = count - 1;
    const auto inside = juce::jmin (radius, last);        // window positions right of 0 on the line
    const auto beyond = (juce::uint32) (radius - inside); // and past its end (the last pixel again)
    const auto r = (juce::uint32) radius;

    const auto start = [&] (int index) noexcept
    {
        auto* pixels = scratch + (size_t) index * (size_t) count;
        unpackLine (lines[(size_t) index], count, pixels);
        Line line { pixels, zeroLanes(), zeroLanes() };

        // The right half, weights r .. 1, from prefix sums S_j = p[1] + … + p[j] of the pixels on
        // the line: S_1 + … + S_inside + (r − inside) · S_inside, then the positions beyond the
        // end, weights beyond .. 1.
        auto prefix = zeroLanes(), prefixes = zeroLanes();

        for (int k = 1; k <= inside; ++k)
        {
            prefix = add (prefix, line.at (k));
            prefixes = add (prefixes, prefix);
        }

        const auto first = line.at (0);
        const auto lastPixel = line.at (last);
        const auto right =
            add (add (prefixes, multiply (prefix, beyond)), multiply (lastPixel, beyond * (beyond + 1) / 2));
        const auto rightCount = add (prefix, multiply (lastPixel, beyond)); // Σ p[1 .. r]

        // The left half and the middle: the first pixel with weights 1 .. r + 1.
        line.sum = add (multiply (first, (r + 1) * (r + 2) / 2), right);
        line.delta = subtract (add (rightCount, line.at (juce::jmin (radius + 1, last))), multiply (first, r + 1));
        return line;
    };

    auto line0 = start (0), line1 = start (1), line2 = start (2), line3 = start (3);

    for (int x = 0;; ++x)
    {
        storePixels (destination + (size_t) x * destinationStep, scale (line0.sum), scale (line1.sum),
                     scale (line2.sum), scale (line3.sum), linesToStore);

        if (x == last)
            break;

        const auto leaving = juce::jmax (x - radius, 0);
        const auto entering = juce::jmin (x + radius + 2, last);

        const auto move = [x, leaving, entering] (Line& line) noexcept
        {
            line.sum = add (line.sum, line.delta);
            const auto middle = line.at (x + 1);
            line.delta = add (line.delta, subtract (add (line.at (entering), line.at (leaving)), add (middle, middle)));
        };

        move (line0);
        move (line1);
        move (line2);
        move (line3);
    }
}
} // namespace

bool StackBlur::apply (juce::Image& image, int radius)
{
    if (! image.isValid() || image.getWidth() < 1 || image.getHeight() < 1)
        return true;

    // A radius that is negative, taken as unsigned, is as large as any.
    const auto r = (int) juce::jmin ((unsigned int) radius, (unsigned int) MAX_RADIUS);

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    if (data.pixelStride != CHANNELS)
        return false;

    if (r == 0)
        return true;

    const Scaler scale (stackBlurMul[(size_t) r], (int) stackBlurShr[(size_t) r]);
    const auto width = data.width;
    const auto height = data.height;

    // The rows are blurred into `columns`, each column's pixels in a row of its own (rounded up to
    // whole groups of lines, so that a group's pixels are always written together); the columns
    // are then blurred from there back into the image. Both passes read lines whose pixels are
    // adjacent, and neither works in place.
    const auto columnStride = (size_t) ((height + LINES - 1) / LINES * LINES);
    juce::HeapBlock<juce::uint32> columns ((size_t) width * columnStride);
    std::array<const juce::uint8*, LINES> lines {};
    // The widened pixels of the lines being blurred (malloc's alignment suits the lanes).
    juce::HeapBlock<juce::uint32> scratchBlock ((size_t) (LINES * CHANNELS) * (size_t) juce::jmax (width, height));
    auto* scratch = reinterpret_cast<Lanes*> (scratchBlock.get());

    for (int y = 0; y < height; y += LINES)
    {
        for (int line = 0; line < LINES; ++line)
            lines[(size_t) line] = data.getLinePointer (juce::jmin (y + line, height - 1));

        blurLines (lines, width, r, scale, reinterpret_cast<juce::uint8*> (columns.get() + y), columnStride * CHANNELS,
                   LINES, scratch);
    }

    for (int x = 0; x < width; x += LINES)
    {
        for (int line = 0; line < LINES; ++line)
            lines[(size_t) line] = reinterpret_cast<const juce::uint8*> (
                columns.get() + (size_t) juce::jmin (x + line, width - 1) * columnStride);

        blurLines (lines, height, r, scale, data.getPixelPointer (x, 0), (size_t) data.lineStride,
                   juce::jmin (LINES, width - x), scratch);
    }

    return true;
}
