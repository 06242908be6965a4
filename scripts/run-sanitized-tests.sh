#!/usr/bin/env bash
# Builds the core, vedorin-cli, the menu server and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a clean build-sanitize/ and runs those tests
# once (the window tests stay outside: they bring up Qt WebEngine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
"$root/scripts/setup-debian.sh"
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
rm -rf "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEDORIN_SANITIZE=ON -DVEDORIN_BENCH=OFF
cmake --build "$build" -j2 --target core_tests vedorin-cli server_tests vedorin-server
cd "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
# The window tests (app_*) are not built here, and the PDF test is left out:
# both bring up Qt WebEngine, a browser with its own helper processes, which
# this run does not take on; so does the menu pages' check in chromium. The install and package tests need the window
# program, which is not built here either. The generated-cases oracle of the
# integer search walks step by step: the same code the other search tests
# run, many times slower under the sanitizers. The user's guide is not built
# here either; its check runs in the main test run.
ctest --output-on-failure -j2 \
  -E '^app_|^install_tree$|^package_deb$|^package_server_deb$|^server_browser$|CliDocumentsTest\.ADocumentOfTheDayAsPdf|WholeWeightSearch\.AgreesWithTheWalkOnGeneratedCases|^guide_links$'
