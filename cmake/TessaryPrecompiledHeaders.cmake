# JUCE's module headers are most of what a translation unit of ours costs to compile (seconds per
# file), so the shared code and the test program parse them once, as a precompiled header.
# JUCE's own module sources stay outside it: they configure the modules with macros of their own
# before including them.
# GCC's precompiled headers are not byte-for-byte reproducible, so ccache reuses our objects only
# within one build folder; what this saves is the cold build, where JUCE's headers are parsed once
# per target instead of once per file.
# Fuzz builds (clang) go without.
if(TESSARY_BUILD_FUZZERS)
    set(_tessary_pch_default OFF)
else()
    set(_tessary_pch_default ON)
endif()
option(TESSARY_PRECOMPILE_HEADERS "Precompile JUCE's module headers for our own sources" ${_tessary_pch_default})

set(TESSARY_PCH_HEADERS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_devices/juce_audio_devices.h>
    <juce_audio_utils/juce_audio_utils.h>)

# Precompiles JUCE's headers (and any further headers given) for the target's own sources.
# juce_dsp stays out: its SIMD templates change overload resolution in files that never use them.
function(tessary_precompile_headers target)
    if(TESSARY_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} PRIVATE ${TESSARY_PCH_HEADERS} ${ARGN})
    endif()
endfunction()

# Keeps the given sources (JUCE's module files, compiled inside our targets) out of the precompiled header.
function(tessary_skip_precompiled_headers)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
