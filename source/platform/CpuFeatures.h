#pragma once

/*
    The one switch between the vector loops and the plain ones, for every loop that has both (the
    crossfeed's converters, the pixel module's runs, gradients, rasterisers and blur, the spectrum's
    transform and analysis):

    - TESSARY_SSE2 is 1 where the compiler targets SSE2 (every x86-64 compiler does); the four-lane
      loops are built, with <emmintrin.h>;
    - TESSARY_AVX2 is 1 where, besides, the compiler is GCC or clang on x86-64, which build single
      functions for AVX2 (__attribute__ ((target ("avx2")))); the eight-lane loops are built, with
      <immintrin.h>, and taken where CpuFeatures::hasAvx2() says the processor runs them.

    Either may be set from outside: TESSARY_SSE2=0 builds the plain loops only (and turns
    TESSARY_AVX2 off with it), TESSARY_AVX2=0 keeps the four-lane loops alone. The configuration
    with TESSARY_VECTOR_LOOPS=OFF (cmake/TessaryFastPaths.cmake) sets TESSARY_SSE2=0, so that the
    plain loops are built and tested on a machine that has the vector ones. The same cmake file
    reports both switches when it configures.
*/
#ifndef TESSARY_SSE2
#if defined(__SSE2__) || defined(_M_X64)
#define TESSARY_SSE2 1
#else
#define TESSARY_SSE2 0
#endif
#endif

#ifndef TESSARY_AVX2
#if TESSARY_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSARY_AVX2 1
#else
#define TESSARY_AVX2 0
#endif
#endif

#if TESSARY_SSE2 && ! (defined(__SSE2__) || defined(_M_X64))
#error "TESSARY_SSE2 is set, but the compiler does not target SSE2"
#endif

#if TESSARY_AVX2 && ! (TESSARY_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)))
#error                                                                                                                 \
    "TESSARY_AVX2 needs TESSARY_SSE2 (the eight-lane loops end their rows with the four-lane ones) and GCC or clang on x86-64"
#endif

#if TESSARY_SSE2
#include <emmintrin.h>
#endif

#if TESSARY_AVX2
#include <immintrin.h>
#endif

/** What the processor runs. */
struct CpuFeatures
{
    /** True where the eight-lane loops are built (TESSARY_AVX2) and the processor runs AVX2 code;
        the processor is asked once. */
    static bool hasAvx2() noexcept;
};
