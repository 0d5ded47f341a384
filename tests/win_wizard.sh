#!/usr/bin/env bash
# The Install wizard under wine on an X server of its own (the windows platform plug-in,
# the software scene graph): its first screen is shown and drawn, and "Quick Install"
# installs, then "Try It Now" starts the client and ends the wizard.
#   win_wizard.sh BIN_DIR DIST_DIR   (BIN_DIR: the Linux build's programs, for the stand-in server)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/win_common.sh
. "$root/tests/win_common.sh" "$@"
need_tools wine wineboot wineserver winepath python3 Xvfb xdotool xwd
unset WAYLAND_DISPLAY

# An X server of its own, with the first free display number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'cleanup; kill "$xvfb_pid" 2>/dev/null || true' EXIT
wait_for 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
start_prefix
start_standin

folder='C:\Program Files (x86)\Orv VPN'
target="$WINEPREFIX/drive_c/Program Files (x86)/Orv VPN"
export ORV_INSTALL_PATH="$folder" QT_QUICK_BACKEND=software
ORV_SUBSTITUTE_RECORD=$(winepath -w "$work/client-record.jsonl")
export ORV_SUBSTITUTE_RECORD
cp -r "$dist" "$work/dist"
mkdir -p "$work/run"
cd "$work/run"
wine "$work/dist/Install.exe" >"$work/install.out" 2>&1 &
install_pid=$!

# The wizard's window: the visible one of its size (640 x 520).
window=""
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 520 ]; then
      window=$id left=$X top=$Y
      return 0
    fi
  done
  return 1
}
wait_for 120 find_window || fail "no wizard window: $(tr -d '\r' <"$work/install.out" | tail -n 20)"
# The first screen is ready once it has asked the server for its start-up data.
wait_for 60 server_saw /api/system/index || fail "the wizard did not ask for the start-up data"

# Drawn: the picture of the window holds the screen's many colours, not one fill.
xwd -silent -id "$window" >"$work/first-screen.xwd" || fail "no picture of the window"
python3 - "$work/first-screen.xwd" <<'PY' || fail "the first screen is empty"
import struct, sys
data = open(sys.argv[1], "rb").read()
header = struct.unpack(">25I", data[:100])
header_size, width, height, bits, line = header[0], header[4], header[5], header[11], header[12]
pixels = data[header_size + header[19] * 12:]
assert bits == 32, bits
colours = {pixels[y * line + x * 4: y * line + x * 4 + 3] for y in range(0, height, 2) for x in range(0, width, 2)}
print("first screen: %dx%d, %d colours" % (width, height, len(colours)))
sys.exit(0 if len(colours) >= 16 else 1)
PY

# Clicks go to the button at (320, 283): "Quick Install", later "Try It Now". A click may
# be lost while the program is busy: click again until the state shows it arrived.
click_until() {
  local seconds=$1 _
  shift
  for _ in $(seq $((seconds / 2))); do
    xdotool mousemove --sync $((left + 320)) $((top + 283)) click 1
    wait_for 2 "$@" && return 0
  done
  return 1
}
click_until 60 server_saw /api/system/log || fail "\"Quick Install\" did not start the installation"
wait_for 120 test -f "$target/InstallRecord.json" || fail "nothing installed: $(tr -d '\r' <"$work/install.out" | tail -n 20)"
installer_gone() { ! kill -0 "$install_pid" 2>/dev/null; }
click_until 120 installer_gone || fail "\"Try It Now\" did not end the wizard"
status=0
wait "$install_pid" || status=$?
[ "$status" -eq 0 ] || fail "Install.exe ended with $status"
for file in Install.exe Uninstall.exe Update.exe ORV.exe OrvProtocal/ORVproxy.exe Qt5Quick.dll; do
  [ -f "$target/$file" ] || fail "not installed: $file"
done
[ "$(reg_value 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\OrvVpn' DisplayName)" = OrvVPN ] \
  || fail "no uninstall entry in the registry"
wait_for 30 grep -q '"event":"start","name":"ORV.exe"' "$work/client-record.jsonl" \
  || fail "\"Try It Now\" did not start the client"
echo "PASS"
