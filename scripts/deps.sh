#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing (idempotent).
#   scripts/deps.sh run    what building and running the application needs
#   scripts/deps.sh test   that, plus what the tests, benchmarks and fuzzing need
#   scripts/deps.sh calc   what building the Calc extension needs (scripts/build-calc.sh)
#   scripts/deps.sh recordings   what scripts/make-recordings.sh and compare-voices.py run
#   scripts/deps.sh windows   what the Windows cross build needs (scripts/build-windows.sh)
set -euo pipefail

build=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libpulse-dev
    libqt6svg6 qt6-qpa-plugins qt6-wayland
    fonts-dejavu-core fonts-liberation2
    librsvg2-bin dpkg-dev file
    python3-dev
)
# LibreOffice's SDK, for the Calc extension (src/calc).
calc=(libreoffice-dev)
run=(
    pipewire pipewire-pulse wireplumber pipewire-bin dbus
)
test=(
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    dbus-x11 pulseaudio-utils sox
    xvfb xauth xdotool x11-utils imagemagick weston
    desktop-file-utils appstream lintian groff-base
    at-spi2-core python3-pyatspi orca openbox speech-dispatcher
    emscripten chromium
    libreoffice-calc-nogui python3-uno python3-pytest python3-setuptools libreoffice-l10n-id poppler-utils
    python3-numpy
)

recordings=(espeak-ng sox python3-numpy)

# The Windows cross build (scripts/build-windows.sh) and its tests under wine.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip librsvg2-bin python3 nsis)
windows_test=(wine wine64 xclip)

case "${1:-}" in
recordings) wanted=("${recordings[@]}") ;;
run) wanted=("${build[@]}" "${run[@]}") ;;
calc) wanted=("${build[@]}" "${calc[@]}") ;;
windows) wanted=("${windows[@]}") ;;
test) wanted=("${build[@]}" "${run[@]}" "${calc[@]}" "${test[@]}" "${windows[@]}" "${windows_test[@]}") ;;
*)
    echo "usage: $0 run|calc|test|recordings|windows" >&2
    exit 2
    ;;
esac

missing=()
# The web app's tests need node and npm; any install of them will do (a newer
# one than Debian's may be on the PATH already).
if [ "${1:-}" = test ] && ! { command -v node && command -v npm; } >/dev/null; then
    missing+=(nodejs npm)
fi
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: these packages are missing and installing them needs root" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
