/*
 * Mixes two picture rows by one share, scales the mix by a weight per pixel and adds a fixed layer
 * on top, capped at 255. The SSE2 loop takes four pixels at a time and hands its position and its
 * running AND to the scalar loop, which finishes the row. Both loops must keep the same integer
 * steps and truncations, or a pixel's value would depend on its column.
 */
#include "ui/raster/FrostedGlassRow.h"

#include "platform/CpuFeatures.h"

juce::uint32 FrostedGlassRow::compose (juce::uint32* out, const juce::PixelARGB* fixed, const juce::uint16* weights,
                                       const juce::PixelARGB* upper, const juce::PixelARGB* lower,
                                       juce::uint32 lowerWeight, int width) noexcept
{
    int x = 0;
    // All ones leaves an AND unchanged, so a row without pixels returns 0xffffffff.
    juce::uint32 all = 0xffffffffu;

#if TESSARY_SSE2
    const auto zero = _mm_setzero_si128();
    const auto weightOfUpper = _mm_set1_epi16 ((short) (256u - lowerWeight));
    const auto weightOfLower = _mm_set1_epi16 ((short) lowerWeight);
    auto allLanes = _mm_set1_epi32 (-1);

    // Every product stays below 2^16: a byte times at most 256.
    for (; x + 4 <= width; x += 4)
    {
        const auto u = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (upper + x));
        const auto l = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (lower + x));
        // The two shares add up to 256, so even the sum of both products is at most 255 × 256 =
        // 65280 and fits an unsigned 16-bit lane.
        const auto mixLow =
            _mm_srli_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (u, zero), weightOfUpper),
                                           _mm_mullo_epi16 (_mm_unpacklo_epi8 (l, zero), weightOfLower)),
                            8);
        const auto mixHigh =
            _mm_srli_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (u, zero), weightOfUpper),
                                           _mm_mullo_epi16 (_mm_unpackhi_epi8 (l, zero), weightOfLower)),
                            8);
        const auto w = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (weights + x));
        // Each weight is doubled here and again by the unpacks below, so that it fills the four
        // channel lanes of its own pixel.
        const auto pairs = _mm_unpacklo_epi16 (w, w);
        const auto low = _mm_srli_epi16 (_mm_mullo_epi16 (mixLow, _mm_unpacklo_epi32 (pairs, pairs)), 8);
        const auto high = _mm_srli_epi16 (_mm_mullo_epi16 (mixHigh, _mm_unpackhi_epi32 (pairs, pairs)), 8);
        const auto result = _mm_adds_epu8 (_mm_packus_epi16 (low, high),
                                           _mm_loadu_si128 (reinterpret_cast<const __m128i*> (fixed + x)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + x), result);
        allLanes = _mm_and_si128 (allLanes, result);
    }

    alignas (16) juce::uint32 lanes[4];
    _mm_store_si128 (reinterpret_cast<__m128i*> (lanes), allLanes);
    all = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif

    for (; x < width; ++x)
    {
        const auto weight = (juce::uint32) weights[x];
        const auto u = upper[x].getNativeARGB(), l = lower[x].getNativeARGB(), f = fixed[x].getNativeARGB();
        juce::uint32 pixel = 0;

        for (int shift = 0; shift < 32; shift += 8)
        {
            // Bytes 100 and 200 with lowerWeight 64 mix to (19200 + 12800) >> 8 = 125, and a
            // weight of 128 then leaves 62.
            const auto mixed =
                (((u >> shift) & 0xffu) * (256u - lowerWeight) + ((l >> shift) & 0xffu) * lowerWeight) >> 8;
            const auto channel = juce::jmin (255u, ((f >> shift) & 0xffu) + ((mixed * weight) >> 8));
            pixel |= channel << shift;
        }

        out[x] = pixel;
        all &= pixel;
    }

    return all;
}
