# JUCE's recommended warning flags for our own code. They are set on the whole target, so that our
# sources can be compiled in unity batches (CMake never batches a file with flags of its own) and the
# precompiled header is made with them (-Wpedantic changes the predefined macros, and GCC refuses a
# precompiled header made without it). JUCE's module sources compiled inside the same target are not
# ours to keep warning-free: tessary_quiet_sources silences them.
#
# -Wundef makes a switch that is tested but never defined (renamed, or its header not included) an
# error under CI instead of a silent 0: a vector loop behind a stale name was once compiled out
# unnoticed. JUCE's headers test platform macros that only their own platforms define, so our
# targets include JUCE's modules as system headers, whose warnings the compiler keeps to itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(TESSARY_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wstrict-aliasing -Wuninitialized -Wunused-parameter
        -Wsign-compare -Wsign-conversion -Wunreachable-code -Wcast-align -Wno-implicit-fallthrough
        -Wno-maybe-uninitialized -Wno-ignored-qualifiers -Wswitch-enum -Wredundant-decls
        -Wno-strict-overflow -Wshadow -Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant -Wundef)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(TESSARY_WARNING_FLAGS -Wall -Wshadow-all -Wshorten-64-to-32 -Wstrict-aliasing -Wuninitialized
        -Wunused-parameter -Wconversion -Wsign-compare -Wint-conversion -Wconditional-uninitialized
        -Wconstant-conversion -Wsign-conversion -Wbool-conversion -Wextra-semi -Wunreachable-code
        -Wcast-align -Wshift-sign-overflow -Wno-ignored-qualifiers -Wswitch-enum -Wpedantic
        -Wdeprecated -Wzero-as-null-pointer-constant -Wunused-private-field -Woverloaded-virtual
        -Wreorder -Winconsistent-missing-destructor-override -Wundef)
else()
    set(TESSARY_WARNING_FLAGS "")
endif()

# CI turns warnings into errors (scripts/test.sh under CI); by default they stay warnings, since another
# compiler or version may warn where this one does not.
option(TESSARY_WARNINGS_AS_ERRORS "Fail the build on any warning in our own code" OFF)
if(TESSARY_WARNINGS_AS_ERRORS AND TESSARY_WARNING_FLAGS)
    list(APPEND TESSARY_WARNING_FLAGS -Werror)
endif()

# Our warning flags for every source of the target, JUCE's module headers included as system headers.
function(tessary_apply_warnings target)
    target_compile_options(${target} PRIVATE ${TESSARY_WARNING_FLAGS})
    if(JUCE_MODULES_DIR)
        target_include_directories(${target} SYSTEM PRIVATE "${JUCE_MODULES_DIR}")
    endif()
endfunction()

# Silences the given sources (JUCE's module files compiled inside one of our targets). Source
# properties belong to the folder that sets them, so each folder that compiles such files calls this.
function(tessary_quiet_sources)
    foreach(src IN LISTS ARGN)
        get_source_file_property(options "${src}" COMPILE_OPTIONS)
        if(NOT options)
            set(options "")
        endif()
        list(APPEND options -w)
        set_source_files_properties("${src}" PROPERTIES COMPILE_OPTIONS "${options}")
    endforeach()
endfunction()

# The JUCE module sources that a target compiles (the interface sources of the modules it links).
# JUCE names its modules in a global property of its own, which is not part of its documented
# interface: a JUCE without it fails here rather than compiling its sources under our warnings.
function(tessary_juce_module_sources out_var)
    set(result "")
    get_property(modules GLOBAL PROPERTY _juce_module_names)
    foreach(module IN LISTS modules)
        get_target_property(module_sources ${module} INTERFACE_SOURCES)
        if(module_sources)
            list(APPEND result ${module_sources})
        endif()
    endforeach()
    if(NOT result)
        message(FATAL_ERROR "JUCE ${JUCE_VERSION} names no module sources in the global property "
            "_juce_module_names, so JUCE's module sources cannot be kept out of our warnings: "
            "tessary_juce_module_sources in cmake/TessaryWarnings.cmake needs to learn how this JUCE "
            "lists its modules.")
    endif()
    set(${out_var} "${result}" PARENT_SCOPE)
endfunction()
