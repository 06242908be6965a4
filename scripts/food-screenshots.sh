#!/usr/bin/env bash
# Writes the food folder of the demo canteen for a year (a cycle of ten days
# kept from a demo day, a calendar from the second Monday of January with the
# spring vacation), has LibreOffice read each workbook headless into a PDF,
# checks the PDF holds the file's heading, and saves the first page of each
# as a picture.
#   scripts/food-screenshots.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build/ of the checkout (it must hold src/cli/vedorin-cli);
# OUT_DIR defaults to BUILD_DIR/screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in soffice pdftoppm pdftotext; do
  command -v "$tool" >/dev/null || { echo "нет программы $tool (scripts/setup-debian.sh)" >&2; exit 1; }
done
cli="$build/src/cli/vedorin-cli"
[ -x "$cli" ] || { echo "нет $cli: сначала соберите проект" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
year=2025
cd "$work"
"$cli" demo . >/dev/null
"$cli" set-organization "МБОУ «Средняя общеобразовательная школа № 7»" >/dev/null
"$cli" day create 13.01.$year 2>/dev/null
for n in $(seq 10); do "$cli" cycle save --day 13.01.$year --number "$n" 2>/dev/null; done
"$cli" calendar set --start 13.01.$year --week 5 2>/dev/null
"$cli" calendar holiday --from 24.03.$year --to 30.03.$year 2>/dev/null
"$cli" food --year $year --out food >/dev/null

# LibreOffice keeps its profile in the home folder: one of its own here.
export HOME="$work/home"
mkdir -p "$HOME" pdf
check() {
  local file=$1 heading=$2 picture=$3
  soffice --headless --norestore --convert-to pdf --outdir pdf "food/$file" >/dev/null 2>&1
  local pdf="pdf/${file%.xlsx}.pdf"
  [ -s "$pdf" ] || { echo "LibreOffice не прочитал $file" >&2; exit 1; }
  local text
  text=$(pdftotext "$pdf" -)
  grep -q "$heading" <<<"$text" || { echo "в $file нет «$heading»" >&2; exit 1; }
  pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$pdf" "$out/${picture%.png}"
  echo "$out/$picture"
}
check tm$year-sm.xlsx "Типовое примерное меню" food-tm.png
check kp$year.xlsx "Календарь питания" food-kp.png
check findex.xlsx "Положение и приказ" food-findex.png
