#!/usr/bin/env bash
# Prepares the Windows x64 build and its tests, outside the clone so every clone shares them:
#   ~/.cache/nivo/mingw-prefix  static libpng, libjpeg-turbo and GoogleTest, built with our
#                               toolchain file from Debian's sources (Debian ships no mingw build)
#   ~/.cache/nivo/wine/headless Wine prefix with the null graphics driver, for tests without windows
#   ~/.cache/nivo/wine/gui      Wine prefix with the X11 driver, for editor tests on a private Xvfb
# Each part is skipped when its stamp says it is complete, so a second run takes a moment.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$HOME/.cache/nivo"
prefix="$cache/mingw-prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs=$(nproc)

# Runs a step with its output in a log, shown only when the step fails.
logged() {
  local log="$1"
  shift
  if ! "$@" >> "$log" 2>&1; then
    echo "setup-windows-deps.sh: failed: $*" >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
}

build_prefix() {
  local work="$cache/work"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"

  # A source list of our own: the machine's apt configuration and package cache stay untouched.
  local suite
  for suite in "debian bookworm" "debian-security bookworm-security"; do
    set -- $suite
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/$1 $2 main"
  done > "$work/apt/sources.list"

  local apt_options=(
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts="$work/apt/parts"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
  )
  # apt's download user cannot enter root's home.
  if [ "$(id -u)" -eq 0 ]; then
    apt_options+=(-o APT::Sandbox::User=root)
  fi
  local log="$cache/setup-windows-deps.log"
  : > "$log"
  logged "$log" apt-get "${apt_options[@]}" update
  logged "$log" bash -c 'cd "$1" && shift && apt-get "$@" source --only-source libpng1.6 libjpeg-turbo' \
    - "$work/src" "${apt_options[@]}"

  local common=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
  )
  local mingw_root=/usr/x86_64-w64-mingw32

  logged "$log" cmake -S "$(echo "$work"/src/libpng1.6-*/)" -B "$work/build/libpng" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DZLIB_LIBRARY="$mingw_root/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw_root/include"
  logged "$log" cmake --build "$work/build/libpng" -j "$jobs"
  logged "$log" cmake --install "$work/build/libpng"

  local jpeg_src
  jpeg_src="$(echo "$work"/src/libjpeg-turbo-*/)"
  logged "$log" cmake -S "$jpeg_src" -B "$work/build/libjpeg" "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
  logged "$log" cmake --build "$work/build/libjpeg" -j "$jobs"
  logged "$log" cmake --install "$work/build/libjpeg"

  # JUCE defines JPEG_INTERNALS, which reads jpegint.h.
  cp "$jpeg_src/jpegint.h" "$prefix/include/"

  # JUCE includes jpeglib.h inside a namespace of its own, after windows.h: the header's
  # "rpcndr.h already read" guard would leave that namespace without its boolean.
  local jconfig="$prefix/include/jconfig.h"
  sed -i -e '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$jconfig"
  if grep -q '__RPCNDR_H__' "$jconfig" || ! grep -q '^typedef unsigned char boolean;' "$jconfig"; then
    echo "setup-windows-deps.sh: could not make the boolean typedef in $jconfig unconditional" >&2
    exit 1
  fi

  logged "$log" cmake -S /usr/src/googletest -B "$work/build/googletest" "${common[@]}" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  logged "$log" cmake --build "$work/build/googletest" -j "$jobs"
  logged "$log" cmake --install "$work/build/googletest"

  echo "$recipe" > "$prefix/.nivo-complete"
  rm -rf "$work"
}

# $1: prefix folder; $2: "headless" (null graphics driver) or "gui" (X11, in a desktop of Wine's own).
make_wine_prefix() {
  local dir="$1" kind="$2"
  local stamp="$dir/.nivo-ready"
  local wanted
  wanted="$( { declare -f make_wine_prefix; echo "$kind"; WINEDEBUG=-all wine --version 2>/dev/null; } | sha256sum | cut -d' ' -f1)"

  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    return
  fi

  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  local log="$cache/wine-$kind.log"
  : > "$log"
  (
    export WINEPREFIX="$dir" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    logged "$log" timeout 300 wineboot --init
    # A crashing program exits with its fault instead of waiting in the crash dialog.
    local aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    logged "$log" wine reg add "$aedebug" /v Debugger /t REG_SZ /d false /f
    logged "$log" wine reg add "$aedebug" /v Auto /t REG_SZ /d 1 /f
    if [ "$kind" = headless ]; then
      logged "$log" wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f
    else
      # Xvfb has no window manager, and Wine waits for one each time a window is shown or
      # hidden (seconds per editor); inside a desktop window of Wine's own it does not.
      logged "$log" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f
      logged "$log" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1280x1024 /f
    fi
    logged "$log" timeout 120 wineserver -w
  )
  echo "$wanted" > "$stamp"
}

# The prefix is rebuilt whenever its recipe or the toolchain file changes.
recipe="$( { declare -f build_prefix; cat "$toolchain"; } | sha256sum | cut -d' ' -f1)"

if [ ! -f "$prefix/.nivo-complete" ] || [ "$(cat "$prefix/.nivo-complete")" != "$recipe" ]; then
  echo "Building the Windows libraries into $prefix"
  build_prefix
fi

make_wine_prefix "$cache/wine/headless" headless
make_wine_prefix "$cache/wine/gui" gui
