#!/usr/bin/env bash
# Cross-builds Sebutangka for 64-bit Windows with Debian's mingw-w64 and packs
# build/windows/sebutangka-<version>-win64.zip (or into $1): terbilang.exe,
# sebutangka.dll, the header, the import libraries for MinGW and MSVC,
# README.txt and LICENSE.txt (cmake/Windows.cmake lists them), and the
# installer build/windows/sebutangka-<version>-setup.exe of the same files
# (scripts/build-installer.sh). The same
# commit always gives the same bytes: no link time stamps, every file's time
# the last commit's (SOURCE_DATE_EPOCH), the entries sorted, no extra fields.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/windows}

bash scripts/deps.sh windows

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(Sebutangka VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=sebutangka-$version-win64
tree=$out/tree
stage=$out/stage

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSEBUTANGKA_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$tree" -j "$(nproc)"

rm -rf "$stage"
cmake --install "$tree" --component windows --prefix "$stage/$name" --strip >/dev/null

# Only system DLLs: a MinGW runtime DLL would be missing on the user's machine.
for binary in "$stage/$name"/*.exe "$stage/$name"/*.dll; do
    x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\tDLL Name: //p' | while read -r dll; do
        case "${dll,,}" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | winmm.dll | shell32.dll | comdlg32.dll | \
            advapi32.dll | ole32.dll | msvcrt.dll | api-ms-win-crt-*.dll | ucrtbase.dll) ;;
        *)
            echo "$0: $(basename "$binary") needs $dll, which Windows does not have" >&2
            exit 1
            ;;
        esac
    done
done

zip=$out/$name.zip
rm -f "$zip"
find "$stage/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(
    cd "$stage"
    find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$OLDPWD/$zip"
)
echo "$zip"

# The installer, from the same staged folder.
bash scripts/build-installer.sh "$stage/$name" "$out/sebutangka-$version-setup.exe" "$version" \
    "$tree/src/winwindow/sebutangka.ico"
echo "$out/sebutangka-$version-setup.exe"
