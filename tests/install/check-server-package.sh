#!/usr/bin/env bash
# Makes the menu server's Debian package with cpack into a temporary folder and
# checks it: the name, the computed dependencies, the files, lintian (no error,
# no warning); the systemd unit with systemd-analyze, offline since a build
# sandbox runs no systemd (verify, and security with an exposure of at most
# 2.0); then installs the package into a private dpkg root, runs the installed
# program, and removes and purges it, which must leave no file behind. The
# example nginx site is put in front of a running server on loopback ports:
# TLS with a certificate made here, the redirect to https, the cache.
#   check-server-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "ОШИБКА: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -D CPACK_COMPONENTS_ALL=server -B "$work" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/vedorin-server_*.deb 2>/dev/null | head -1 || true)
[ -n "$deb" ] || fail "cpack не сделал пакет vedorin-server: $(ls "$work")"

dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info не читает пакет"
grep -qx ' Package: vedorin-server' "$work/info" || fail "имя пакета: $(cat "$work/info")"
grep -qx " Version: $version" "$work/info" || fail "версия пакета"
depends=$(grep '^ Depends:' "$work/info") || fail "у пакета нет зависимостей"
for dep in libc6 libsqlite3-0 libpq5 libsodium23 libgumbo1 libssl3; do
  [[ "$depends" == *"$dep"* ]] || fail "нет зависимости $dep: $depends"
done
[[ "$depends" != *libqt6* ]] || fail "серверу не нужен Qt: $depends"

dpkg-deb --contents "$deb" >"$work/contents" || fail "dpkg-deb --contents не читает пакет"
unit=lib/systemd/system/vedorin-server.service
for f in ./usr/bin/vedorin-server ./$unit ./usr/share/man/man1/vedorin-server.1.gz \
         ./usr/share/doc/vedorin-server/copyright ./usr/share/doc/vedorin-server/changelog.gz \
         ./usr/share/doc/vedorin-server/examples/nginx-site.conf; do
  grep -q " $f\$" "$work/contents" || fail "в пакете нет $f"
done
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(grep -v '^running with root' "$work/lintian")"

# The unit as systemd reads it, its program taken from the package.
dpkg-deb -x "$deb" "$work/root"
sed "s|/usr/bin/vedorin-server|$work/root/usr/bin/vedorin-server|" "$work/root/$unit" >"$work/vedorin-server.service"
systemd-analyze verify --man=no "$work/vedorin-server.service" >"$work/verify" 2>&1 || fail "systemd-analyze verify: $(cat "$work/verify")"
systemd-analyze security --offline=true --threshold=20 "$work/vedorin-server.service" >"$work/security" 2>&1 ||
  fail "systemd-analyze security: $(tail -3 "$work/security")"
grep -o 'Overall exposure level for .*' "$work/security"

# The example nginx site, as shipped, in front of the packaged server.
command -v nginx >/dev/null || fail "нет nginx: запустите scripts/setup-debian.sh"
ng="$work/nginx"
mkdir -p "$ng"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=menu.example.ru \
  -addext subjectAltName=DNS:menu.example.ru -keyout "$ng/key.pem" -out "$ng/cert.pem" 2>"$ng/openssl.log" ||
  fail "openssl: $(cat "$ng/openssl.log")"
"$work/root/usr/bin/vedorin-server" --database "$ng/server.sqlite" --listen 127.0.0.1:0 --http 127.0.0.1:0 \
  >"$ng/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  pages=$(sed -n 's/.*pages listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$ng/server.log")
  [ -n "$pages" ] && break
  sleep 0.1
done
[ -n "$pages" ] || fail "сервер не запустился: $(cat "$ng/server.log")"
# Below the ephemeral ports, which other tests' connections take.
plain=$((20000 + RANDOM % 12000))
tls=$((plain + 1))
sed -e "s|/var/cache/nginx/vedorin|$ng/cache|" -e "/listen \[::\]/d" \
  -e "s|listen 80;|listen 127.0.0.1:$plain;|" -e "s|listen 443 |listen 127.0.0.1:$tls |" \
  -e "s|/etc/ssl/certs/menu.example.ru.pem|$ng/cert.pem|" -e "s|/etc/ssl/private/menu.example.ru.key|$ng/key.pem|" \
  -e "s|http://127.0.0.1:8080|http://127.0.0.1:$pages|" \
  "$work/root/usr/share/doc/vedorin-server/examples/nginx-site.conf" >"$ng/site.conf"
{
  [ "$(id -u)" -ne 0 ] || echo "user root;"
  echo "worker_processes 1; pid $ng/nginx.pid; error_log $ng/error.log;"
  echo "events {}"
  echo "http { access_log off;"
  for t in client_body proxy fastcgi uwsgi scgi; do echo "  ${t}_temp_path $ng/$t;"; done
  echo "  include $ng/site.conf; }"
} >"$ng/nginx.conf"
nginx -t -p "$ng" -c "$ng/nginx.conf" >"$ng/test.log" 2>&1 || fail "nginx -t: $(cat "$ng/test.log")"
nginx -p "$ng" -c "$ng/nginx.conf" -g 'daemon off;' 2>>"$ng/error.log" &
pids+=($!)
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$plain/" && break
  sleep 0.1
done
redirect=$(curl -s -o /dev/null -w '%{http_code} %{redirect_url}' "http://127.0.0.1:$plain/o/")
[[ "$redirect" == "301 https://127.0.0.1/o/" ]] || fail "nginx не отправляет на https: $redirect"
https=(curl -s --cacert "$ng/cert.pem" --resolve "menu.example.ru:$tls:127.0.0.1")
"${https[@]}" -D "$ng/head" -o "$ng/page" "https://menu.example.ru:$tls/" || fail "страница через nginx по TLS не открылась"
grep -q '^HTTP/[0-9.]* 200' "$ng/head" || fail "nginx ответил: $(head -1 "$ng/head")"
grep -qi '^strict-transport-security:' "$ng/head" || fail "нет Strict-Transport-Security"
grep -qi '^content-security-policy:' "$ng/head" || fail "заголовки сервера не дошли через nginx"
grep -q '<html lang="ru">' "$ng/page" || fail "страница через nginx не та: $(head -c 300 "$ng/page")"
[ -n "$(find "$ng/cache" -type f 2>/dev/null)" ] || fail "nginx ничего не положил в кэш"
plainOnTls=$("${https[@]}" -o /dev/null -w '%{http_code}' "http://menu.example.ru:$tls/" || true)
[ "$plainOnTls" != 200 ] || fail "порт TLS отвечает без TLS"
echo "Пример сайта nginx проверен: TLS, переход на https, кэш"

# Installed and removed in a dpkg root of its own, not the machine's.
inst="$work/inst"
admin="$work/admin"
mkdir -p "$inst" "$admin/updates" "$admin/info"
touch "$admin/status" "$admin/available"
dpkg_private() { dpkg --force-not-root --force-depends --force-script-chrootless --instdir="$inst" --admindir="$admin" "$@"; }
dpkg_private -i "$deb" >"$work/dpkg" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg")"
"$inst/usr/bin/vedorin-server" --version | grep -qx "vedorin-server $version" || fail "установленная программа не запускается"
dpkg_private -P vedorin-server >"$work/dpkg" 2>&1 || fail "dpkg -P: $(cat "$work/dpkg")"
left=$(find "$inst" -type f)
[ -z "$left" ] || fail "после удаления остались файлы: $left"
echo "Пакет проверен: $(basename "$deb")"
