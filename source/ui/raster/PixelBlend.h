#pragma once

#include <juce_graphics/juce_graphics.h>

#include "platform/CpuFeatures.h"

#include <algorithm>
#include <atomic>
#include <cstring>

/**
    Runs of premultiplied ARGB pixels blended as JUCE's software renderer blends them: per
    channel, min (255, source + (destination × (256 − source alpha)) >> 8), which is
    juce::PixelARGB::blend; four pixels at a time where SSE2 is there (eight for a run of pictures'
    pixels where the processor runs AVX2). The fast drawing paths
    that write into a renderer's image or into a picture of their own use these, so that what
    they leave is what the renderer would have left, pixel for pixel.
    */
struct PixelBlend
{
#if TESSARY_SSE2
    /** dest (four pixels) blended with the source (four pixels) whose 256 − alpha is in inverse's
        16-bit lanes, two copies per pixel (as spread by spreadInverse). */
    static __m128i blendFour (__m128i dest, __m128i source, __m128i inverseLo, __m128i inverseHi) noexcept
    {
        const auto zero = _mm_setzero_si128();
        const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dest, zero), inverseLo), 8);
        const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dest, zero), inverseHi), 8);
        return _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), source);
    }

    /** dest (four pixels) blended with the source (four pixels). */
    static __m128i blendFour (__m128i dest, __m128i source) noexcept
    {
        __m128i inverseLo, inverseHi;
        spreadInverse (source, inverseLo, inverseHi);
        return blendFour (dest, source, inverseLo, inverseHi);
    }

    /** 256 − alpha of four source pixels, spread over the channel lanes of the low and high pair. */
    static void spreadInverse (__m128i source, __m128i& inverseLo, __m128i& inverseHi) noexcept
    {
        const auto alpha = _mm_srli_epi32 (source, 24);
        const auto inverse = _mm_sub_epi16 (_mm_set1_epi16 (256), _mm_or_si128 (alpha, _mm_slli_epi32 (alpha, 16)));
        inverseLo = _mm_unpacklo_epi32 (inverse, inverse);
        inverseHi = _mm_unpackhi_epi32 (inverse, inverse);
    }

    /** One colour in four lanes with its 256 − alpha spread, to blend it over many pixels. */
    struct ColourFour
    {
        explicit ColourFour (juce::PixelARGB colour) noexcept
            : lanes (_mm_set1_epi32 (static_cast<int> (colour.getNativeARGB())))
        {
            spreadInverse (lanes, inverseLo, inverseHi);
        }

        /** dest (four pixels) with the colour blended over it. */
        __m128i over (__m128i dest) const noexcept { return blendFour (dest, lanes, inverseLo, inverseHi); }

        __m128i lanes, inverseLo, inverseHi;
    };
#endif

#if TESSARY_AVX2
    /** dest (eight pixels) blended with the source (eight pixels): blendFour's arithmetic in both
        halves of the lanes. */
    __attribute__ ((target ("avx2"))) static __m256i blendEight (__m256i dest, __m256i source) noexcept
    {
        const auto zero = _mm256_setzero_si256();
        const auto alpha = _mm256_srli_epi32 (source, 24);
        const auto inverse =
            _mm256_sub_epi16 (_mm256_set1_epi16 (256), _mm256_or_si256 (alpha, _mm256_slli_epi32 (alpha, 16)));
        const auto inverseLo = _mm256_unpacklo_epi32 (inverse, inverse);
        const auto inverseHi = _mm256_unpackhi_epi32 (inverse, inverse);
        const auto lo = _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpacklo_epi8 (dest, zero), inverseLo), 8);
        const auto hi = _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpackhi_epi8 (dest, zero), inverseHi), 8);
        return _mm256_adds_epu8 (_mm256_packus_epi16 (lo, hi), source);
    }
#endif

    /** True where the processor runs AVX2 code. */
    static bool isWidePathAvailable() noexcept
    {
        return CpuFeatures::hasAvx2();
    }

    /** Whether blendRun and the radial gradient's rows take eight pixels at a time (on by itself
        where the processor can; tests turn it off to run the four-pixel lanes on the same
        machine). */
    static void setWidePathEnabled (bool shouldBeEnabled) noexcept
    {
        widePathEnabled().store (shouldBeEnabled && isWidePathAvailable(), std::memory_order_relaxed);
    }

    static bool isWidePathEnabled() noexcept
    {
        return widePathEnabled().load (std::memory_order_relaxed);
    }

    /** Blends a run of source pixels over the destination. A picture's pixels come mostly in
        stretches that are all opaque (copied as they are: the destination counts for nothing
        under them) or all transparent black (which leave the destination as it is), so each
        group of pixels is looked at first and blended only when it holds anything else. */
    static void blendRun (juce::PixelARGB* dest, const juce::PixelARGB* source, int count) noexcept
    {
#if TESSARY_AVX2
        if (count >= 8 && isWidePathEnabled())
        {
            blendRunWide (dest, source, count);
            return;
        }
#endif

        blendRunFrom (dest, source, 0, count);
    }

private:
    static std::atomic<bool>& widePathEnabled() noexcept
    {
        static std::atomic<bool> enabled { isWidePathAvailable() };
        return enabled;
    }

    /** A pixel as blendRun leaves it. */
    static void blendPixel (juce::PixelARGB& dest, const juce::PixelARGB source) noexcept
    {
        if (source.getAlpha() == 255)
            dest = source;
        else if (source.getNativeARGB() != 0)
            dest.blend (source);
    }

    /** blendRun's pixels first … count − 1, four at a time as far as they go. */
    static void blendRunFrom (juce::PixelARGB* dest, const juce::PixelARGB* source, int i, int count) noexcept
    {
#if TESSARY_SSE2
        const auto alphaBits = _mm_set1_epi32 (static_cast<int> (0xff000000u));
        const auto zero = _mm_setzero_si128();

        for (; i + 4 <= count; i += 4)
        {
            const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));
            auto* d = reinterpret_cast<__m128i*> (dest + i);

            if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_and_si128 (s, alphaBits), alphaBits)) == 0xffff)
            {
                _mm_storeu_si128 (d, s);
                continue;
            }

            if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, zero)) == 0xffff)
                continue;

            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s));
        }
#endif

        for (; i < count; ++i)
            blendPixel (dest[i], source[i]);
    }

#if TESSARY_AVX2
    /** blendRun eight pixels at a time. */
    __attribute__ ((target ("avx2"))) static void blendRunWide (juce::PixelARGB* dest, const juce::PixelARGB* source,
                                                                int count) noexcept
    {
        const auto alphaBits = _mm256_set1_epi32 (static_cast<int> (0xff000000u));
        int i = 0;

        for (; i + 8 <= count; i += 8)
        {
            const auto s = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (source + i));
            auto* d = reinterpret_cast<__m256i*> (dest + i);

            if (_mm256_movemask_epi8 (_mm256_cmpeq_epi32 (_mm256_and_si256 (s, alphaBits), alphaBits)) == -1)
            {
                _mm256_storeu_si256 (d, s);
                continue;
            }

            if (_mm256_testz_si256 (s, s) != 0)
                continue;

            _mm256_storeu_si256 (d, blendEight (_mm256_loadu_si256 (d), s));
        }

        blendRunFrom (dest, source, i, count);
    }
#endif

public:
    /** Blends a run of source pixels whose opacity is first scaled by extraAlpha (1 … 256), as
        juce::PixelARGB::blend (src, extraAlpha). A transparent source pixel leaves its destination
        as it is, so four of them in a row are passed over: a picture of sparse grain is mostly such
        pixels. */
    static void blendRunScaled (juce::PixelARGB* dest, const juce::PixelARGB* source, int count,
                                int extraAlpha) noexcept
    {
        int i = 0;

#if TESSARY_SSE2
        const auto zero = _mm_setzero_si128();
        const auto factor = _mm_set1_epi16 (static_cast<short> (extraAlpha));

        for (; i + 4 <= count; i += 4)
        {
            const auto raw = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));

            if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (raw, zero)) == 0xffff)
                continue;

            const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (raw, zero), factor), 8);
            const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (raw, zero), factor), 8);
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), _mm_packus_epi16 (lo, hi)));
        }
#endif

        for (; i < count; ++i)
            dest[i].blend (source[i], static_cast<juce::uint32> (extraAlpha));
    }

    /** A solid colour over a run of pixels: replaced when opaque or when what lies beneath is
        transparent (blending over transparent gives the colour itself), blended otherwise. */
    static void fillRun (juce::PixelARGB* dest, int count, juce::PixelARGB colour, bool replace) noexcept
    {
        if (replace || colour.getAlpha() == 255)
        {
            std::fill (dest, dest + count, colour);
            return;
        }

        int i = 0;

#if TESSARY_SSE2
        const ColourFour lanes (colour);

        for (; i + 4 <= count; i += 4)
        {
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storeu_si128 (d, lanes.over (_mm_loadu_si128 (d)));
        }

        // Short runs are common (a glow's runs are a few pixels long): their last pixels go through
        // the same lanes, two and one at a time.
        if (i + 2 <= count)
        {
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storel_epi64 (d, lanes.over (_mm_loadl_epi64 (d)));
            i += 2;
        }

        if (i < count)
        {
            const auto pixel = static_cast<int> (dest[i].getNativeARGB());
            const auto blended = _mm_cvtsi128_si32 (lanes.over (_mm_cvtsi32_si128 (pixel)));
            std::memcpy (static_cast<void*> (dest + i), &blended, sizeof (blended));
            ++i;
        }
#endif

        for (; i < count; ++i)
            dest[i].blend (colour);
    }

    /** A run of the frame with a colour blended over it, as fillRun would leave it, written to out
        (or, with ontoOut, blended over what out holds). */
    static void blendColourOver (juce::PixelARGB* out, const juce::PixelARGB* source, int count, juce::PixelARGB colour,
                                 bool ontoOut) noexcept
    {
        int i = 0;

#if TESSARY_SSE2
        const ColourFour lanes (colour);

        for (; i + 4 <= count; i += 4)
        {
            const auto covered = lanes.over (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i)));
            auto* d = reinterpret_cast<__m128i*> (out + i);

            _mm_storeu_si128 (d, ontoOut ? blendFour (_mm_loadu_si128 (d), covered) : covered);
        }
#endif

        for (; i < count; ++i)
        {
            auto covered = source[i];
            covered.blend (colour);

            if (ontoOut)
                out[i].blend (covered);
            else
                out[i] = covered;
        }
    }

    /** Puts a row of the frame on an RGB row, as the renderer blends an opaque pixel onto an RGB
        one: its colour is taken as it is. */
    static void copyOpaqueRow (juce::uint8* dest, const juce::PixelARGB* source, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            reinterpret_cast<juce::PixelRGB*> (dest + 3 * i)->set (source[i]);
    }
};
