#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time:
#   fuzz/run.sh [SECONDS] [TARGET...]
# SECONDS per target (default 120). Targets (default all):
#   kwhash            AFL++, one process per input: first line the options, the rest the keyword file
#   xml_document      libFuzzer: XML loading and the save/load round trip of xrespack
#   resource_build    libFuzzer: xrespack's reference rewriting, C++/header/Python writers, string list
#   generated_lookup  random keyword and option sets, the generated lookup probed (random seed)
# Builds go to build-fuzz-afl/ and build-fuzz-libfuzzer/, the growing corpora and
# anything found to build-fuzz-work/<target>/ (or $FUZZ_WORK_DIR/<target>/).
# Ends with status 1 when any target found a crash (or a sanitizer report);
# slow progress is never a failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-120}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(kwhash xml_document resource_build generated_lookup)
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "run.sh: SECONDS must be a positive number" >&2; exit 2; }
work=${FUZZ_WORK_DIR:-$root/build-fuzz-work}
mkdir -p "$work"
started=$work/.started.$$
touch "$started"
trap 'rm -f "$started"' EXIT

build() {
  local engine=$1 cxx=$2 cc=$3 dir=$root/build-fuzz-$1
  command -v "$cxx" >/dev/null || { echo "run.sh: $cxx not found (run setup.sh)" >&2; return 1; }
  shift 3
  CXX=$cxx CC=$cc cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF -DFUZZ=ON \
    -DFUZZ_ENGINE="$engine" >/dev/null &&
    cmake --build "$dir" -j4 --target "$@" >"$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; return 1; }
}

# Prints what a target found in this run (files in DIR newer than the run's
# start), and tells whether it found nothing.
report_findings() {
  local target=$1 dir=$2
  local found
  found=$(find "$dir" -type f -newer "$started" ! -name README.txt 2>/dev/null)
  if [[ -n $found ]]; then
    echo "$target: $(wc -l <<<"$found") crashing input(s):"
    sed 's/^/  /' <<<"$found"
    return 1
  fi
}

run_kwhash() {
  build afl afl-clang-fast++ afl-clang-fast kwhash_afl || return 1
  local out=$work/kwhash
  mkdir -p "$out"
  # A fresh output directory each run; the queue of the last run seeds the next.
  local seeds=$root/fuzz/corpus/kwhash
  [[ -d $out/afl/default/queue ]] && { rm -rf "$out/seeds"; cp -r "$out/afl/default/queue" "$out/seeds"; \
                                       cp "$root"/fuzz/corpus/kwhash/* "$out/seeds/"; seeds=$out/seeds; }
  rm -rf "$out/afl"
  # Leaks at exit are left alone, as in the test suite: kwhash runs once.
  AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
    AFL_SKIP_CRASHES=1 AFL_FAST_CAL=1 \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:symbolize=0 \
    UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0 \
    afl-fuzz -V "$seconds" -t 5000 -m none -x "$root/fuzz/kwhash/kwhash.dict" \
      -i "$seeds" -o "$out/afl" -- "$root/build-fuzz-afl/fuzz/kwhash_afl" @@ >"$out/afl.log" 2>&1
  local status=$?
  grep -E 'execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs' "$out/afl/default/fuzzer_stats" 2>/dev/null |
    tr -s ' ' | sed 's/^/  /'
  if [[ $status != 0 ]]; then
    echo "kwhash: afl-fuzz ended with status $status:"; tail -20 "$out/afl.log"; return 1
  fi
  # Kept apart: the next run starts a fresh output directory.
  mkdir -p "$out/crashes"
  cp "$out"/afl/default/crashes/id* "$out/crashes/" 2>/dev/null
  local hangs=("$out"/afl/default/hangs/id*)
  [[ -e ${hangs[0]} ]] && echo "kwhash: ${#hangs[@]} input(s) ran over 5 s (not counted as failures): $out/afl/default/hangs"
  report_findings kwhash "$out/afl/default/crashes"
}

run_libfuzzer() {
  local target=$1 out=$work/$1
  build libfuzzer clang++ clang "${target}_fuzzer" || return 1
  mkdir -p "$out/corpus" "$out/crashes"
  # Absolute paths: resource_build works in a directory of its own.
  "$root/build-fuzz-libfuzzer/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -max_len=65536 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$out/crashes/" \
    "$out/corpus" "$root/fuzz/corpus/$target" >"$out/libfuzzer.log" 2>&1
  local status=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$out/libfuzzer.log" | sed 's/^/  /'
  if [[ $status != 0 ]]; then
    grep -B2 -A30 -m1 -E 'ERROR|==[0-9]+==' "$out/libfuzzer.log" | head -60
  fi
  report_findings "$target" "$out/crashes" && [[ $status == 0 ]]
}

run_generated_lookup() {
  cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null &&
    cmake --build "$root/build-sanitize" -j4 --target kwhash >/dev/null || return 1
  python3 "$root/kwhash/tests/e2e/probe_random.py" --kwhash "$root/build-sanitize/kwhash/kwhash" \
    --seconds "$seconds" --quiet
}

passed=0 failed=0
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  case $target in
    kwhash) run_kwhash ;;
    xml_document | resource_build) run_libfuzzer "$target" ;;
    generated_lookup) run_generated_lookup ;;
    *) echo "run.sh: unknown target $target" >&2; false ;;
  esac
  if [[ $? == 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $target"; fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed == 0 ]]
