#!/usr/bin/env bash
# Builds the installer package "OrvInstall.run": the self-checking stub
# (tools/release_stub.sh) followed by the distribution folder (tools/make_dist.sh) as a
# gzip-compressed tar. OUT is the file to write, or a folder to write OrvInstall.run into.
#   tools/make_release.sh OUT [BUILD_FOLDER]   (build folder default: build)
# With ORV_SIGNING_KEY (an Ed25519 private key file, docs/updates.md) the package is signed
# as well: the signature goes into OUT.sig and is printed, for the update reply.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUT [BUILD_FOLDER]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
build="${2:-$root/build}"
if [ -d "$out" ]; then out="$out/OrvInstall.run"; fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "no project version in $build/CMakeCache.txt: configure the build first" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/tools/make_dist.sh" "$work/OrvVPN" "$build" >/dev/null

stub="$root/tools/release_stub.sh"
payload_line=$(( $(wc -l <"$stub") + 1 ))
unpacked_kib=$(du -sk "$work/OrvVPN" | cut -f1)
# Files belong to root: unpacked by root they must not end up owned by the
# account that built the package.
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -cf - OrvVPN \
  | gzip -n -6 >"$work/payload.tar.gz"
sed -e "s/@PAYLOAD_LINE@/$payload_line/" -e "s/@VERSION@/$version/" -e "s/@UNPACKED_KIB@/$unpacked_kib/" \
  "$stub" >"$work/stub"
# The sum on line 3 covers every other line of the package.
sum=$({ head -n 2 "$work/stub"; tail -n +4 "$work/stub"; cat "$work/payload.tar.gz"; } | sha256sum)
{
  head -n 2 "$work/stub"
  echo "# sha256 ${sum%% *}"
  tail -n +4 "$work/stub"
  cat "$work/payload.tar.gz"
} >"$work/OrvInstall.run"
chmod 755 "$work/OrvInstall.run"
mv -f "$work/OrvInstall.run" "$out"
echo "installer package: $out"
if [ -n "${ORV_SIGNING_KEY:-}" ]; then
  "$root/tools/sign_release.sh" "$ORV_SIGNING_KEY" "$out" package >"$out.sig"
  echo "signature: $(cat "$out.sig")"
fi
