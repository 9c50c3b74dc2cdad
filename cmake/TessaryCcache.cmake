# Every worktree and CI clone shares one ccache: paths below the source tree are hashed relative
# to it, so JUCE's module compiles hit the cache whichever checkout built them first.
find_program(TESSARY_CCACHE ccache)
if(TESSARY_CCACHE)
    set(_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" "CCACHE_NOHASHDIR=1"
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${TESSARY_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
