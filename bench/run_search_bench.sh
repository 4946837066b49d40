#!/usr/bin/env bash
# Generation time of kwhash's associated-value search, old against new in one
# run: this tree's kwhash against the one of commit d3254cb, whose search
# walks the keyword list for every trial value.  Both run on generated
# identifiers with -a -C -l -D and with -k '*' -D; the table gives the whole
# process time of each and their ratio.  Arguments are the set sizes
# (default 1000 2000 5000 10000); the old search takes minutes at 10000.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
work=$build/bench-search
old_commit=d3254cb
sizes=("$@")
((${#sizes[@]})) || sizes=(1000 2000 5000 10000)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target kwhash >/dev/null
old=$work/old/build/kwhash/kwhash
if [[ ! -x $old ]]; then
  if ! git cat-file -e "$old_commit^{commit}" 2>/dev/null; then
    echo "commit $old_commit is not in this clone; fetch it first (git fetch --unshallow)" >&2
    exit 1
  fi
  rm -rf "$work/old"
  mkdir -p "$work/old/src"
  git archive "$old_commit" | tar -x -C "$work/old/src"
  cmake -S "$work/old/src" -B "$work/old/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work/old/build" -j4 --target kwhash >/dev/null
fi
exec python3 bench/kwhash_search_bench.py --old "$old" --new "$build/kwhash/kwhash" \
  --work "$work" --sizes "${sizes[@]}"
