#!/usr/bin/env bash
# The Windows programs under wine, unattended: Install.exe installs from the Windows
# distribution folder (files, registry values, shortcuts, logon task, service removal,
# install record), Update.exe replaces the running client and restarts it, and
# Uninstall.exe removes it all, its delayed batch file included.
#   win_lifecycle.sh BIN_DIR DIST_DIR   (BIN_DIR: the Linux build's programs, for the stand-in server)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/win_common.sh
. "$root/tests/win_common.sh" "$@"
need_tools wine wineboot wineserver winepath python3
unset DISPLAY WAYLAND_DISPLAY
start_prefix
start_standin

folder='C:\Program Files (x86)\Orv VPN'
target="$WINEPREFIX/drive_c/Program Files (x86)/Orv VPN"
uninstall_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\OrvVpn'
ORV_SUBSTITUTE_RECORD=$(winepath -w "$work/client-record.jsonl")
export ORV_SUBSTITUTE_RECORD
# Whether the client has been started at least $1 times.
client_started() {
  [ "$(grep -c '"event":"start","name":"ORV.exe"' "$work/client-record.jsonl" 2>/dev/null)" -ge "$1" ]
}

# The client's services from an earlier installation: Install stops and deletes them.
for service in OrvService LocalService; do
  wine sc create "$service" binPath= 'C:\windows\Local.exe' >/dev/null || fail "sc create $service"
done
cp -r "$dist" "$work/dist"
# From a folder of its own: Install writes its settings file into the working folder.
mkdir -p "$work/run"
cd "$work/run"

echo "--- Install.exe --silent"
status=0
wine "$work/dist/Install.exe" --silent --accept-license --dir "$folder" >"$work/install.out" 2>"$work/install.err" || status=$?
tr -d '\r' <"$work/install.out" | grep -v '^progress' || true
[ "$status" -eq 0 ] || fail "Install.exe ended with $status: $(cat "$work/install.err")"
tr -d '\r' <"$work/install.out" | grep -qx "installed C:/Program Files (x86)/Orv VPN" \
  || fail "Install.exe did not say installed"
for file in Install.exe Uninstall.exe Update.exe ORV.exe Local.exe OrvProtocal/ORVproxy.exe Qt5Core.dll qt.conf \
            plugins/platforms/qwindows.dll qml/QtQuick.2/qmldir InstallRecord.json; do
  [ -f "$target/$file" ] || fail "not installed: $file"
done
cmp -s "$dist/ORV.exe" "$target/ORV.exe" || fail "the installed client differs from the distribution's"
for program in Install Uninstall Update; do
  grep -aq 'level="requireAdministrator"' "$target/$program.exe" || fail "$program.exe asks for no administrator rights"
done
[ "$(reg_value "$uninstall_key" DisplayName)" = "OrvVPN" ] || fail "DisplayName: $(reg_value "$uninstall_key" DisplayName)"
[ "$(reg_value "$uninstall_key" UninstallString)" = "\"$folder\\Uninstall.exe\"" ] \
  || fail "UninstallString: $(reg_value "$uninstall_key" UninstallString)"
[ "$(reg_value "$uninstall_key" DisplayIcon)" = "$folder\\Uninstall.exe" ] \
  || fail "DisplayIcon: $(reg_value "$uninstall_key" DisplayIcon)"
desktop="$users/Desktop/OrvVPN.lnk"
menu="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
link_points_at "$desktop" "$folder\\ORV.exe" || fail "no desktop shortcut to the client: $desktop"
link_points_at "$menu/OrvVPN.lnk" "$folder\\ORV.exe" || fail "no menu shortcut to the client"
link_points_at "$menu/UninstallOrvVPN.lnk" "$folder\\Uninstall.exe" || fail "no menu shortcut to the uninstaller"
grep -qx OrvVpnStart "$work/schtasks-tasks.txt" 2>/dev/null || fail "the logon task was not created"
tr -d '\r' <"$work/schtasks-record.txt" | grep -A12 -x /create | paste -sd ' ' \
  | grep -qF "/create /tn OrvVpnStart /tr \"$folder\\ORV.exe\" /sc onlogon /RL HIGHEST /IT /f" \
  || fail "the task tool was called otherwise: $(tr '\r\n' '  ' <"$work/schtasks-record.txt")"
for service in OrvService LocalService; do
  if wine sc query "$service" >/dev/null 2>&1; then fail "the service $service is still there"; fi
done
python3 - "$target/InstallRecord.json" "$folder" <<'PY' || fail "the install record is not complete"
import json, sys
record = json.load(open(sys.argv[1], encoding="utf-8"))
text = json.dumps(record)
assert "ORV.exe" in text and "OrvVpnStart" in text and "OrvVPN.lnk" in text and "UninstallString" in text, text
PY

echo "--- Update.exe replaces the running client"
wine "$target/ORV.exe" >/dev/null 2>&1 &
client_pid=$!
wait_for 60 client_started 1 || fail "the client did not start"
cp "$target/ORV.exe" "$target/ORVTemp.exe"
printf 'the new client' >>"$target/ORVTemp.exe"
cp "$target/ORVTemp.exe" "$work/new-client.exe"
# Signed as a download would be, with the Windows build's test key.
test_key="$dist/../build/release-keys/test.pem"
"$root/tools/sign_release.sh" "$test_key" "$target/ORVTemp.exe" client >"$target/ORVTemp.exe.sig"
wine "$target/Update.exe" >"$work/update.out" 2>&1 &
update_pid=$!
# Update holds its lock while it waits for the client; the client then ends as it does
# after starting Update.
wait_for 60 test -e "$target/Update.lock" || fail "Update.exe did not start waiting"
[ -f "$target/ORVTemp.exe" ] || fail "Update.exe replaced the client while it ran"
wine taskkill /f /im ORV.exe >/dev/null 2>&1 || fail "the client could not be ended"
wait "$client_pid" || true
status=0
wait "$update_pid" || status=$?
[ "$status" -eq 0 ] || fail "Update.exe ended with $status"
cmp -s "$work/new-client.exe" "$target/ORV.exe" || fail "ORV.exe is not the new client: $(cat "$target/updateLog.txt")"
[ ! -e "$target/ORVTemp.exe" ] || fail "ORVTemp.exe is still there"
wait_for 60 client_started 2 || fail "Update.exe did not restart the client"

echo "--- Update.exe without a new client, and with one that cannot start"
wine taskkill /f /im ORV.exe >/dev/null 2>&1 || fail "the restarted client could not be ended"
status=0
wine "$target/Update.exe" >/dev/null 2>&1 || status=$?
[ "$status" -eq 5 ] || fail "Update.exe without ORVTemp.exe ended with $status, not 5"
cp "$target/ORV.exe" "$work/current-client.exe"
head -c 4096 "$target/ORV.exe" >"$target/ORVTemp.exe"
"$root/tools/sign_release.sh" "$test_key" "$target/ORVTemp.exe" client >"$target/ORVTemp.exe.sig"
status=0
wine "$target/Update.exe" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "Update.exe with a broken new client ended with $status, not 1"
cmp -s "$work/current-client.exe" "$target/ORV.exe" || fail "the earlier ORV.exe was not put back: $(cat "$target/updateLog.txt")"
[ ! -e "$target/ORV.exe.previous" ] || fail "ORV.exe.previous is still there"
wait_for 60 client_started 3 || fail "Update.exe did not start the earlier client again"

echo "--- Uninstall.exe --silent"
status=0
wine "$target/Uninstall.exe" --silent >"$work/uninstall.out" 2>&1 || status=$?
[ "$status" -eq 6 ] || fail "Uninstall.exe while the client runs ended with $status, not 6"
wine taskkill /f /im ORV.exe >/dev/null 2>&1 || fail "the restarted client could not be ended"
status=0
wine "$target/Uninstall.exe" --silent >"$work/uninstall.out" 2>"$work/uninstall.err" || status=$?
tr -d '\r' <"$work/uninstall.out"
[ "$status" -eq 0 ] || fail "Uninstall.exe ended with $status: $(cat "$work/uninstall.err")"
for value in DisplayName UninstallString DisplayIcon; do
  [ -z "$(reg_value "$uninstall_key" "$value")" ] || fail "the registry value $value is still there"
done
for link in "$desktop" "$menu/OrvVPN.lnk" "$menu/UninstallOrvVPN.lnk"; do
  [ ! -e "$link" ] || fail "the shortcut is still there: $link"
done
! grep -qx OrvVpnStart "$work/schtasks-tasks.txt" || fail "the logon task is still there"
tr -d '\r' <"$work/schtasks-record.txt" | grep -A4 -x /delete | paste -sd ' ' \
  | grep -qF "/delete /tn OrvVpnStart /f" || fail "the task tool was not asked to delete the task"
# The batch file, written into Uninstall's working folder, waits about nine seconds for
# Uninstall.exe to end, then removes the rest.
[ -f "$work/run/deal.bat" ] || fail "no self-removal batch file"
wait_for 90 test ! -e "$target" || fail "the installation folder is still there: $(find "$target" | head)"
echo "PASS"
