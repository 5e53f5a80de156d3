#!/usr/bin/env bash
# Builds the Debian packages (scripts/package.sh) and checks them the way a
# user meets them:
#   1. lintian on each .deb: an error fails, warnings are listed;
#   2. each package holds exactly its expected files, and the programs'
#      package depends on the library's at its version;
#   3. they install (dpkg -i as root, else unpacked into build/pkg-root);
#   4. the installed desktop entry and metainfo pass desktop-file-validate and
#      appstreamcli, and the icons have their sizes;
#   5. the installed `terbilang 1234567` writes the words, with the installed
#      shared library;
#   6. the examples build against the installed development package, with
#      pkg-config and find_package (tests/capi/check_examples.sh), and the
#      Python module's tests (tests/python) pass against the installed
#      python3-sebutangka, which loads the installed shared library;
#   7. the window starts (offscreen) from the desktop entry's Exec line and is
#      still running 3 seconds later;
#   8. a headless Calc with a new profile has the installed extension's
#      functions, with no unopkg step;
#   9. the packages are removed again, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test

app_id=id.sebutangka.Sebutangka
words_1234567="Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh"
icon_sizes=(16 22 24 32 48 64 128 256)

failures=0
fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}
step() { printf -- '--- %s\n' "$*"; }

step "building the packages"
mapfile -t debs < <(bash scripts/package.sh)
declare -A deb_of # package name -> .deb
for deb in "${debs[@]}"; do
    deb_of[$(dpkg-deb -f "$deb" Package)]=$deb
done
packages=(sebutangka libsebutangka1 libsebutangka-dev python3-sebutangka libreoffice-sebutangka)
for package in "${packages[@]}"; do
    [ -n "${deb_of[$package]-}" ] || {
        echo "FAIL: scripts/package.sh made no $package package (made: ${debs[*]})"
        exit 1
    }
done
deb=${deb_of[sebutangka]}
version=$(dpkg-deb -f "$deb" Version)
printf '%s\n' "${debs[@]}"
echo "version $version"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=usr/lib/$multiarch

step "lintian"
lintian_options=(--display-info --pedantic)
[ "$(id -u)" -eq 0 ] && lintian_options+=(--allow-root)
tags=$(lintian "${lintian_options[@]}" "${debs[@]}" 2>&1) || true
echo "${tags:-(no tags)}"
if grep -q '^E: ' <<<"$tags"; then
    fail "lintian reports errors"
fi
if grep -q '^W: ' <<<"$tags"; then
    echo "warnings left:"
    grep '^W: ' <<<"$tags"
fi

step "package contents"
declare -A files_of # package name -> its files, one a line
files_of[sebutangka]=$(
    printf '%s\n' usr/bin/terbilang usr/bin/sebutangka \
        usr/share/doc/sebutangka/changelog.gz usr/share/doc/sebutangka/copyright \
        usr/share/man/man1/terbilang.1.gz usr/share/man/man1/sebutangka.1.gz \
        "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in "${icon_sizes[@]}"; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
)
files_of[libsebutangka1]=$(
    printf '%s\n' "$libdir/libsebutangka.so.1" "$libdir/libsebutangka.so.$version" \
        usr/share/doc/libsebutangka1/changelog.gz usr/share/doc/libsebutangka1/copyright
)
files_of[libsebutangka-dev]=$(
    printf '%s\n' usr/include/sebutangka.h usr/include/sebutangka/terbilang.h \
        usr/include/sebutangka/amount.h usr/include/sebutangka/problems.h \
        usr/include/sebutangka/vocabulary.h "$libdir/libsebutangka.so" "$libdir/libsebutangka.a" \
        "$libdir/pkgconfig/sebutangka.pc" "$libdir/pkgconfig/sebutangka-static.pc" \
        "$libdir/cmake/Sebutangka/SebutangkaConfig.cmake" \
        "$libdir/cmake/Sebutangka/SebutangkaConfigVersion.cmake" \
        "$libdir/cmake/Sebutangka/SebutangkaTargets.cmake" \
        "$libdir/cmake/Sebutangka/SebutangkaTargets-release.cmake" \
        usr/share/doc/libsebutangka-dev/changelog.gz usr/share/doc/libsebutangka-dev/copyright
)
python_dir=usr/lib/python3/dist-packages/sebutangka
python_soabi=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("SOABI"))')
files_of[python3-sebutangka]=$(
    printf '%s\n' "$python_dir/__init__.py" "$python_dir/_sebutangka.pyi" "$python_dir/py.typed" \
        "$python_dir/_sebutangka.$python_soabi.so" \
        usr/share/doc/python3-sebutangka/changelog.gz usr/share/doc/python3-sebutangka/copyright
)
extensions=usr/lib/libreoffice/share/extensions/sebutangka
files_of[libreoffice-sebutangka]=$(
    printf "$extensions/%s\n" META-INF/manifest.xml description.xml description-en.txt \
        description-id.txt sebutangka.components sebutangka.rdb sebutangka.uno.so
    printf '%s\n' usr/share/doc/libreoffice-sebutangka/changelog.gz \
        usr/share/doc/libreoffice-sebutangka/copyright
)
expected=()
for package in "${packages[@]}"; do
    actual=$(dpkg-deb -c "${deb_of[$package]}" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
    wanted=$(sort <<<"${files_of[$package]}")
    if [ "$actual" != "$wanted" ]; then
        fail "$package's files differ from the expected ones (< expected, > packaged):"
        diff <(echo "$wanted") <(echo "$actual") || true
    fi
    mapfile -t -O "${#expected[@]}" expected <<<"${files_of[$package]}"
    echo "$package:"
    dpkg-deb -c "${deb_of[$package]}"
done
for package in sebutangka libsebutangka-dev python3-sebutangka; do
    depends=$(dpkg-deb -f "${deb_of[$package]}" Depends)
    grep -q "libsebutangka1 (= $version)" <<<"$depends" ||
        fail "$package does not depend on libsebutangka1 (= $version): $depends"
done
[ "$(dpkg-deb --ctrl-tarfile "${deb_of[libsebutangka1]}" | tar -xO ./symbols)" = "$(cat src/capi/sebutangka.symbols)" ] ||
    fail "libsebutangka1's symbols file is not src/capi/sebutangka.symbols"

# Install on the machine when we may, else unpack into a staging root.
root=
installed_by_us=0
window_pid=
source scripts/processes.sh
# At exit: the window if it still runs, then the packages installed here.
stop_window() { stop_processes "$window_pid"; }
on_exit stop_window
remove_packages() {
    if [ "$installed_by_us" -eq 1 ]; then
        echo "--- removing the packages"
        dpkg -P "${packages[@]}" >/dev/null || echo "FAIL: dpkg -P ${packages[*]}"
    fi
}
on_exit remove_packages

if [ "$(id -u)" -eq 0 ]; then
    step "dpkg -i"
    for package in "${packages[@]}"; do
        if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -q installed; then
            echo "note: $package $(dpkg-query -W -f='${Version}' "$package") was installed; this test replaces and then removes it"
        fi
    done
    installed_by_us=1
    if ! dpkg -i "${debs[@]}"; then
        echo "dpkg -i failed; the dependencies are installed by: apt-get install ${debs[*]/#/./}" >&2
        exit 1
    fi
    dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}\n' "${packages[@]}"
else
    root=$PWD/build/pkg-root
    step "unpacking into $root (not root: dpkg -i needs root)"
    rm -rf "$root"
    for deb in "${debs[@]}"; do
        dpkg-deb -x "$deb" "$root"
    done
fi

# dpkg leaves out paths the machine's configuration excludes (container
# images often drop manual pages and docs); those are not missing.
excluded_by_dpkg() {
    [ -z "$root" ] || return 1
    local pattern
    while read -r _ pattern; do
        # shellcheck disable=SC2053 # the pattern is a glob
        [[ /$1 == $pattern ]] && return 0
    done < <(grep -hs '^path-exclude' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* || true)
    return 1
}

step "installed files"
for path in "${expected[@]}"; do
    if [ ! -e "$root/$path" ]; then
        excluded_by_dpkg "$path" && echo "excluded by dpkg's configuration: /$path" && continue
        fail "not installed: /$path"
    fi
done
for program in terbilang sebutangka; do
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    page=$root/usr/share/man/man1/$program.1.gz
    if [ -e "$page" ]; then
        gzip -t "$page" || fail "$page is not a valid gzip file"
        zcat "$page" | grep -q "^\.TH ${program^^} 1" || fail "$page is not the $program(1) page"
    fi
done
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -e "$png" ] || continue
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done

step "desktop-file-validate"
desktop=$root/usr/share/applications/$app_id.desktop
if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -Eq '(error|warning):' <<<"$out"; then
    echo "${out:-$desktop: valid}"
else
    fail "desktop-file-validate: $out"
fi

step "appstreamcli validate --no-net"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo does not show the release $version"
# The metainfo, the desktop entry and the icon as a desktop finds them,
# in a tree that holds only this package.
step "appstreamcli validate-tree --no-net"
tree=${root:-$PWD/build/pkg-tree}
if [ -z "$root" ]; then
    rm -rf "$tree"
    dpkg-deb -x "$deb" "$tree"
fi
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli validate-tree"

# Unpacked, the programs find the library beside them only when told.
if [ -n "$root" ]; then
    export LD_LIBRARY_PATH=$root/$libdir
fi

step "terbilang 1234567 (installed)"
installed_library=$(realpath "$root/$libdir/libsebutangka.so.1")
for program in terbilang sebutangka; do
    loaded=$(ldd "$root/usr/bin/$program" | sed -n 's/^\s*libsebutangka\.so\.1 => \(\S*\) .*/\1/p')
    [ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$installed_library" ] ||
        fail "$program loads '${loaded:-no libsebutangka.so.1}', not the installed /$libdir/libsebutangka.so.1"
done
out=$("$root/usr/bin/terbilang" 1234567) || fail "terbilang 1234567 exited with $?"
echo "$out"
[ "$out" = "$words_1234567" ] || fail "terbilang 1234567 wrote '$out'"
out=$("$root/usr/bin/terbilang" --version)
[ "$out" = "terbilang (Sebutangka) $version" ] || fail "terbilang --version says '$out', the package is $version"

step "the examples, built against the installed libsebutangka-dev"
if [ -z "$root" ]; then
    bash tests/capi/check_examples.sh --prefix /usr || fail "the examples against /usr"
else
    echo "SKIPPED: the installed .pc and CMake files name /usr; unpacked, they are not there"
fi

step "the Python module's tests against the installed python3-sebutangka"
module=$root/$python_dir/_sebutangka.$python_soabi.so
loaded=$(ldd "$module" | sed -n 's/^\s*libsebutangka\.so\.1 => \(\S*\) .*/\1/p')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$installed_library" ] ||
    fail "the Python module loads '${loaded:-no libsebutangka.so.1}', not the installed one"
(
    cd build # not the checkout's python/, which holds no built module
    PYTHONPATH=${root:+$root/usr/lib/python3/dist-packages} /usr/bin/python3 -c \
        'import sebutangka, sys; assert sebutangka.__file__.startswith(sys.argv[1]), sebutangka.__file__' \
        "$root/$python_dir/" &&
        PYTHONPATH=${root:+$root/usr/lib/python3/dist-packages} /usr/bin/python3 -m pytest -q \
            -p no:cacheprovider ../tests/python
) || fail "the Python module's tests against the installed package"

step "the window, started from the desktop entry's Exec line"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
# Field codes (%f, %u, ...) stand for files the menu passes; none here.
read -r -a command <<<"${exec_line//%[a-zA-Z]/}"
resolved=$(PATH="$root/usr/bin:$PATH" command -v "${command[0]}" || true)
if [ "$resolved" != "$root/usr/bin/sebutangka" ]; then
    fail "Exec=$exec_line starts '${resolved:-nothing}', not the installed /usr/bin/sebutangka"
else
    log=build/package/window.log
    PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen "${command[@]}" >"$log" 2>&1 &
    window_pid=$!
    sleep 3
    if kill -0 "$window_pid" 2>/dev/null; then
        echo "Exec=$exec_line: running after 3 s (pid $window_pid)"
        stop_processes "$window_pid"
    else
        wait "$window_pid" && status=0 || status=$?
        fail "Exec=$exec_line ended within 3 s (status $status)"
    fi
    window_pid=
    [ -s "$log" ] && sed 's/^/    window: /' "$log"
fi

step "the Calc functions in a new profile (installed extension)"
if [ -z "$root" ]; then
    # Debian's python3, which has the office's uno module.
    out=$(/usr/bin/python3 - <<'PYTHON' 2>&1
import sys
sys.path.insert(0, "tests/calc")
from office import Office
with Office() as office:
    print(office.formula_shows('=TERBILANG("1.500";1)'))
PYTHON
) || fail "Calc with the installed extension: $out"
    echo "$out"
    [ "$(tail -n 1 <<<"$out")" = "Seribu Lima Ratus Rupiah" ] ||
        fail "=TERBILANG(\"1.500\";1) in a new profile shows '$out'"
else
    echo "SKIPPED: the office finds bundled extensions only where they are installed"
fi

if [ "$installed_by_us" -eq 1 ]; then
    step "dpkg -P"
    installed_by_us=0
    dpkg -P "${packages[@]}" >/dev/null || fail "dpkg -P ${packages[*]}"
    for path in "${expected[@]}"; do
        [ -e "/$path" ] && fail "/$path is still there after removing the packages"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "package test: $failures check(s) failed"
    exit 1
fi
echo "package test passed"
