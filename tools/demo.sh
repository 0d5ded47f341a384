#!/usr/bin/env bash
# The main job on a fresh machine: install packages, build, and run the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
out=$(mktemp -d /tmp/orv-demo.XXXXXX)
cp build/bin/Update "$out/"
(cd "$out" && ./Update) || true
echo "Update ran in $out; its log: $out/updateLog.txt"
