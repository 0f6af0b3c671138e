#!/usr/bin/env bash
# Signs a Windows program in place with a PKCS#12 certificate (Authenticode, SHA-256), through
# osslsigncode. The certificate's password comes from the environment variable
# HOLMAR_SIGN_PASSWORD and reaches osslsigncode through a pipe: it is never on a command line
# (where any user's ps would see it), in a file or in the build's log.
#   sign-program.sh CERTIFICATE.p12 PROGRAM
set -euo pipefail
[ $# = 2 ] || { echo "usage: sign-program.sh CERTIFICATE.p12 PROGRAM" >&2; exit 2; }
certificate=$1 program=$2
[ -f "$certificate" ] || { echo "sign-program: no certificate at $certificate" >&2; exit 1; }
[ -n "${HOLMAR_SIGN_PASSWORD+set}" ] ||
  { echo "sign-program: HOLMAR_SIGN_PASSWORD is not set: it holds the password of $certificate" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign-program: osslsigncode is missing (tools/bootstrap.sh installs it)" >&2; exit 1; }

signed=$(mktemp "$program.signing.XXXXXX")
trap 'rm -f "$signed"' EXIT
rm -f "$signed"  # osslsigncode writes it anew
if ! printf '%s' "$HOLMAR_SIGN_PASSWORD" |
     osslsigncode sign -pkcs12 "$certificate" -readpass /dev/stdin -h sha256 -in "$program" -out "$signed" >/dev/null; then
  echo "sign-program: $program could not be signed with $certificate (is the password right?)" >&2
  exit 1
fi
mv "$signed" "$program"
echo "signed $(basename "$program") with $(basename "$certificate") (SHA-256)"
