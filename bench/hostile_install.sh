#!/usr/bin/env bash
# Install --silent against hostile servers: elapsed time and peak memory of each run.
#   flock /tmp/orv-client.lock bench/hostile_install.sh [timeout-ms=3000] [build-folder=build]
# Each fault of the stand-in server (tools/standin/standin.py) answers every discovery
# copy, the report and the public-IP lookup; the baseline is the same run against a
# well-behaved stand-in. The target: each run ends within the request time-out plus two
# seconds, with a peak resident size under 100 MB. Runs Install, so it takes the
# client-process lock.
set -euo pipefail
timeout_ms="${1:-3000}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(readlink -f "${2:-$root/build}")"
work=$(mktemp -d /tmp/orv-hostile-bench.XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

dist="$work/dist"
mkdir -p "$dist/OrvProtocal" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/bin/Install" "$dist/"
cp "$build/substitute/ORV" "$dist/"
cp "$build/substitute/OrvProtocal/ORVproxy" "$dist/OrvProtocal/"

export ORV_SIGN_KEY="${ORV_SIGN_KEY:-Orv7kQ2mZx9Lp4Ts}"
python3 "$root/tools/standin/standin.py" --cookie-tool "$build/bin/orv-cookie" \
  --port-file "$work/port" >/dev/null 2>"$work/standin.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
base="http://127.0.0.1:$(cat "$work/port")"

export ORV_SYSROOT="$work/sysroot" XDG_RUNTIME_DIR="$work/runtime"
export ORV_SUBSTITUTE_RECORD="$work/substitutes.jsonl"
export ORV_REQUEST_TIMEOUT_MS="$timeout_ms" ORV_PUBLIC_IP_RETRY_MS=60000
export ORV_API_DOMAIN="$base" ORV_PUBLIC_IP_URL="$base/ip" ORV_TEST_URL="$base/probe"
for loc in us eu ca kr; do
  export "ORV_DISCOVERY_URL_${loc^^}=$base/discovery/$loc/cookie.txt"
done

scenario() {
  curl -s -X POST -d "$1" "$base/__reset" >/dev/null
  curl -s -X POST -d "$1" "$base/__scenario" >/dev/null
}

printf '%-12s %9s %9s %6s\n' fault seconds peak_MB exit
for fault in none headerflood trickle endless stall; do
  if [ "$fault" = none ]; then
    entry='{}'
  else
    entry="{\"fault\": \"$fault\"}"
  fi
  scenario "{\"discovery\": {\"us\": $entry, \"eu\": $entry, \"ca\": $entry, \"kr\": $entry},
             \"publicIp\": [$entry], \"endpoints\": {\"/api/system/log\": $entry}}"
  rm -rf "$work/opt"
  set +e
  # Install also writes its settings into the working folder.
  (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$dist/Install" --silent --accept-license \
    --dir "$work/opt/OrvVPN" >/dev/null 2>"$work/stderr.txt")
  code=$?
  set -e
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" \
    | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  printf '%-12s %9.2f %9.1f %6s\n' "$fault" "$seconds" "$(echo "$peak_kb / 1024" | bc -l)" "$code"
done
