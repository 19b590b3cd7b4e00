# Windows x64 cross build with Debian's mingw-w64 (posix thread model: std::thread and
# std::mutex need it). Used by the `windows` preset and by scripts/setup-windows-deps.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(NIVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NIVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NIVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NIVO_MINGW_TRIPLE}-windres)

# mingw's own headers and libraries, after the prepared prefix the preset names.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${NIVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A host has no mingw runtime DLLs to offer: link libgcc, libstdc++ and winpthread in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and gtest_discover_tests start the cross-built programs through Wine.
get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ABSOLUTE)
