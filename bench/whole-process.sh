#!/usr/bin/env bash
# Whole-process figures on the large canteen, the commands in turn on fresh
# copies of one base:
#   - vedorin-cli recalc (every figure new) against SQLite rewriting every
#     page of the same file (VACUUM INTO), and their ratio;
#   - vedorin-cli recalc of a base already computed (nothing to write);
#   - vedorin-cli --version (start-up and end of a command);
#   - the peak memory of the recalc process.
#   whole-process.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build-rel}" && pwd)
runs=${2:-5}
cli="$build/src/cli/vedorin-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/large_base" "$work/large"
base="$work/large/base/data.bcs"
mkdir -p "$work/run/base"

seconds() { /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -1; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

recalc=() vacuum=() again=() version=() memory=()
for ((i = 0; i < runs; i++)); do
  cp "$base" "$work/run/base/data.bcs"
  read -r t m < <(cd "$work/run" && seconds "$cli" recalc)
  recalc+=("$t"); memory+=("$m")
  read -r t _ < <(cd "$work/run" && seconds "$cli" recalc)
  again+=("$t")
  cp "$base" "$work/copy.bcs"; rm -f "$work/vacuum.bcs"
  read -r t _ < <(seconds sqlite3 "$work/copy.bcs" "VACUUM INTO '$work/vacuum.bcs'")
  vacuum+=("$t")
  read -r t _ < <(seconds "$cli" --version)
  version+=("$t")
done

r=$(printf '%s\n' "${recalc[@]}" | median)
v=$(printf '%s\n' "${vacuum[@]}" | median)
printf 'recalc, every figure new        %s s\n' "$r"
printf 'VACUUM INTO of the same base    %s s\n' "$v"
printf 'ratio recalc / VACUUM INTO      %s\n' "$(awk -v a="$r" -v b="$v" 'BEGIN {printf "%.1f", a / b}')"
printf 'recalc, nothing to write        %s s\n' "$(printf '%s\n' "${again[@]}" | median)"
printf 'vedorin-cli --version           %s s\n' "$(printf '%s\n' "${version[@]}" | median)"
printf 'peak memory of recalc           %s MiB\n' "$(( $(printf '%s\n' "${memory[@]}" | median) / 1024 ))"
