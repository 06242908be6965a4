#!/usr/bin/env bash
# Whole-process figures on the large canteen, the commands in turn on fresh
# copies of one base:
#   - vedorin-cli recalc (every figure new) against SQLite rewriting every
#     page of the same file (VACUUM INTO), and their ratio;
#   - vedorin-cli recalc of a base already computed (nothing to write) against
#     SQLite reading every cell of the grammage tables once, and their ratio;
#   - vedorin-cli --version (start-up and end of a command);
#   - the peak memory of the recalc process.
# Each figure is the median wall clock and the median CPU time (user + sys);
# on a loaded machine the CPU figures are the ones to compare.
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

# One statement per grammage table summing the lengths of all its cells.
sqlite3 "$base" >"$work/read-all.sql" <<'SQL'
SELECT 'SELECT sum(' || group_concat('length("' || p.name || '")', '+') || ') FROM "' || m.name || '";'
FROM sqlite_master m, pragma_table_info(m.name) p
WHERE m.type = 'table' AND m.name LIKE 'GB\_R\_%' ESCAPE '\'
GROUP BY m.name;
SQL

# Prints "wall cpu peak-KiB" of a command; its output is dropped.
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
  awk '{printf "%s %.2f %s\n", $1, $2 + $3, $4}' "$work/time"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

declare -A wall cpu
memory=()
add() { wall[$1]+="$2 "; cpu[$1]+="$3 "; }
for ((i = 0; i < runs; i++)); do
  cp "$base" "$work/run/base/data.bcs"
  rm -f "$work/run/base/data.bcs.undo"*
  read -r w c m < <(cd "$work/run" && measure "$cli" recalc)
  add recalc "$w" "$c"; memory+=("$m")
  read -r w c _ < <(cd "$work/run" && measure "$cli" recalc)
  add again "$w" "$c"
  cp "$base" "$work/copy.bcs"; rm -f "$work/vacuum.bcs"
  read -r w c _ < <(measure sqlite3 "$work/copy.bcs" "VACUUM INTO '$work/vacuum.bcs'")
  add vacuum "$w" "$c"
  read -r w c _ < <(measure sqlite3 -init "$work/read-all.sql" "$work/copy.bcs" .quit)
  add read "$w" "$c"
  read -r w c _ < <(measure "$cli" --version)
  add version "$w" "$c"
done

med() { printf '%s\n' $1 | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.1f", a / b; else printf "-"}'; }
row() { printf '%-34s %6s s %6s s\n' "$1" "$(med "${wall[$2]}")" "$(med "${cpu[$2]}")"; }
printf '%-34s %8s %8s\n' '' 'wall' 'CPU'
row 'recalc, every figure new' recalc
row 'VACUUM INTO of the same base' vacuum
printf '%-34s %8s %8s\n' 'ratio recalc / VACUUM INTO' \
  "$(ratio "$(med "${wall[recalc]}")" "$(med "${wall[vacuum]}")")" \
  "$(ratio "$(med "${cpu[recalc]}")" "$(med "${cpu[vacuum]}")")"
row 'recalc, nothing to write' again
row 'reading every grammage cell once' read
printf '%-34s %8s %8s\n' 'ratio recalc again / reading' \
  "$(ratio "$(med "${wall[again]}")" "$(med "${wall[read]}")")" \
  "$(ratio "$(med "${cpu[again]}")" "$(med "${cpu[read]}")")"
row 'vedorin-cli --version' version
printf 'peak memory of recalc              %s MiB\n' "$(( $(printf '%s\n' "${memory[@]}" | median) / 1024 ))"
