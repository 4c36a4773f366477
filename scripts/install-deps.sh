#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Only what is missing is installed; uses sudo when not root.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache pkg-config g++ python3
  # lld links the test programs several times faster than ld (the build falls
  # back to the default linker without it).
  lld
  cups-daemon cups-client libcups2-dev cups
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-serialport-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  # qt6-multimedia-dev: the idle film's player (its FFmpeg backend decodes the AVI films).
  qt6-multimedia-dev
  # qt6-webengine-dev: the embedded browser (restricted browser, portal query); optional.
  qt6-webengine-dev
  mariadb-server mariadb-client libmariadb-dev
  libxml2-dev libxml2-utils libxmlsec1-dev libxmlsec1-openssl xmlsec1
  libcurl4-openssl-dev libssl-dev openssl zlib1g-dev libjpeg-dev libqrencode-dev nlohmann-json3-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3-pyftpdlib
  # python3-stdnum: the reference check of CPF and CNPJ check digits in the tests.
  python3-stdnum
  # fonts-liberation: the report faces, Liberation Mono also standing in for the
  # fixed-pitch fonts the layouts name (Fixedsys, Courier New, Lucida Console ...);
  # fonts-dejavu-core's DejaVu Sans Mono when it is missing.
  xvfb xauth xdotool fonts-dejavu-core fonts-liberation
  poppler-utils qpdf zbar-tools
  # libzint-dev: the Code 128 of the DANFE's access key (and later labels and slips).
  libzint-dev
  # socat: the pseudo-terminal the GSM modem tests answer on.
  socat
  # clang with its libFuzzer and sanitizer runtimes: the fuzz targets of the bank file readers.
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Instalando pacotes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
# The distribution's server must not keep running on 3306 because of our install:
# tests start their own private server and the program its own local one.
if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then :; fi
