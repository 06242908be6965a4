#!/usr/bin/env bash
# Installs what is needed, builds from a clean folder and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tests"
"$root/scripts/setup-debian.sh"
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
rm -rf "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2
cd "$build"
ctest --output-on-failure -j2
