#!/bin/sh
# Signs a release file for the update check of the installed programs.
#   tools/sign_release.sh KEYFILE FILE KIND   print FILE's signature (KIND: client,
#                                             protocol-engine or package)
#   tools/sign_release.sh --public KEYFILE    print the public key, as ORV_UPDATE_KEYS takes it
# KEYFILE is an Ed25519 private key in PEM (openssl genpkey -algorithm ed25519). The
# signature is base64 of the key's 8-byte id (the start of the SHA-256 of its public key)
# and the Ed25519 signature of "OrvVPN release signature v1\n<KIND>\n<sha256 of FILE>\n".
# docs/updates.md says how keys are made, kept and rotated.
set -eu

usage() {
  echo "usage: $0 KEYFILE FILE KIND | --public KEYFILE" >&2
  exit 2
}

public_key() {
  # The last 32 bytes of the DER form are the raw public key.
  openssl pkey -in "$1" -pubout -outform DER | tail -c 32
}

if [ "${1:-}" = --public ]; then
  [ $# -eq 2 ] || usage
  public_key "$2" | base64 -w0
  echo
  exit 0
fi
[ $# -eq 3 ] || usage
key=$1 file=$2 kind=$3
case $kind in
  client | protocol-engine | package) ;;
  *) echo "$0: unknown kind '$kind' (client, protocol-engine or package)" >&2; exit 2 ;;
esac
[ -f "$file" ] || { echo "$0: no such file: $file" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
digest=$(openssl dgst -sha256 -r "$file" | cut -d' ' -f1)
printf 'OrvVPN release signature v1\n%s\n%s\n' "$kind" "$digest" >"$work/message"
public_key "$key" | openssl dgst -sha256 -binary | head -c 8 >"$work/signed"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$work/message" >>"$work/signed"
[ "$(wc -c <"$work/signed")" -eq 72 ] || { echo "$0: signing failed" >&2; exit 1; }
base64 -w0 "$work/signed"
echo
