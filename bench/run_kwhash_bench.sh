#!/usr/bin/env bash
# Builds kwhash (release) and runs its benchmark: generation time for 100,
# 1000 and 5000 generated identifiers, and ns per lookup of the generated
# array, switch and binary-search forms against std::unordered_set and
# std::binary_search.  Extra arguments go to kwhash_bench.py (e.g. --sizes).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target kwhash
exec python3 bench/kwhash_bench.py --kwhash "$build/kwhash/kwhash" --work "$build/bench-kwhash" "$@"
