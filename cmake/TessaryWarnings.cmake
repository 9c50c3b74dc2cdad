# JUCE's recommended warning flags, applied to our own sources only: JUCE's module sources are
# compiled inside the same target and are not ours to keep warning-free.
function(tessary_apply_warnings)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(_flags -Wall -Wextra -Wpedantic -Wstrict-aliasing -Wuninitialized -Wunused-parameter
            -Wsign-compare -Wsign-conversion -Wunreachable-code -Wcast-align -Wno-implicit-fallthrough
            -Wno-maybe-uninitialized -Wno-ignored-qualifiers -Wswitch-enum -Wredundant-decls
            -Wno-strict-overflow -Wshadow -Woverloaded-virtual -Wreorder -Wzero-as-null-pointer-constant)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(_flags -Wall -Wshadow-all -Wshorten-64-to-32 -Wstrict-aliasing -Wuninitialized
            -Wunused-parameter -Wconversion -Wsign-compare -Wint-conversion -Wconditional-uninitialized
            -Wconstant-conversion -Wsign-conversion -Wbool-conversion -Wextra-semi -Wunreachable-code
            -Wcast-align -Wshift-sign-overflow -Wno-ignored-qualifiers -Wswitch-enum -Wpedantic
            -Wdeprecated -Wzero-as-null-pointer-constant -Wunused-private-field -Woverloaded-virtual
            -Wreorder -Winconsistent-missing-destructor-override)
    endif()
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${_flags}")
endfunction()
