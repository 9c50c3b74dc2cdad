#include "ui/widgets/StackBlur.h"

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

namespace
{
constexpr int CHANNELS = 4;

/** Blurs one row or column of `count` pixels, `step` bytes apart, in place. The stack holds the
    original values of the window, x - radius to x + radius, as a ring: pixels behind x have
    already been overwritten. */
void blurLine (juce::uint8* line, int count, int step, int radius, juce::uint32* stack, juce::uint64 multiplier,
               int shift)
{
    const int windowSize = 2 * radius + 1;
    const auto pixelAt = [line, count, step] (int i)
    { return line + (size_t) juce::jlimit (0, count - 1, i) * (size_t) step; };

    // sum: the triangle-weighted window; sumOut: x - radius .. x; sumIn: x + 1 .. x + radius.
    juce::uint64 sum[CHANNELS] {}, sumIn[CHANNELS] {}, sumOut[CHANNELS] {};

    for (int k = -radius; k <= radius; ++k)
    {
        const auto* p = pixelAt (k);
        auto* slot = stack + (size_t) (k + radius) * CHANNELS;
        const auto weight = (juce::uint64) (radius + 1 - std::abs (k));

        for (int c = 0; c < CHANNELS; ++c)
        {
            slot[c] = p[c];
            sum[c] += weight * p[c];
            (k <= 0 ? sumOut[c] : sumIn[c]) += p[c];
        }
    }

    int oldest = 0; // ring slot of x - radius

    for (int x = 0; x < count; ++x)
    {
        auto* out = line + (size_t) x * (size_t) step;

        for (int c = 0; c < CHANNELS; ++c)
            out[c] = (juce::uint8) ((sum[c] * multiplier) >> shift);

        // Slide to x + 1: x - radius leaves, x + radius + 1 enters, x + 1 moves to the left half.
        const auto* entering = pixelAt (x + radius + 1);
        auto* slot = stack + (size_t) oldest * CHANNELS;
        int middleIndex = oldest + radius + 1;

        if (middleIndex >= windowSize)
            middleIndex -= windowSize;

        const auto* middle = stack + (size_t) middleIndex * CHANNELS;

        for (int c = 0; c < CHANNELS; ++c)
        {
            sum[c] -= sumOut[c];
            sumOut[c] -= slot[c];
            slot[c] = entering[c];
            sumIn[c] += entering[c];
            sum[c] += sumIn[c];
            sumOut[c] += middle[c];
            sumIn[c] -= middle[c];
        }

        if (++oldest == windowSize)
            oldest = 0;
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

    for (int x = 0; x < data.width; ++x)
        blurLine (data.getPixelPointer (x, 0), data.height, data.lineStride, r, stack.data(), multiplier, shift);

    return true;
}
