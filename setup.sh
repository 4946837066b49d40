#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds into build/ and runs an example.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make libace-dev libexpat1-dev zip unzip libgtest-dev googletest libbenchmark-dev xxd python3 time
          clang libclang-rt-14-dev afl++)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"

if build/kwhash/kwhash -a -C -l examples/c_keywords.kw > build/c_keywords_lookup.c; then
  echo "kwhash example: examples/c_keywords.kw -> build/c_keywords_lookup.c"
  grep -n 'in_word_set' build/c_keywords_lookup.c | head -3 || true
else
  echo "kwhash example failed" >&2
  exit 1
fi

if build/xrespack/xrespack -c -o build/example_resource.cpp examples/xrc/dialog.xrc; then
  echo "xrespack example: examples/xrc/dialog.xrc -> build/example_resource.cpp"
else
  echo "xrespack example failed" >&2
  exit 1
fi
