#!/usr/bin/env bash
# Compiles every source a Windows build compiles (the _win.cpp side of each pair) with
# MinGW against the Linux Qt 5 headers, warnings as errors. Objects only: Qt for Windows
# cannot be linked here. Sources only, no moc output: moc's output is the same on every
# system and the Linux build compiles it.
# Usage: check_compile.sh [file.cpp ...]   (default: every source of the programs)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

cxx=${ORV_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
command -v "$cxx" >/dev/null || { echo "check_compile: $cxx not found (tools/packages.txt)" >&2; exit 1; }
qt=/usr/include/x86_64-linux-gnu/qt5

work=$(mktemp -d /tmp/orv-wincheck.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Headers that live straight under /usr/include are reached through links of their own:
# /usr/include itself must never be on the path, its C library is Linux's.
mkdir -p "$work/inc"
ln -s /usr/include/qt5keychain "$work/inc/qt5keychain"

# Qt's headers are system headers, as in the Linux build: their own warnings are not ours.
flags=(-std=c++17 -c -Wall -Wextra -Werror -DQT_STATIC -DQT_NO_MESSAGELOGCONTEXT -DUNICODE -D_UNICODE
       -isystem "$qt" -isystem "$work/inc")
for m in QtCore QtConcurrent QtNetwork QtGui QtWidgets QtQml QtQuick; do flags+=(-isystem "$qt/$m"); done
while IFS= read -r dir; do flags+=(-I"$root/$dir"); done < <(
  find core shell install uninstall update -name '*.h' -printf '%h\n' | sort -u)

if [ $# -gt 0 ]; then
  sources=("$@")
else
  mapfile -t sources < <(find core shell install uninstall update -name '*.cpp' ! -name '*_unix.cpp' | sort)
fi

launcher=
command -v ccache >/dev/null && launcher=ccache
# In a ninja file "$", " " and ":" of a path are escaped with "$"; the rule's command is
# a shell line, so the flags are quoted for the shell ("$" doubled for ninja).
ninja_path() { local p=${1//\$/\$\$}; p=${p// /\$ }; printf '%s' "${p//:/\$:}"; }
command_flags=$(printf '%q ' "${flags[@]}")
# A throw-away ninja file runs the compiles in parallel and reports every failure.
{
  echo "rule cxx"
  echo "  command = $launcher $cxx ${command_flags//\$/\$\$} \$in -o \$out"
  echo "  description = $cxx \$in"
  for src in "${sources[@]}"; do
    echo "build obj/${src//\//_}.o: cxx $(ninja_path "$root/$src")"
  done
} > "$work/build.ninja"
if ! ninja -C "$work" -k 0 -j "${ORV_JOBS:-2}" --quiet; then
  echo "windows compile check: failed" >&2
  exit 1
fi
echo "windows compile check: ${#sources[@]} sources compiled"
