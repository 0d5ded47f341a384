#!/usr/bin/env bash
# Copies the QML modules our documents import, and the modules those import in turn
# (their qmldir "depends" lines and the imports of their own documents), from a Qt's QML
# folder into a distribution's. A module "A.B" of major version N lives in A/B.N or A/B.
# Only our own imports must all be there: the library modules' documents include styles
# for modules a Qt may lack, and so does any machine these documents run on.
#   tools/copy_qml_modules.sh QT_QML_FOLDER DOCUMENTS_FOLDER OUTPUT_QML_FOLDER
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 QT_QML_FOLDER DOCUMENTS_FOLDER OUTPUT_QML_FOLDER" >&2
  exit 2
fi
qt_qml=$1
documents=$2
out=$3

module_folder() {
  local path="${1//.//}"
  local folder
  for folder in "$path.$2" "$path"; do
    if [ -f "$qt_qml/$folder/qmldir" ]; then echo "$folder"; return 0; fi
  done
  return 1
}
imports_in() {
  grep -rhoE --include='*.qml' '^\s*import\s+[A-Za-z][A-Za-z0-9_.]*\s+[0-9]+' "$@" \
    | awk '{ split($3, v, "."); print $2, v[1] }' || true
}
mapfile -t pending < <(imports_in "$documents" | grep -v '^ORV\.' | sort -u)
declare -A required=() seen=()
for module in "${pending[@]}"; do required[$module]=1; done
while [ ${#pending[@]} -gt 0 ]; do
  module="${pending[0]}"
  pending=("${pending[@]:1}")
  [ -z "${seen[$module]:-}" ] || continue
  seen[$module]=1
  # shellcheck disable=SC2086  # "name major"
  if ! folder="$(module_folder $module)"; then
    if [ -z "${required[$module]:-}" ]; then continue; fi
    echo "QML module $module not found under $qt_qml" >&2
    exit 1
  fi
  mkdir -p "$out/$folder"
  cp -rLf "$qt_qml/$folder/." "$out/$folder/"
  mapfile -t -O "${#pending[@]}" pending < <(
    awk '$1 == "depends" { split($3, v, "."); print $2, v[1] }' "$qt_qml/$folder/qmldir"
    imports_in "$qt_qml/$folder")
done
