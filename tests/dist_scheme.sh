#!/usr/bin/env bash
# The installed menu entry as desktops read it: valid, with an icon that is there, and the
# handler of orv:// links, so that GLib's "gio open" and xdg-open start the client (through
# the run script and a stand-in pkexec) with the link, and dex starts it from the entry. The
# installation folder's name holds a space and quotes, which launchers read differently.
# The entries go under a private system root, which stands for the test's XDG data folder.
#   dist_scheme.sh PACKAGE
set -euo pipefail
# shellcheck source=tests/dist_common.sh
. "$(dirname "$0")/dist_common.sh"
expect_arguments PACKAGE 1 "$@"
package=$(readlink -f "$1")
work=$(mktemp -d /tmp/orv-dist-scheme.XXXXXX)
trap 'rm -rf "$work"' EXIT
offline_environment
apps="$ORV_SYSROOT/usr/share/applications"
mkdir "$work/tmp"
target="$work/opt/Orv VPN \"1\""
TMPDIR="$work/tmp" "$package" --silent --accept-license --dir "$target" >"$work/install.out" 2>&1 \
  || fail "the installation failed: $(tail -5 "$work/install.out")"

for entry in "$apps/Orv.desktop" "$ORV_SYSROOT/etc/xdg/autostart/Orv.desktop"; do
  report=$(desktop-file-validate "$entry" 2>&1) || fail "$entry is not valid: $report"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "$entry names the icon $icon, which is not a PNG file there"
done
echo "ok: valid entries naming an icon that is there"

# GLib and xdg-mime look handlers up in the menu entries' type cache, which Install
# refreshes after writing its entry.
grep -q '^x-scheme-handler/orv=Orv.desktop;' "$apps/mimeinfo.cache" 2>/dev/null \
  || fail "Install left the menu cache without the orv:// handler"
export XDG_DATA_DIRS="$ORV_SYSROOT/usr/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_DIRS="$work/config"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export DISPLAY="${DISPLAY:-:99}"
gio mime x-scheme-handler/orv >"$work/mime.out" 2>&1 || true
grep -q $'^\tOrv.desktop$' "$work/mime.out" || fail "gio knows no handler of orv:// links: $(cat "$work/mime.out")"

# The run script starts the client through pkexec; this one runs it as the caller.
mkdir "$work/bin"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/pkexec"
chmod 755 "$work/bin/pkexec"
export PATH="$work/bin:$PATH"
for opener in "gio open" xdg-open; do
  url="orv://connect?line=7&via=${opener// /-}&name=a%20b"
  rm -f "$ORV_SUBSTITUTE_RECORD"
  $opener "$url" >"$work/open.out" 2>&1 || fail "$opener $url failed: $(cat "$work/open.out")"
  # The opener starts the client and returns; the client records its start.
  for _ in $(seq 300); do
    grep -q '"event":"start","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null && break
    sleep 0.1
  done
  grep -qF '"args":["'"$url"'"]' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null \
    || fail "$opener did not start the client with the link: $(cat "$ORV_SUBSTITUTE_RECORD" 2>/dev/null)"
  echo "ok: $opener $url started the client with the link"
done
rm -f "$ORV_SUBSTITUTE_RECORD"
dex "$apps/Orv.desktop" >"$work/open.out" 2>&1 || fail "dex failed: $(cat "$work/open.out")"
for _ in $(seq 300); do
  grep -q '"event":"start","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null && break
  sleep 0.1
done
grep -qF '"args":[]' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null \
  || fail "dex did not start the client: $(cat "$ORV_SUBSTITUTE_RECORD" 2>/dev/null)"
echo "ok: dex started the client from the menu entry"
# The client notes its end in the work folder, which goes next.
for _ in $(seq 100); do
  grep -q '"event":"exit","name":"ORV"' "$ORV_SUBSTITUTE_RECORD" 2>/dev/null && break
  sleep 0.1
done
