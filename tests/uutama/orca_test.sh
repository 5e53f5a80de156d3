#!/usr/bin/env bash
# What a blind user hears from the window with Debian's Orca screen reader,
# for each action the exact list of utterances, in order, nothing else: the
# result spoken when it appears (Enter in the entry, "Terbilang" pressed with
# Space), the whole number when Tab comes back to the entry, the result read
# again in Orca's flat review, the number a paste left with the note of what
# it left out, a reading's note that it was not heard (with the focus kept on
# "Baca": no frame or button said again), "Salin" with its message, and a
# reading of recorded words with nothing said over it or after it.
# Run on an X server of its own (the X11 platform, Qt's default glib event
# loop); keys go through the X server with xdotool, as a user's would, and
# Orca hears them from the accessibility bus's key listener.
#
# Everything is started here, private to the test, and stopped at the end:
#  - HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME
#    in a scratch directory, so Orca's settings (XDG_DATA_HOME/orca, made with
#    its defaults on the first start) and speech-dispatcher's socket
#    (XDG_RUNTIME_DIR/speech-dispatcher) are the test's own; GSettings in
#    memory, so nothing is written to the user's dconf;
#  - a session D-Bus, openbox as the window manager, at-spi2-core's bus
#    launcher and registry;
#  - speech-dispatcher, spawned by Orca itself, configured by
#    XDG_CONFIG_HOME/speech-dispatcher/speechd.conf to its "dummy" output
#    module only, playing through libao's "null" driver (~/.libao), so it
#    starts without a sound server and makes no sound;
#  - a sound server (scripts/sound-server.sh) in a directory of its own,
#    which the program is told of from the start (PULSE_SERVER) but which
#    starts only after the first reading, so that reading is not heard and
#    a later one plays its recorded words;
#  - Orca with its debug log (--debug-file), where each utterance is a line
#    "SPEECH OUTPUT: '...'": that is what the test reads as heard. Orca's
#    customization file (XDG_DATA_HOME/orca/orca-customizations.py) has the
#    log written line by line rather than in blocks.
# Orca sets org.a11y.Status.IsEnabled on the bus, which switches Qt's AT-SPI
# bridge on for the program started after it, as on a desktop.
#   orca_test.sh path/to/sebutangka
set -euo pipefail
exe=$1
# Seconds of the clock for anything to be heard: about one on a quiet
# machine, but Orca's own start took over a minute on a loaded one.
DEADLINE=${ORCA_TEST_DEADLINE:-120}
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${work:-}" ] && [ -f "$work/orca.log" ]; then
        echo "  what Orca said:" >&2
        heard_since 0 | sed 's/^/    /' >&2
        [ ! -f "$work/program.log" ] || sed 's/^/    program: /' "$work/program.log" >&2
    fi
    exit 1
}

for tool in orca openbox xdotool dbus-daemon speech-dispatcher; do
    command -v "$tool" >/dev/null || fail "$tool missing (scripts/deps.sh test installs it)"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "$launcher missing (install at-spi2-core)"
python=/usr/bin/python3 # Debian's, with GTK for the clipboard owner below
"$python" -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
    fail "python3-gi with GTK 3 missing (installed with orca)"
[ -n "${DISPLAY:-}" ] || fail "no X display: run under support/with_x_server.sh"

work=$(mktemp -d)
pids=()
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$scripts/processes.sh"
cleanup() {
    # Everything at once, each with a grace period and then SIGKILL (Orca
    # does not always end on SIGTERM); speech-dispatcher, spawned by Orca,
    # is named by its pid file.
    local speechd=$work/runtime/speech-dispatcher/pid/speech-dispatcher.pid
    stop_processes "${pids[@]}" "$(cat "$speechd" 2>/dev/null)"
    bash "$scripts/sound-server.sh" stop "$work/sound" || true
    rm -rf "$work"
}
trap cleanup EXIT
# Stopped at its time limit (the reaper sends SIGTERM): what Orca said so far.
trap 'fail "stopped at the time limit"' TERM

export HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$work/speechd"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
LogDir "$work/speechd"
CONF
echo "default_driver=null" >"$HOME/.libao"
# Orca writes its debug log in blocks; the test reads it while Orca runs, so
# Orca's own customization file makes it write a line at a time.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
from orca import debug

if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PY

# Runs until a line is written to the file in $1, up to the deadline (in
# seconds of the clock: on a busy machine each round takes longer than its
# sleep).
wait_for_file() {
    local until=$((SECONDS + DEADLINE))
    until [ -s "$1" ]; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.1
    done
}

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/address" &
pids+=($!)
wait_for_file "$work/address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it has named itself on the root window: a
# window mapped before that is taken over without the focus.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
done
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)

# What Orca has said since byte $1 of its log, one utterance per line. An
# utterance is logged as "SPEECH OUTPUT: '...'" and then its voice; one of
# several lines goes on in indented lines, joined here with single
# blanks.
heard_since() {
    [ -f "$work/orca.log" ] || return 0 # Orca has not started its log
    tail -c +"$(($1 + 1))" "$work/orca.log" |
        awk -v q="'" 'BEGIN { ends = q " ?({.*}|None|\\[.*\\])$" }
            going { line = $0; sub(/^ +/, "", line); u = u " " line
                    if (line ~ ends) { print u; going = 0 }
                    next }
            / - SPEECH OUTPUT: / { u = $0; sub(/.* - SPEECH OUTPUT: /, "", u)
                                   if (u ~ ends) print u; else going = 1 }'
}
mark() { stat -c %s "$work/orca.log" 2>/dev/null || echo 0; }
# Whether Orca has said each of the texts after the mark $1, waiting up to
# $2 seconds.
heard_within() {
    local since=$1 seconds=$2
    shift 2
    local until=$((SECONDS + seconds))
    while :; do
        local all=1 said
        said=$(heard_since "$since") || true
        for text in "$@"; do
            grep -qF -- "$text" <<<"$said" || all=0
        done
        [ $all = 1 ] && return 0
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.1
    done
}
# What Orca said since byte $1, one utterance a line, without the quotes and
# the voice.
said_since() {
    heard_since "$1" | sed -E "s/^'//; s/' ?(\{.*\}|None|\[.*\])\$//; s/ +\$//"
}
# Whether Orca has handled every event it queued: its log says "Queueing"
# for each, then "Dequeued" (or "Pruning", in a flood of them).
queue_empty() {
    awk '/EVENT MANAGER: Queueing /{ q++ } /EVENT MANAGER: Dequeued /{ d++ }
        /EVENT MANAGER: Pruning /{ p++ } END { exit !(q == d + p) }' "$work/orca.log"
}
# Waits until Orca has caught up with the program, its queue empty and
# still empty a moment later. On a busy machine Orca can lag: an event of
# the last key handled after the next key is pressed is told differently
# (a typed "7" handled after Return is said again, as inserted text).
wait_until_orca_idle() {
    local until=$((SECONDS + DEADLINE))
    until queue_empty && sleep 0.2 && queue_empty; do
        [ "$SECONDS" -lt "$until" ] || fail "Orca did not catch up with its events"
        sleep 0.1
    done
}
# Each action's utterances are checked whole, from where the previous
# action's check ended, so that anything said late shows up in the next list.
checked=0
late_deletion=
# Sends input through the X server ($2: xdotool's arguments) and waits until
# Orca has said the last of the utterances that follow; then what it said
# since the previous check must be exactly those, in that order. (Orca
# echoes each key by its name, as it does by default.)
said_after_keys() {
    local what=$1 words expected said
    read -ra words <<<"$2"
    shift 2
    expected=$(printf '%s\n' "$@")
    wait_until_orca_idle
    xdotool "${words[@]}"
    for _ in $(seq $((DEADLINE * 10))); do
        said=$(said_since "$checked") || true
        grep -qxF -- "${!#}" <<<"$said" && break
        sleep 0.1
    done
    wait_until_orca_idle
    said=$(said_since "$checked") || true
    # Orca's "Selection deleted." for an edit over the selection comes at
    # no fixed place among the echoed keys, and on a busy machine after the
    # last of them: with $deletion set, it may be said at most once,
    # anywhere, in this action's words or, if not yet, in the next one's;
    # the rest exactly as listed.
    local allowed=${deletion:-$late_deletion} count=0
    if [ -n "$allowed" ]; then
        count=$(grep -cxF -- "$allowed" <<<"$said") || true
        [ "$count" -le 1 ] || fail "$what: Orca said ${allowed@Q} more than once: $said"
        said=$(grep -vxF -- "$allowed" <<<"$said") || true
    fi
    late_deletion=
    [ -z "${deletion:-}" ] || [ "$count" != 0 ] || late_deletion=$deletion
    if [ -n "${ORCA_TEST_SHOW:-}" ]; then
        echo "== $what" >&2
        sed 's/^/   /' <<<"$said" >&2
    elif [ "$said" != "$expected" ]; then
        echo "  expected:" >&2
        sed 's/^/    /' <<<"$expected" >&2
        echo "  heard:" >&2
        sed 's/^/    /' <<<"$said" >&2
        fail "$what: Orca did not say exactly what was expected"
    fi
    checked=$(mark)
}
# Waits until Orca has said each of the texts after the mark $1.
expect_heard() {
    local since=$1 what=$2
    shift 2
    heard_within "$since" "$DEADLINE" "$@" && return 0
    echo "  heard after the mark:" >&2
    heard_since "$since" | sed 's/^/    /' >&2
    fail "$what: Orca did not say ${*@Q}"
}

# Sends input through the X server ($2: xdotool's arguments) and waits until
# Orca has said each of the texts that follow after it.
after_keys() {
    local what=$1 since words
    read -ra words <<<"$2"
    shift 2
    wait_until_orca_idle
    since=$(mark)
    xdotool "${words[@]}"
    expect_heard "$since" "$what" "$@"
}

# Orca needs the accessibility bus: on a loaded machine the launcher may
# not have started it yet when Orca asks for it.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'unix:'
}
until a11y_bus_up; do
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "the accessibility bus did not start: $(cat "$work/at-spi.log")"
    sleep 0.1
done

orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
pids+=($!)
if ! heard_within 0 "$DEADLINE" "Screen reader on."; then
    echo "  Orca's output:" >&2
    tail -n 30 "$work/orca.out" | sed 's/^/    /' >&2
    echo "  Orca's log, its end:" >&2
    tail -n 30 "$work/orca.log" 2>/dev/null | sed 's/^/    /' >&2
    fail "Orca's start: Orca did not say 'Screen reader on.'"
fi
# Qt's bridge asks the registry once, as the program starts, which events
# have listeners, and sends none that had none then: on a loaded machine
# Orca's registrations can still be on their way after "Screen reader on.".
# The program starts once the registry holds the last of them.
registered_events() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null) || return 0
    dbus-send --bus="${address// /}" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null || true
}
until grep -q '"Window:Destroy:"' <<<"$(registered_events)"; do
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "Orca's listeners are not with the registry: $(registered_events)"
    sleep 0.1
done

sound_dir=$work/sound
PULSE_SERVER=unix:$sound_dir/pulse/native QT_QPA_PLATFORM=xcb "$exe" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
window=$(xdotool search --sync --name '^Sebutangka$' | head -n 1)
# Orca speaks the window as it gains the focus. On a busy machine the window
# may take the focus before Orca follows the new program; it is then given
# the focus again, as a user would with Alt+Tab, until Orca speaks it.
for _ in 1 2 3; do
    heard_within 0 15 "Sebutangka frame" "Angka text" && break
    xdotool windowminimize --sync "$window" 2>/dev/null || true
    xdotool windowactivate --sync "$window" 2>/dev/null || true
done
heard_within 0 "$DEADLINE" "Sebutangka frame" "Angka text" || {
    echo "  the X server's active window: $(xprop -root _NET_ACTIVE_WINDOW 2>&1)," \
        "the program's window: $window, the focus: $(xdotool getwindowfocus 2>&1)" >&2
    kill -0 "$program" 2>/dev/null || echo "  the program has ended" >&2
    expect_heard 0 "the window's focus" "Sebutangka frame" "Angka text"
}
xdotool windowactivate --sync "$window" 2>/dev/null || true

checked=$(mark)
tip_cc="Tampilkan terbilang dari angka yang anda masukkan."
tip_cb="Masukkan angka anda (klik kanan untuk menghapus semua)"

# Typing: each digit once. The first replaces the "0" of the empty entry,
# which is no selection of the user's: Orca says no "Selection deleted.".
said_after_keys "typing" "type --delay 60 1234567" 1 2 3 4 5 6 7
# Enter: the result, spoken as it appears (its blank line a double space).
said_after_keys "the result after Enter" "key Return" return \
    "notification Nominal : 1.234.567  Terbilang : Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh"

# Tab away and back: the button, then the entry with its number, selected,
# said once.
said_after_keys "Tab to the button" "key Tab" tab "Terbilang push button." "$tip_cc"
said_after_keys "Tab back to the entry" "key shift+Tab" "left shift" \
    "Angka text." "1234567 selected." "$tip_cb"

# A new number over the selected one (Orca may call that a deletion of the
# selection), and "Terbilang" pressed with Space.
deletion="Selection deleted." said_after_keys "typing" "type --delay 60 89" 8 9
said_after_keys "Tab to the button" "key Tab" tab "Terbilang push button." "$tip_cc"
said_after_keys "the result after Terbilang" "key space" space \
    "notification Nominal : 89  Terbilang : Delapan Puluh Sembilan"

# Flat review (KP_Subtract), read from the top (KP_Add twice): the result is
# there with its text, not only its name.
after_keys "flat review" "key KP_Subtract" "Entering flat review."
after_keys "the result in flat review" "key --delay 80 KP_Add KP_Add" \
    "Nominal :" "89" "Delapan Puluh Sembilan"
after_keys "flat review" "key KP_Subtract" "Leaving flat review."
checked=$(mark)

# A paste with decimals: the number that landed and the note of what was
# left out, said once. A small GTK program owns the clipboard meanwhile.
"$python" - "Rp 1.500.000,50" >"$work/clipboard.out" 2>&1 <<'PY' &
import sys
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk
Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)
GLib.idle_add(lambda: print("owned", flush=True))
GLib.timeout_add_seconds(120, Gtk.main_quit)
Gtk.main()
PY
pids+=($!)
wait_for_file "$work/clipboard.out" || fail "the clipboard owner did not start"
said_after_keys "Tab back to the entry" "key shift+Tab" "left shift" \
    "Angka text." "89 selected." "$tip_cb"
# Ctrl held over the whole V, as a hand pastes (xdotool's own "ctrl+v" lets
# Ctrl up before the V, a plain V to Orca). The paste replaces the selected
# "89": no "Selection deleted.".
said_after_keys "the paste" "keydown ctrl key v keyup ctrl" "left control" \
    "notification 1500000. Tidak ikut dimasukkan: desimal ,50."

# Reading with "Baca" (no sound server here): the note that it was not heard,
# once, after the reading; the focus stays on "Baca", so neither the frame
# nor the button is said again.
said_after_keys "Tab to the button" "key Tab" tab "Terbilang push button." "$tip_cc"
said_after_keys "Tab to the auto-read box" "key Tab" tab "Baca otomatis check box not checked." \
    "Langsung baca setelah menampilkan terbilang."
said_after_keys "Tab to Baca" "key Tab" tab "Baca push button." \
    "Bacakan terbilang dari angka yang dimasukkan (Esc untuk berhenti)"
said_after_keys "the reading" "key space" space \
    "notification Server suara tidak menjawab; bacaan tidak terdengar."

# Copying with "Salin": its message, then back in the window, on the button.
said_after_keys "Tab to the box" "key Tab" tab "Threaded (async) check box not checked." \
    "Aktifkan mode asinkronus."
said_after_keys "Tab to Salin" "key Tab" tab "Salin push button." \
    "Salin teks nominal dan terbilang ke papan klip."
said_after_keys "the copy" "key space" space "alert Sebutangka." \
    "Sudah tersalin di papan klip, silahkan digunakan ^_^" "OK push button."
said_after_keys "closing the message" "key Return" return "Sebutangka frame." "Salin push button." \
    "Salin teks nominal dan terbilang ke papan klip."

# Reading again, now with a sound server: the recorded words play and Orca
# says nothing over them or after them, only the key. The reading is over
# once its stream has closed (2 s after the last word).
bash "$scripts/sound-server.sh" start "$sound_dir" || fail "the sound server did not start"
said_after_keys "back to the box" "key shift+Tab" "left shift" \
    "Threaded (async) check box not checked." "Aktifkan mode asinkronus."
said_after_keys "back to Baca" "key shift+Tab" "left shift" "Baca push button." \
    "Bacakan terbilang dari angka yang dimasukkan (Esc untuk berhenti)"
playing() {
    PULSE_SERVER=unix:$sound_dir/pulse/native pactl list sink-inputs 2>/dev/null |
        grep -q 'application.name = "Sebutangka"'
}
pressed=$SECONDS
xdotool key space
until playing; do
    [ $((SECONDS - pressed)) -lt "$DEADLINE" ] || fail "the reading did not start"
    ! heard_within "$checked" 0 "notification Server suara" ||
        fail "the reading with a sound server was not heard"
    sleep 0.1
done
pressed=$SECONDS
while playing; do
    [ $((SECONDS - pressed)) -lt "$DEADLINE" ] || fail "the reading did not end"
    sleep 0.1
done
said=$(said_since "$checked")
[ "$said" = space ] || {
    echo "  heard during and after the reading:" >&2
    sed 's/^/    /' <<<"$said" >&2
    fail "Orca said more than the key during a reading of recorded words"
}

kill -0 "$program" 2>/dev/null || fail "the program ended during the test"
echo "PASS: Orca says each thing once, in order: typing, results, Tab, flat review, the paste, the readings, the copy"
