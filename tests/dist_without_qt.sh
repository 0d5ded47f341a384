#!/usr/bin/env bash
# Runs the installer package on this machine with the machine's own Qt taken away: in a
# private mount namespace, empty files are bind-mounted over every system copy of a
# library the package bundles (and over every other Qt library), and empty folders over
# Qt's plug-in and QML module folders. There the package's Install must start its
# window, the package must install unattended, the installed Update must replace and
# restart the client, and the installed Uninstall must remove the installation, each
# loading only the package's own Qt.
#   dist_without_qt.sh PACKAGE BIN_DIR   (BIN_DIR: the build's programs, which use the machine's Qt)
set -euo pipefail
# shellcheck source=tests/dist_common.sh
. "$(dirname "$0")/dist_common.sh"
expect_arguments "PACKAGE BIN_DIR" 2 "$@"
in_private_mounts "hiding the machine's Qt" "$@"

package=$(readlink -f "$1")
bin=$(readlink -f "$2")

work=$(mktemp -d /tmp/orv-dist-test.XXXXXX)
install_pid=""
cleanup() {
  if [ -n "$install_pid" ]; then kill "$install_pid" 2>/dev/null || true; fi
  if mountpoint -q "$work/noexec"; then umount "$work/noexec"; fi
  rm -rf "$work"
}
trap cleanup EXIT

qt_libs=$(qmake -query QT_INSTALL_LIBS)
qt_plugins=$(qmake -query QT_INSTALL_PLUGINS)
qt_qml=$(qmake -query QT_INSTALL_QML)
payload_line=$(sed -n 's/^ *payload_line=//p' "$package")
mapfile -t bundled < <(tail -n +"$payload_line" "$package" | tar -tzf - | sed -n 's|^OrvVPN/lib/\(..*\)|\1|p')
[ ${#bundled[@]} -gt 0 ] || fail "the package bundles no libraries"

: >"$work/empty-file"
mkdir "$work/empty-folder"
declare -A hidden=()
for lib in "${bundled[@]}" $(cd "$qt_libs" && ls libQt5*.so*); do
  if [ -e "$qt_libs/$lib" ]; then
    real=$(readlink -f "$qt_libs/$lib")
    if [ -z "${hidden[$real]:-}" ]; then
      mount --bind "$work/empty-file" "$real"
      hidden[$real]=1
    fi
  fi
done
mount --bind "$work/empty-folder" "$qt_plugins"
mount --bind "$work/empty-folder" "$qt_qml"
echo "hid ${#hidden[@]} system libraries, $qt_plugins and $qt_qml"

# Nothing may reach the network; the client programs record their starts here.
offline_environment

# The control: a build-tree program, which relies on the machine's Qt, cannot start here.
mkdir "$work/control"
cp "$bin/Update" "$work/control/"
if "$work/control/Update" >"$work/control.out" 2>&1; then
  fail "the machine's Qt is still visible: the build's Update started"
fi
# It fails on the first hidden library it needs (Qt's, or another one the package bundles).
grep -q 'error while loading shared libraries: .*: file too short' "$work/control.out" || fail "the build's Update failed for another reason: $(cat "$work/control.out")"

# Every Qt library a process maps must come from FOLDER.
only_bundled_qt() {
  local pid=$1 folder=$2 maps
  maps=$(awk '{ print $6 }' "/proc/$pid/maps" | sort -u)
  grep -q "^$folder/lib/libQt5Core.so.5\$" <<<"$maps" || fail "process $pid has not loaded $folder/lib/libQt5Core.so.5"
  if grep -E 'libQt5|/qt5/' <<<"$maps" | grep -v "^$folder/"; then
    fail "process $pid loaded the Qt files above from outside $folder"
  fi
}

# 1. The package starts Install's window from its temporary folder.
mkdir "$work/tmp"
TMPDIR="$work/tmp" "$package" >"$work/wizard.out" 2>&1 &
package_pid=$!
for _ in $(seq 600); do
  install_pid=$(pgrep -P "$package_pid" -x Install || true)
  # The document's API client element logs its public-IP lookup when it is created.
  if [ -n "$install_pid" ] && grep -q '获取公网IP' "$work/wizard.out"; then break; fi
  if ! kill -0 "$package_pid" 2>/dev/null; then
    fail "the package ended before Install showed its window: $(tail -5 "$work/wizard.out")"
  fi
  sleep 0.1
done
[ -n "$install_pid" ] || fail "the package did not start Install"
extracted=$(dirname "$(readlink -f "/proc/$install_pid/exe")")
case "$extracted" in
  "$work/tmp/"*) ;;
  *) fail "Install runs from $extracted, not from a folder under TMPDIR" ;;
esac
grep -q '获取公网IP' "$work/wizard.out" || fail "Install's window did not load its document within a minute"
grep -q "^$extracted/qml/QtQuick.2/libqtquick2plugin.so\$" <(awk '{ print $6 }' "/proc/$install_pid/maps") \
  || fail "Install's window did not load the bundled QtQuick module"
if grep -E 'is not installed|plugin cannot be loaded' "$work/wizard.out"; then fail "Install lacks a QML module"; fi
only_bundled_qt "$install_pid" "$extracted"
# Install learns which package started it (to start it again as administrator).
tr '\0' '\n' <"/proc/$install_pid/environ" | grep -qxF "ORV_PACKAGE=$package" \
  || fail "Install's environment lacks ORV_PACKAGE=$package"
# The proxy helper's clean-up commands ran from the package too.
for _ in $(seq 100); do
  grep -q '"args":\["REMOVPAXOVPN"\]' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null && break
  sleep 0.1
done
grep -q '"args":\["REMOVPAXOVPN"\]' "$ORV_SUBSTITUTE_RECORD" || fail "the bundled proxy helper did not run"
# A signal to the package (a supervisor's time-out) ends Install too, and the package ends
# with Install's own code.
kill "$package_pid"
set +e
wait "$package_pid"
status=$?
set -e
for _ in $(seq 50); do kill -0 "$install_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$install_pid" 2>/dev/null; then fail "Install still runs after the package was stopped"; fi
install_pid=""
[ "$status" -eq 143 ] || fail "the package ended with $status, not with Install's end by SIGTERM (143)"
if compgen -G "$work/tmp/OrvInstall.*" >/dev/null; then fail "the package left its temporary folder behind"; fi
echo "ok: the package's Install showed its window with the bundled Qt only"
rm -f "$ORV_SUBSTITUTE_RECORD"

# Every Qt library the runs logged in LD_DEBUG files FILES... was loaded from FOLDER/lib
# (FOLDER is a grep pattern).
qt_loaded_only_from() {
  local folder=$1
  shift
  local inits
  inits=$(grep -h 'calling init: .*libQt5' "$@" | sed 's|/[^/]*/\.\./|/|g')
  if grep -v "calling init: $folder/lib/" <<<"$inits"; then
    fail "the Qt libraries above were loaded from outside $folder/lib"
  fi
  grep -q "calling init: $folder/lib/libQt5Core.so.5" <<<"$inits" || fail "nothing loaded the Qt of $folder"
}

# 2. The package installs unattended into a new folder. It unpacks beside it, in the
# nearest folder there is above it, not in TMPDIR (on a "noexec" file system here, as on
# hardened machines, and /var/tmp a private, empty one).
mkdir "$work/noexec"
mount -t tmpfs -o noexec,size=256m orv-noexec "$work/noexec"
mount -t tmpfs -o size=256m orv-var-tmp /var/tmp
target="$work/target dir/OrvVPN"
set +e
TMPDIR="$work/noexec" LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld-install" \
  "$package" --silent --accept-license --dir "$target" >"$work/silent.out" 2>"$work/silent.err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "the unattended installation ended with $status: $(tail -5 "$work/silent.out" "$work/silent.err")"
[ "$(tail -n 1 "$work/silent.out")" = "installed $target" ] || fail "no closing line: $(tail -5 "$work/silent.out")"
for f in Install Uninstall Update ORV OrvProtocal/ORVproxy qt.conf lib/libQt5Core.so.5 plugins/platforms/libqxcb.so \
         qml/QtQuick.2/qmldir OrvRun.sh UninstallRun.sh; do
  [ -e "$target/$f" ] || fail "the installation lacks $f"
done
left=$(find "$work/noexec" /var/tmp -mindepth 1 -maxdepth 1 \( -name 'OrvInstall.*' -o -name '.probe' \))
[ -z "$left" ] || fail "the package left files behind: $left"
left=$(find "$work" -mindepth 1 -maxdepth 1 -name '.OrvInstall.*')
[ -z "$left" ] || fail "the package left its folder beside the target: $left"
qt_loaded_only_from "$work/\.OrvInstall\.[^/]*/OrvVPN" "$work"/ld-install.*
echo "ok: the package installed unattended from beside the target, with the bundled Qt only"

# 3. The installed Update replaces the client and starts the new one.
rm -f "$ORV_SUBSTITUTE_RECORD"
cp "$target/ORV" "$target/ORVTemp"
echo "new" >>"$target/ORVTemp"
# Signed as a download would be; openssl finds its hidden library in the installation.
LD_LIBRARY_PATH="$target/lib" "$(dirname "$0")/../tools/sign_release.sh" "$bin/../release-keys/test.pem" \
  "$target/ORVTemp" client >"$target/ORVTemp.sig"
LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld-update" "$target/Update" >"$work/update.out" 2>&1 || fail "the installed Update failed"
if [ -e "$target/ORVTemp" ] || ! tail -c 4 "$target/ORV" | grep -q new; then
  fail "Update did not put the new client in place"
fi
grep -q 'rename success!' "$target/updateLog.txt" || fail "Update's log lacks the rename: $(cat "$target/updateLog.txt")"
for _ in $(seq 100); do
  grep -q '"event":"start","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null && break
  sleep 0.1
done
grep -q '"event":"start","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" || fail "the new client did not start"
qt_loaded_only_from "$target" "$work"/ld-update.*
echo "ok: the installed Update replaced and restarted the client with the bundled Qt only"

# 4. The installed Uninstall removes the installation, once the new client has ended.
for _ in $(seq 100); do
  grep -q '"event":"exit","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" && break
  sleep 0.1
done
set +e
LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld-uninstall" \
  "$target/Uninstall" --silent >"$work/uninstall.out" 2>"$work/uninstall.err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "the unattended removal ended with $status: $(tail -5 "$work/uninstall.out" "$work/uninstall.err")"
[ "$(tail -n 1 "$work/uninstall.out")" = "removed $target" ] || fail "no closing line: $(tail -5 "$work/uninstall.out")"
[ ! -e "$target" ] || fail "the installation folder is still there: $(ls -A "$target")"
qt_loaded_only_from "$target" "$work"/ld-uninstall.*
echo "ok: the installed Uninstall removed the installation with the bundled Qt only"
