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
  local mount
  for mount in "$work/full" "$work/noexec"; do
    if mountpoint -q "$mount"; then umount "$mount"; fi
  done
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
# Beside the Qt runtime and its catalogues, only the files the distribution means to carry: no test records.
files=$(grep -v -E '^OrvVPN/((lib|plugins|qml|translations)/.*|.*/)?$' "$work/out" | LC_ALL=C sort | tr '\n' ' ')
expected=(Install Local ORV OrvIcon.png OrvProtocal/ORVproxy Uninstall Update pingrun qt.conf zarn2linux)
[ "$files" = "$(printf 'OrvVPN/%s ' "${expected[@]}")" ] || fail "--list: the package carries $files"
run "--extract without a folder" 2 'needs a value' "$package" --extract
run "two actions" 2 'choose one of' "$package" --check --list
run "--extract into a folder with files" 2 'is not empty' "$package" --extract "$work/not-empty"
[ "$(ls -A "$work/not-empty")" = file ] || fail "--extract changed a folder with files"
run "--extract" 0 'unpacked into' "$package" --extract "$work/extracted"
[ -x "$work/extracted/Install" ] && [ -f "$work/extracted/lib/libQt5Core.so.5" ] \
  || fail "--extract did not unpack the folder into $work/extracted: $(ls -A "$work/extracted")"
for help in --help -h; do
  run "$help" 0 '^Package options:$' env -u DISPLAY "$package" "$help"
  grep -n -e '^Package options:$' -e '^Usage: Install ' "$work/out" | cut -d: -f2 | tr '\n' ' ' \
    | grep -qx 'Package options Usage ' || fail "$help: the package options do not come before Install's usage"
  for option in --check --list --version --extract --keep --info --target --noexec --quiet --confirm --nox11 --sha256; do
    grep -q -- "^  \(-h, \)\?$option" "$work/out" || fail "$help does not list $option"
  done
done
run "read from standard input" 2 'run the package as a file: sh OrvInstall.run' sh -c 'sh <"$0"' "$package"
run "read from a pipe" 2 'run the package as a file: sh OrvInstall.run' sh -c 'cat "$0" | sh' "$package"
run "read from a process substitution" 2 'run the package as a file' bash -c 'bash <(cat "$0") --check' "$package"
run "--info" 0 "^sha256: +$(sed -n 's/^# sha256 //p;3q' "$package")" env -u DISPLAY "$package" --info
grep -Eq '^payload: +[0-9]+ bytes .*, [0-9]+ files, [0-9]+ MiB unpacked$' "$work/out" || fail "--info: $(cat "$work/out")"
run "--nox11" 0 '^OrvVPN installation suite' "$package" --nox11 --version
run "an unknown option" 2 '^OrvInstall\.run: unknown option --frobnicate' "$package" --frobnicate --silent
run "--noexec without --target" 2 'needs --target' "$package" --noexec
# After "--" every argument is Install's, unchanged: Install itself refuses this one.
run "-- passes the rest to Install" 2 "^Install: Unknown option 'frobnicate'" \
  "$package" -- --silent --frobnicate
run "--sha256 without 64 digits" 2 '64 hexadecimal digits' "$package" --sha256 abc --check
# The wizard needs a display: without one the package says so before it unpacks anything.
run "no display" 2 '^no display: run with --silent --accept-license --dir <folder>$' \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$package"
run "a log that cannot be written" 2 'cannot write the log file' \
  "$package" --silent --accept-license --dir "$work/never" --log "$work/no-such-folder/install.log"
run "--confirm, not confirmed" 1 'not confirmed' sh -c 'echo n | "$0" --confirm -- --help' "$package"
[ -z "$(ls -A "$TMPDIR")" ] && [ ! -e "$work/never" ] || fail "the options left files in TMPDIR: $(ls -A "$TMPDIR")"
run "--confirm, confirmed" 0 'Usage: Install ' sh -c 'echo y | "$0" --confirm -- --help' "$package"
# --target runs Install from the folder, which stays; --quiet leaves the package's own notes out.
run "--target" 0 '^Usage: Install ' env -u DISPLAY "$package" --target "$work/target" -- --help
[ -x "$work/target/Install" ] || fail "--target did not keep the unpacked folder: $(ls -A "$work/target")"
"$package" --quiet --target "$work/quiet" --noexec >"$work/out" 2>&1 || fail "--target --noexec --quiet failed: $(cat "$work/out")"
[ ! -s "$work/out" ] && [ -x "$work/quiet/Install" ] || fail "--target --noexec --quiet: $(cat "$work/out")"
# Two unpacks into one folder: one of them, the other refused.
set +e
"$package" --extract "$work/twice" >"$work/first" 2>&1 &
first=$!
"$package" --extract "$work/twice" >"$work/second" 2>&1
second=$?
wait "$first"
first=$?
set -e
[ "$((first + second))" -gt 0 ] && { [ "$first" -eq 0 ] || [ "$second" -eq 0 ]; } \
  || fail "two --extract into one folder: $first and $second: $(cat "$work/first" "$work/second")"
grep -Eq 'another package is unpacking|is not empty' "$work/first" "$work/second" \
  || fail "the refused --extract did not say why: $(cat "$work/first" "$work/second")"
# --version checks the script's own lines.
cp "$package" "$work/damaged.run"
damage_byte "$work/damaged.run" $(($(head -n 5 "$package" | wc -c) + 2))
run "--version of a damaged script" 7 'damaged' "$work/damaged.run" --version
rm "$work/damaged.run"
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

# Root runs the package from a folder another account owns, with the sum it expects: it
# unpacks its own copy, beside the target folder (nearest folder there is above it).
mkdir -p "$work/downloads" "$work/start" "$work/full"
cp "$package" "$work/downloads/OrvInstall.run"
chown -R nobody "$work/downloads"
set +e
(cd "$work/start" && "$work/downloads/OrvInstall.run" --silent --accept-license \
  --dir rel/OrvVPN --log install.log --keep --sha256 "$(sha256sum <"$package" | cut -c1-64)" \
  >"$work/silent.out" 2>"$work/silent.err")
status=$?
set -e
[ "$status" -eq 0 ] || fail "the unattended run ended with $status: $(tail -5 "$work/silent.out" "$work/silent.err")"
[ "$(tail -n 1 "$work/silent.out")" = "installed $work/start/rel/OrvVPN" ] \
  || fail "--dir was not taken from the start folder: $(tail -3 "$work/silent.out")"
[ -s "$work/start/install.log" ] || fail "--log did not land in the start folder: $(ls -A "$work/start")"
kept=$(sed -n 's/^OrvInstall\.run: kept the temporary folder //p' "$work/silent.err")
case "$kept" in
  "$work/start/.OrvInstall."*) ;;
  *) fail "--keep did not name a folder beside the target: $(cat "$work/silent.err")" ;;
esac
[ "$(stat -c '%U %a' "$kept")" = "root 700" ] || fail "the kept folder is not root's alone: $(stat -c '%U %a' "$kept")"
cmp -s "$kept/OrvInstall.run" "$package" || fail "root did not unpack its own copy of the package"
[ -x "$kept/OrvVPN/Install" ] || fail "the kept folder lacks the unpacked programs"
# (Qt makes a runtime folder there for root's Install, which has no XDG_RUNTIME_DIR.)
[ -z "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'OrvInstall.*')" ] || fail "the run used TMPDIR: $(ls -A "$TMPDIR")"
echo "ok: relative --dir and --log, unpacked beside the target, --keep and root's own copy"

# Without a target folder the package unpacks in a temporary folder: TMPDIR is too small,
# so it takes the next candidate (a private /var/tmp).
mount -t tmpfs -o size=1m orv-full "$work/full"
mount -t tmpfs -o size=512m orv-var-tmp /var/tmp
run "a full TMPDIR" 0 '^Usage: Install ' env TMPDIR="$work/full" "$package" -- --help
grep -Eq "needs [0-9]+ MiB in a temporary folder; $work/full has 1 MiB free" "$work/out" \
  || fail "no word about the full TMPDIR: $(cat "$work/out")"
left=$(find "$work/full" /var/tmp -mindepth 1 -maxdepth 1 \( -name 'OrvInstall.*' -o -name '.probe' \))
[ -z "$left" ] || fail "the package left files behind: $left"
mkdir "$work/noexec"
mount -t tmpfs -o noexec,size=256m orv-noexec "$work/noexec"
run "a noexec TMPDIR" 0 '^Usage: Install ' env TMPDIR="$work/noexec" "$package" -- --help
left=$(find "$work/noexec" /var/tmp -mindepth 1 -maxdepth 1 \( -name 'OrvInstall.*' -o -name '.probe' \))
[ -z "$left" ] || fail "the package left files behind: $left"
echo "ok: a full or noexec TMPDIR is skipped"

# As root, temporary folders another account can change are skipped (TMPDIR, and the
# runtime folder a user's environment passed on): the package takes HOME here, /var/tmp
# being noexec.
account=orv-stub-$$
useradd --system --no-create-home --shell /usr/sbin/nologin "$account"
trap 'userdel "$account" 2>/dev/null || true; cleanup' EXIT
mkdir -p "$work/foreign-tmp" "$work/foreign-runtime" "$work/root-home"
chown "$account" "$work/foreign-tmp" "$work/foreign-runtime"
chmod 700 "$work/foreign-runtime"
umount /var/tmp
mount -t tmpfs -o noexec,size=512m orv-var-tmp /var/tmp
run "temporary folders of another account" 0 '^Usage: Install ' env TMPDIR="$work/foreign-tmp" \
  XDG_RUNTIME_DIR="$work/foreign-runtime" HOME="$work/root-home" "$package" -- --help
for folder in foreign-tmp foreign-runtime; do
  grep -q "skipping $work/$folder: another account could change it" "$work/out" \
    || fail "$folder was not skipped: $(cat "$work/out")"
  [ -z "$(ls -A "$work/$folder")" ] || fail "the package wrote into $folder: $(ls -A "$work/$folder")"
done
[ -z "$(ls -A "$work/root-home")" ] || fail "the package left files in HOME: $(ls -A "$work/root-home")"
echo "ok: root skips temporary folders another account can change"

# "Continue as administrator" from a package another account can change: that account swaps
# it for another sound package while the stand-in pkexec asks for the password. Root checks
# its own copy against the sum the wizard passed, and refuses.
python3 - "$package" "$work/other.run" <<'PY'
import hashlib, sys
data = open(sys.argv[1], "rb").read()
lines = data.split(b"\n")
payload_line = int([l for l in lines[:40] if l.startswith(b"  payload_line=")][0].split(b"=")[1])
script, payload = lines[:payload_line - 1], b"\n".join(lines[payload_line - 1:])
script = [l.replace(b"  version=", b"  version=9") if l.startswith(b"  version=") else l for l in script]
script[2] = b"# sha256 " + hashlib.sha256(b"\n".join(script[:2] + script[4:]) + b"\n" + payload).hexdigest().encode()
script[3] = b"# script sha256 " + hashlib.sha256(b"\n".join(script[:3] + script[4:]) + b"\n").hexdigest().encode()
open(sys.argv[2], "wb").write(b"\n".join(script) + b"\n" + payload)
PY
run "the other package is sound" 0 'checksum is right' sh "$work/other.run" --check
mkdir "$work/swap" "$work/elevated"
cp "$package" "$work/swap/OrvInstall.run"
chown -R "$account" "$work/swap"
printf '#!/bin/sh\ncp "%s" "%s"\nexec "$@"\n' "$work/other.run" "$work/swap/OrvInstall.run" >"$work/bin/pkexec"
chmod 755 "$work/bin/pkexec"
run "a package swapped during pkexec" 7 'is not the one that was to run' env PATH="$work/bin:$PATH" \
  pkexec /bin/sh "$work/swap/OrvInstall.run" --sha256 "$(sha256sum <"$package" | cut -c1-64)" \
  --silent --accept-license --dir "$work/elevated/OrvVPN"
[ -z "$(ls -A "$work/elevated")" ] && [ -z "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'OrvInstall.*')" ] \
  || fail "the swapped package left something: $(ls -A "$work/elevated" "$TMPDIR")"
echo "ok: a package swapped during pkexec is refused"
