#!/usr/bin/env bash
# The main job on a fresh machine: install the packages, build, make the installer
# package OrvInstall.run, start the local stand-in API server and run the package, which
# starts the Install wizard from its unpacked folder. Everything it installs goes under a
# temporary folder (install folder, menu and autostart entries under a private system
# root), so it needs neither root for the wizard nor the internet.
#
# With a display the wizard is yours to click through. Without one it runs under Xvfb
# and is driven by what it shows and does, each step within a deadline: the window, the
# first answer of the stand-in, "Quick Install" until the installation reports to the
# stand-in, the installation record in the install folder (the copy is in place), "Try It
# Now" until the wizard ends, and the client's start. The last line says "result: installed (N files)" or
# "result: failed: <what did not happen in time>" (exit code 1), with what the wizard showed
# and said. The wizard runs in a session bus of its own; the demo stops everything it
# started. Its work folder (the package, the installation, the logs; about 110 MB) is removed
# at the end unless --keep is given or the demo failed; the last lines say where it is.
#   tools/demo.sh [--no-setup] [--keep]   (--no-setup: use the existing build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
setup=1 keep=""
for arg in "$@"; do
  case $arg in
    --no-setup) setup="" ;;
    --keep) keep=1 ;;
    *) echo "usage: $0 [--no-setup] [--keep]" >&2; exit 2 ;;
  esac
done
if [ -n "$setup" ]; then ./tools/setup.sh; fi

work=$(mktemp -d /tmp/orv-demo.XXXXXX)
echo "work folder: $work"
echo "making the installer package $work/OrvInstall.run"
./tools/make_release.sh "$work/OrvInstall.run" "$root/build"

standin_pid=""
export ORV_SUBSTITUTE_RECORD="$work/client-record.jsonl"
# Stops what the demo started: the stand-in, and client programs still running; waits (up
# to 10 s) until they have ended, as they note their end in the work folder.
cleanup() {
  local pids="" pid="" _
  if [ -n "$standin_pid" ]; then pids=$standin_pid; fi
  if [ -f "$ORV_SUBSTITUTE_RECORD" ]; then
    pids="$pids $(sed -n 's/.*"event":"start".*"pid":\([0-9]*\).*/\1/p' "$ORV_SUBSTITUTE_RECORD")"
  fi
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 100); do
    for pid in $pids; do kill -0 "$pid" 2>/dev/null && break; pid=""; done
    [ -n "$pid" ] || break
    sleep 0.1
  done
  standin_pid=""
}
trap cleanup EXIT
# A fresh signing key for this run, shared by the stand-in and the wizard.
sign_key=$(python3 -c 'import secrets, string; print("".join(secrets.choice(string.ascii_letters + string.digits) for _ in range(16)))')
ORV_SIGN_KEY="$sign_key" python3 tools/standin/standin.py --cookie-tool "$root/build/bin/orv-cookie" --port 0 \
  >"$work/standin.out" 2>"$work/standin.log" &
standin_pid=$!
for _ in $(seq 300); do
  grep -q '^PORT ' "$work/standin.out" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/standin.out")
if [ -z "$port" ]; then
  echo "result: failed: the stand-in API server did not start within 30 s (see $work/standin.log)"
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
export ORV_SUBSTITUTE_RUN_MS=10000

# Drives the wizard under Xvfb; prints "failed: ..." and ends with 1 when a step does not
# happen within its deadline. Whatever it started ends with it.
# shellcheck disable=SC2317 # its checks run through `within`
drive() {
  local work=$1 base=$2 package_pid install_pid="" x y
  QT_QUICK_BACKEND=software "$work/OrvInstall.run" --debug >"$work/install-console.txt" 2>&1 &
  package_pid=$!
  trap 'kill "$package_pid" 2>/dev/null || true' EXIT
  # within SECONDS WHAT COMMAND...: runs COMMAND every half second until it succeeds.
  within() {
    local seconds=$1 what=$2 deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until "$@"; do
      if [ "$SECONDS" -ge "$deadline" ]; then
        echo "failed: $what within $seconds s$(shown)"
        exit 1
      fi
      sleep 0.5
    done
  }
  # What Install showed and said, for a failure to name its real cause: the titles and
  # sizes of its windows, and its last warning or error.
  shown() {
    local id said="" windows=""
    if [ -n "$install_pid" ]; then
      for id in $(timeout 10 xdotool search --onlyvisible --pid "$install_pid" 2>/dev/null); do
        eval "$(timeout 10 xdotool getwindowgeometry --shell "$id")"
        windows="$windows, \"$(timeout 10 xdotool getwindowname "$id" 2>/dev/null)\" ${WIDTH}x$HEIGHT"
      done
    fi
    said=$(grep -a -E '^\[(Error|Critical|Fatal)\]' "$work/install-console.txt" 2>/dev/null | tail -n 1 \
      | sed -E 's/^\[[A-Za-z]+\]//; s/\r$//')
    [ -z "$windows" ] || printf '; Install shows %s' "${windows#, }"
    [ -z "$said" ] || printf '; Install said: %s' "$said"
  }
  install_started() { install_pid=$(pgrep -P "$package_pid" -x Install || true); [ -n "$install_pid" ]; }
  window_shown() {
    local id
    # A wizard that ended (the notice of another Install closes by itself) shows no window.
    if ! kill -0 "$package_pid" 2>/dev/null; then
      echo "failed: the wizard ended before its window appeared$(shown)"
      exit 1
    fi
    for id in $(timeout 10 xdotool search --onlyvisible --pid "$install_pid" 2>/dev/null); do
      eval "$(timeout 10 xdotool getwindowgeometry --shell "$id")"
      # shellcheck disable=SC2153 # set by the eval
      if [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 520 ]; then x=$X y=$Y; return 0; fi
    done
    return 1
  }
  standin_saw() {
    python3 -c 'import sys, urllib.request
sys.exit(sys.argv[2] not in urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' \
      "$base/__records" "\"$1\""
  }
  # Clicks the button of the first and the last screen, at (320, 283) in the window, and
  # gives the wizard a second and a half to show that the click took. The pointer comes
  # onto the button from beside it: a button that appears under a resting pointer takes
  # no click until the pointer moves.
  click_until() {
    local _
    timeout 10 xdotool mousemove --sync $((x + 300)) $((y + 270)) sleep 0.2 \
      mousemove --sync $((x + 320)) $((y + 283)) sleep 0.2 click 1 || true
    for _ in 1 2 3; do
      "$@" && return 0
      sleep 0.5
    done
    return 1
  }
  # The installation record goes in with the copy, when the copy is swapped into place.
  copy_done() { [ -f "$ORV_INSTALL_PATH/InstallRecord.json" ]; }
  wizard_ended() { ! kill -0 "$package_pid" 2>/dev/null; }
  client_started() { grep -qs '"event":"start","name":"ORV"' "$ORV_SUBSTITUTE_RECORD"; }

  within 120 "the package did not start Install" install_started
  within 120 "the wizard's window did not appear" window_shown
  within 60 "the wizard did not reach the stand-in API server" standin_saw /api/system/index
  within 60 "\"Quick Install\" did not start the installation" click_until standin_saw /api/system/log
  within 180 "the copy did not end" copy_done
  # The finish screen follows the progress bar; until then the button does nothing.
  within 120 "\"Try It Now\" did not end the wizard" click_until wizard_ended
  trap - EXIT
  wait "$package_pid" || { echo "failed: the wizard ended with exit code $?"; exit 1; }
  within 30 "the installed client did not start" client_started
}

# The wizard gets a session bus of its own, which ends with it: nothing starts one for it
# that would outlive the demo.
if [ -n "${DISPLAY:-}" ]; then
  status=0
  dbus-run-session -- "$work/OrvInstall.run" --debug >"$work/install-console.txt" 2>&1 || status=$?
  outcome=""
  [ "$status" -eq 0 ] || outcome="failed: the wizard ended with exit code $status"
else
  echo "no display: running the wizard under Xvfb and driving it"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    bash -c "$(declare -f drive); drive \"\$@\"" demo "$work" "$base" \
    >"$work/drive.out" 2>&1 || status=$?
  outcome=$(grep -m 1 '^failed: ' "$work/drive.out" || true)
  if [ "$status" -ne 0 ] && [ -z "$outcome" ]; then
    outcome="failed: driving the wizard under Xvfb ended with exit code $status (see $work/drive.out)"
  fi
fi
python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' \
  "$base/__records" >"$work/standin-records.json" || true

echo
echo "The wizard installed into:      $target"
echo "menu and autostart entries:     $sysroot/usr/share/applications/Orv.desktop"
echo "                                $sysroot/etc/xdg/autostart/Orv.desktop"
echo "Install's console output:       $work/install-console.txt"
echo "requests the stand-in received: $work/standin-records.json"
echo "substitute client starts:       $ORV_SUBSTITUTE_RECORD"
if [ -z "$outcome" ] && [ ! -f "$target/ORV" ]; then
  outcome="failed: nothing installed (the wizard was closed before installing)"
fi
if [ -n "$outcome" ] || [ -n "$keep" ]; then
  echo "work folder (kept):             $work"
else
  files=$(find "$target" -type f | wc -l)
  cleanup
  rm -rf "$work"
  echo "work folder (removed; --keep keeps it): $work"
fi
if [ -n "$outcome" ]; then
  echo "result: $outcome"
  exit 1
fi
echo "result: installed (${files:-$(find "$target" -type f | wc -l)} files)"
