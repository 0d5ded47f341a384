#!/bin/sh
# sha256 @SUM@
# OrvVPN installer package: this script followed by a gzip-compressed tar of the
# distribution folder (tools/make_release.sh). The line above holds the SHA-256 of
# everything after it; it is a comment, so a damaged sum cannot change what the shell
# runs. The script checks that sum before it touches anything, unpacks into a private
# temporary folder, runs Install there with its own arguments, removes the folder
# again and ends with Install's exit code.
payload_line=@PAYLOAD_LINE@
self=$0
name=${self##*/}

sum=$(sed -n '2{s/^# sha256 //p;q}' "$self" 2>/dev/null)
actual=$(tail -n +3 "$self" 2>/dev/null | sha256sum)
if [ -z "$sum" ] || [ "${actual%% *}" != "$sum" ]; then
  echo "$name: the package is damaged (checksum mismatch); nothing was run. Download it again." >&2
  exit 7
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/OrvInstall.XXXXXXXX") || {
  echo "$name: cannot create a temporary folder" >&2
  exit 1
}
trap 'rm -rf "$tmp"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

if ! tail -n +"$payload_line" "$self" | gzip -dc | tar -x -C "$tmp" -f -; then
  echo "$name: cannot unpack into $tmp" >&2
  exit 1
fi
# Install copies the folder it was started from, and writes the run scripts into its
# working folder so that they travel with that copy.
cd "$tmp/OrvVPN" || exit 1
./Install "$@"
exit $?
