#!/usr/bin/env bash
# Builds the three programs and the substitute client programs for 64-bit Windows with
# MinGW against the Qt for Windows archive, and assembles the Windows distribution folder.
#   tools/windows/build.sh [BUILD_FOLDER]        (default: build-win)
# Exit code 77 (skipped) when an archive is missing, unless CI=true.
# The archive is ORV_WINQT_ARCHIVE, or ../shared/winqt/winqt-5.15.8-mingw64.tar.xz beside
# the project; OpenSSL and libcurl for MinGW come from ORV_WINSSL_ARCHIVE, or
# openssl-curl-mingw64.tar.xz beside it. Each is unpacked once into BUILD_FOLDER/winqt.
# Results: BUILD_FOLDER/build (the CMake build) and BUILD_FOLDER/dist (the distribution folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build-win}")
archive=${ORV_WINQT_ARCHIVE:-$root/../shared/winqt/winqt-5.15.8-mingw64.tar.xz}
ssl_archive=${ORV_WINSSL_ARCHIVE:-$(dirname "$archive")/openssl-curl-mingw64.tar.xz}
# Without the archives (a fresh clone without ../shared) the Windows side cannot be built:
# the tests report themselves skipped (exit code 77), except in CI, where they must be there.
if [ ! -f "$archive" ]; then
  echo "windows build: the Qt for Windows archive is missing: $archive" >&2
  echo "windows build: put winqt-5.15.8-mingw64.tar.xz (docs/windows.md) into ../shared/winqt/ beside the project," >&2
  echo "windows build: or name it in ORV_WINQT_ARCHIVE" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
if [ ! -f "$ssl_archive" ]; then
  echo "windows build: the OpenSSL and libcurl archive is missing: $ssl_archive (set ORV_WINSSL_ARCHIVE)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump cmake ninja; do
  command -v "$tool" >/dev/null || { echo "windows build: $tool not found (tools/packages.txt)" >&2; exit 1; }
done

# Unpacked again only when the archive changes; an interrupted unpack leaves no stamp.
winqt="$out/winqt/winqt-5.15.8-mingw64"
stamp="$out/winqt/unpacked-from"
signature=$(stat -c '%s %Y' "$archive")
if [ "$(cat "$stamp" 2>/dev/null)" != "$signature" ]; then
  rm -rf "$out/winqt"
  mkdir -p "$out/winqt"
  tar -xJf "$archive" -C "$out/winqt"
  echo "$signature" >"$stamp"
fi
winssl="$out/winqt/openssl-curl-mingw64"
ssl_stamp="$out/winqt/ssl-unpacked-from"
ssl_signature=$(stat -c '%s %Y' "$ssl_archive")
if [ "$(cat "$ssl_stamp" 2>/dev/null)" != "$ssl_signature" ] || [ ! -d "$winssl" ]; then
  rm -rf "$winssl" "$ssl_stamp"
  tar -xJf "$ssl_archive" -C "$out/winqt"
  echo "$ssl_signature" >"$ssl_stamp"
fi

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=true
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/mingw-toolchain.cmake" -DORV_WINQT="$winqt" -DORV_WINSSL="$winssl" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
substitutes=(substitute_ORV substitute_zarn2win substitute_pingrun substitute_Local substitute_ORVproxy)
cmake --build "$out/build" -j"${ORV_JOBS:-2}" --target Install Uninstall Update "${substitutes[@]}"

# The distribution folder: the programs and the substitute client programs, the Qt
# plug-ins and QML modules they load, and every DLL any of them imports, beside the
# programs that import it (Windows looks for DLLs in the program's own folder first).
dist="$out/dist"
rm -rf "$dist"
mkdir -p "$dist/plugins" "$dist/qml"
cp "$out/build/bin/Install.exe" "$out/build/bin/Uninstall.exe" "$out/build/bin/Update.exe" "$dist/"
mkdir -p "$dist/OrvProtocal"
for program in ORV zarn2win pingrun Local OrvProtocal/ORVproxy; do
  cp "$out/build/substitute/$program.exe" "$dist/$program.exe"
done
cat >"$dist/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
Qml2Imports = qml
CONF
# The window platform, the headless one of the unattended runs, the window icon's
# format and the native widget style the desktop controls draw with.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll imageformats/qico.dll styles/qwindowsvistastyle.dll; do
  mkdir -p "$dist/plugins/$(dirname "$plugin")"
  cp "$winqt/plugins/$plugin" "$dist/plugins/$plugin"
done

# The QML modules the screens import, with those they need in turn.
"$root/tools/copy_qml_modules.sh" "$winqt/qml" "$root/qml" "$dist/qml"

# libcrypto checks signatures; nothing may import it yet, so it goes in by name.
cp "$winssl/bin/libcrypto-3-x64.dll" "$dist/"

# DLLs come from the Qt for Windows, from the OpenSSL and libcurl build and from Debian's
# MinGW runtime; system DLLs are found in none and stay out. Repeated until no binary
# imports a DLL it lacks.
runtime_dirs=("$winqt/bin" "$winssl/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
              /usr/x86_64-w64-mingw32/lib)
find_dll() {
  local dir
  for dir in "${runtime_dirs[@]}"; do
    if [ -f "$dir/$1" ]; then echo "$dir/$1"; return 0; fi
  done
  return 1
}
while :; do
  copied=0
  while IFS= read -r binary; do
    # Plug-ins load from the folder of the program that loads them: their DLLs go to the top.
    case $binary in
      "$dist/plugins/"* | "$dist/qml/"*) home=$dist ;;
      *) home=$(dirname "$binary") ;;
    esac
    while read -r dll; do
      if [ ! -f "$home/$dll" ] && source=$(find_dll "$dll"); then
        cp "$source" "$home/$dll"
        copied=1
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
  done < <(find "$dist" -type f \( -name '*.exe' -o -name '*.dll' \))
  [ "$copied" = 1 ] || break
done
# Debian's runtime DLLs carry debug information the programs do without.
find "$dist" -name 'lib*.dll' -exec x86_64-w64-mingw32-strip --strip-debug {} +
echo "windows distribution folder: $dist"
