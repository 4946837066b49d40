#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds into build/ and runs an example.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make libace-dev libexpat1-dev zip unzip libgtest-dev googletest libbenchmark-dev xxd python3 time)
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

if [ -s examples/keywords.kw ]; then
  build/kwhash/kwhash -p -t < examples/keywords.kw > build/keywords_lookup.c
  echo "kwhash example: examples/keywords.kw -> build/keywords_lookup.c"
fi
