#!/usr/bin/env bash
# Runs one case directory against a kwhash binary:
#   run_case.sh KWHASH CASE_DIR
# The case holds `args` (one argument per line), optionally `input` (fed on
# standard input, else the input is empty) and the expected results
# `expected_stdout`, `expected_stderr` and `expected_status`.  The program
# runs inside the case directory under the name "kwhash", so messages do not
# depend on where it was built.  In an expected file a line beginning with
# "{{re}}" matches any actual line that the rest (an extended regular
# expression) matches whole; that marks lines that can never be stable.
set -uo pipefail

kwhash=$1
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=()
if [[ -f $case_dir/args ]]; then
  mapfile -t args <"$case_dir/args"
fi
input=/dev/null
[[ -f $case_dir/input ]] && input=$case_dir/input

(cd "$case_dir" && exec -a kwhash "$kwhash" "${args[@]}") \
  <"$input" >"$work/stdout" 2>"$work/stderr"
status=$?

# Compares an actual output with its expected file, line by line, including
# whether the last line ends with a newline.
matches() {
  local expected_file=$1 actual_file=$2
  local -a expected actual
  mapfile -t expected <"$expected_file"
  mapfile -t actual <"$actual_file"
  ((${#expected[@]} == ${#actual[@]})) || return 1
  local i
  for ((i = 0; i < ${#expected[@]}; i++)); do
    if [[ ${expected[i]} == '{{re}}'* ]]; then
      [[ ${actual[i]} =~ ^${expected[i]#\{\{re\}\}}$ ]] || return 1
    else
      [[ ${expected[i]} == "${actual[i]}" ]] || return 1
    fi
  done
  [[ "$(tail -c1 "$expected_file" | od -An -c)" == "$(tail -c1 "$actual_file" | od -An -c)" ]]
}

failed=0
for stream in stdout stderr; do
  expected=$case_dir/expected_$stream
  [[ -f $expected ]] || expected=/dev/null
  if ! matches "$expected" "$work/$stream"; then
    echo "--- $stream differs from $expected:"
    diff "$expected" "$work/$stream"
    failed=1
  fi
done
expected_status=$(cat "$case_dir/expected_status" 2>/dev/null || echo 0)
if [[ $status != "$expected_status" ]]; then
  echo "--- exit status $status, expected $expected_status"
  failed=1
fi
exit $failed
