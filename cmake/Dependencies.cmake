find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian's JUCE carries no codec or image library sources of its own: juce_audio_formats
# and juce_graphics link the system's. JUCE's app helpers add the image libraries
# themselves; plain executables (tests, benchmarks) need them from here.
pkg_check_modules(NIVO_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)

add_library(nivo_system_codecs INTERFACE)
target_link_libraries(nivo_system_codecs INTERFACE
    PkgConfig::NIVO_CODECS
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

# The VST 2.4 interface: Debian's free fst headers, reached through our two-header folder.
juce_set_vst2_sdk_path(${CMAKE_SOURCE_DIR}/sdk/vst2)
