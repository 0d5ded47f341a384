#!/usr/bin/env bash
# Runs the demo with every processor core taken by a busy loop, as on a loaded machine:
# the demo must still end, with its result line, and stop what it started. Prints the
# demo's exit code and how long it took.
#   tools/demo_under_load.sh [--no-setup]   (options go to tools/demo.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
loops=()
trap 'kill "${loops[@]}" 2>/dev/null || true' EXIT
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  loops+=($!)
done
start=$SECONDS
status=0
./tools/demo.sh "$@" || status=$?
echo "demo beside ${#loops[@]} busy loops: exit code $status after $((SECONDS - start)) s"
exit "$status"
