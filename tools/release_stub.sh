#!/bin/sh
# sha256 @SUM@
# OrvVPN installer package: this script followed by a gzip-compressed tar of the
# distribution folder (tools/make_release.sh). The line above holds the SHA-256 of
# everything after it; it is a comment, so a damaged sum cannot change what the shell
# runs. The script checks that sum before it touches anything, unpacks into a private
# temporary folder (the first of TMPDIR, /var/tmp, XDG_RUNTIME_DIR and HOME that lets
# programs run), runs Install there with its own arguments, removes the folder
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

# True when a program in folder $1 can be started: hardened machines mount /tmp, and
# often /var/tmp, "noexec".
runnable() {
  printf '#!/bin/sh\n' >"$1/.probe" && chmod 700 "$1/.probe" && "$1/.probe" 2>/dev/null
  probed=$?
  rm -f "$1/.probe"
  return $probed
}
tmp=
for base in "${TMPDIR:-/tmp}" /var/tmp "${XDG_RUNTIME_DIR:-}" "${HOME:-}"; do
  [ -n "$base" ] && [ -d "$base" ] || continue
  candidate=$(mktemp -d "$base/OrvInstall.XXXXXXXX" 2>/dev/null) || continue
  if runnable "$candidate"; then
    tmp=$candidate
    break
  fi
  rm -rf "$candidate"
done
if [ -z "$tmp" ]; then
  echo "$name: no temporary folder here lets programs run (tried ${TMPDIR:-/tmp}, /var/tmp, XDG_RUNTIME_DIR and HOME); set TMPDIR to a folder that does" >&2
  exit 1
fi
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
# Install runs in the background so that a signal to the package reaches it at once: the
# shell would otherwise act on it only after Install has ended. A background program
# ignores SIGINT, so every signal goes on as SIGTERM.
./Install "$@" <&0 &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' HUP INT TERM
while :; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null || break
done
exit "$status"
