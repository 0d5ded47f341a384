#!/usr/bin/env bash
# Runs the whole test suite. Tests that need a secret service get one inside a private
# session bus, with a fresh keyring folder so that keyrings left by earlier runs (with
# other passwords) never ask for a prompt; GUI tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
keyrings=$(mktemp -d /tmp/orv-keyring.XXXXXX)
trap 'rm -rf "$keyrings"' EXIT
export ORV_KEYRING_HOME="$keyrings"
dbus-run-session -- bash -c '
  echo -n "orv-test" | XDG_DATA_HOME="$ORV_KEYRING_HOME" gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  ctest --test-dir build --output-on-failure -j2 "$@"
' orv-tests "$@"
