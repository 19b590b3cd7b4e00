# ctest script: a built Windows module is a 64-bit PE that exports what its host looks up,
# and imports only Windows' own DLLs (a mingw runtime or image library DLL is on no host).
#   cmake -DOBJDUMP=<objdump> -DMODULE=<file> -DEXPORTS=<name,name> -P CheckModuleExports.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var OBJDUMP MODULE EXPORTS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${MODULE}
    OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${MODULE}: ${errors}")
endif()

string(REPLACE "," ";" EXPORTS "${EXPORTS}")
set(faults)

if(NOT dump MATCHES "file format pei-x86-64" OR NOT dump MATCHES "Magic[ \t]+020b")
    list(APPEND faults "not a PE32+ x86-64 image")
endif()

# Exported names follow the "[Ordinal/Name Pointer] Table" heading, one "[ n] name" a line.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" at)
set(exported)

if(at GREATER_EQUAL 0)
    string(SUBSTRING "${dump}" ${at} -1 table)
    string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_@]*" lines "${table}")

    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^\n\t\\[ *[0-9]+\\] " "" name "${line}")
        list(APPEND exported ${name})
    endforeach()
endif()

foreach(name IN LISTS EXPORTS)
    if(NOT name IN_LIST exported)
        list(APPEND faults "does not export ${name}")
    endif()
endforeach()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")

if(NOT imports)
    list(APPEND faults "has no import table")
endif()

foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" lower)

    if(lower MATCHES "^lib" OR lower MATCHES "^(zlib|png|jpeg)")
        list(APPEND faults "imports ${dll}, which Windows does not ship")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "${MODULE}:\n  ${text}\nexports: ${exported}")
endif()

message(STATUS "${MODULE}: exports ${exported}")

