#!/usr/bin/env bash
# Sets up the machine, builds the plug-ins, tests and benchmarks (Release, plus an
# AddressSanitizer/UBSan test build, a ThreadSanitizer build of the framework's and the
# plug-in's tests, and the fuzz targets of the saved-state check) and installs Nivo.vst3 into ~/.vst3 and Nivo.so into ~/.vst.
# Where the mingw-w64 toolchain is present (setup.sh installs it), it also cross-builds the
# Windows x64 modules and their tests into build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset release
cmake --build --preset release

# Another project that adds Nivo with add_subdirectory and links the shared code library
# (tests/consumer): only that program and the library it needs.
cmake -S tests/consumer -B build/consumer -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/consumer --target NivoConsumer

if [ "${NIVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake --preset asan
  cmake --build --preset asan
  # ThreadSanitizer: the test programs that hold suites where threads meet (*Threaded).
  cmake --preset tsan
  cmake --build --preset tsan --target VeskTests NivoTests KvshadingTests
  # The saved-state check's fuzz targets (clang, libFuzzer), on juce_core alone.
  cmake --preset fuzz
  cmake --build --preset fuzz
fi

if command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
  cmake --preset windows
  cmake --build --preset windows
fi

artefacts=build/release/plugin/Nivo_artefacts/Release
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Nivo.vst3"
cp -R "$artefacts/VST3/Nivo.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Nivo.so" "$HOME/.vst/Nivo.so"
echo "Installed $HOME/.vst3/Nivo.vst3 and $HOME/.vst/Nivo.so"

if command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
  echo "Windows modules: build/windows/plugin/Nivo_artefacts/Release/{VST3/Nivo.vst3,VST/Nivo.dll}"
fi
