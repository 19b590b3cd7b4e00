# Where the npm packages of the embedded fonts live, for scripts/setup.sh (which fetches them
# there) and for configure (which reads them there): $NIVO_FONT_CACHE, else
# $XDG_CACHE_HOME/nivo/npm, else ~/.cache/nivo/npm; an empty variable counts as unset.
# Included, it sets nivo_font_cache; run as a script (cmake -P), it prints it.
if(NOT "$ENV{NIVO_FONT_CACHE}" STREQUAL "")
    set(nivo_font_cache "$ENV{NIVO_FONT_CACHE}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(nivo_font_cache "$ENV{XDG_CACHE_HOME}/nivo/npm")
else()
    set(nivo_font_cache "$ENV{HOME}/.cache/nivo/npm")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${nivo_font_cache}")
endif()
