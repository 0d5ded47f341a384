#!/usr/bin/env bash
# Writes a picture of each screen of the Install wizard (initial screen, language list,
# path panel, installing, finish, failure) for people to look at; nothing compares them.
#   tools/screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]
# Defaults: <build>/screenshots and build/. It builds and runs the window test, which
# walks through every screen against the local stand-in API server.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${2:-build}")
out=$(realpath -m "${1:-$build/screenshots}")
cmake --build "$build" --target tst_install_gui
mkdir -p "$out"
ORV_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
  "$build/install-gui-dist/tst_install_gui" >"$out/run.log" 2>&1 \
  || { echo "the window test failed; see $out/run.log" >&2; exit 1; }
echo "screenshots written to $out:"
ls "$out"/*.png
