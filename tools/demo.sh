#!/usr/bin/env bash
# The main job on a fresh machine: install the packages, build, make the installer
# package OrvInstall.run, start the local stand-in API server and run the package, which
# starts the Install wizard from its unpacked folder. Everything it installs goes under a
# temporary folder (install folder, menu and autostart entries under a private system
# root), so it needs neither root for the wizard nor the internet.
#
# With a display the wizard is yours to click through. Without one it runs under Xvfb
# and is clicked through automatically ("Quick Install", then "Try It Now").
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./tools/setup.sh

work=$(mktemp -d /tmp/orv-demo.XXXXXX)
echo "making the installer package $work/OrvInstall.run"
./tools/make_release.sh "$work/OrvInstall.run" "$root/build"

standin_pid=""
cleanup() {
  if [ -n "$standin_pid" ]; then kill "$standin_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
# A fresh signing key for this run, shared by the stand-in and the wizard.
sign_key=$(python3 -c 'import secrets, string; print("".join(secrets.choice(string.ascii_letters + string.digits) for _ in range(16)))')
ORV_SIGN_KEY="$sign_key" python3 tools/standin/standin.py --cookie-tool "$root/build/bin/orv-cookie" --port 0 \
  >"$work/standin.out" 2>"$work/standin.log" &
standin_pid=$!
for _ in $(seq 100); do
  grep -q '^PORT ' "$work/standin.out" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/standin.out")
if [ -z "$port" ]; then
  echo "the stand-in API server did not start; see $work/standin.log" >&2
  exit 1
fi
base="http://127.0.0.1:$port"

sysroot="$work/sysroot"
target="$work/installed/OrvVPN"
mkdir -p "$sysroot/usr/share/applications" "$sysroot/etc/xdg/autostart" "$work/installed"
# The package is sealed by its checksum, so the settings travel in the environment.
export ORV_API_DOMAIN="$base" ORV_PUBLIC_IP_URL="$base/ip" ORV_TEST_URL="$base/probe"
export ORV_DISCOVERY_URL_US="$base/discovery/us/cookie.txt" ORV_DISCOVERY_URL_EU="$base/discovery/eu/cookie.txt"
export ORV_DISCOVERY_URL_CA="$base/discovery/ca/cookie.txt" ORV_DISCOVERY_URL_KR="$base/discovery/kr/cookie.txt"
export ORV_SIGN_KEY="$sign_key" ORV_SYSROOT="$sysroot" ORV_INSTALL_PATH="$target"
# The package unpacks here, and removes what it unpacked when the wizard ends.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# The run script starts the client through pkexec, which would ask for an administrator;
# for the demo this stand-in starts it as the current user.
mkdir -p "$work/shim"
printf '#!/bin/sh\nexec "$@"\n' >"$work/shim/pkexec"
chmod 755 "$work/shim/pkexec"
export PATH="$work/shim:$PATH"
export ORV_SUBSTITUTE_RECORD="$work/client-record.jsonl"
export ORV_SUBSTITUTE_RUN_MS=10000

if [ -n "${DISPLAY:-}" ]; then
  "$work/OrvInstall.run" --debug >"$work/install-console.txt" 2>&1
else
  echo "no display: running the wizard under Xvfb and clicking it through"
  # The window is centred on the 1280 x 1024 screen, so its top left is (320, 252).
  # shellcheck disable=SC2016  # the inner script expands its own variables
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    QT_QUICK_BACKEND=software "$1/OrvInstall.run" --debug >"$1/install-console.txt" 2>&1 &
    pid=$!
    sleep 4
    xdotool mousemove 640 535 click 1     # "Quick Install"
    for _ in $(seq 120); do
      sleep 1
      grep -q "copyDirectoryFilesThread result" "$TMPDIR"/OrvInstall.*/OrvVPN/log.txt 2>/dev/null && break
    done
    sleep 7                               # the progress bar runs to 100 %
    xdotool mousemove 640 535 click 1     # "Try It Now"
    wait "$pid"
  ' demo "$work"
fi
python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' \
  "$base/__records" >"$work/standin-records.json" || true

echo
echo "The wizard installed into:      $target"
echo "menu and autostart entries:     $sysroot/usr/share/applications/Orv.desktop"
echo "                                $sysroot/etc/xdg/autostart/Orv.desktop"
echo "Install's console output:       $work/install-console.txt"
echo "requests the stand-in received: $work/standin-records.json"
echo "substitute client starts:       $ORV_SUBSTITUTE_RECORD"
if [ -f "$target/ORV" ]; then
  echo "result: installed ($(find "$target" -type f | wc -l) files)"
else
  echo "result: nothing installed (the wizard was closed before installing?)"
fi
