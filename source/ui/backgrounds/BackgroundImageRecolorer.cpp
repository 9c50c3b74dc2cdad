/*
 * Finds two anchor colours in a picture and shifts its pixels towards two target colours.
 * sampleAnchors gathers a coarse pixel grid into a ring of hue bins, picks up to two separated
 * peaks and averages the bins around each; with a single peak it samples again and splits that hue
 * into dark and light. recolor then blends the two anchors' hue shifts and saturation ratios for
 * each pixel, weighted by hue closeness. Hue is circular in the range 0 to 1, so differences and
 * averages go through the wrap helpers.
 */
#include "ui/backgrounds/BackgroundImageRecolorer.h"

#include "ui/backgrounds/BackgroundPixels.h"

#include <array>
#include <cmath>

namespace
{
constexpr int NUM_BINS = 36;
constexpr int GRID_STEP = 4;
constexpr float MIN_SAMPLE_WEIGHT = 0.04f;
constexpr int MIN_PEAK_DISTANCE_BINS = 3;
constexpr float ONE_HUE_MAX_DISTANCE = 0.1f;
constexpr float ONE_HUE_DARK_BELOW = 0.35f;
constexpr float MIN_ANCHOR_SATURATION = 0.01f;
constexpr float NEUTRAL_SATURATION = 0.02f;
constexpr float NEUTRAL_BRIGHTNESS = 0.005f;
constexpr float HUE_WEIGHT_SCALE = 78.125f; // 1 / (2 × 0.08²): a Gaussian of 0.08 in hue
constexpr float NEGLIGIBLE_WEIGHT = 0.000001f;

// Sums for one hue bin, a 36th of the circle. h, s and v are already multiplied by each sample's
// weight, so dividing them by w gives the weighted mean.
struct Bin
{
    double w = 0.0, h = 0.0, s = 0.0, v = 0.0;
    int count = 0;
};

/** Sums behind one anchor: weight, hue (offset from a centre), saturation and brightness. */
struct AnchorSums
{
    double w = 0.0, h = 0.0, s = 0.0, v = 0.0;
};

// Takes the short way round the hue circle: 0.95 - 0.05 = 0.9 becomes -0.1. One correction is
// enough for the difference of two hues within 0 to 1.
float wrapOffset (float d) noexcept
{
    if (d > 0.5f)
        d -= 1.0f;

    if (d < -0.5f)
        d += 1.0f;

    return d;
}

// Handles values at most one turn outside the range. The second test runs after the first because
// a tiny negative hue plus 1 can round to exactly 1, which must become 0.
float wrapUnit (float h) noexcept
{
    if (h < 0.0f)
        h += 1.0f;

    if (h >= 1.0f)
        h -= 1.0f;

    return h;
}

float circularDistance (float a, float b) noexcept
{
    const auto d = std::abs (a - b);
    return d > 0.5f ? 1.0f - d : d;
}

BackgroundImageRecolorer::Anchor makeAnchor (const AnchorSums& sums)
{
    BackgroundImageRecolorer::Anchor anchor;

    // Avoids dividing by zero; the default anchor keeps weight 0, which anchorsQualify rejects.
    if (sums.w == 0.0)
        return anchor;

    anchor.hue = wrapUnit (static_cast<float> (sums.h / sums.w));
    anchor.saturation = juce::jlimit (0.0f, 1.0f, static_cast<float> (sums.s / sums.w));
    anchor.brightness = juce::jlimit (0.0f, 1.0f, static_cast<float> (sums.v / sums.w));
    anchor.weight = static_cast<float> (sums.w);
    anchor.colour = juce::Colour::fromHSV (anchor.hue, anchor.saturation, anchor.brightness, 1.0f);
    return anchor;
}

/** Calls visit (h, s, v, w) for every grid pixel with enough colour to count. */
template <typename Visit>
void forEachSampledPixel (const juce::Image::BitmapData& data, Visit&& visit)
{
    for (int y = 0; y < data.height; y += GRID_STEP)
    {
        for (int x = 0; x < data.width; x += GRID_STEP)
        {
            const auto colour = BackgroundPixels::read (data.pixelFormat, data.getPixelPointer (x, y));
            const int r = colour.getRed(), g = colour.getGreen(), b = colour.getBlue();
            const int hi = juce::jmax (r, g, b);

            if (hi == 0)
                continue;

            const auto hsb = BackgroundPixels::hsbOf (r, g, b);
            const auto w = hsb.saturation * hsb.brightness;

            // Weighting by saturation times brightness lets vivid pixels dominate and drops
            // greyish or dark ones: 0.1 × 0.3 = 0.03 is skipped.
            if (w < MIN_SAMPLE_WEIGHT)
                continue;

            visit (hsb.hue, hsb.saturation, hsb.brightness, w);
        }
    }
}

int findPeak (const std::array<Bin, NUM_BINS>& bins, int exclude)
{
    int peak = -1;
    // Starting at 0 with a strict comparison means empty bins never win, ties go to the lower
    // index, and -1 is returned when no bin qualifies.
    double best = 0.0;

    for (int i = 0; i < NUM_BINS; ++i)
    {
        if (exclude >= 0)
        {
            const int d = std::abs (i - exclude);

            // Distance is measured round the ring, so bins 35 and 1 are 2 apart. Keeping peaks at
            // least 3 apart means the three-bin neighbourhoods in anchorAroundPeak never share a
            // bin.
            if (juce::jmin (d, NUM_BINS - d) < MIN_PEAK_DISTANCE_BINS)
                continue;
        }

        if (bins[static_cast<size_t> (i)].w > best)
        {
            best = bins[static_cast<size_t> (i)].w;
            peak = i;
        }
    }

    return peak;
}

BackgroundImageRecolorer::Anchor anchorAroundPeak (const std::array<Bin, NUM_BINS>& bins, int peak)
{
    const auto centre = (static_cast<float> (peak) + 0.5f) / static_cast<float> (NUM_BINS);
    AnchorSums sums;

    for (int offset = -1; offset <= 1; ++offset)
    {
        const auto& bin = bins[static_cast<size_t> ((peak + offset + NUM_BINS) % NUM_BINS)];

        if (bin.count == 0)
            continue;

        const auto mean = static_cast<float> (bin.h / bin.w);
        // Hues are averaged as offsets from the peak so that a cluster across the wrap point stays
        // together: a mean of 0.99 next to bin 0 counts as -0.01, and makeAnchor wraps the final
        // average back.
        const auto d = wrapOffset (mean - centre);
        sums.w += bin.w;
        sums.h += static_cast<double> (centre + d) * bin.w;
        // Already weighted in the bin, unlike the hue, which was reduced to a mean above and needs
        // its weight again.
        sums.s += bin.s;
        sums.v += bin.v;
    }

    return makeAnchor (sums);
}
} // namespace

BackgroundImageRecolorer::SampledAnchors BackgroundImageRecolorer::sampleAnchors (const juce::Image& source)
{
    SampledAnchors anchors;

    if (! source.isValid() || source.getWidth() <= 0 || source.getHeight() <= 0)
        return anchors;

    const juce::Image::BitmapData data (source, juce::Image::BitmapData::readOnly);
    std::array<Bin, NUM_BINS> bins {};

    forEachSampledPixel (data,
                         [&bins] (float h, float s, float v, float w)
                         {
                             // The clamp puts a hue of exactly 1 in bin 35 instead of one past the
                             // end.
                             const int index =
                                 juce::jlimit (0, NUM_BINS - 1, static_cast<int> (std::floor (h * NUM_BINS)));
                             auto& bin = bins[static_cast<size_t> (index)];
                             bin.w += w;
                             bin.h += static_cast<double> (h) * w;
                             bin.s += static_cast<double> (s) * w;
                             bin.v += static_cast<double> (v) * w;
                             ++bin.count;
                         });

    const int primary = findPeak (bins, -1);

    if (primary < 0)
        return anchors;

    const int secondary = findPeak (bins, primary);

    if (secondary >= 0)
    {
        const auto p = anchorAroundPeak (bins, primary);
        const auto q = anchorAroundPeak (bins, secondary);

        // Compares the averaged brightness, not the peak size; on a tie the stronger peak becomes
        // the darker anchor.
        if (p.brightness > q.brightness)
            anchors = { q, p };
        else
            anchors = { p, q };

        return anchors;
    }

    // One dominant hue: a dark and a light shade of it.
    const auto centre = (static_cast<float> (primary) + 0.5f) / static_cast<float> (NUM_BINS);
    AnchorSums dark, light;

    // A second pass is needed because the bins hold summed brightness, which can't be separated
    // into dark and light pixels afterwards.
    forEachSampledPixel (data,
                         [&] (float h, float s, float v, float w)
                         {
                             if (circularDistance (h, centre) > ONE_HUE_MAX_DISTANCE)
                                 return;

                             auto& cluster = v < ONE_HUE_DARK_BELOW ? dark : light;
                             const auto d = wrapOffset (h - centre);
                             cluster.w += w;
                             cluster.h += static_cast<double> (centre + d) * w;
                             cluster.s += static_cast<double> (s) * w;
                             cluster.v += static_cast<double> (v) * w;
                         });

    // A cluster that received no pixels yields an anchor of weight 0, and recolor then returns the
    // source unchanged.
    anchors.darker = makeAnchor (dark);
    anchors.brighter = makeAnchor (light);
    return anchors;
}

bool BackgroundImageRecolorer::anchorsQualify (const SampledAnchors& anchors) noexcept
{
    const auto usable = [] (const Anchor& anchor)
    {
        return std::isfinite (anchor.hue) && std::isfinite (anchor.saturation) && std::isfinite (anchor.weight)
               && anchor.weight > 0.0f && anchor.saturation > MIN_ANCHOR_SATURATION;
    };

    return usable (anchors.darker) && usable (anchors.brighter);
}

juce::Image BackgroundImageRecolorer::recolor (const juce::Image& source, const SampledAnchors& anchors, juce::Colour a,
                                               juce::Colour b, float k, const StopCheck& shouldStop)
{
    if (! source.isValid())
        return {};

    // This check must come before the ratios below, which divide by the anchors' saturation.
    if (! anchorsQualify (anchors))
        return source;

    // A factor that is not a number changes nothing; a negative one darkens fully.
    if (! std::isfinite (k))
        k = 1.0f;

    k = juce::jmax (0.0f, k);

    const auto targetA = BackgroundPixels::hsbOf (a);
    const auto targetB = BackgroundPixels::hsbOf (b);
    // Brings a hue supplied outside 0 to 1 back into the range that the distance helpers expect,
    // so 1.2 becomes 0.2.
    const auto hueA = anchors.darker.hue - std::floor (anchors.darker.hue);
    const auto hueB = anchors.brighter.hue - std::floor (anchors.brighter.hue);
    const auto shiftA = wrapOffset (targetA.hue - hueA);
    const auto shiftB = wrapOffset (targetB.hue - hueB);
    // May exceed 1, as with 0.8 over 0.4 giving 2; the blended saturation is clamped per pixel.
    const auto ratioA = targetA.saturation / anchors.darker.saturation;
    const auto ratioB = targetB.saturation / anchors.brighter.saturation;

    auto result = source.createCopy();
    const juce::Image::BitmapData data (result, juce::Image::BitmapData::readWrite);
    const auto format = data.pixelFormat;

    for (int y = 0; y < data.height; ++y)
    {
        if (shouldStop && shouldStop())
            return {};

        for (int x = 0; x < data.width; ++x)
        {
            auto* pixel = data.getPixelPointer (x, y);
            const auto colour = BackgroundPixels::read (format, pixel);
            const auto hsb = BackgroundPixels::hsbOf (colour);

            // Keeps hue and saturation and applies just the brightness factor; when k is 1 the
            // pixel isn't rewritten at all.
            const auto writeNeutral = [&]
            {
                if (k != 1.0f)
                    BackgroundPixels::write (format, pixel, colour.withMultipliedBrightness (k));
            };

            if (hsb.brightness == 0.0f || hsb.saturation < NEUTRAL_SATURATION || hsb.brightness < NEUTRAL_BRIGHTNESS)
            {
                writeNeutral();
                continue;
            }

            const auto dA = circularDistance (hsb.hue, hueA);
            const auto dB = circularDistance (hsb.hue, hueB);
            // The weight falls with hue distance: 1 at the anchor, about 0.61 at 0.08 and nearly 0
            // on the opposite side of the circle.
            const auto wA = std::exp (-HUE_WEIGHT_SCALE * dA * dA);
            const auto wB = std::exp (-HUE_WEIGHT_SCALE * dB * dB);

            // Reached when the hue is roughly 0.42 or more from both anchors; normalising such
            // tiny weights would give a full shift to an unrelated colour.
            if (wA + wB <= NEGLIGIBLE_WEIGHT)
            {
                writeNeutral();
                continue;
            }

            // The shares add up to 1, so a pixel equally far from both anchors takes half of each
            // shift.
            const auto nA = wA / (wA + wB);
            const auto nB = wB / (wA + wB);
            const auto hue = wrapUnit (hsb.hue + nA * shiftA + nB * shiftB);
            const auto saturation = juce::jlimit (0.0f, 1.0f, hsb.saturation * (nA * ratioA + nB * ratioB));
            const auto brightness = juce::jlimit (0.0f, 1.0f, hsb.brightness * k);

            BackgroundPixels::write (
                format, pixel, juce::Colour::fromHSV (hue, saturation, brightness, 1.0f).withAlpha (colour.getAlpha()));
        }
    }

    return result;
}
