#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/guide/pictures) with the
# program itself: starts vedorin under Xvfb on a copy of the demo start
# folder, walks the tasks the guide describes — the first steps of an empty
# base, kinds and sections, products, the dish card, a day with its buttons,
# dishes and menus — and keeps the part of the window each page talks about;
# the menu server's board and phone page come from the server's browser check.
# Every picture is cut to what matters and kept as a 256-colour PNG, so the
# guide stays small.
#   scripts/guide-screenshots.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build/ of the checkout; OUT_DIR to docs/guide/pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs/guide/pictures}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in Xvfb xdotool import convert python3; do
  command -v "$tool" >/dev/null || { echo "нет программы $tool (scripts/setup-debian.sh)" >&2; exit 1; }
done
for f in src/app/vedorin src/cli/vedorin-cli src/server/vedorin-server demo/base; do
  [ -e "$build/$f" ] || { echo "нет $build/$f: сначала соберите проект" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/demo/." "$work/"
mkdir -p "$work/run" && chmod 700 "$work/run"
cli() { (cd "$work" && "$build/src/cli/vedorin-cli" "$@" >/dev/null); }
cli set-organization "МБОУ «Средняя общеобразовательная школа № 7»"
tomorrow=$(date -d tomorrow +%d.%m.%Y)
cli day create "$tomorrow"
cli children --day "$tomorrow" --kind Завтрак --count 118

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

start() {
  (cd "${start_dir:-$work}" && XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
    QT_QPA_PLATFORM=xcb exec "$build/src/app/vedorin") &
  app_pid=$!
  wid=$(xdotool search --sync --onlyvisible --name "Ведорин" | head -1)
  sleep 2
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 1.5; }
# keep NAME WxH+X+Y: that part of the window (menus included: the screen is
# taken and cut to the window) as a small PNG.
keep() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local w=${2%%x*} rest=${2#*x}
  local h=${rest%%+*} xy=${rest#*+}
  local x=${xy%%+*} y=${xy#*+}
  import -window root -crop "${w}x${h}+$((X + x))+$((Y + y))" +repage "$work/shot.png"
  convert "$work/shot.png" -strip -colors 256 "PNG8:$out/$1"
  echo "$out/$1"
}

# The first start in an empty folder: the message, then the first steps.
mkdir -p "$work/home" "$work/new"
HOME="$work/home" start_dir="$work/new" start
xdotool key Return; sleep 1.5    # the message's button
keep first-steps.png 700x330+225+150
stop

start
keep products.png 960x330+0+140      # "Требование-накладная" of the general base
click 227 125                        # "База блюд"
keep dish-card.png 680x613+470+140
click 156 12                         # "Настройки"
keep settings-kinds.png 520x240+0+25
click 50 12                          # "Столовая"
click 77 125                         # "Требование-накладная"
click 488 75                         # "Редактировать данные на указанный день"
sleep 2
xdotool mousemove --window "$wid" 1000 200; sleep 0.5
keep day-actions.png 1150x85+0+25
click 227 125                        # "База блюд" of the day
keep day-dishes.png 470x613+0+140
xdotool mousemove --window "$wid" 438 75 click 1; sleep 1.5   # "Печатать": its menu
xdotool key Down Down Right; sleep 1
keep print-menu.png 700x260+380+95
xdotool key Escape Escape; sleep 0.5
stop

# The menu server's pages, as the browser check takes them.
mkdir -p "$work/server"
python3 "$root/tests/server/browser_check.py" "$build/src/server/vedorin-server" "$build/src/cli/vedorin-cli" \
  "$work/server" >/dev/null
convert "$work/server/server-board.png" -resize 50% -strip -colors 256 "PNG8:$out/server-board.png"
convert "$work/server/server-phone.png" -strip -colors 256 "PNG8:$out/server-phone.png"
echo "$out/server-board.png"
echo "$out/server-phone.png"
