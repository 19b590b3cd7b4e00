# Windows modules carry a version resource (Explorer's Details tab, hosts' plug-in lists).
# JUCE 7.0.5's CMake adds one to apps only, so plug-in modules get ours, filled in from
# what juce_add_plugin was given.
function(nivo_add_version_resource shared_code_target module_target file_name)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
        return()
    endif()

    get_target_property(NIVO_RC_COMPANY ${shared_code_target} JUCE_COMPANY_NAME)
    get_target_property(NIVO_RC_PRODUCT ${shared_code_target} JUCE_PRODUCT_NAME)
    get_target_property(NIVO_RC_DESCRIPTION ${shared_code_target} JUCE_DESCRIPTION)
    get_target_property(NIVO_RC_VERSION ${shared_code_target} JUCE_VERSION)
    set(NIVO_RC_FILENAME ${file_name})

    # FILEVERSION wants four numbers.
    string(REPLACE "." ";" parts "${NIVO_RC_VERSION}.0.0.0")
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "," NIVO_RC_VERSION_COMMAS)

    set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${module_target}_version.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionInfo.rc.in ${rc_file} @ONLY)
    target_sources(${module_target} PRIVATE ${rc_file})
endfunction()
