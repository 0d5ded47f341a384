#!/usr/bin/env bash
# Builds the installer package "OrvInstall.run": the self-checking stub
# (tools/release_stub.sh) followed by the distribution folder (tools/make_dist.sh) as a
# gzip-compressed tar. OUT is the file to write, or a folder to write OrvInstall.run into.
#   tools/make_release.sh OUT [BUILD_FOLDER]   (build folder default: build)
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUT [BUILD_FOLDER]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
build="${2:-$root/build}"
if [ -d "$out" ]; then out="$out/OrvInstall.run"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/tools/make_dist.sh" "$work/OrvVPN" "$build" >/dev/null

stub="$root/tools/release_stub.sh"
payload_line=$(( $(wc -l <"$stub") + 1 ))
# Files belong to root: unpacked by root they must not end up owned by the
# account that built the package.
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -cf - OrvVPN \
  | gzip -n -6 >"$work/payload.tar.gz"
{
  tail -n +3 "$stub" | sed "s/@PAYLOAD_LINE@/$payload_line/"
  cat "$work/payload.tar.gz"
} >"$work/body"
sum=$(sha256sum <"$work/body")
{
  head -n 1 "$stub"
  echo "# sha256 ${sum%% *}"
  cat "$work/body"
} >"$work/OrvInstall.run"
chmod 755 "$work/OrvInstall.run"
mv -f "$work/OrvInstall.run" "$out"
echo "installer package: $out"
