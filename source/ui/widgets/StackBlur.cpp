#include "ui/widgets/StackBlur.h"

#include <cstring>
#include <vector>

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

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARY_STACK_BLUR_SSE2 1
#endif

namespace
{
constexpr int CHANNELS = 4;

#if TESSARY_STACK_BLUR_SSE2
/** The four channels of a pixel, each in a 32-bit lane. */
inline __m128i loadPixel (const juce::uint8* p) noexcept
{
    juce::uint32 bytes;
    std::memcpy (&bytes, p, sizeof (bytes));
    const auto zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16 (_mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) bytes), zero), zero);
}

/** (sum × multiplier) >> shift in every lane, packed back into four bytes. */
inline void storePixel (juce::uint8* p, __m128i sum, __m128i multiplier, __m128i shift) noexcept
{
    const auto even = _mm_srl_epi64 (_mm_mul_epu32 (sum, multiplier), shift);
    const auto odd = _mm_srl_epi64 (_mm_mul_epu32 (_mm_srli_epi64 (sum, 32), multiplier), shift);
    const auto lanes = _mm_or_si128 (_mm_and_si128 (even, _mm_set_epi32 (0, -1, 0, -1)), _mm_slli_epi64 (odd, 32));
    const auto bytes = _mm_cvtsi128_si32 (_mm_packus_epi16 (_mm_packs_epi32 (lanes, lanes), lanes));
    std::memcpy (p, &bytes, sizeof (bytes));
}
#endif

/** Blurs one line of `count` pixels, `step` bytes apart, in place. The stack holds the original
    values of the window, x - radius to x + radius, as a ring: pixels behind x have already been
    overwritten.

    The running sums fit 32 bits whatever the radius (at most 255 × 255² for the weighted sum),
    so they are kept in 32-bit lanes, four channels at once; only the scaling product needs 64. */
void blurLine (juce::uint8* line, int count, int step, int radius, juce::uint32* stack, juce::uint64 multiplier,
               int shift)
{
    const int windowSize = 2 * radius + 1;
    const auto pixelAt = [line, count, step] (int i)
    { return line + (size_t) juce::jlimit (0, count - 1, i) * (size_t) step; };

#if TESSARY_STACK_BLUR_SSE2
    auto* ring = reinterpret_cast<__m128i*> (stack);
    auto sumIn = _mm_setzero_si128();

    // The left half of the first window is the first pixel repeated: radius + 1 copies with the
    // weights 1 .. radius + 1, which add up to (radius + 1)(radius + 2) / 2.
    const auto* firstPixel = pixelAt (0);
    const auto leftWeight = (juce::uint32) ((radius + 1) * (radius + 2) / 2);
    const auto first = loadPixel (firstPixel);
    auto sum = _mm_set_epi32 ((int) (firstPixel[3] * leftWeight), (int) (firstPixel[2] * leftWeight),
                              (int) (firstPixel[1] * leftWeight), (int) (firstPixel[0] * leftWeight));
    auto sumOut = _mm_set_epi32 (
        (int) (firstPixel[3] * (juce::uint32) (radius + 1)), (int) (firstPixel[2] * (juce::uint32) (radius + 1)),
        (int) (firstPixel[1] * (juce::uint32) (radius + 1)), (int) (firstPixel[0] * (juce::uint32) (radius + 1)));

    for (int k = -radius; k <= 0; ++k)
        _mm_storeu_si128 (ring + (k + radius), first);

    for (int k = 1; k <= radius; ++k)
    {
        const auto value = loadPixel (pixelAt (k));
        _mm_storeu_si128 (ring + (k + radius), value);
        // value and weight are below 256: the low 16 bits of their product are all of it
        sum = _mm_add_epi32 (sum, _mm_mullo_epi16 (value, _mm_set1_epi32 (radius + 1 - k)));
        sumIn = _mm_add_epi32 (sumIn, value);
    }

    const auto multiplierLanes = _mm_set1_epi32 ((int) multiplier);
    const auto shiftCount = _mm_cvtsi32_si128 (shift);
#else
    // sum: the triangle-weighted window; sumOut: x - radius .. x; sumIn: x + 1 .. x + radius.
    juce::uint32 sum[CHANNELS] {}, sumIn[CHANNELS] {}, sumOut[CHANNELS] {};

    for (int k = -radius; k <= radius; ++k)
    {
        const auto* p = pixelAt (k);
        auto* slot = stack + (size_t) (k + radius) * CHANNELS;
        const auto weight = (juce::uint32) (radius + 1 - std::abs (k));

        for (int c = 0; c < CHANNELS; ++c)
        {
            slot[c] = p[c];
            sum[c] += weight * p[c];
            (k <= 0 ? sumOut[c] : sumIn[c]) += p[c];
        }
    }
#endif

    int oldest = 0;          // ring slot of x - radius
    int middle = radius + 1; // ring slot of x + 1

    if (middle == windowSize)
        middle = 0;

    for (int x = 0; x < count; ++x)
    {
        auto* out = line + (size_t) x * (size_t) step;

        // Slide to x + 1: x - radius leaves, x + radius + 1 enters, x + 1 moves to the left half.
        const auto* entering =
            x + radius + 1 < count ? line + (size_t) (x + radius + 1) * (size_t) step : pixelAt (count - 1);

#if TESSARY_STACK_BLUR_SSE2
        storePixel (out, sum, multiplierLanes, shiftCount);

        const auto value = loadPixel (entering);
        sum = _mm_sub_epi32 (sum, sumOut);
        sumOut = _mm_sub_epi32 (sumOut, _mm_loadu_si128 (ring + oldest));
        _mm_storeu_si128 (ring + oldest, value);
        sumIn = _mm_add_epi32 (sumIn, value);
        sum = _mm_add_epi32 (sum, sumIn);
        const auto mid = _mm_loadu_si128 (ring + middle);
        sumOut = _mm_add_epi32 (sumOut, mid);
        sumIn = _mm_sub_epi32 (sumIn, mid);
#else
        for (int c = 0; c < CHANNELS; ++c)
            out[c] = (juce::uint8) (((juce::uint64) sum[c] * multiplier) >> shift);

        auto* slot = stack + (size_t) oldest * CHANNELS;
        const auto* mid = stack + (size_t) middle * CHANNELS;

        for (int c = 0; c < CHANNELS; ++c)
        {
            sum[c] -= sumOut[c];
            sumOut[c] -= slot[c];
            slot[c] = entering[c];
            sumIn[c] += entering[c];
            sum[c] += sumIn[c];
            sumOut[c] += mid[c];
            sumIn[c] -= mid[c];
        }
#endif

        if (++oldest == windowSize)
            oldest = 0;

        if (++middle == windowSize)
            middle = 0;
    }
}
/** Copies the image into `columns` (each column's pixels in a row of its own) or back, in tiles
    small enough that both sides of a tile stay in the cache. */
void transposeTiles (juce::Image::BitmapData& data, juce::uint32* columns, bool intoColumns)
{
    constexpr int TILE_PIXELS = 32;
    const auto height = (size_t) data.height;

    for (int y0 = 0; y0 < data.height; y0 += TILE_PIXELS)
    {
        const auto y1 = juce::jmin (data.height, y0 + TILE_PIXELS);

        for (int x0 = 0; x0 < data.width; x0 += TILE_PIXELS)
        {
            const auto x1 = juce::jmin (data.width, x0 + TILE_PIXELS);

            for (int y = y0; y < y1; ++y)
            {
                auto* pixel = data.getPixelPointer (x0, y);

                for (int x = x0; x < x1; ++x, pixel += CHANNELS)
                {
                    auto* column = columns + (size_t) x * height + (size_t) y;

                    if (intoColumns)
                        std::memcpy (column, pixel, CHANNELS);
                    else
                        std::memcpy (pixel, column, CHANNELS);
                }
            }
        }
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

    std::vector<juce::uint32> stack ((size_t) (2 * r + 1) * CHANNELS);
    const auto multiplier = (juce::uint64) stackBlurMul[(size_t) r];
    const auto shift = (int) stackBlurShr[(size_t) r];

    for (int y = 0; y < data.height; ++y)
        blurLine (data.getLinePointer (y), data.width, data.pixelStride, r, stack.data(), multiplier, shift);

    // The vertical pass runs over a transposed copy: walking a column in place touches one pixel
    // per cache line, which costs more than the two copies.
    const auto width = (size_t) data.width;
    const auto height = (size_t) data.height;
    std::vector<juce::uint32> columns (width * height);

    transposeTiles (data, columns.data(), true);

    for (size_t x = 0; x < width; ++x)
        blurLine (reinterpret_cast<juce::uint8*> (columns.data() + x * height), data.height, CHANNELS, r, stack.data(),
                  multiplier, shift);

    transposeTiles (data, columns.data(), false);

    return true;
}
