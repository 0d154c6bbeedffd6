#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Checks first with dpkg, so a second run costs almost nothing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # the print program hands its page to the print server
  libcups2-dev
  # PDF export places the report page on its sheet
  libqpdf-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev qt6-webengine-dev
  libgl-dev libxkbcommon-dev
  # run: Chinese fonts, virtual display, screenshots; xdotool types into the program in end-to-end tests
  fonts-noto-cjk xvfb xauth x11-utils imagemagick xdotool
  # the reports' Song face: a TrueType one, which PDFs embed as a real font
  fonts-arphic-uming
  # Qt's own dialogs and buttons in Chinese
  qt6-translations-l10n
  # data files
  sqlite3
  # checks of the installed desktop entry and file type
  desktop-file-utils shared-mime-info
  # a private print server for the printing tests, with the PDF filters
  cups cups-client cups-bsd cups-filters poppler-utils
  # the Debian package: made by CPack with dpkg-shlibdeps, checked by lintian,
  # installed into a clean Debian root made by mmdebstrap
  dpkg-dev lintian mmdebstrap
  # Excel rosters are written through libxlsxwriter; the tests read them back with openpyxl
  libxlsxwriter-dev python3-openpyxl
  # Word documents: the template opened as a zip; tests read the written
  # document back with python-docx and set it on pages with LibreOffice
  libzip-dev python3-docx libreoffice-writer-nogui
  # fuzzing: clang with libFuzzer and its sanitizer runtimes, llvm-symbolizer for readable reports
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages (${missing[*]}) and no sudo to install them; please install them as root." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
