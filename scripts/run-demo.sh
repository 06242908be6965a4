#!/usr/bin/env bash
# Installs what is needed, builds, and starts the menu editor on the demo base.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
# Ninja builds faster than make; a build folder made before keeps its own.
[ -f "$root/build"/CMakeCache.txt ] || export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j2
cd "$root/build/demo"
exec "$root/build/src/app/vedorin"
