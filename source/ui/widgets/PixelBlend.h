#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARY_PIXEL_SSE2 1
#else
#define TESSARY_PIXEL_SSE2 0
#endif

/**
    Runs of premultiplied ARGB pixels blended as JUCE's software renderer blends them: per
    channel, min (255, source + (destination × (256 − source alpha)) >> 8), which is
    juce::PixelARGB::blend; four pixels at a time where SSE2 is there. The fast drawing paths
    that write into a renderer's image or into a picture of their own use these, so that what
    they leave is what the renderer would have left, pixel for pixel.
    */
struct PixelBlend
{
#if TESSARY_PIXEL_SSE2
    /** dest (four pixels) blended with the source (four pixels) whose 256 − alpha is in inverse's
        16-bit lanes, two copies per pixel (as spread by spreadInverse). */
    static __m128i blendFour (__m128i dest, __m128i source, __m128i inverseLo, __m128i inverseHi) noexcept
    {
        const auto zero = _mm_setzero_si128();
        const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dest, zero), inverseLo), 8);
        const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dest, zero), inverseHi), 8);
        return _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), source);
    }

    /** 256 − alpha of four source pixels, spread over the channel lanes of the low and high pair. */
    static void spreadInverse (__m128i source, __m128i& inverseLo, __m128i& inverseHi) noexcept
    {
        const auto alpha = _mm_srli_epi32 (source, 24);
        const auto inverse = _mm_sub_epi16 (_mm_set1_epi16 (256), _mm_or_si128 (alpha, _mm_slli_epi32 (alpha, 16)));
        inverseLo = _mm_unpacklo_epi32 (inverse, inverse);
        inverseHi = _mm_unpackhi_epi32 (inverse, inverse);
    }
#endif

    /** Blends a run of source pixels over the destination. */
    static void blendRun (juce::PixelARGB* dest, const juce::PixelARGB* source, int count) noexcept
    {
        int i = 0;

#if TESSARY_PIXEL_SSE2
        for (; i + 4 <= count; i += 4)
        {
            const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));
            __m128i inverseLo, inverseHi;
            spreadInverse (s, inverseLo, inverseHi);
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
        }
#endif

        for (; i < count; ++i)
            dest[i].blend (source[i]);
    }

    /** Blends a run of source pixels whose opacity is first scaled by extraAlpha (1 … 256), as
        juce::PixelARGB::blend (src, extraAlpha). A transparent source pixel leaves its destination
        as it is, so four of them in a row are passed over: a picture of sparse grain is mostly such
        pixels. */
    static void blendRunScaled (juce::PixelARGB* dest, const juce::PixelARGB* source, int count,
                                int extraAlpha) noexcept
    {
        int i = 0;

#if TESSARY_PIXEL_SSE2
        const auto zero = _mm_setzero_si128();
        const auto factor = _mm_set1_epi16 (static_cast<short> (extraAlpha));

        for (; i + 4 <= count; i += 4)
        {
            const auto raw = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));

            if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (raw, zero)) == 0xffff)
                continue;

            const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (raw, zero), factor), 8);
            const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (raw, zero), factor), 8);
            const auto s = _mm_packus_epi16 (lo, hi);
            __m128i inverseLo, inverseHi;
            spreadInverse (s, inverseLo, inverseHi);
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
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

#if TESSARY_PIXEL_SSE2
        const auto s = _mm_set1_epi32 (static_cast<int> (colour.getNativeARGB()));
        __m128i inverseLo, inverseHi;
        spreadInverse (s, inverseLo, inverseHi);

        for (; i + 4 <= count; i += 4)
        {
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
        }

        // Short runs are common (a glow's runs are a few pixels long): their last pixels go through
        // the same lanes, two and one at a time.
        if (i + 2 <= count)
        {
            auto* d = reinterpret_cast<__m128i*> (dest + i);
            _mm_storel_epi64 (d, blendFour (_mm_loadl_epi64 (d), s, inverseLo, inverseHi));
            i += 2;
        }

        if (i < count)
        {
            const auto pixel = static_cast<int> (dest[i].getNativeARGB());
            const auto blended = _mm_cvtsi128_si32 (blendFour (_mm_cvtsi32_si128 (pixel), s, inverseLo, inverseHi));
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

#if TESSARY_PIXEL_SSE2
        const auto s = _mm_set1_epi32 (static_cast<int> (colour.getNativeARGB()));
        __m128i inverseLo, inverseHi;
        spreadInverse (s, inverseLo, inverseHi);

        for (; i + 4 <= count; i += 4)
        {
            const auto covered =
                blendFour (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i)), s, inverseLo, inverseHi);
            auto* d = reinterpret_cast<__m128i*> (out + i);

            if (ontoOut)
            {
                __m128i coveredLo, coveredHi;
                spreadInverse (covered, coveredLo, coveredHi);
                _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), covered, coveredLo, coveredHi));
            }
            else
            {
                _mm_storeu_si128 (d, covered);
            }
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
