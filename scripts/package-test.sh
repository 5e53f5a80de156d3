#!/usr/bin/env bash
# Builds the Debian package and checks it the way a user meets it:
#   1. lintian on the .deb: an error fails, warnings are listed;
#   2. the package holds exactly the expected files;
#   3. it installs (dpkg -i as root, else unpacked into build/pkg-root);
#   4. the installed desktop entry and metainfo pass desktop-file-validate and
#      appstreamcli, and the icons have their sizes;
#   5. the installed `terbilang 1234567` writes the words;
#   6. the window starts (offscreen) from the desktop entry's Exec line and is
#      still running 3 seconds later;
#   7. the package is removed again, also when a step fails.
# The window's checks are skipped, with a message, while the build has no
# `sebutangka` target.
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

step "building the package"
deb=$(bash scripts/package.sh)
version=$(dpkg-deb -f "$deb" Version)
echo "$deb (version $version)"
if cmake --build build/package --target help | grep -q '^sebutangka:'; then
    with_window=1
else
    with_window=0
    echo "SKIPPED: the window's files and start-up (no sebutangka target in this build yet)"
fi

step "lintian"
lintian_options=(--display-info --pedantic)
[ "$(id -u)" -eq 0 ] && lintian_options+=(--allow-root)
tags=$(lintian "${lintian_options[@]}" "$deb" 2>&1) || true
echo "${tags:-(no tags)}"
if grep -q '^E: ' <<<"$tags"; then
    fail "lintian reports errors"
fi
if grep -q '^W: ' <<<"$tags"; then
    echo "warnings left:"
    grep '^W: ' <<<"$tags"
fi

step "package contents"
expected=(
    usr/bin/terbilang
    usr/share/doc/sebutangka/changelog.gz
    usr/share/doc/sebutangka/copyright
    usr/share/man/man1/terbilang.1.gz
)
if [ "$with_window" -eq 1 ]; then
    expected+=(
        usr/bin/sebutangka
        "usr/share/applications/$app_id.desktop"
        "usr/share/metainfo/$app_id.metainfo.xml"
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
        usr/share/man/man1/sebutangka.1.gz
    )
    for size in "${icon_sizes[@]}"; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
fi
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "the package's files differ from the expected ones (< expected, > packaged):"
    diff <(echo "$wanted") <(echo "$actual") || true
fi
dpkg-deb -c "$deb"

# Install on the machine when we may, else unpack into a staging root.
root=
installed_by_us=0
window_pid=
cleanup() {
    if [ -n "$window_pid" ] && kill -0 "$window_pid" 2>/dev/null; then
        kill "$window_pid" 2>/dev/null || true
        wait "$window_pid" 2>/dev/null || true
    fi
    if [ "$installed_by_us" -eq 1 ]; then
        echo "--- removing the package"
        dpkg -P sebutangka >/dev/null || echo "FAIL: dpkg -P sebutangka"
    fi
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
    step "dpkg -i"
    if dpkg-query -W -f='${db:Status-Status}' sebutangka 2>/dev/null | grep -q installed; then
        echo "note: sebutangka $(dpkg-query -W -f='${Version}' sebutangka) was installed; this test replaces and then removes it"
    fi
    installed_by_us=1
    if ! dpkg -i "$deb"; then
        echo "dpkg -i failed; the dependencies are installed by: apt-get install ./$deb" >&2
        exit 1
    fi
    dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}\n' sebutangka
else
    root=$PWD/build/pkg-root
    step "unpacking into $root (not root: dpkg -i needs root)"
    rm -rf "$root"
    dpkg-deb -x "$deb" "$root"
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
    [ "$program" = sebutangka ] && [ "$with_window" -eq 0 ] && continue
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    page=$root/usr/share/man/man1/$program.1.gz
    if [ -e "$page" ]; then
        gzip -t "$page" || fail "$page is not a valid gzip file"
        zcat "$page" | grep -q "^\.TH ${program^^} 1" || fail "$page is not the $program(1) page"
    fi
done
if [ "$with_window" -eq 1 ]; then
    for size in "${icon_sizes[@]}"; do
        png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ -e "$png" ] || continue
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
    done
fi

if [ "$with_window" -eq 1 ]; then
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
fi

step "terbilang 1234567 (installed)"
out=$("$root/usr/bin/terbilang" 1234567) || fail "terbilang 1234567 exited with $?"
echo "$out"
[ "$out" = "$words_1234567" ] || fail "terbilang 1234567 wrote '$out'"
out=$("$root/usr/bin/terbilang" --version)
[ "$out" = "terbilang (Sebutangka) $version" ] || fail "terbilang --version says '$out', the package is $version"

if [ "$with_window" -eq 1 ]; then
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
            kill "$window_pid"
            wait "$window_pid" 2>/dev/null || true
        else
            wait "$window_pid" && status=0 || status=$?
            fail "Exec=$exec_line ended within 3 s (status $status)"
        fi
        window_pid=
        [ -s "$log" ] && sed 's/^/    window: /' "$log"
    fi
fi

if [ "$installed_by_us" -eq 1 ]; then
    step "dpkg -P"
    installed_by_us=0
    dpkg -P sebutangka >/dev/null || fail "dpkg -P sebutangka"
    for path in "${expected[@]}"; do
        [ -e "/$path" ] && fail "/$path is still there after removing the package"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "package test: $failures check(s) failed"
    exit 1
fi
echo "package test passed"
