#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-svg-dev
  qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  qt6-l10n-tools qt6-translations-l10n qt6-pdf-dev
  libsqlite3-dev sqlite3
  libxlsxwriter-dev
  libjpeg-dev
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  xvfb xauth x11-apps imagemagick xdotool
  fonts-dejavu-core fonts-liberation fonts-liberation2
  python3-openpyxl
  poppler-utils
  libreoffice-calc-nogui
  desktop-file-utils appstream librsvg2-bin dpkg-dev file
  help2man locales lintian cmark-gfm clang-format
  libboost1.81-dev libsodium-dev libgumbo-dev chromium
  libpq-dev postgresql libssl-dev openssl nginx curl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "Все пакеты уже установлены."
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
