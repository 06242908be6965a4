#!/usr/bin/env bash
# Makes the Debian package of the build with cpack into a temporary folder and
# checks what dpkg-deb reads in it: the name, the computed dependencies and
# the files a user gets; then Debian's own package check, lintian, which must
# find no error and no warning.
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ОШИБКА: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/vedorin_*.deb 2>/dev/null | head -1 || true)
[ -n "$deb" ] || fail "cpack не сделал пакет"

dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb --info не читает пакет"
grep -qx ' Package: vedorin' "$work/info" || fail "имя пакета: $(cat "$work/info")"
grep -qx " Version: $version" "$work/info" || fail "версия пакета"
depends=$(grep '^ Depends:' "$work/info") || fail "у пакета нет зависимостей"
# Computed from the binaries (shlibdeps), plus what is loaded at run time.
for dep in libqt6widgets6 libqt6core6 libsqlite3-0 libxlsxwriter libc6 libqt6webenginecore6-bin libqt6svg6 qt6-translations-l10n libqt6pdf6 fonts-liberation2 xdg-utils; do
  [[ "$depends" == *"$dep"* ]] || fail "нет зависимости $dep: $depends"
done

dpkg-deb --contents "$deb" >"$work/contents" || fail "dpkg-deb --contents не читает пакет"
for f in ./usr/bin/vedorin ./usr/bin/vedorin-cli ./usr/share/applications/ru.example.vedorin.desktop \
         ./usr/share/metainfo/ru.example.vedorin.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/ru.example.vedorin.svg \
         ./usr/share/icons/hicolor/48x48/apps/ru.example.vedorin.png \
         ./usr/share/icons/hicolor/256x256/apps/ru.example.vedorin.png \
         ./usr/share/vedorin/data.bcs ./usr/share/vedorin/dataDemo.bcs \
         ./usr/share/doc/vedorin/copyright ./usr/share/doc/vedorin/changelog.gz \
         ./usr/share/man/man1/vedorin.1.gz ./usr/share/man/man1/vedorin-cli.1.gz; do
  grep -q " $f\$" "$work/contents" || fail "в пакете нет $f"
done

# The package's programs are stripped, compiler notes (.comment) included.
dpkg-deb -x "$deb" "$work/root"
for program in vedorin vedorin-cli; do
  sections=$(readelf -S -W "$work/root/usr/bin/$program") || fail "readelf не читает $program"
  [[ "$sections" != *" .comment "* ]] || fail "в $program осталась секция .comment"
done

# The user's guide is where the menu entry's action and the manual pages say.
guide=/usr/share/doc/vedorin/guide
[ -s "$work/root$guide/index.html" ] || fail "в пакете нет руководства $guide/index.html"
entry="$work/root/usr/share/applications/ru.example.vedorin.desktop"
grep -qx 'Actions=guide;' "$entry" || fail "у ярлыка нет действия guide"
exec_line=$(sed -n '/^\[Desktop Action guide\]/,/^\[/s/^Exec=//p' "$entry")
[ "$exec_line" = "xdg-open $guide/index.html" ] || fail "действие guide ярлыка: $exec_line"
for page in vedorin vedorin-cli; do
  named=$(zcat "$work/root/usr/share/man/man1/$page.1.gz" | grep -o "$guide/[a-z-]*\.html" | sort -u)
  [ -n "$named" ] || fail "страница man $page не называет руководство"
  for file in $named; do
    [ -s "$work/root$file" ] || fail "страница man $page называет $file, а его нет в пакете"
  done
done

lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(grep -v '^running with root' "$work/lintian")"
echo "Пакет проверен: $(basename "$deb")"
