#!/usr/bin/env bash
# The program started outside a desktop, and its command line: with no
# display, a display that does not answer or an unknown Qt platform it says
# in one Indonesian line what is missing and exits with 1 (not Qt's abort);
# --help and --version answer without opening a window; unknown options are
# reported.
#   startup_test.sh path/to/sebutangka VERSION
set -uo pipefail
exe=$1
version=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# A display number nothing listens on.
free_display=:4242
while [ -e "/tmp/.X11-unix/X${free_display#:}" ] || [ -e "/tmp/.X${free_display#:}-lock" ]; do
    free_display=:$((${free_display#:} + 1))
done

# run NAME EXPECTED_STATUS [VAR=VALUE...] -- ARGS...: runs the program with
# only the given display variables, the rest of the environment kept.
run() {
    local name=$1 expected=$2
    shift 2
    local vars=()
    while [ "$1" != -- ]; do
        vars+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${vars[@]}" \
        timeout 30 "$exe" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    [ "$status" = "$expected" ] || fail "$name: exit status $status, not $expected; stderr: $err"
}

# Start-up failures: one line on standard error, naming what is missing.
failure() {
    local name=$1 wanted=$2
    shift 2
    run "$name" 1 "$@"
    [ -z "$out" ] || fail "$name: wrote to standard output: $out"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$name: not one line on standard error: $err"
    grep -q "^sebutangka: " <<<"$err" || fail "$name: the line does not name the program: $err"
    grep -qF -- "$wanted" <<<"$err" || fail "$name: '$wanted' not said: $err"
    grep -qi "reinstall" <<<"$err" && fail "$name: Qt's own message got through: $err"
    echo "$name: $err"
}
failure "no display" "DISPLAY tidak diatur" --
failure "a display nobody answers" "layar X \"$free_display\"" "DISPLAY=$free_display" --
failure "an unknown platform" "\"nosuch\" tidak dikenal (QT_QPA_PLATFORM)" QT_QPA_PLATFORM=nosuch --
failure "an unknown -platform" "\"nosuch\" tidak dikenal (-platform)" -- -platform nosuch
failure "a known platform that cannot start" "layar X \"$free_display\"" \
    "DISPLAY=$free_display" QT_QPA_PLATFORM=xcb --
failure "a Wayland display nobody answers" "layar Wayland \"nosuch\" (WAYLAND_DISPLAY)" \
    WAYLAND_DISPLAY=nosuch --
failure "Wayland asked for with no WAYLAND_DISPLAY" "WAYLAND_DISPLAY tidak diatur" \
    QT_QPA_PLATFORM=wayland --

# The command line, answered without a display.
run "--version" 0 -- --version
[ "$out" = "sebutangka (Sebutangka) $version" ] || fail "--version says '$out'"
[ -z "$err" ] || fail "--version wrote to standard error: $err"
for help in --help -h; do
    run "$help" 0 -- "$help"
    grep -q "^Pemakaian: sebutangka" <<<"$out" || fail "$help does not show the usage: $out"
    grep -q -- "--version" <<<"$out" || fail "$help does not list --version"
    [ -z "$err" ] || fail "$help wrote to standard error: $err"
done

# Unknown options and arguments are said, not ignored (exit 2); Qt's own
# options still pass.
for unknown in --frobnicate -x berkas.txt; do
    run "unknown $unknown" 2 QT_QPA_PLATFORM=offscreen -- "$unknown"
    grep -qF -- "tidak dikenal: $unknown" <<<"$err" || fail "unknown $unknown not said: $err"
    grep -qF -- "--help" <<<"$err" || fail "unknown $unknown: no pointer to --help: $err"
done
run "Qt's own options and an unknown one" 2 QT_QPA_PLATFORM=offscreen -- -style fusion --frobnicate
grep -qF -- "pilihan tidak dikenal: --frobnicate" <<<"$err" || fail "after -style: $err"

if [ "$failures" -ne 0 ]; then
    echo "startup test: $failures check(s) failed"
    exit 1
fi
echo "PASS: start-up outside a desktop, --help and --version"
