#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a user gets: the
# programs, hardened; the desktop entry, the AppStream description, the icons,
# the shipped bases, the manual pages, the copyright file and the changelog;
# then runs the installed programs, with a temporary home, to show that they
# make and use "Ведорин" in the documents folder.
#   check-install.sh BUILD_DIR VERSION FORTIFIED
# FORTIFIED is "no" for a build without fortified calls (Debug, sanitizers).
set -euo pipefail
build=$1
version=$2
fortified=$3
id=ru.example.vedorin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ОШИБКА: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/root/usr"

for f in bin/vedorin bin/vedorin-cli; do
  [ -x "$usr/$f" ] || fail "нет программы $f"
done
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/vedorin/data.bcs share/vedorin/dataDemo.bcs \
         share/doc/vedorin/copyright share/doc/vedorin/changelog.gz \
         share/man/man1/vedorin.1.gz share/man/man1/vedorin-cli.1.gz; do
  [ -s "$usr/$f" ] || fail "нет файла $f"
done
# The user's guide, every page and picture as built.
diff <(cd "$build/guide" && find . -type f | sort) <(cd "$usr/share/doc/vedorin/guide" && find . -type f | sort) \
  || fail "руководство пользователя установлено не целиком"

# Relocations read-only and bound at start; library calls fortified.
for program in vedorin vedorin-cli; do
  grep -q 'BIND_NOW' <<<"$(readelf -d "$usr/bin/$program")" || fail "$program собран без BIND_NOW"
  grep -q 'GNU_RELRO' <<<"$(readelf -l -W "$usr/bin/$program")" || fail "$program собран без RELRO"
  if [ "$fortified" != no ]; then
    grep -Eq '__[a-z0-9_]+_chk@' <<<"$(readelf --dyn-syms -W "$usr/bin/$program")" \
      || fail "в $program нет защищённых вызовов (_FORTIFY_SOURCE)"
  fi
done

desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "ярлык не прошёл desktop-file-validate"
grep -qx 'Name=Ведорин' "$desktop" || fail "в ярлыке нет русского названия"
grep -q '^Comment=Меню школьной столовой' "$desktop" || fail "в ярлыке нет русского описания"
grep -qx 'Categories=Office;' "$desktop" || fail "ярлык не в категории Office"
grep -qx "Icon=$id" "$desktop" || fail "ярлык не называет значок"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "metainfo не прошёл appstreamcli validate"
fi
for size in 48 256; do
  grep -q "PNG image data, $size x $size" <<<"$(file "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")" \
    || fail "значок ${size}x${size} не того размера"
done

# --version needs no display, not even for the window program.
[ "$("$usr/bin/vedorin-cli" --version)" = "vedorin-cli $version" ] || fail "vedorin-cli --version"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/vedorin" --version)" = "vedorin $version" ] \
  || fail "vedorin --version"
# (grep -q ends early, so the output is taken whole first: no broken pipe under pipefail.)
help=$("$usr/bin/vedorin-cli" --help)
grep -q -- '--start-folder' <<<"$help" || fail "vedorin-cli --help не называет --start-folder"
# The manual page is made from that help: each of its commands is there.
page=$(zcat "$usr/share/man/man1/vedorin-cli.1.gz" | sed 's/\\-/-/g') || fail "vedorin-cli.1.gz не читается"
for command in $(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$help" | sort -u); do
  grep -Eq "^$command( |$)" <<<"$page" || fail "в vedorin-cli.1 нет команды $command"
done

# A user without any canteen yet, started from a folder without base/.
cli() { (cd "$work/cwd" && env HOME="$1" XDG_CONFIG_HOME="$1/.config" "$usr/bin/vedorin-cli" "${@:2}"); }
mkdir -p "$work/cwd" "$work/home1" "$work/home2"

cli "$work/home1" init >"$work/out" || fail "vedorin-cli init"
[ -f "$work/home1/Documents/Ведорин/base/data.bcs" ] || fail "init не создал базу в папке документов"
cli "$work/home1" recalc >"$work/out" 2>"$work/err" || fail "vedorin-cli recalc: $(cat "$work/err")"
grep -q "Ведорин/base/data.bcs" "$work/out" || fail "recalc пересчитал не ту базу: $(cat "$work/out")"

# The first start of a command on bases copies the shipped empty base and says where.
cli "$work/home2" recalc >"$work/out" 2>"$work/err" || fail "vedorin-cli recalc: $(cat "$work/err")"
grep -q "Файлы столовой хранятся в папке $work/home2/Documents/Ведорин" "$work/err" \
  || fail "нет сообщения первого запуска: $(cat "$work/err")"
[ -f "$work/home2/Documents/Ведорин/base/data.bcs" ] || fail "первый запуск не создал базу"
echo "Установка проверена: $usr"
