find_package(JUCE CONFIG REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/JucePatches.cmake)
nivo_use_patched_juce_modules()

# Debian's JUCE carries no codec or image library sources of its own: juce_audio_formats
# and juce_graphics link the system's. JUCE's app helpers add the image libraries
# themselves on Linux; plain executables (tests, benchmarks) need them from here.
add_library(nivo_system_codecs INTERFACE)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # Static libpng and libjpeg-turbo from the prefix scripts/setup-windows-deps.sh builds,
    # and mingw's zlib. There is no mingw FLAC or Vorbis: Nivo reads no audio files.
    set(NIVO_WINDOWS_LIBRARIES png=png16 jpeg=jpeg zlib=z)

    foreach(entry IN LISTS NIVO_WINDOWS_LIBRARIES)
        string(REPLACE "=" ";" entry ${entry})
        list(GET entry 0 name)
        list(GET entry 1 file)
        # The static archive by its file name: libz.dll.a sits beside libz.a.
        find_library(NIVO_${name}_LIBRARY NAMES lib${file}.a REQUIRED)
        add_library(nivo::${name} STATIC IMPORTED)
        set_target_properties(nivo::${name} PROPERTIES IMPORTED_LOCATION ${NIVO_${name}_LIBRARY})
    endforeach()

    find_path(NIVO_IMAGE_INCLUDE_DIR NAMES png.h jpeglib.h jpegint.h REQUIRED)
    set_target_properties(nivo::png PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${NIVO_IMAGE_INCLUDE_DIR}
        INTERFACE_LINK_LIBRARIES nivo::zlib)
    set_target_properties(nivo::jpeg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${NIVO_IMAGE_INCLUDE_DIR})

    target_link_libraries(nivo_system_codecs INTERFACE nivo::png nivo::jpeg nivo::zlib)
    target_compile_definitions(nivo_system_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

    # Debian's fst headers fit Windows too, but live in /usr/include, which a cross build must
    # not search (glibc's headers): every target sees just their folder, as on Linux.
    find_path(NIVO_FST_INCLUDE_DIR pluginterfaces/fst/fst.h
        PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(fst_view ${PROJECT_BINARY_DIR}/fst-include/pluginterfaces)
    file(MAKE_DIRECTORY ${fst_view})
    file(CREATE_LINK ${NIVO_FST_INCLUDE_DIR}/pluginterfaces/fst ${fst_view}/fst SYMBOLIC)
    include_directories(SYSTEM AFTER ${PROJECT_BINARY_DIR}/fst-include)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(NIVO_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    target_link_libraries(nivo_system_codecs INTERFACE
        PkgConfig::NIVO_CODECS
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# The VST 2.4 interface: Debian's free fst headers, reached through our two-header folder.
juce_set_vst2_sdk_path(${PROJECT_SOURCE_DIR}/sdk/vst2)
