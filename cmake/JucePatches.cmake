# Debian's JUCE modules with our fixes: the modules folder is copied into the build tree, the
# patches in cmake/juce-patches/ are applied to the copy, and every target find_package(JUCE)
# defined is pointed at the copy. The installed JUCE is never written to.
#
# A patch is `NNNN-short-name.patch`, applied in lexical order with `patch -p1` from the modules
# folder (paths such as a/juce_core/...; JUCE's sources have CR LF line ends, and so do the
# patches' lines). It opens with comment lines before its first `---`: what it fixes and which
# test shows it. One that does not apply exactly stops configure with its name. Patches change
# files that exist: the sources each module compiles are still the ones Debian's JUCE lists.
#
# The copy is made again only when a patch or the installed modules change, and then only
# the files whose contents differ are rewritten, so a re-configure rebuilds nothing else.

find_program(NIVO_PATCH_PROGRAM patch REQUIRED)

# What the copy was made from: the installed tree (names and times) and every patch.
function(_nivo_juce_copy_fingerprint original patches out_var)
    file(GLOB_RECURSE files LIST_DIRECTORIES FALSE RELATIVE ${original} ${original}/*)
    set(listing "${original}\n")
    foreach(file IN LISTS files)
        file(TIMESTAMP ${original}/${file} time "%s" UTC)
        string(APPEND listing "${file} ${time}\n")
    endforeach()
    foreach(patch IN LISTS patches)
        file(SHA256 ${patch} hash)
        get_filename_component(name ${patch} NAME)
        string(APPEND listing "patch ${name} ${hash}\n")
    endforeach()
    string(SHA256 fingerprint "${listing}")
    set(${out_var} ${fingerprint} PARENT_SCOPE)
endfunction()

# Copies `original` to `stage` and applies the patches there; stops configure on the first
# patch that does not apply.
function(_nivo_stage_patched_juce original stage patches)
    file(REMOVE_RECURSE ${stage})
    file(COPY ${original}/ DESTINATION ${stage})
    foreach(patch IN LISTS patches)
        get_filename_component(name ${patch} NAME)
        # No fuzz: a patch made for other sources must fail here, not land a few lines off.
        execute_process(
            COMMAND ${NIVO_PATCH_PROGRAM} -p1 --forward --batch --fuzz=0
                --no-backup-if-mismatch --reject-file=- -d ${stage} -i ${patch}
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE ${stage})
            message(FATAL_ERROR "JUCE patch ${name} does not apply to the JUCE modules in "
                "${original} (JUCE ${JUCE_VERSION}):\n${output}"
                "Update or remove cmake/juce-patches/${name}.")
        endif()
    endforeach()
endfunction()

# Makes `copy` hold what `stage` holds, rewriting only the files whose contents differ (they
# then carry a new time, so exactly what includes them is rebuilt).
function(_nivo_sync_juce_copy stage copy)
    if(NOT EXISTS ${copy})
        file(RENAME ${stage} ${copy})
        return()
    endif()

    file(GLOB_RECURSE staged LIST_DIRECTORIES FALSE RELATIVE ${stage} ${stage}/*)
    file(GLOB_RECURSE present LIST_DIRECTORIES FALSE RELATIVE ${copy} ${copy}/*)
    foreach(file IN LISTS staged)
        file(SHA256 ${stage}/${file} wanted)
        set(held "")
        if(EXISTS ${copy}/${file})
            file(SHA256 ${copy}/${file} held)
        endif()
        if(NOT held STREQUAL wanted)
            get_filename_component(dir ${copy}/${file} DIRECTORY)
            file(MAKE_DIRECTORY ${dir})
            file(COPY_FILE ${stage}/${file} ${copy}/${file})
            file(TOUCH ${copy}/${file})
        endif()
    endforeach()
    list(REMOVE_ITEM present ${staged})
    foreach(file IN LISTS present)
        file(REMOVE ${copy}/${file})
    endforeach()
    file(REMOVE_RECURSE ${stage})
endfunction()

# Call right after find_package(JUCE): every target defined in this directory that names
# the installed modules folder names the patched copy instead, and so does JUCE_MODULES_DIR.
function(nivo_use_patched_juce_modules)
    set(original ${JUCE_MODULES_DIR})
    set(root ${PROJECT_BINARY_DIR}/juce-patched)
    set(copy ${root}/modules)
    set(stamp ${root}/stamp)

    file(GLOB patches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch)
    list(SORT patches)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})

    _nivo_juce_copy_fingerprint(${original} "${patches}" fingerprint)
    set(made_from "")
    if(EXISTS ${stamp} AND EXISTS ${copy})
        file(READ ${stamp} made_from)
    endif()

    if(NOT made_from STREQUAL fingerprint)
        file(REMOVE ${stamp})
        _nivo_stage_patched_juce(${original} ${root}/stage "${patches}")
        _nivo_sync_juce_copy(${root}/stage ${copy})
        file(WRITE ${stamp} ${fingerprint})
        list(LENGTH patches count)
        message(STATUS "JUCE modules: ${original} with ${count} patch(es) in ${copy}")
    endif()

    set(properties
        INTERFACE_SOURCES
        INTERFACE_INCLUDE_DIRECTORIES
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
        INTERFACE_LINK_DIRECTORIES
        INTERFACE_JUCE_MODULE_PATH
        INTERFACE_JUCE_MODULE_SOURCES
        INTERFACE_JUCE_MODULE_HEADERS)
    get_directory_property(targets BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        foreach(property IN LISTS properties)
            get_target_property(value ${target} ${property})
            if(value)
                string(REPLACE "${original}" "${copy}" value "${value}")
                set_target_properties(${target} PROPERTIES ${property} "${value}")
            endif()
        endforeach()
    endforeach()

    set(JUCE_MODULES_DIR ${copy} CACHE INTERNAL "The path to JUCE modules")
endfunction()
