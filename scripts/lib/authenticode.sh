#!/usr/bin/env bash
# Signs one Windows program in place with the maintainer's Authenticode
# certificate and key, PEM or DER files named by AIRINTAKE_AUTHENTICODE_CERT
# and AIRINTAKE_AUTHENTICODE_KEY (the key unencrypted, or osslsigncode asks
# for its pass phrase):
#   scripts/lib/authenticode.sh FILE.exe
# scripts/windows.sh runs it on airintake.exe and the installer, and makensis
# on the uninstaller it writes into the installer.
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 FILE.exe" >&2
    exit 2
fi
: "${AIRINTAKE_AUTHENTICODE_CERT:?names the certificate file}" "${AIRINTAKE_AUTHENTICODE_KEY:?names the key file}"
file=$1
# osslsigncode writes a new file, which must not exist yet; it replaces the
# original only when signing succeeded.
folder=$(mktemp -d "${TMPDIR:-/tmp}/airintake-authenticode.XXXXXX")
trap 'rm -rf "${folder}"' EXIT
signed=${folder}/signed.exe
osslsigncode sign -h sha256 \
    -certs "${AIRINTAKE_AUTHENTICODE_CERT}" -key "${AIRINTAKE_AUTHENTICODE_KEY}" \
    -n airintake \
    -in "${file}" -out "${signed}" >/dev/null
chmod --reference="${file}" "${signed}"
mv -f "${signed}" "${file}"
