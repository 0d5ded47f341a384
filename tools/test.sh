#!/usr/bin/env bash
# Runs the whole test suite. Tests that need a secret service get one inside a private
# session bus; GUI tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
exec dbus-run-session -- bash -c '
  echo -n "orv-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  ctest --test-dir build --output-on-failure -j2
'
