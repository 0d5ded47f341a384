#!/usr/bin/env bash
# The Windows programs under wine, unattended: Install.exe refuses the folders an
# installation may not go to, installs from the Windows distribution folder into a folder
# with a name outside every code page (files, uninstall entry, shortcuts for every
# account, logon task, service removal, install record), refuses a second folder,
# Update.exe replaces the running client and restarts it, and Uninstall.exe removes it
# all: services, entries and the folder, through its delayed batch file, which goes too.
#   win_lifecycle.sh BIN_DIR DIST_DIR   (BIN_DIR: the Linux build's programs, for the stand-in server)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/win_common.sh
. "$root/tests/win_common.sh" "$@"
need_tools wine wineboot wineserver winepath python3
unset DISPLAY WAYLAND_DISPLAY
# Arguments and file names reach wine as UTF-8.
export LC_ALL=C.UTF-8
start_prefix
start_standin

folder='C:\Program Files (x86)\Орв VPN 奥维'
target="$WINEPREFIX/drive_c/Program Files (x86)/Орв VPN 奥维"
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

# Install.exe --silent --dir $1: exit code 3 and a reason that names $2.
refuses() {
  local status=0 out
  out=$(wine "$work/dist/Install.exe" --silent --accept-license --dir "$1" 2>/dev/null | tr -d '\r') || status=$?
  [ "$status" -eq 3 ] || fail "Install.exe --dir '$1' ended with $status, not 3: $out"
  case $out in
    *"$2"*) ;;
    *) fail "Install.exe --dir '$1' did not name '$2': $out" ;;
  esac
}
echo "--- Install.exe refuses folders"
# A folder every account may change (wine reads the access list from the file's mode).
mkdir -p "$WINEPREFIX/drive_c/OrvOpen"
chmod 777 "$WINEPREFIX/drive_c/OrvOpen"
refuses 'C:\OrvOpen\OrvVPN' 'C:\OrvOpen can be changed by Everyone'
refuses 'C:\windows\OrvVPN' 'inside the Windows folder'
refuses 'C:\Windows\System32\OrvVPN' 'C:\Windows\System32\OrvVPN'
refuses 'C:\ProgramData' 'C:\ProgramData'
refuses 'C:\USERS\PUBLIC\OrvVPN' 'inside the profile folder'
refuses 'C:OrvVPN' 'absolute path'
refuses 'C:\Program Files\CON' 'device name'
refuses 'C:\Program Files\nul.txt' 'device name'
refuses 'C:\Program Files\OrvVPN.' 'ends in a dot or space'
refuses 'C:\Program Files\OrvVPN ' 'ends in a dot or space'
refuses 'Q:\OrvVPN' 'the drive Q:, which does not exist'
[ ! -e "$WINEPREFIX/drive_c/Program Files/CON" ] || fail "a refused folder was made"

echo "--- Install.exe --silent"
status=0
wine "$work/dist/Install.exe" --silent --accept-license --dir "$folder" >"$work/install.out" 2>"$work/install.err" || status=$?
tr -d '\r' <"$work/install.out" | grep -v '^progress' || true
[ "$status" -eq 0 ] || fail "Install.exe ended with $status: $(cat "$work/install.err")"
# The closing line is in the ANSI code page (1252 here): the folder's own letters are "?".
tr -d '\r' <"$work/install.out" | grep -q '^installed C:\\Program Files (x86)\\' || fail "Install.exe did not say installed"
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
[ "$(reg_value "$uninstall_key" QuietUninstallString)" = "\"$folder\\Uninstall.exe\" --silent" ] \
  || fail "QuietUninstallString: $(reg_value "$uninstall_key" QuietUninstallString)"
[ "$(reg_value "$uninstall_key" InstallLocation)" = "$folder" ] || fail "InstallLocation: $(reg_value "$uninstall_key" InstallLocation)"
[ "$(reg_value "$uninstall_key" Publisher)" = OrvVPN ] || fail "Publisher: $(reg_value "$uninstall_key" Publisher)"
[ -n "$(reg_value "$uninstall_key" DisplayVersion)" ] || fail "no DisplayVersion"
[ "$(reg_value "$uninstall_key" NoModify)" = 0x1 ] || fail "NoModify: $(reg_value "$uninstall_key" NoModify)"
[ "$(reg_value "$uninstall_key" NoRepair)" = 0x1 ] || fail "NoRepair: $(reg_value "$uninstall_key" NoRepair)"
size=$(reg_value "$uninstall_key" EstimatedSize)
kib=$(du -sk --apparent-size "$target" | cut -f1)
[ -n "$size" ] && [ $((size)) -gt $((kib * 9 / 10)) ] && [ $((size)) -le "$kib" ] || fail "EstimatedSize $size, the folder $kib KiB"
# The shortcuts are every account's.
desktop="$WINEPREFIX/drive_c/users/Public/Desktop/OrvVPN.lnk"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
link_points_at "$desktop" "$folder\\ORV.exe" || fail "no desktop shortcut to the client: $desktop"
link_points_at "$menu/OrvVPN.lnk" "$folder\\ORV.exe" || fail "no menu shortcut to the client"
link_points_at "$menu/UninstallOrvVPN.lnk" "$folder\\Uninstall.exe" || fail "no menu shortcut to the uninstaller"
grep -qx OrvVpnStart "$work/schtasks-tasks.txt" 2>/dev/null || fail "the logon task was not created"
# For whoever logs on (INTERACTIVE), with their highest rights, starting this folder's client.
created=$(tr -d '\r' <"$work/schtasks-record.txt" | grep -A6 -x /create | paste -sd ' ')
for part in "/create /tn OrvVpnStart /xml " "<Command>$folder\\ORV.exe</Command>" "<GroupId>S-1-5-4</GroupId>" \
            "<RunLevel>HighestAvailable</RunLevel>" "<LogonTrigger><Enabled>true</Enabled></LogonTrigger>"; do
  case $created in
    *"$part"*) ;;
    *) fail "the task tool was called otherwise (no $part): $created" ;;
  esac
done
for service in OrvService LocalService; do
  if wine sc query "$service" >/dev/null 2>&1; then fail "the service $service is still there"; fi
done
python3 - "$target/InstallRecord.json" "$folder" <<'PY' || fail "the install record is not complete"
import json, sys
record = json.load(open(sys.argv[1], encoding="utf-8"))
text = json.dumps(record)
assert "ORV.exe" in text and "OrvVpnStart" in text and "OrvVPN.lnk" in text and "UninstallString" in text, text
PY
for helper in autostart.bat deleteautostart.bat; do
  [ ! -e "$work/dist/$helper" ] && [ ! -e "$work/run/$helper" ] || fail "$helper was written outside the temporary folder"
done
# One installation per machine: a second folder would take its uninstall entry over.
refuses 'C:\Program Files\OrvVPN' 'OrvVPN is installed in C:\Program Files (x86)\'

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
# The client's service, as the client installs it: Uninstall stops and deletes it.
cp "$work/dist/Local.exe" "$WINEPREFIX/drive_c/windows/Local.exe"
wine sc create OrvService binPath= 'C:\windows\Local.exe' >/dev/null || fail "sc create OrvService"
status=0
wine "$target/Uninstall.exe" --silent >"$work/uninstall.out" 2>&1 || status=$?
[ "$status" -eq 6 ] || fail "Uninstall.exe while the client runs ended with $status, not 6"
wine taskkill /f /im ORV.exe >/dev/null 2>&1 || fail "the restarted client could not be ended"
status=0
wine "$target/Uninstall.exe" --silent >"$work/uninstall.out" 2>"$work/uninstall.err" || status=$?
tr -d '\r' <"$work/uninstall.out"
[ "$status" -eq 0 ] || fail "Uninstall.exe ended with $status: $(cat "$work/uninstall.err")"
for value in DisplayName UninstallString DisplayIcon QuietUninstallString InstallLocation Publisher DisplayVersion; do
  [ -z "$(reg_value "$uninstall_key" "$value")" ] || fail "the registry value $value is still there"
done
for link in "$desktop" "$menu/OrvVPN.lnk" "$menu/UninstallOrvVPN.lnk"; do
  [ ! -e "$link" ] || fail "the shortcut is still there: $link"
done
! grep -qx OrvVpnStart "$work/schtasks-tasks.txt" || fail "the logon task is still there"
tr -d '\r' <"$work/schtasks-record.txt" | grep -A4 -x /delete | paste -sd ' ' \
  | grep -qF "/delete /tn OrvVpnStart /f" || fail "the task tool was not asked to delete the task"
if wine sc query OrvService >/dev/null 2>&1; then fail "the service OrvService is still there"; fi
[ ! -e "$WINEPREFIX/drive_c/windows/Local.exe" ] || fail "the service program is still there"
# A batch file in the temporary folder waits for Uninstall.exe to end, removes the rest
# and then itself.
wait_for 90 test ! -e "$target" || fail "the installation folder is still there: $(find "$target" | head)"
leftovers() { find "$work/run" "$work/dist" "$WINEPREFIX/drive_c/users" -name 'deal*' 2>/dev/null; }
wait_for 10 test -z "$(leftovers)" || fail "the self-removal left $(leftovers)"
echo "PASS"
