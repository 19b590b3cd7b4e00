# Flags every target of ours carries: JUCE's recommended warnings as errors, and
# strict IEEE maths (no fast-math: isnan and exact cache keys must keep working).
add_library(nivo_compile_flags INTERFACE)
target_link_libraries(nivo_compile_flags INTERFACE
    juce::juce_recommended_warning_flags
    juce::juce_recommended_config_flags)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # JUCE 7.0.5's ListenerList trips a false positive at -O3 with GCC 12.
    # No contraction into fused multiply-adds: the audio path gives the same bits on every
    # x86-64 machine and in the Windows build.
    target_compile_options(nivo_compile_flags INTERFACE -Wno-dangling-pointer -fno-fast-math -ffp-contract=off)
endif()

# Sanitizer builds: -DNIVO_SANITIZERS=address,undefined
set(NIVO_SANITIZERS "" CACHE STRING "Comma-separated -fsanitize= list for every target")
if(NIVO_SANITIZERS)
    add_compile_options(-fsanitize=${NIVO_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${NIVO_SANITIZERS})
endif()

function(nivo_apply_flags target)
    target_link_libraries(${target} PRIVATE nivo_compile_flags)
    get_target_property(dir ${target} SOURCE_DIR)
    set_property(GLOBAL APPEND PROPERTY NIVO_TARGET_DIRS ${dir})
endfunction()

# Warnings are errors in our own sources; JUCE's sources and the fst headers only warn.
# Source properties live per directory, so they are set in the folder of every target that
# went through nivo_apply_flags. Call once, after every target is defined.
function(nivo_treat_own_warnings_as_errors)
    file(GLOB_RECURSE own_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/plugin/*.cpp
        ${PROJECT_SOURCE_DIR}/modules/*.cpp
        ${PROJECT_SOURCE_DIR}/tests/*.cpp
        ${PROJECT_SOURCE_DIR}/bench/*.cpp
        ${PROJECT_SOURCE_DIR}/docs/*.cpp)
    get_property(scopes GLOBAL PROPERTY NIVO_TARGET_DIRS)
    list(REMOVE_DUPLICATES scopes)
    set_source_files_properties(${own_sources} DIRECTORY ${scopes} PROPERTIES COMPILE_OPTIONS -Werror)
endfunction()
