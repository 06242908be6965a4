#!/usr/bin/env bash
# Installs what is needed, builds the menu server and vedorin-cli, starts the
# server on the loopback with a demo account, publishes the demo canteen's
# menus of today and tomorrow (the board shows tomorrow's from 15:00) with
# vedorin-cli publish and prints the addresses of the
# pages. The server runs until Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/setup-debian.sh"
# Ninja builds faster than make; a build folder made before keeps its own.
[ -f "$root/build"/CMakeCache.txt ] || export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target vedorin-server vedorin-cli
server="$build/src/server/vedorin-server"
cli="$build/src/cli/vedorin-cli"

demo="$build/server-demo"
rm -rf "$demo"
mkdir -p "$demo/canteen"
database="$demo/server.sqlite"
password="demo-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$password" | "$server" --database "$database" account add demo \
  --organisation school1 --title "МБОУ «Средняя школа № 1» (демонстрация)"

"$server" --database "$database" --listen 127.0.0.1:4500 --http 127.0.0.1:8080 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 1

cd "$demo/canteen"
"$cli" demo . >/dev/null
for day in "$(date +%d.%m.%Y)" "$(date -d tomorrow +%d.%m.%Y)"; do
  "$cli" --yes day create "$day" >/dev/null
  sqlite3 "base/$day/data.bcs" "UPDATE Setting SET set_1 = CASE id WHEN 2 THEN '1' WHEN 3 THEN '127.0.0.1' \
    WHEN 4 THEN '4500' WHEN 5 THEN 'demo' ELSE set_1 END"
  for kind in Завтрак Обед Полдник; do
    VEDORIN_SERVER_PASSWORD="$password" "$cli" --yes publish --day "$day" --kind "$kind" 2>/dev/null
  done
done
echo
echo "Экран для зала:   http://127.0.0.1:8080/o/school1/board"
echo "Меню столовой:    http://127.0.0.1:8080/o/school1/"
echo "Данные (JSON):    http://127.0.0.1:8080/o/school1/menu.json"
echo "Сервер работает; остановить — Ctrl+C."
wait "$server_pid"
