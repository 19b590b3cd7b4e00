#!/usr/bin/env bash
# Sets up the machine, builds the plug-ins, tests and benchmarks (Release, plus an
# AddressSanitizer/UBSan test build, and a ThreadSanitizer build of the framework tests) and installs Nivo.vst3 into ~/.vst3 and Nivo.so into ~/.vst.
# Where the mingw-w64 toolchain is present (setup.sh installs it), it also cross-builds the
# Windows x64 modules and their tests into build/windows.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset release
cmake --build --preset release

if [ "${NIVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake --preset asan
  cmake --build --preset asan
  # ThreadSanitizer: only the test programs with suites in which threads meet (*Threaded).
  cmake --preset tsan
  cmake --build --preset tsan --target VeskTests NivoTests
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
