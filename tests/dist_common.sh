# shellcheck shell=bash disable=SC2154 # `work` is the sourcing test's folder
# Shared by the package tests (sourced first): the failure report, the argument check, a
# private mount namespace, damaging a byte, and an environment in which the
# programs need no display and reach no network, the client programs record their starts in
# $work and the menu and autostart entries go under a private system root in $work.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# expect_arguments USAGE COUNT "$@": the usage line and exit 2 unless the test got COUNT
# arguments.
expect_arguments() {
  local usage=$1 count=$2
  shift 2
  if [ $# -ne "$count" ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
}
# in_private_mounts WHY "$@": runs the test again in a mount namespace of its own, where
# its mounts stay (needs root, which WHY explains).
in_private_mounts() {
  local why=$1
  shift
  if [ "$(id -u)" -ne 0 ]; then
    fail "$why needs a private mount namespace, which needs root"
  fi
  if [ -z "${ORV_PRIVATE_MOUNTS:-}" ]; then
    exec env ORV_PRIVATE_MOUNTS=1 unshare --mount --propagation private "$BASH" "$0" "$@"
  fi
}
# damage_byte FILE OFFSET [CHAR]: flips the lowest bit of that byte, or writes CHAR there.
damage_byte() {
  python3 -c 'import sys
path, offset = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(offset)
    byte = f.read(1)[0]
    f.seek(offset)
    f.write(bytes([byte ^ 0x01]) if len(sys.argv) < 4 else sys.argv[3].encode())' "$@"
}
offline_environment() {
  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
  export ORV_SYSROOT="$work/sysroot"
  export ORV_SUBSTITUTE_RECORD="$work/client-record.jsonl" ORV_SUBSTITUTE_RUN_MS=200
  local var
  for var in ORV_API_DOMAIN ORV_DISCOVERY_URL_US ORV_DISCOVERY_URL_EU ORV_DISCOVERY_URL_CA ORV_DISCOVERY_URL_KR \
             ORV_PUBLIC_IP_URL ORV_TEST_URL; do
    export "$var=http://127.0.0.1:9/unreachable"
  done
  mkdir -p "$ORV_SYSROOT/usr/share/applications" "$ORV_SYSROOT/etc/xdg/autostart"
}
