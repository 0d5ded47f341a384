#!/usr/bin/env bash
# The installer package's own behaviour: its options, a package cut short after any of its
# first lines, reading it from a pipe, and an unattended run started as root from a folder
# another account owns, with a relative --dir and --log, a full TMPDIR and --keep.
#   dist_stub.sh PACKAGE
set -euo pipefail
# shellcheck source=tests/dist_common.sh
. "$(dirname "$0")/dist_common.sh"
expect_arguments PACKAGE 1 "$@"
in_private_mounts "a full temporary folder of its own" "$@"
package=$(readlink -f "$1")
work=$(mktemp -d /tmp/orv-dist-package.XXXXXX)
cleanup() {
  if mountpoint -q "$work/full"; then umount "$work/full"; fi
  rm -rf "$work"
}
trap cleanup EXIT
offline_environment
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

# run NAME STATUS PATTERN COMMAND...: COMMAND ends with STATUS and its output matches PATTERN.
run() {
  local name=$1 expected=$2 pattern=$3 status
  shift 3
  set +e
  "$@" >"$work/out" 2>&1
  status=$?
  set -e
  [ "$status" -eq "$expected" ] || fail "$name: exit code $status, not $expected: $(head -5 "$work/out")"
  grep -Eq -- "$pattern" "$work/out" || fail "$name: no line matches '$pattern': $(head -5 "$work/out")"
}

mkdir "$work/not-empty"
touch "$work/not-empty/file"
run "--version" 0 '^OrvVPN installation suite [0-9]+\.[0-9]+$' "$package" --version
run "--check" 0 'checksum is right' "$package" --check
# The sum is taken with OpenSSL where it is there; one that fails falls back to sha256sum.
mkdir "$work/bin"
printf '#!/bin/sh\necho "openssl: broken" >&2\nexit 1\n' >"$work/bin/openssl"
chmod 755 "$work/bin/openssl"
run "--check with a broken openssl" 0 'checksum is right' env PATH="$work/bin:$PATH" "$package" --check
cp "$package" "$work/damaged.run"
damage_byte "$work/damaged.run" $(($(stat -c %s "$package") / 2))
run "a damaged package with a broken openssl" 7 'damaged' env PATH="$work/bin:$PATH" "$work/damaged.run" --check
rm "$work/damaged.run"
run "--list" 0 '^OrvVPN/lib/libQt5Core\.so\.5$' "$package" --list
# Beside the Qt runtime, only the files the distribution means to carry: no test records.
files=$(grep -v -E '^OrvVPN/((lib|plugins|qml)/.*|.*/)?$' "$work/out" | LC_ALL=C sort | tr '\n' ' ')
expected=(Install Local ORV OrvIcon.png OrvProtocal/ORVproxy Uninstall Update pingrun qt.conf zarn2linux)
[ "$files" = "$(printf 'OrvVPN/%s ' "${expected[@]}")" ] || fail "--list: the package carries $files"
run "--extract without a folder" 2 'needs a folder' "$package" --extract
run "two actions" 2 'choose one of' "$package" --check --list
run "--extract into a folder with files" 2 'is not empty' "$package" --extract "$work/not-empty"
[ "$(ls -A "$work/not-empty")" = file ] || fail "--extract changed a folder with files"
run "--extract" 0 'unpacked into' "$package" --extract "$work/extracted"
[ -x "$work/extracted/Install" ] && [ -f "$work/extracted/lib/libQt5Core.so.5" ] \
  || fail "--extract did not unpack the folder into $work/extracted: $(ls -A "$work/extracted")"
run "--help" 0 '^Package options:$' "$package" --help
grep -n -e '^Package options:$' -e '^Usage: Install ' "$work/out" | cut -d: -f2 | tr '\n' ' ' \
  | grep -qx 'Package options Usage ' || fail "--help: the package options do not come before Install's usage"
for option in --check --list --version --extract --keep; do
  grep -q -- "^  $option" "$work/out" || fail "--help does not list $option"
done
run "read from standard input" 2 'run the package as a file: sh OrvInstall.run' sh -c 'sh <"$0"' "$package"
run "read from a pipe" 2 'run the package as a file: sh OrvInstall.run' sh -c 'cat "$0" | sh' "$package"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the options left files in TMPDIR: $(ls -A "$TMPDIR")"
echo "ok: the package options"

# A file holding only the interpreter line is an empty script, and runs nothing; after any
# later line the package is damaged.
for lines in $(seq 2 20); do
  head -n "$lines" "$package" >"$work/cut.run"
  run "cut after line $lines" 7 'damaged' sh "$work/cut.run" --silent --accept-license --dir "$work/never"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "cut after line $lines: something was unpacked"
done
[ ! -e "$work/never" ] && [ ! -e "$ORV_SUBSTITUTE_RECORD" ] || fail "a cut package ran a program"
echo "ok: a package cut after any of its first 20 lines ends with 7"

# Root runs the package from a folder another account owns: it unpacks its own copy. TMPDIR
# is too small, so the package unpacks in the next candidate (a private /var/tmp).
mkdir -p "$work/downloads" "$work/start" "$work/full"
cp "$package" "$work/downloads/OrvInstall.run"
chown -R nobody "$work/downloads"
mount -t tmpfs -o size=1m orv-full "$work/full"
mount -t tmpfs -o size=512m orv-var-tmp /var/tmp
set +e
(cd "$work/start" && TMPDIR="$work/full" "$work/downloads/OrvInstall.run" --silent --accept-license \
  --dir rel/OrvVPN --log install.log --keep >"$work/silent.out" 2>"$work/silent.err")
status=$?
set -e
[ "$status" -eq 0 ] || fail "the unattended run ended with $status: $(tail -5 "$work/silent.out" "$work/silent.err")"
[ "$(tail -n 1 "$work/silent.out")" = "installed $work/start/rel/OrvVPN" ] \
  || fail "--dir was not taken from the start folder: $(tail -3 "$work/silent.out")"
[ -s "$work/start/install.log" ] || fail "--log did not land in the start folder: $(ls -A "$work/start")"
grep -Eq "needs [0-9]+ MiB in a temporary folder; $work/full has 1 MiB free" "$work/silent.err" \
  || fail "no word about the full TMPDIR: $(cat "$work/silent.err")"
left=$(find "$work/full" -mindepth 1 -maxdepth 1 \( -name 'OrvInstall.*' -o -name '.probe' \))
[ -z "$left" ] || fail "the package left files in the full TMPDIR: $left"
kept=$(sed -n 's/^OrvInstall\.run: kept the temporary folder //p' "$work/silent.err")
case "$kept" in
  /var/tmp/OrvInstall.*) ;;
  *) fail "--keep did not name a folder in /var/tmp: $(cat "$work/silent.err")" ;;
esac
[ "$(stat -c '%U %a' "$kept")" = "root 700" ] || fail "the kept folder is not root's alone: $(stat -c '%U %a' "$kept")"
cmp -s "$kept/OrvInstall.run" "$package" || fail "root did not unpack its own copy of the package"
[ -x "$kept/OrvVPN/Install" ] || fail "the kept folder lacks the unpacked programs"
echo "ok: relative --dir and --log, a full TMPDIR, --keep and root's own copy"
