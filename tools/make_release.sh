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

unpacked_kib=$(du -sk "$work/OrvVPN" | cut -f1)
files=$(find "$work/OrvVPN" -type f | wc -l)
# Install's usage goes into the stub, so that --help needs no unpack.
"$work/OrvVPN/Install" --help >"$work/usage"
# Files belong to root: unpacked by root they must not end up owned by the
# account that built the package.
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -cf - OrvVPN \
  | gzip -n -6 >"$work/payload.tar.gz"
python3 - "$root/tools/release_stub.sh" "$work/usage" "$work/stub" "$version" "$unpacked_kib" "$files" \
  "$(stat -c %s "$work/payload.tar.gz")" <<'PY'
import sys
stub, usage, out, version, kib, files, size = sys.argv[1:]
text = open(stub).read().replace("@INSTALL_USAGE@\n", open(usage).read())
for key, value in (("VERSION", version), ("UNPACKED_KIB", kib), ("PAYLOAD_FILES", files),
                   ("PAYLOAD_BYTES", size)):
    text = text.replace("@%s@" % key, value)
text = text.replace("@PAYLOAD_LINE@", str(text.count("\n") + 1))
open(out, "w").write(text)
PY
# Line 3: the sum of every line but 3 and 4, payload included; line 4: the sum of the
# script's lines but 4.
sum=$({ head -n 2 "$work/stub"; tail -n +5 "$work/stub"; cat "$work/payload.tar.gz"; } | sha256sum)
sed -i "3s/@SUM@/${sum%% *}/" "$work/stub"
script_sum=$(sed 4d "$work/stub" | sha256sum)
sed -i "4s/@SCRIPT_SUM@/${script_sum%% *}/" "$work/stub"
cat "$work/stub" "$work/payload.tar.gz" >"$work/OrvInstall.run"
chmod 755 "$work/OrvInstall.run"
mv -f "$work/OrvInstall.run" "$out"
echo "installer package: $out"
if [ -n "${ORV_SIGNING_KEY:-}" ]; then
  "$root/tools/sign_release.sh" "$ORV_SIGNING_KEY" "$out" package >"$out.sig"
  echo "signature: $(cat "$out.sig")"
fi
