#!/usr/bin/env bash
# Size and speed of the distribution folder and of the installer package.
#   flock /tmp/orv-client.lock bench/dist_bench.sh [rounds=3] [build-folder=build]
# Sizes: the folder (tools/make_dist.sh) and OrvInstall.run (tools/make_release.sh)
# against the programs plus the files they really open from the folder (strace) while the
# wizard, the uninstaller window and an installed Update run.
# Speed: OrvInstall.run --silent from start to exit 0 against unpacking its payload plus
# copying the unpacked folder (the same work without the checks and the program), as the
# ratio of the medians and as the median of each round's own ratio.
# Needs strace and xvfb-run; runs Install, so it takes the client-process lock.
set -euo pipefail
rounds="${1:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(readlink -f "${2:-$root/build}")"
work=$(mktemp -d /tmp/orv-dist-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

export ORV_SYSROOT="$work/sysroot"
export ORV_SUBSTITUTE_RECORD="$work/client-record.jsonl" ORV_SUBSTITUTE_RUN_MS=200
export QT_QUICK_BACKEND=software
for var in ORV_API_DOMAIN ORV_DISCOVERY_URL_US ORV_DISCOVERY_URL_EU ORV_DISCOVERY_URL_CA ORV_DISCOVERY_URL_KR \
           ORV_PUBLIC_IP_URL ORV_TEST_URL; do
  export "$var=http://127.0.0.1:9/unreachable"
done
mkdir -p "$ORV_SYSROOT/usr/share/applications" "$ORV_SYSROOT/etc/xdg/autostart"

"$root/tools/make_release.sh" "$work/OrvInstall.run" "$build" >/dev/null
payload_line=$(sed -n 's/^ *payload_line=//p' "$work/OrvInstall.run")
dist="$work/dist"
mkdir "$dist"
tail -n +"$payload_line" "$work/OrvInstall.run" | tar -xzf - -C "$dist"
dist="$dist/OrvVPN"
dist_bytes=$(find "$dist" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
dist_files=$(find "$dist" -type f | sort)

# Files opened from the folder during the runs; a window runs for 8 seconds.
trace() { strace -f -qq -e trace=openat,execve -o "$work/trace.$1" "${@:2}" >/dev/null 2>&1 || true; }
trace wizard xvfb-run -a timeout 8 "$dist/Install"
trace uninstall xvfb-run -a timeout 8 "$dist/Uninstall"
# Installed, not traced: an installation opens every file to copy it.
(cd "$dist" && ./Install --silent --accept-license --dir "$work/traced/OrvVPN" >/dev/null 2>&1)
cp "$dist/ORV" "$work/traced/OrvVPN/ORVTemp"
trace update "$work/traced/OrvVPN/Update"
# The programs count as loaded (the client's own run is not traced); files opened from
# the installed copy count under their name in the folder.
loaded=$({ find "$dist" -maxdepth 2 -type f -perm -u+x
  cat "$work"/trace.* | grep -E '^[0-9]+ +(openat|execve)\(' | grep -v ' = -1 ' \
    | sed -E 's/^[^"]*"([^"]*)".*/\1/; s|/[^/]*/\.\./|/|g' | sed "s|^$work/traced/OrvVPN/|$dist/|"
  } | grep -F "$dist/" | sort -u | grep -Fx -f <(echo "$dist_files"))
loaded_bytes=$(tr '\n' '\0' <<<"$loaded" | xargs -0 stat -c %s | awk '{ s += $1 } END { print s + 0 }')
package_bytes=$(stat -c %s "$work/OrvInstall.run")

mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "files opened from the folder: $(wc -l <<<"$loaded"), $(mib "$loaded_bytes")"
echo "distribution folder:          $(wc -l <<<"$dist_files") files, $(mib "$dist_bytes"), $(ratio "$dist_bytes" "$loaded_bytes")x"
echo "OrvInstall.run:               $(mib "$package_bytes"), $(ratio "$package_bytes" "$loaded_bytes")x"
echo "bundled but not opened (files per folder):"
comm -13 <(echo "$loaded") <(echo "$dist_files") | sed "s|^$dist/||; s|/[^/]*\$||" | sort | uniq -c

# Timing, median of the rounds; the package file and its payload stay in the page cache.
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }
declare -a package_times=() install_times=() unpack_times=() copy_times=() round_ratios=()
for round in $(seq "$rounds"); do
  sync
  start=$(now)
  TMPDIR="$work" "$work/OrvInstall.run" --silent --accept-license --dir "$work/p$round/OrvVPN" >/dev/null 2>&1
  package_times+=("$(since "$start")")
  sync
  start=$(now)
  (cd "$dist" && ./Install --silent --accept-license --dir "$work/i$round/OrvVPN" >/dev/null 2>&1)
  install_times+=("$(since "$start")")
  sync
  start=$(now)
  mkdir "$work/x$round"
  tail -n +"$payload_line" "$work/OrvInstall.run" | gzip -dc | tar -x -C "$work/x$round" -f -
  unpack_times+=("$(since "$start")")
  sync
  start=$(now)
  mkdir "$work/c$round"
  cp -a "$work/x$round/OrvVPN" "$work/c$round/OrvVPN"
  copy_times+=("$(since "$start")")
  # The round's own ratio: the machine's speed drifts less within a round than across rounds.
  round_ratios+=("$(awk -v p="${package_times[-1]}" -v u="${unpack_times[-1]}" -v c="${copy_times[-1]}" \
    'BEGIN { printf "%.3f", p / (u + c) }')")
  # Every round starts from the same file system: the copies of earlier rounds would
  # otherwise pile up (four times 80 MB a round) and their write-back slow the later ones.
  rm -rf "$work/p$round" "$work/i$round" "$work/x$round" "$work/c$round"
  sync
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
show() { printf '%-34s %6.2f s  (rounds: %s)\n' "$1" "$(median "${@:2}")" "${*:2}"; }
show "OrvInstall.run --silent" "${package_times[@]}"
show "Install --silent, already unpacked" "${install_times[@]}"
show "unpack the payload" "${unpack_times[@]}"
show "cp -a the unpacked folder" "${copy_times[@]}"
package_time=$(median "${package_times[@]}")
install_time=$(median "${install_times[@]}")
baseline_time=$(awk -v a="$(median "${unpack_times[@]}")" -v b="$(median "${copy_times[@]}")" 'BEGIN { print a + b }')
echo "ratio to unpack + copy:            $(ratio "$package_time" "$baseline_time")x"
echo "median of the rounds' own ratios:   $(median "${round_ratios[@]}")x  (rounds: ${round_ratios[*]})"
echo "package's own share (run - Install): $(awk -v a="$package_time" -v b="$install_time" 'BEGIN { printf "%.2f", a - b }') s"
