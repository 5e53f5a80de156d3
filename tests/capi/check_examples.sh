#!/usr/bin/env bash
# Builds the examples (examples/) against an installed Sebutangka, both ways a
# program of its own would: with pkg-config (sebutangka, sebutangka-static)
# and with CMake's find_package(Sebutangka 1), then runs them.
#   check_examples.sh --build BUILD_DIR   installs BUILD_DIR's library and
#                                         development files (cmake --install)
#                                         into a scratch prefix first
#   check_examples.sh --prefix PREFIX     uses what is installed there (/usr
#                                         for the Debian packages)
# EXAMPLE_FLAGS are added to every compile and link (the sanitizers a build
# of the library was made with).
set -euo pipefail
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sebutangka-examples.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

case ${1-} in
--build)
    prefix=$scratch/prefix
    for component in lib dev; do
        cmake --install "$2" --prefix "$prefix" --component "$component" >/dev/null
    done
    ;;
--prefix) prefix=$2 ;;
*)
    echo "usage: $0 --build BUILD_DIR | --prefix PREFIX" >&2
    exit 2
    ;;
esac

read -r -a flags <<<"${EXAMPLE_FLAGS-}"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What each example writes for the same amounts; a bad amount goes to
# standard error and makes the exit status 1. The C example also reads words
# back to their number.
amounts=("Rp 1.500.000,50" "2.500.000.000" "12x")
amounts_c=("${amounts[@]}" "seribu lima ratus rupiah lima sen")
expected_c="Rp1.500.000,50: Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
Rp2.500.000.000: Dua Milyar Lima Ratus Juta Rupiah
seribu lima ratus rupiah lima sen = 1500,05"
expected_cpp="1.500.000,50: satu juta lima ratus ribu koma lima nol
2.500.000.000: dua miliar lima ratus juta"
expected_error="12x: bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau akhir"

check_run() { # NAME PROGRAM EXPECTED [ARGUMENTS...], the amounts by default
    local out status=0 arguments=("${@:4}")
    [ $# -gt 3 ] || arguments=("${amounts[@]}")
    out=$("$2" "${arguments[@]}" 2>"$scratch/stderr") || status=$?
    [ "$out" = "$3" ] || fail "$1 wrote:"$'\n'"$out"
    [ "$status" -eq 1 ] || fail "$1 exited with $status, not 1 for the bad amount"
    [ "$(cat "$scratch/stderr")" = "$expected_error" ] || fail "$1 said: $(cat "$scratch/stderr")"
    echo "$1: ok"
}

# pkg-config, looking only in the prefix (and, for /usr, where it looks anyway).
pc_file=$(find "$prefix/lib" -name sebutangka.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc_file" ] || fail "no sebutangka.pc under $prefix/lib"
export PKG_CONFIG_PATH=${pc_file%/*}
libdir=$(pkg-config --variable=libdir sebutangka)
[ "$(pkg-config --modversion sebutangka)" = "$(pkg-config --modversion sebutangka-static)" ] ||
    fail "sebutangka.pc and sebutangka-static.pc differ in version"
# shellcheck disable=SC2046 # pkg-config's words are the flags
"${CC:-cc}" -std=c99 -Wall -Wextra -pedantic -Werror "${flags[@]}" "$examples/terbilang.c" -o "$scratch/c_pkgconfig" \
    $(pkg-config --cflags --libs sebutangka) -Wl,-rpath,"$libdir"
# shellcheck disable=SC2046
"${CXX:-c++}" -std=c++17 -Wall -Wextra -Werror "${flags[@]}" "$examples/terbilang.cpp" -o "$scratch/cpp_pkgconfig" \
    $(pkg-config --cflags --libs sebutangka-static)
# A static link of the C interface, as `pkg-config --static` describes it:
# the archive (-Wl,-Bstatic) and what it needs besides (Libs.private).
static_libs=$(pkg-config --static --libs sebutangka)
# shellcheck disable=SC2046
"${CC:-cc}" -std=c99 -Wall -Wextra -pedantic -Werror "${flags[@]}" "$examples/terbilang.c" -o "$scratch/c_pkgconfig_static" \
    $(pkg-config --cflags sebutangka) ${static_libs/-lsebutangka/-Wl,-Bstatic -lsebutangka -Wl,-Bdynamic} ||
    fail "the C example does not link statically with: $static_libs"
check_run "C, pkg-config" "$scratch/c_pkgconfig" "$expected_c" "${amounts_c[@]}"
check_run "C, pkg-config --static" "$scratch/c_pkgconfig_static" "$expected_c" "${amounts_c[@]}"
if grep -q libsebutangka <<<"$(ldd "$scratch/c_pkgconfig_static")"; then
    fail "the statically linked C example loads the shared library"
fi
check_run "C++, pkg-config" "$scratch/cpp_pkgconfig" "$expected_cpp"
# The C++ headers with the shared library's flags: a compile error that says
# what to use, never a program tied to one release of the shared library.
# shellcheck disable=SC2046
if "${CXX:-c++}" -std=c++17 "${flags[@]}" "$examples/terbilang.cpp" -o "$scratch/cpp_shared" \
    $(pkg-config --cflags --libs sebutangka) 2>"$scratch/cpp_shared.log"; then
    fail "the C++ example builds against the shared library"
elif ! grep -q "#error.*sebutangka-static.*Sebutangka::sebutangka_static" "$scratch/cpp_shared.log"; then
    fail "the C++ example against the shared library fails without saying why: $(cat "$scratch/cpp_shared.log")"
fi
loaded=$(ldd "$scratch/c_pkgconfig")
grep -q "libsebutangka.so.1 => $libdir/" <<<"$loaded" ||
    fail "the C example does not load $libdir/libsebutangka.so.1: $loaded"
if grep -q libsebutangka <<<"$(ldd "$scratch/cpp_pkgconfig")"; then
    fail "the C++ example loads the shared library, not the static one"
fi

# find_package(Sebutangka 1), as examples/CMakeLists.txt does.
cmake -S "$examples" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="-Wall -Wextra -Werror ${EXAMPLE_FLAGS-}" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror ${EXAMPLE_FLAGS-}" \
    -DCMAKE_BUILD_RPATH="$libdir" >"$scratch/cmake.log" 2>&1 ||
    fail "cmake -S examples: $(cat "$scratch/cmake.log")"
cmake --build "$scratch/cmake" >"$scratch/build.log" 2>&1 || fail "building the examples: $(cat "$scratch/build.log")"
check_run "C, find_package" "$scratch/cmake/terbilang_c" "$expected_c" "${amounts_c[@]}"
check_run "C++, find_package" "$scratch/cmake/terbilang_cpp" "$expected_cpp"

# A project in C alone, linking the static library (which is C++ inside).
mkdir -p "$scratch/c_only"
cat >"$scratch/c_only/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.16)
project(COnly LANGUAGES C)
find_package(Sebutangka 1 REQUIRED)
add_executable(terbilang_c_static "$examples/terbilang.c")
target_link_libraries(terbilang_c_static PRIVATE Sebutangka::sebutangka_static)
END
if cmake -S "$scratch/c_only" -B "$scratch/c_only/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="-Wall -Wextra -Werror ${EXAMPLE_FLAGS-}" >"$scratch/c_only.log" 2>&1 &&
    cmake --build "$scratch/c_only/build" >>"$scratch/c_only.log" 2>&1; then
    check_run "C only, find_package static" "$scratch/c_only/build/terbilang_c_static" "$expected_c" "${amounts_c[@]}"
    if grep -q libsebutangka <<<"$(ldd "$scratch/c_only/build/terbilang_c_static")"; then
        fail "the C-only project's program loads the shared library"
    fi
else
    fail "a C-only project linking Sebutangka::sebutangka_static: $(cat "$scratch/c_only.log")"
fi

if [ "$failures" -ne 0 ]; then
    echo "examples: $failures check(s) failed"
    exit 1
fi
echo "examples: built and run against $prefix"
