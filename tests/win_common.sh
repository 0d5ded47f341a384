# shellcheck shell=bash
# Shared by the wine tests, sourced with the test's arguments BIN_DIR (the Linux build's
# programs, for the stand-in server) and DIST_DIR (the Windows distribution folder of
# tools/windows/build.sh): a fresh wine prefix with the stand-in task tool, the stand-in
# API server on loopback HTTP, and small checks. The sourcing script sets root.
# shellcheck disable=SC2154  # root comes from the sourcing script
if [ $# -ne 2 ]; then
  echo "usage: $0 BIN_DIR DIST_DIR" >&2
  exit 2
fi
bin=$(readlink -f "$1")
dist=$(readlink -f "$2")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool not found (tools/packages.txt)"
  done
  if [ ! -f "$dist/Install.exe" ]; then
    # Built by tools/windows/build.sh, which needs the Qt for Windows archive.
    local archive=${ORV_WINQT_ARCHIVE:-$root/../shared/winqt/winqt-5.15.8-mingw64.tar.xz}
    if [ ! -f "$archive" ] && [ "${CI:-}" != true ]; then
      echo "SKIP: no Qt for Windows archive at $archive (docs/windows.md says where it comes from)" >&2
      exit 77
    fi
    fail "no Windows distribution folder at $dist: tools/windows/build.sh builds it"
  fi
  [ -x "$bin/orv-cookie" ] || fail "no $bin/orv-cookie: build the project first"
}

work=$(mktemp -d /tmp/orv-wine-test.XXXXXX)
standin_pid=""
cleanup() {
  if [ -n "$standin_pid" ]; then kill "$standin_pid" 2>/dev/null || true; fi
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  if [ -n "${ORV_KEEP_WINE_TEST:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A prefix of its own with its own home (the desktop folder links there); no menu entries
# for the host, no add-on downloads, and the task tool is the stand-in in the system folder.
start_prefix() {
  export WINEPREFIX="$work/prefix" HOME="$work/home" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;schtasks.exe=n"
  mkdir -p "$HOME"
  timeout 180 wineboot -i >/dev/null 2>&1 || fail "wineboot did not set up the prefix"
  timeout 60 wineserver -w
  local cxx=${ORV_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
  "$cxx" -std=c++17 -O1 -Wall -Wextra -Werror -static -DUNICODE -D_UNICODE "$root/tests/win32/standin_schtasks.cpp" \
    -lshell32 -o "$WINEPREFIX/drive_c/windows/system32/schtasks.exe" || fail "the task tool stand-in did not build"
  ORV_STANDIN_RECORD=$(winepath -w "$work/schtasks-record.txt")
  ORV_STANDIN_TASKS=$(winepath -w "$work/schtasks-tasks.txt")
  export ORV_STANDIN_RECORD ORV_STANDIN_TASKS
  # The prefix's user folder, for the scripts that source this file.
  # shellcheck disable=SC2034
  users=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
}

start_standin() {
  ORV_SIGN_KEY=orvWineTestKey16 python3 "$root/tools/standin/standin.py" --cookie-tool "$bin/orv-cookie" \
    --port-file "$work/standin.port" >"$work/standin.out" 2>"$work/standin.log" &
  standin_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$work/standin.port" ] && break
    sleep 0.1
  done
  [ -s "$work/standin.port" ] || fail "the stand-in API server did not start: $(cat "$work/standin.log")"
  local base
  base="http://127.0.0.1:$(cat "$work/standin.port")"
  export ORV_SIGN_KEY=orvWineTestKey16 ORV_API_DOMAIN="$base" ORV_PUBLIC_IP_URL="$base/ip" ORV_TEST_URL="$base/probe"
  export ORV_DISCOVERY_URL_US="$base/discovery/us/cookie.txt" ORV_DISCOVERY_URL_EU="$base/discovery/eu/cookie.txt"
  export ORV_DISCOVERY_URL_CA="$base/discovery/ca/cookie.txt" ORV_DISCOVERY_URL_KR="$base/discovery/kr/cookie.txt"
  export ORV_REQUEST_TIMEOUT_MS=5000
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1 _
  shift
  for _ in $(seq $((seconds * 4))); do
    "$@" && return 0
    sleep 0.25
  done
  return 1
}

# The registry value $2 of key $1 (empty when absent): a text as it is, a number as
# "0x1". Read from an export, which is UTF-16 whatever wine's code page.
reg_value() {
  rm -f "$work/reg-export.reg"
  wine reg export "$1" "$(winepath -w "$work/reg-export.reg")" /y >/dev/null 2>&1 || return 0
  python3 - "$work/reg-export.reg" "$2" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16")
for line in text.splitlines():
    m = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
    if not m or re.sub(r'\\(.)', r'\1', m.group(1)) != sys.argv[2]:
        continue
    data = m.group(2)
    if data.startswith("dword:"):
        print(hex(int(data[6:], 16)))
    elif data.startswith('"'):
        print(re.sub(r'\\(.)', r'\1', data[1:-1]))
PY
}

# A shell link holds its target's path, in the ANSI or in the UTF-16 form (a name outside
# the ANSI code page: its folder and its name, in UTF-16).
link_points_at() {
  python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
target = sys.argv[2]
folder, _, name = target.rpartition("\\")
found = target.encode("utf-16-le") in data or (max(map(ord, target)) < 256 and target.encode("latin-1") in data) \
    or (folder.encode("utf-16-le") in data and name.encode("utf-16-le") in data)
sys.exit(0 if data[:4] == b"\x4c\x00\x00\x00" and found else 1)
PY
}

# Whether the stand-in server has seen a request for path $1.
server_saw() {
  python3 - "http://127.0.0.1:$(cat "$work/standin.port")/__records" "$1" <<'PY'
import json, sys, urllib.request
records = json.load(urllib.request.urlopen(sys.argv[1], timeout=10))
sys.exit(0 if any(r["path"].split("?")[0] == sys.argv[2] for r in records) else 1)
PY
}
