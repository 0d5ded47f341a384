#!/usr/bin/env bash
# Writes a picture of every screen of the Install wizard and of Uninstall, in every
# language (and Install's at twice the scale, in 2x/), for people to look at; nothing
# compares them.
#   tools/screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]
# Defaults: <build>/screenshots and build/. It builds and runs the two window tests, which
# walk through every screen against the local stand-in API server. They start and stop
# client-like processes, so they wait for the machine-wide client lock.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${2:-build}")
out=$(realpath -m "${1:-$build/screenshots}")
cmake --build "$build" --target tst_install_gui tst_uninstall_gui
mkdir -p "$out"
export ORV_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
flock /tmp/orv-client.lock "$build/install-gui-dist/tst_install_gui" >"$out/install.log" 2>&1 \
  || { echo "the Install window test failed; see $out/install.log" >&2; exit 1; }
flock /tmp/orv-client.lock "$build/bin/tst_uninstall_gui" >"$out/uninstall.log" 2>&1 \
  || { echo "the Uninstall window test failed; see $out/uninstall.log" >&2; exit 1; }
echo "screenshots written to $out:"
ls "$out"/*.png "$out"/2x/*.png
