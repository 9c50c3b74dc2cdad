#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/**
    Draws the spectrogram's rows, thin anti-aliased polylines under one linear colour gradient,
    straight into an ARGB image.

    A row line is narrower than a pixel: each pixel along a segment is covered by the line's width
    in proportion to how much of the pixel it crosses, box-filtered across the two pixels it
    straddles, and blended source-over. For lines this thin that is what a path stroke with mitred
    joints and flat ends draws, at a small part of the cost of building and filling a stroke
    outline per row.

    A paint blends several hundred thousand pixels, so the per-pixel work is kept to table look-ups
    and integer arithmetic: the gradient position is the sum of a per-column and a per-row term
    computed once per begin(), the colour table is rebuilt only when the stops change, the four
    channels are blended at once in 16-bit lanes of a 64-bit word, and the one or two pixels a
    thin line crosses in a column are blended without branching.

    The image must be of the ARGB format; coordinates are in its pixels.

    The pixel's overlap with the line is BoxCoverage's, shared with the curve stroke; the walk
    stays its own: a batch of segments across SSE lanes and an exact division by 255 in the blend,
    where the stroke walks columns by distance and blends with the renderer's arithmetic.
*/
class SpectrogramRowRasteriser
{
public:
    /** Number of steps of the gradient table. */
    static constexpr int GRADIENT_STEPS = 256;

    /** Starts drawing into `image`, inside `clip` (pixels), with colours taken along the gradient
        from `start` to `end` (pixels) through the given stops. */
    void begin (juce::Image::BitmapData& image, juce::Rectangle<int> clip, juce::Point<float> start,
                juce::Point<float> end, const juce::ColourGradient& stops);

    /** Draws a polyline of `count` points, `width` pixels wide, at opacity `alpha` (0 … 1).
        Pixels outside the clip are left alone. */
    void drawPolyline (const juce::Point<float>* points, int count, float width, float alpha) noexcept;

    /** The smallest rectangle holding every pixel blended since begin() (empty when none). */
    juce::Rectangle<int> getTouchedArea() const noexcept;

private:
    /** Segments prepared at once, and the (at most) two pixel columns or rows each one gets without
        further checks. */
    static constexpr int BATCH = 256;

    /** A segment's line across its major axis: minor = minor0 + (major - major0) × slope, and
        the line's half extent across the minor axis at one major step. */
    struct alignas (16) SegmentShape
    {
        float major0 = 0.0f, minor0 = 0.0f, slope = 0.0f, halfSpan = 0.0f;
    };

    /** The major-axis pixels a segment owns (first … last, `count` of them; none when 0) and its
        walking direction (0 along x, 1 along y). */
    struct alignas (16) SegmentSpan
    {
        int first = 0, last = 0, axis = 0, count = 0;
    };

    /** A batch of prepared segments, and after them one that never draws (it pads the last
        group of steps). */
    struct SegmentBatch
    {
        std::array<SegmentShape, BATCH + 1> shapes {};
        std::array<SegmentSpan, BATCH + 1> spans {};
    };

    /** One major-axis pixel a segment owns: its coordinate and the segment's place in the batch. */
    struct Step
    {
        int major = 0;
        int segment = 0;
    };

    /** Works out the walking parameters of `n` segments from points[0] on (points[0 … n]). */
    void prepareSegments (const juce::Point<float>* points, int n, float width) noexcept;
    /** Lists the pixels owned by the `n` prepared segments, in drawing order, and returns how many. */
    int listSteps (int n) noexcept;
    /** Blends the listed pixels. */
    void drawSteps (int count) noexcept;
    /** drawSteps' work on four listed steps at once, where SSE2 is there. */
    struct FourSteps;
    /** Blends one listed pixel column or row, however many pixels the line crosses there. */
    void drawStep (const Step& step, bool updateTouched) noexcept;
    /** The opacity byte of a pixel the line covers by `coverage` (0 or less blends nothing). */
    juce::uint32 alphaOf (float coverage) const noexcept;
    /** Blends the gradient's colour at position `t` over one pixel at opacity `alpha` (0 … 255). */
    void blend (juce::uint8* pixel, float t, juce::uint32 alpha) noexcept;

    /** The clip and strides seen from one walking direction: the major axis is walked, the
        minor one crossed. */
    struct Axis
    {
        int majorLo = 0, majorHi = 0; ///< half-open
        int minorLo = 0, minorHi = 0; ///< inclusive
        ptrdiff_t majorStride = 0, minorStride = 0;
        const float* majorTerms = nullptr; ///< indexed by the major coordinate
        const float* minorTerms = nullptr; ///< indexed by the minor coordinate
    };

    juce::uint8* pixels = nullptr;
    int lineStride = 0;
    juce::Rectangle<int> clipArea;
    juce::Point<float> gradientStart;
    juce::Point<float> gradientStep; // (end - start) / |end - start|², so that t = (p - start) · step

    /** The two terms of t for each column and each row of the clip. */
    std::vector<float> columnTerms, rowTerms;

    /** Walking along x, and along y. */
    std::array<Axis, 2> axes {};

    /** The gradient's colours, one channel in the low byte of each 16-bit lane. */
    std::array<juce::uint64, GRADIENT_STEPS> gradientLanes {};
    /** The same colours as pixels. */
    std::array<juce::uint32, GRADIENT_STEPS> gradientPixels {};
    juce::ColourGradient tableStops;
    bool hasTable = false;

    SegmentBatch batch;
    std::vector<Step> steps;

    float alpha255 = 255.0f;
    int touchedLeft = 0, touchedTop = 0, touchedRight = 0, touchedBottom = 0;
};
