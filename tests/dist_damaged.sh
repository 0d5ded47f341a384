#!/usr/bin/env bash
# A damaged installer package must refuse to run: it says so, ends with 7, and neither
# unpacks anything nor starts a program. Each case damages a copy of PACKAGE in one place.
#   dist_damaged.sh PACKAGE
set -euo pipefail
# shellcheck source=tests/dist_common.sh
. "$(dirname "$0")/dist_common.sh"
expect_arguments PACKAGE 1 "$@"
package=$(readlink -f "$1")
work=$(mktemp -d /tmp/orv-dist-damaged.XXXXXX)
trap 'rm -rf "$work"' EXIT

size=$(stat -c %s "$package")
line_offset() { head -n "$(($1 - 1))" "$package" | wc -c; }
# A line of the script's code, past the sum on line 3.
code_line=$(grep -a -n -m 1 '^  payload_line=' "$package" | cut -d: -f1)

export QT_QPA_PLATFORM=offscreen
export ORV_SUBSTITUTE_RECORD="$work/client-record.jsonl"
for case in "payload byte" "truncated" "script byte" "checksum" "checksum quote" "checksum backquote"; do
  damaged="$work/OrvInstall.run"
  cp "$package" "$damaged"
  case "$case" in
    "payload byte") damage_byte "$damaged" $((size / 2)) ;;
    "truncated") truncate -s $((size - 4096)) "$damaged" ;;
    "script byte") damage_byte "$damaged" $(($(line_offset "$code_line") + 4)) ;;
    "checksum") damage_byte "$damaged" $(($(line_offset 3) + 12)) ;;
    # Shell quoting characters in the sum must not make the stub run its payload.
    "checksum quote") damage_byte "$damaged" $(($(line_offset 3) + 12)) "'" ;;
    "checksum backquote") damage_byte "$damaged" $(($(line_offset 3) + 12)) '`' ;;
  esac
  mkdir "$work/tmp"
  set +e
  TMPDIR="$work/tmp" "$damaged" --silent >"$work/out" 2>&1
  status=$?
  set -e
  [ "$status" -eq 7 ] || fail "$case: exit code $status, not 7: $(cat "$work/out")"
  grep -q 'damaged' "$work/out" || fail "$case: no clear message: $(cat "$work/out")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "$case: something was unpacked: $(ls -A "$work/tmp")"
  [ ! -e "$ORV_SUBSTITUTE_RECORD" ] || fail "$case: a program was started: $(cat "$ORV_SUBSTITUTE_RECORD")"
  rm -rf "$work/tmp" "$damaged"
  echo "ok: $case"
done
