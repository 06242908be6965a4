#!/usr/bin/env bash
# Builds the Debian packages, vedorin and the menu server's vedorin-server, in
# a clean build-deb/ (Release, installed under /usr, no tests or benchmarks),
# shows what dpkg-deb reads in each and fails when Debian's package check,
# lintian, finds an error or a warning.
#   scripts/package-deb.sh [OUT_DIR]     the .deb goes to OUT_DIR (default build-deb/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-deb"
out=${1:-$build}
"$root/scripts/setup-debian.sh"
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
rm -rf "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEDORIN_TESTS=OFF -DVEDORIN_BENCH=OFF
cmake --build "$build" -j2
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out")
for name in vedorin vedorin-server; do
  deb=$(ls -t "$out"/${name}_*.deb | head -1)
  dpkg-deb --info "$deb"
  dpkg-deb --contents "$deb"
  lintian --fail-on error,warning "$deb"
  echo "Пакет: $deb"
done
