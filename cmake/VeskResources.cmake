# Files the vesk module embeds: Rubik from the npm package @expo-google-fonts/rubik, which
# scripts/setup.sh fetches into a cache outside the clone, Debian's FontAwesome and Entypo,
# and the framework's own logo images from resources/vesk.
include("${CMAKE_CURRENT_LIST_DIR}/NivoFontCache.cmake")

set(NIVO_RUBIK_DIR "${nivo_font_cache}/node_modules/@expo-google-fonts/rubik"
    CACHE PATH "Folder of the npm package @expo-google-fonts/rubik")
set(NIVO_FONTAWESOME_FILE "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf"
    CACHE FILEPATH "FontAwesome 4 font (Debian package fonts-font-awesome)")

set(vesk_embedded)
foreach(face 300Light 400Regular 500Medium 700Bold)
    set(font "${NIVO_RUBIK_DIR}/${face}/Rubik_${face}.ttf")
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Rubik font missing: ${font}\n"
            "Run scripts/setup.sh, which fetches @expo-google-fonts/rubik with npm, "
            "or set NIVO_RUBIK_DIR to the package's folder.")
    endif()
    list(APPEND vesk_embedded "${font}")
endforeach()

if(NOT EXISTS "${NIVO_FONTAWESOME_FILE}")
    message(FATAL_ERROR "FontAwesome missing: ${NIVO_FONTAWESOME_FILE}\n"
        "Run scripts/setup.sh (Debian package fonts-font-awesome) or set NIVO_FONTAWESOME_FILE.")
endif()
list(APPEND vesk_embedded "${NIVO_FONTAWESOME_FILE}")

set(NIVO_ENTYPO_FILE "/usr/share/fonts/truetype/fonts-entypo/entypo.ttf"
    CACHE FILEPATH "Entypo icon font (Debian package fonts-entypo)")
if(NOT EXISTS "${NIVO_ENTYPO_FILE}")
    message(FATAL_ERROR "Entypo missing: ${NIVO_ENTYPO_FILE}\n"
        "Run scripts/setup.sh (Debian package fonts-entypo) or set NIVO_ENTYPO_FILE.")
endif()
list(APPEND vesk_embedded "${NIVO_ENTYPO_FILE}")

# Made by scripts/make-logo-artwork.py from the SVGs beside them.
list(APPEND vesk_embedded
    "${CMAKE_CURRENT_LIST_DIR}/../resources/vesk/TollmereLogo.png"
    "${CMAKE_CURRENT_LIST_DIR}/../resources/vesk/TollmereLogoStacked.png")

juce_add_binary_data(VeskBinaryData
    HEADER_NAME vesk_BinaryData.h
    NAMESPACE VeskBinaryData
    SOURCES ${vesk_embedded})

target_link_libraries(vesk INTERFACE VeskBinaryData)
