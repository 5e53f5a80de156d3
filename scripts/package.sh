#!/usr/bin/env bash
# Builds the Debian packages in build/package/ (a Release build with Debian's
# hardening flags, installed under /usr) and prints the paths of the .debs it
# made, one a line: sebutangka, libsebutangka1, libsebutangka-dev,
# python3-sebutangka (the Python module on the shared library, in Debian's
# python3), and libreoffice-sebutangka where LibreOffice's SDK is installed
# (the packages of cmake/Packaging.cmake).
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run >&2

dir=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

mkdir -p "$dir"
log=$dir/package.log
: >"$log"
. scripts/quietly.sh

quietly cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DSEBUTANGKA_TESTS=OFF -DSEBUTANGKA_BENCH=OFF -DSEBUTANGKA_FUZZ=OFF \
    -DSEBUTANGKA_PYTHON_STATIC=OFF -DPython3_EXECUTABLE=/usr/bin/python3 \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
quietly cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/*.deb
quietly cpack --config "$dir/CPackConfig.cmake" -B "$dir" -G DEB

# The shared library's package: CPack adds postinst and postrm scripts that
# call ldconfig, which its trigger (cmake/Packaging.cmake) already does.
for deb in "$dir"/libsebutangka1_*.deb; do
    unpacked=$dir/unpacked
    rm -rf "$unpacked"
    dpkg-deb -R "$deb" "$unpacked"
    rm -f "$unpacked/DEBIAN/postinst" "$unpacked/DEBIAN/postrm"
    quietly dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$deb"
    rm -rf "$unpacked"
done
ls "$dir"/*.deb
