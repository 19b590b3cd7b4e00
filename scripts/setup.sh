#!/usr/bin/env bash
# Installs everything the build and the tests need, Linux and Windows. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config patch
  juce-modules-source juce-modules-source-data fst-dev
  libasound2-dev libcurl4-gnutls-dev libflac-dev libfreetype-dev libfontconfig1-dev
  libgl-dev libgtk-3-dev libjpeg-dev libpng-dev libvorbis-dev libogg-dev
  libwebkit2gtk-4.0-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev
  libxcursor-dev libxcomposite-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils
  libssl-dev fonts-font-awesome fonts-entypo
  # The fuzz preset: Debian's clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev patch
  # Windows x64 cross build, tested under Wine (scripts/setup-windows-deps.sh does the rest)
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 dpkg-dev
)

# npm fetches the Rubik fonts; a Node.js that brings its own npm is kept.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Rubik faces the vesk module embeds come from npm, cached outside the clone where
# configure looks for them (one rule for both, in cmake/NivoFontCache.cmake).
rubik_cache="$(cmake -P "$(dirname "$0")/../cmake/NivoFontCache.cmake")"
rubik_dir="$rubik_cache/node_modules/@expo-google-fonts/rubik"
if [ ! -f "$rubik_dir/500Medium/Rubik_500Medium.ttf" ]; then
  mkdir -p "$rubik_cache"
  npm install --silent --no-audit --no-fund --no-save --prefix "$rubik_cache" @expo-google-fonts/rubik@0.4.2
fi

"$(dirname "$0")/setup-windows-deps.sh"
