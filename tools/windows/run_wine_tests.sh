#!/usr/bin/env bash
# Builds the Win32 core tests with MinGW and runs them under wine in a fresh prefix.
# Usage: run_wine_tests.sh OUTPUT_FOLDER [AREA]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?output folder}
mkdir -p "$out/standin"

cxx=${ORV_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
for tool in "$cxx" wine wineboot wineserver; do
  command -v "$tool" >/dev/null || { echo "run_wine_tests: $tool not found (tools/packages.txt)" >&2; exit 1; }
done
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
flags=(-std=c++17 -O1 -Wall -Wextra -Werror -static -DUNICODE -D_UNICODE)
"${launcher[@]}" "$cxx" "${flags[@]}" -I"$root/core/os/win32" -I"$root/tests/win32" \
  "$root"/core/os/win32/*.cpp "$root"/tests/win32/Check.cpp "$root"/tests/win32/test_*.cpp \
  -lole32 -luuid -o "$out/win32_core_test.exe"
"${launcher[@]}" "$cxx" "${flags[@]}" "$root/tests/win32/standin_schtasks.cpp" -lshell32 \
  -o "$out/standin/schtasks.exe"

# A prefix of its own, removed afterwards; no display, no downloads of add-ons.
prefix=$(mktemp -d /tmp/orv-wine.XXXXXX)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
timeout 120 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
timeout 180 wine "$out/win32_core_test.exe" ${2:+"$2"}
