#!/usr/bin/env bash
# Fails when a C++ source or header of the checkout differs from what
# clang-format makes of it (the rules are in .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Форматирование в порядке."
