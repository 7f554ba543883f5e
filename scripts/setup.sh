#!/usr/bin/env bash
# Installs, through apt-get, every Debian package that building, running and testing need.
# Quiet when nothing is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libssl-dev libzip-dev libarchive-dev libcurl4-openssl-dev
  libopenmpt-dev libsdl2-dev libmpg123-dev
  libhunspell-dev hunspell hunspell-pt-pt hunspell-pt-br hunspell-en-us hunspell-en-gb
  zip unzip xvfb xauth desktop-file-utils xdotool
  python3 espeak-ng lame openssl
  clang libclang-rt-14-dev
  # The European text whose words devtools/generators/gen_word_frequency.py counts.
  adduser apt bash binutils-common coreutils debian-faq-pt debianutils diffutils dpkg dpkg-dev
  fakeroot findutils gettext gettext-base gnupg-l10n grep gsettings-desktop-schemas iso-codes
  libapt-pkg6.0 libc-l10n libglib2.0-data libgtk-3-common libpam-runtime login make man-db passwd
  psmisc sed sensible-utils
  shared-mime-info tar wget xdg-user-dirs xkb-data xz-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "A instalar: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
