# scripts/setup.sh puts the Rubik fonts where cmake/NivoFontCache.cmake says (run as a script);
# configure must find them there under every setting of the variables the rule reads.
# Arguments: NIVO_SOURCE_DIR, WORK_DIR.
set(probe "${CMAKE_CURRENT_LIST_DIR}/font-cache-probe")
set(rule "${NIVO_SOURCE_DIR}/cmake/NivoFontCache.cmake")
set(rubik_package "node_modules/@expo-google-fonts/rubik")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(TOUCH "${WORK_DIR}/FontAwesome.otf" "${WORK_DIR}/entypo.ttf")

# Stand-in faces, in the folder the package would have.
function(put_fonts cache)
    foreach(face 300Light 400Regular 500Medium 700Bold)
        file(MAKE_DIRECTORY "${cache}/${rubik_package}/${face}")
        file(TOUCH "${cache}/${rubik_package}/${face}/Rubik_${face}.ttf")
    endforeach()
endfunction()

# name | the environment of both, as cmake -E env arguments split by commas | the cache
# holding the fonts, or "none" where configure must fail.
set(cases
    "font cache set|NIVO_FONT_CACHE=${WORK_DIR}/fonts,XDG_CACHE_HOME=${WORK_DIR}/xdg,HOME=${WORK_DIR}/home|${WORK_DIR}/fonts"
    "font cache empty|NIVO_FONT_CACHE=,XDG_CACHE_HOME=${WORK_DIR}/xdg,HOME=${WORK_DIR}/home|${WORK_DIR}/xdg/nivo/npm"
    "neither set|--unset=NIVO_FONT_CACHE,--unset=XDG_CACHE_HOME,HOME=${WORK_DIR}/home|${WORK_DIR}/home/.cache/nivo/npm"
    "fonts missing|NIVO_FONT_CACHE=${WORK_DIR}/empty,HOME=${WORK_DIR}/home|none")

put_fonts("${WORK_DIR}/fonts")
put_fonts("${WORK_DIR}/xdg/nivo/npm")
put_fonts("${WORK_DIR}/home/.cache/nivo/npm")
set(index 0)

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 environment)
    list(GET fields 2 expected)
    string(REPLACE "," ";" environment "${environment}")
    math(EXPR index "${index} + 1")

    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment} "${CMAKE_COMMAND}" -P "${rule}"
                    OUTPUT_VARIABLE setup_cache OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)

    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: the rule failed as a script: ${rc}")
    endif()

    set(build "${WORK_DIR}/build-${index}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${environment}
                        "${CMAKE_COMMAND}" -S "${probe}" -B "${build}" "-DNIVO_SOURCE_DIR=${NIVO_SOURCE_DIR}"
                        "-DNIVO_FONTAWESOME_FILE=${WORK_DIR}/FontAwesome.otf" "-DNIVO_ENTYPO_FILE=${WORK_DIR}/entypo.ttf"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

    if(expected STREQUAL "none")
        string(FIND "${err}" "${setup_cache}/${rubik_package}/" at)

        if(rc EQUAL 0 OR at EQUAL -1)
            message(FATAL_ERROR "${name}: configure should fail naming the fonts under ${setup_cache}\n${out}${err}")
        endif()
        continue()
    endif()

    if(NOT setup_cache STREQUAL expected)
        message(FATAL_ERROR "${name}: setup.sh would fetch into ${setup_cache}, not ${expected}")
    endif()

    string(FIND "${out}" "NIVO_RUBIK_DIR=${expected}/${rubik_package}\n" at)

    if(NOT rc EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "${name}: configure did not read the fonts from ${expected}\n${out}${err}")
    endif()
endforeach()
