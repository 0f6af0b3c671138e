#!/usr/bin/env bash
# setup.exe signed the way the build signs it (cmake/sign-program.sh), with a throwaway
# certificate made here: osslsigncode verifies the signature and its SHA-256 digest, the
# password shows nowhere, a wrong or missing password signs nothing, and the signed program
# (its self-check reading past the signature) installs the Czech variant with both links.
source "$(dirname "$0")/safety-lib.sh"
sign=$here/../../../cmake/sign-program.sh

work_folder signed-run
cp "$setup_ui_dir/setup.exe" "$setup_ui_dir/install_check.exe" "$work/"
cp "$work/setup.exe" "$work/unsigned.exe"
export HOLMAR_SIGN_PASSWORD="throwaway $$ password"
# The password reaches openssl through the environment too, never its command line.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 2 \
  -subj "/CN=Holmar test signing" 2>/dev/null || { fail "openssl made no certificate"; finish; }
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/test.p12" \
  -passout env:HOLMAR_SIGN_PASSWORD || { fail "openssl made no PKCS#12 file"; finish; }

osslsigncode verify -in "$work/unsigned.exe" -CAfile "$work/certificate.pem" >/dev/null 2>&1 &&
  fail "osslsigncode verifies an unsigned setup.exe"
HOLMAR_SIGN_PASSWORD=wrong "$sign" "$work/test.p12" "$work/unsigned.exe" >/dev/null 2>&1 &&
  fail "a wrong password signed setup.exe"
(unset HOLMAR_SIGN_PASSWORD; "$sign" "$work/test.p12" "$work/unsigned.exe" >/dev/null 2>&1) &&
  fail "setup.exe was signed without a password"
cmp -s "$work/unsigned.exe" "$setup_ui_dir/setup.exe" || fail "a failed signing changed the program"

said=$("$sign" "$work/test.p12" "$work/setup.exe" 2>&1) || fail "signing failed: $said"
echo "$said"
! grep -qF "$HOLMAR_SIGN_PASSWORD" <<<"$said" || fail "the signing showed the password"
verified=$(osslsigncode verify -in "$work/setup.exe" -CAfile "$work/certificate.pem" 2>&1) ||
  fail "osslsigncode does not verify the signed setup.exe: $verified"
grep -q '^Signature verification: ok' <<<"$verified" || fail "no verified signature: $verified"
grep -q '^Message digest algorithm *: SHA256' <<<"$verified" || fail "the signature's digest is not SHA-256"
grep -E '^(Message digest algorithm|Signature verification|[[:space:]]*Subject)' <<<"$verified"

run_scenario install_with_links.script || fail "the signed setup.exe did not install"

# The uninstaller, which the build signs the same way before setup.exe takes it in.
cp "$WINDOWS_UNDER_TEST/installer/uninstall.exe" "$work/uninstall.exe"
said=$("$sign" "$work/test.p12" "$work/uninstall.exe" 2>&1) || fail "signing uninstall.exe failed: $said"
verified=$(osslsigncode verify -in "$work/uninstall.exe" -CAfile "$work/certificate.pem" 2>&1) ||
  fail "osslsigncode does not verify the signed uninstall.exe: $verified"
grep -q '^Signature verification: ok' <<<"$verified" || fail "no verified signature on uninstall.exe: $verified"
finish "the signed setup.exe verified and installed; the signed uninstall.exe verified"
