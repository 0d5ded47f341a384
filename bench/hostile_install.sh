#!/usr/bin/env bash
# Install --silent, and one download, against hostile servers: elapsed time, time past the
# limit, peak memory and processor time of each run.
#   flock /tmp/orv-client.lock bench/hostile_install.sh [timeout-ms=3000] [build-folder=build]
# Each fault of the stand-in server (tools/standin/standin.py) answers every discovery
# copy, the report and the public-IP lookup; the baseline is the same run against a
# well-behaved stand-in. The download rows fetch one file with bench_download against a
# fault, its deadline set to the time-out. The target: each run ends within the request
# time-out plus one second, with a peak resident size under 100 MB. Runs Install, so it
# takes the client-process lock.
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
export ORV_DOWNLOAD_DEADLINE_MS="$timeout_ms"
export ORV_API_DOMAIN="$base" ORV_PUBLIC_IP_URL="$base/ip" ORV_TEST_URL="$base/probe"
for loc in us eu ca kr; do
  export "ORV_DISCOVERY_URL_${loc^^}=$base/discovery/$loc/cookie.txt"
done

scenario() {
  curl -s -X POST -d "$1" "$base/__reset" >/dev/null
  curl -s -X POST -d "$1" "$base/__scenario" >/dev/null
}

# Runs the command under /usr/bin/time and prints one row of the table.
measure() {
  local label=$1
  shift
  set +e
  (cd "$work" && /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt")
  local code=$?
  set -e
  local seconds peak_kb cpu past
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" \
    | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time.txt")
  past=$(echo "$seconds - $timeout_ms / 1000" | bc -l)
  printf '%-22s %8.2f %8.2f %8.1f %7.2f %5s\n' "$label" "$seconds" "$past" "$(echo "$peak_kb / 1024" | bc -l)" \
    "$cpu" "$code"
}

printf '%-22s %8s %8s %8s %7s %5s\n' fault seconds past_s peak_MB cpu_s exit
for fault in none headerflood headerline trickle chunks endless lies stall gzipbomb; do
  if [ "$fault" = none ]; then
    entry='{}'
  else
    entry="{\"fault\": \"$fault\"}"
  fi
  scenario "{\"discovery\": {\"us\": $entry, \"eu\": $entry, \"ca\": $entry, \"kr\": $entry},
             \"publicIp\": [$entry], \"endpoints\": {\"/api/system/log\": $entry}}"
  rm -rf "$work/opt"
  # Install also writes its settings into the working folder.
  measure "$fault" "$dist/Install" --silent --accept-license --dir "$work/opt/OrvVPN"
done
for fault in none headerline chunks trickle stall; do
  if [ "$fault" = none ]; then
    entry='{}'
  else
    entry="{\"fault\": \"$fault\"}"
  fi
  scenario "{\"downloads\": {\"/files/ORVTemp\": $entry}}"
  measure "download $fault" "$build/bin/bench_download" "$base/files/ORVTemp"
done
