#pragma once

/*
    The one switch between the vector loops and the plain ones, for every loop of the interface
    that has both (pixel runs, gradients, rasterisers, blur, the spectrum's transform):

    - TESSARY_SSE2 is 1 where the compiler targets SSE2 (every x86-64 compiler does); the four-lane
      loops are built, with <emmintrin.h>;
    - TESSARY_AVX2 is 1 where, besides, the compiler is GCC or clang on x86-64, which build single
      functions for AVX2 (__attribute__ ((target ("avx2")))); the eight-lane loops are built, with
      <immintrin.h>, and taken where CpuFeatures::hasAvx2() says the processor runs them.

    cmake/TessaryFastPaths.cmake reports the same two conditions at configure time.
*/
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARY_SSE2 1
#else
#define TESSARY_SSE2 0
#endif

#if TESSARY_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TESSARY_AVX2 1
#else
#define TESSARY_AVX2 0
#endif

/** What the processor runs, asked once. */
struct CpuFeatures
{
    /** True where the eight-lane loops are built and the processor runs AVX2 code. */
    static bool hasAvx2() noexcept
    {
#if TESSARY_AVX2
        static const bool supported = []
        {
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2") != 0;
        }();
        return supported;
#else
        return false;
#endif
    }
};
