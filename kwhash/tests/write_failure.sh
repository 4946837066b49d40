#!/usr/bin/env bash
# A generated file that cannot be written must end the run with status 1 and
# a message, in the hashing and in the search modes alike.
set -u
kwhash=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'if\nelse\n' >"$work/plain"
printf 'struct op { const char *opname_; };\n%%%%\nif\nelse\n' >"$work/struct"

status=0
check() {
  local err rc
  err=$("$kwhash" "$@" 2>&1 >/dev/full)
  rc=$?
  if [[ $rc != 1 || $err != *"cannot write the generated code: No space left on device"* ]]; then
    echo "kwhash $* >/dev/full: status $rc, messages: $err"
    status=1
  fi
}
check -a "$work/plain"
check -B -t -p "$work/struct"
exit $status
