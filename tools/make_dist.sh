#!/usr/bin/env bash
# Assembles the distribution folder: the three programs, the substitute client programs,
# the client's icon, and the Qt runtime they need in lib/, plugins/, qml/ and translations/. The programs
# find that runtime by themselves (their run path is $ORIGIN/lib, and qt.conf beside them
# names plugins/ and qml/), so the folder runs on a machine without Qt; the run scripts'
# variables point at the same folders. Libraries every desktop provides stay out
# (tools/dist_exclude.txt).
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
# The client's files: the substitute programs and the icon, by name (the folder also holds
# what test runs left there).
client_files=(ORV zarn2linux pingrun Local OrvProtocal/ORVproxy OrvIcon.png)
for file in "${client_files[@]}"; do
  if [ ! -f "$build/substitute/$file" ]; then
    echo "missing $build/substitute/$file: build the project first" >&2
    exit 1
  fi
done

mkdir -p "$out/lib" "$out/plugins" "$out/qml"
cp -f "$build/bin/Install" "$build/bin/Uninstall" "$build/bin/Update" "$out/"
# Copies, not links: processes are found by the name of their program file.
for file in "${client_files[@]}"; do
  mkdir -p "$out/$(dirname "$file")"
  cp -f "$build/substitute/$file" "$out/$file"
done
# The build keeps debug information; the shipped programs do without it.
find "$out" -path "$out/lib" -prune -o -type f -perm -u+x -exec strip --strip-debug {} +
cat >"$out/qt.conf" <<'EOF'
[Paths]
Prefix = .
Libraries = lib
Plugins = plugins
Qml2Imports = qml
Translations = translations
EOF

# Qt's own catalogues (the dialogs' and controls' texts) for the screens' languages,
# from Debian's qttranslations5-l10n; DataManager loads them from "translations".
qt_translations="$(qmake -query QT_INSTALL_TRANSLATIONS)"
mkdir -p "$out/translations"
for catalogue in qtbase qtdeclarative qtquickcontrols; do
  for language in zh_TW ru de ko fr es; do
    if [ -f "$qt_translations/${catalogue}_$language.qm" ]; then
      cp -f "$qt_translations/${catalogue}_$language.qm" "$out/translations/"
    fi
  done
done

# The plug-ins a QML program on a desktop loads: the X11 platform with its OpenGL
# integration, the headless platform for unattended runs, and keyboard input methods.
qt_plugins="$(qmake -query QT_INSTALL_PLUGINS)"
for plugin in platforms/libqxcb.so platforms/libqoffscreen.so xcbglintegrations/libqxcb-glx-integration.so \
              platforminputcontexts/libcomposeplatforminputcontextplugin.so \
              platforminputcontexts/libibusplatforminputcontextplugin.so; do
  mkdir -p "$out/plugins/$(dirname "$plugin")"
  cp -Lf "$qt_plugins/$plugin" "$out/plugins/$plugin"
done

# The QML modules our documents import, with those they need in turn.
"$root/tools/copy_qml_modules.sh" "$(qmake -query QT_INSTALL_QML)" "$root/qml" "$out/qml"

# Every library the programs, plug-ins and QML modules load, except those listed in
# dist_exclude.txt, under the name the loader asks for.
mapfile -t excluded < <(grep -v -E '^\s*(#|$)' "$root/tools/dist_exclude.txt")
is_excluded() {
  local pattern
  for pattern in "${excluded[@]}"; do
    # shellcheck disable=SC2053  # the pattern is meant to match as a pattern
    if [[ $1 == $pattern ]]; then return 0; fi
  done
  return 1
}
mapfile -t binaries < <(find "$out" -path "$out/lib" -prune -o -type f \( -perm -u+x -o -name '*.so' \) -print)
{ ldd "${binaries[@]}" 2>/dev/null || true; } \
  | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' \
  | sort -u \
  | while read -r name path; do
      if ! is_excluded "$name"; then cp -Lf "$path" "$out/lib/$name"; fi
    done

echo "distribution folder: $out"
