#!/usr/bin/env bash
# Checks the files the desktop reads, as the build made them, and that they
# agree with each other and with the programs:
#   - the desktop entry and the AppStream metainfo pass their validators;
#   - the manual pages format without a warning;
#   - the version of `terbilang --version` and of the metainfo's release is the
#     CMake project's;
#   - the desktop entry, the metainfo and the icon use one application id;
#   - the manual page of terbilang documents every option `--help` lists.
# usage: check_desktop_files.sh DESKTOP METAINFO TERBILANG VERSION MANPAGE...
set -uo pipefail

desktop=$1 metainfo=$2 terbilang=$3 version=$4
shift 4
man_pages=("$@")
app_id=$(basename "$desktop" .desktop)
failures=0

fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

# desktop-file-validate prints errors and warnings; a hint is only advice.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
if grep -Eq '(error|warning):' <<<"$out"; then
    fail "desktop-file-validate: $out"
fi

# Pedantic remarks are shown, not failed: the application id's capitals are
# the reverse-DNS form the desktop entry and the window share.
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli:"
echo "$out"

for page in "${man_pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# One version: the CMake project's.
tool_version=$("$terbilang" --version)
[ "$tool_version" = "terbilang (Sebutangka) $version" ] ||
    fail "terbilang --version says '$tool_version', the project is $version"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[ "$release" = "<release version=\"$version\"" ] ||
    fail "metainfo release is '$release', the project is $version"
grep -q '@[A-Z_]*@' "$metainfo" && fail "metainfo has unfilled placeholders: $(grep -o '@[A-Z_]*@' "$metainfo")"

# One application id, one program.
desktop_key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(desktop_key Icon)" = "$app_id" ] || fail "desktop Icon is '$(desktop_key Icon)', not $app_id"
[ "$(desktop_key Exec)" = sebutangka ] || fail "desktop Exec is '$(desktop_key Exec)'"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<icon type=\"stock\">$app_id</icon>" "$metainfo" || fail "metainfo icon is not $app_id"

# Every long option of the tool's usage text is in its manual page.
terbilang_page=
for page in "${man_pages[@]}"; do
    [ "$(basename "$page")" = terbilang.1 ] && terbilang_page=$page
done
if [ -n "$terbilang_page" ]; then
    options=$("$terbilang" --help | grep -Eo -- '--[a-z][a-z-]*' | sort -u)
    [ -n "$options" ] || fail "terbilang --help lists no options"
    for option in $options; do
        grep -Fq -- "${option//-/\\-}" "$terbilang_page" ||
            fail "terbilang.1 does not document $option (listed by --help)"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "desktop files, manual pages and versions agree"
