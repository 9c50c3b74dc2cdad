# Says which of the fast drawing paths this build compiles. Each has a plain path beside it that the
# build takes where the fast one is not compiled:
# - the software-renderer paths (ui/raster/SoftwareRendererAccess.cpp) read JUCE 7's renderer state
#   and draw into its image; against another major version they answer nothing and JUCE draws (as
#   they do at run time with TESSARY_FAST_PATHS=0);
# - the vector loops (the crossfeed's converters, pixel runs, gradients, rasterisers, blur, the
#   spectrum's transform) take one switch, platform/CpuFeatures.h, which is compiled here to read it:
#   the SSE2 loops compile where the compiler targets SSE2, the AVX2 loops (converters, pixel runs,
#   radial gradients) on x86-64 with GCC or clang, and run where the processor has AVX2, which is
#   asked once at run time.
#
# An x86-64 build never compiles the plain twins of the vector loops. TESSARY_VECTOR_LOOPS=OFF sets
# the switch from outside (TESSARY_SSE2=0 for every target of this configuration), so that they are
# built and tested here too: CI builds the pixel module's tests so in a folder of its own
# (TessaryPixelTests, tests/plain; see scripts/test.sh).
option(TESSARY_VECTOR_LOOPS "Build the SSE2 and AVX2 loops (OFF: only their plain twins)" ON)
if(NOT TESSARY_VECTOR_LOOPS)
    add_compile_definitions(TESSARY_SSE2=0)
endif()

include(CheckCXXSourceCompiles)

set(CMAKE_REQUIRED_QUIET ON)
set(CMAKE_REQUIRED_INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/source")
if(NOT TESSARY_VECTOR_LOOPS)
    set(CMAKE_REQUIRED_DEFINITIONS -DTESSARY_SSE2=0)
endif()
# Asked again at every configure: the answer changes with TESSARY_VECTOR_LOOPS.
unset(TESSARY_COMPILES_SSE2_PATHS CACHE)
unset(TESSARY_COMPILES_AVX2_PATHS CACHE)
check_cxx_source_compiles("
#include \"platform/CpuFeatures.h\"
#if ! TESSARY_SSE2
#error no SSE2 loops
#endif
int main() { return 0; }" TESSARY_COMPILES_SSE2_PATHS)
check_cxx_source_compiles("
#include \"platform/CpuFeatures.h\"
#if ! TESSARY_AVX2
#error no AVX2 loops
#endif
int main() { return 0; }" TESSARY_COMPILES_AVX2_PATHS)
unset(CMAKE_REQUIRED_DEFINITIONS)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_QUIET)

if(JUCE_VERSION VERSION_GREATER_EQUAL 7 AND JUCE_VERSION VERSION_LESS 8)
    message(STATUS "Tessary: software-renderer fast paths: on (JUCE ${JUCE_VERSION}; TESSARY_FAST_PATHS=0 in the "
        "environment turns every fast path off when the program starts)")
else()
    message(STATUS "Tessary: software-renderer fast paths: off (they read JUCE 7's renderer; "
        "JUCE ${JUCE_VERSION} draws everything itself)")
endif()
if(TESSARY_COMPILES_SSE2_PATHS)
    message(STATUS "Tessary: SSE2 drawing paths: on")
elseif(NOT TESSARY_VECTOR_LOOPS)
    message(STATUS "Tessary: SSE2 drawing paths: off (TESSARY_VECTOR_LOOPS=OFF: the plain loops only)")
else()
    message(STATUS "Tessary: SSE2 drawing paths: off (the compiler does not target SSE2)")
endif()
if(TESSARY_COMPILES_AVX2_PATHS)
    message(STATUS "Tessary: AVX2 drawing paths: compiled, taken where the processor has AVX2")
elseif(NOT TESSARY_VECTOR_LOOPS)
    message(STATUS "Tessary: AVX2 drawing paths: off (TESSARY_VECTOR_LOOPS=OFF: the plain loops only)")
else()
    message(STATUS "Tessary: AVX2 drawing paths: off (x86-64 with GCC or clang only)")
endif()
