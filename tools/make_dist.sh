#!/usr/bin/env bash
# Assembles a sample distribution folder: the three programs, the substitute client
# programs, and the Qt runtime in lib/, plugins/ and qml/ where the run scripts look.
#   tools/make_dist.sh OUTPUT_FOLDER [BUILD_FOLDER]   (build folder default: build)
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUTPUT_FOLDER [BUILD_FOLDER]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
build="${2:-$root/build}"

for program in Install Uninstall Update; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "missing $build/bin/$program: build the project first" >&2
    exit 1
  fi
done
if [ ! -x "$build/substitute/ORV" ]; then
  echo "missing substitute programs in $build/substitute: build the project first" >&2
  exit 1
fi

mkdir -p "$out/lib" "$out/plugins" "$out/qml"
cp -f "$build/bin/Install" "$build/bin/Uninstall" "$build/bin/Update" "$out/"
# Copies, not links: processes are found by the name of their program file.
cp -rf "$build/substitute/." "$out/"

# Only what a desktop QML program loads: no designer, SQL, sensor or test modules.
plugins="$(qmake -query QT_INSTALL_PLUGINS)"
for kind in platforms platformthemes platforminputcontexts xcbglintegrations imageformats iconengines generic bearer; do
  if [ -d "$plugins/$kind" ]; then cp -rLf "$plugins/$kind" "$out/plugins/"; fi
done
qml="$(qmake -query QT_INSTALL_QML)"
for module in Qt QtQml QtQuick QtQuick.2 QtGraphicalEffects; do
  if [ -d "$qml/$module" ]; then cp -rLf "$qml/$module" "$out/qml/"; fi
done

# The Qt libraries that the programs, plug-ins and QML modules load.
mapfile -t binaries < <(find "$out" -maxdepth 1 -type f -perm -u+x; find "$out/plugins" "$out/qml" -name '*.so')
{ ldd "${binaries[@]}" 2>/dev/null || true; } \
  | awk '$2 == "=>" && $3 ~ /\/lib(Qt5|qt5keychain)[^\/]*$/ { print $3 }' \
  | sort -u \
  | while read -r lib; do cp -Lf "$lib" "$out/lib/"; done

echo "distribution folder: $out"
