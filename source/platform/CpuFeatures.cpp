/*
 * Keeps the processor's AVX2 answer in a static initialised once, or returns false where
 * TESSARY_AVX2 is off.
 */
#include "platform/CpuFeatures.h"

bool CpuFeatures::hasAvx2() noexcept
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
