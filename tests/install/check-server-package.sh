#!/usr/bin/env bash
# Makes the menu server's Debian package with cpack into a temporary folder and
# checks it: the name, the computed dependencies, the files, lintian (no error,
# no warning); the systemd unit with systemd-analyze, offline since a build
# sandbox runs no systemd (verify, and security with an exposure of at most
# 2.0); then installs the package into a private dpkg root, runs the installed
# program, and removes and purges it, which must leave no file behind.
#   check-server-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
