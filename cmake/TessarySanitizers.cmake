# Sanitizer builds are compiled at -O1: they are built to find faults, not to be fast, and -O3 makes
# the instrumented objects several times dearer to build. JUCE's recommended configuration flags
# (nothing but -O3 in Release) come after these options on the command line, so the shared code
# leaves them out in a sanitizer build (TESSARY_SANITIZER_BUILD).
set(TESSARY_SANITIZER_BUILD OFF)

if(TESSARY_SANITIZE_THREAD)
    set(TESSARY_SANITIZER_BUILD ON)
    add_compile_options(-fsanitize=thread -g -O1)
    add_link_options(-fsanitize=thread)
endif()

if(TESSARY_SANITIZE_ADDRESS)
    set(TESSARY_SANITIZER_BUILD ON)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -g -O1)
    add_link_options(-fsanitize=address,undefined)
endif()

if(TESSARY_BUILD_FUZZERS)
    # An undefined-behaviour report ends the run like a crash, so that no finding passes unseen.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
