# Our sources compile in unity batches: the files of one folder are included into a few generated
# units, so that JUCE's headers (most of what a unit costs) are read once per batch instead of once per
# file. Batches never cross a folder and stay small, so that editing one file rebuilds a handful of its
# neighbours, not a whole area. A file with flags of its own (CMake never batches those) or with
# SKIP_UNITY_BUILD_INCLUSION set compiles alone.
option(TESSARY_UNITY_BUILD "Compile our sources in folder batches (unity build)" ON)
set(TESSARY_UNITY_BATCH_SIZE 10 CACHE STRING "Most sources of one folder in one unity batch")

# Groups the target's own .cpp sources into batches of at most TESSARY_UNITY_BATCH_SIZE files of one
# folder, the batches of a folder as equal in size as they can be.
function(tessary_unity_build target)
    if(NOT TESSARY_UNITY_BUILD)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)

    set(folders "")
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${target_dir}")
        string(FIND "${path}" "${CMAKE_SOURCE_DIR}/" at)
        if(NOT at EQUAL 0)
            continue()
        endif()
        get_source_file_property(own_options "${src}" COMPILE_OPTIONS)
        get_source_file_property(own_definitions "${src}" COMPILE_DEFINITIONS)
        get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
        if(own_options OR own_definitions OR skip)
            continue()
        endif()
        get_filename_component(folder "${path}" DIRECTORY)
        file(RELATIVE_PATH folder_key "${CMAKE_SOURCE_DIR}" "${folder}")
        string(MAKE_C_IDENTIFIER "${folder_key}" folder_key)
        if(NOT folder_key IN_LIST folders)
            list(APPEND folders "${folder_key}")
            set(files_${folder_key} "")
        endif()
        list(APPEND files_${folder_key} "${src}")
    endforeach()

    foreach(folder_key IN LISTS folders)
        set(files "${files_${folder_key}}")
        list(SORT files)
        list(LENGTH files count)
        math(EXPR batches "(${count} + ${TESSARY_UNITY_BATCH_SIZE} - 1) / ${TESSARY_UNITY_BATCH_SIZE}")
        set(index 0)
        foreach(src IN LISTS files)
            math(EXPR batch "${index} * ${batches} / ${count}")
            set_source_files_properties("${src}" PROPERTIES UNITY_GROUP "${target}_${folder_key}_${batch}")
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()

    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
