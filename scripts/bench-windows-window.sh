#!/usr/bin/env bash
# "Baca" on 36 nines (71 words) in Sebutangka.exe under wine, RUNS times
# (default 3), on a private X server under openbox and a private PipeWire
# null sink, with the key sent by xdotool as a user presses it:
#   - reading overhead: from the key (the capture's length when Alt+B is
#     sent) to the end of the last word heard, over the sum of the
#     recordings (terbilang --wav of the Linux build); and the sound's own
#     span (first word's start to last word's end) over that sum;
#   - clean words and the gaps between words (bench/speak_gaps).
#   scripts/bench-windows-window.sh [EXE] [NATIVE_BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/windows/tree/src/winwindow/Sebutangka.exe}
build=${2:-build/test}
runs=${3:-3}
nines=999999999999999999999999999999999999
source scripts/wine-session.sh
work=$(mktemp -d)
on_exit rm -rf "$work"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start_x_server
start_window_manager
start_sound_server "$work/sound"
start_wine_prefix

"$build/src/cli/terbilang" --wav "$work/reading.wav" "$nines"
total=$(soxi -D "$work/reading.wav")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
    wine "$exe" >/dev/null 2>&1 &
    window=
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^Sebutangka$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool windowactivate --sync "$window"
    xdotool type --delay 20 "$nines"
    pw-record -P '{ stream.capture.sink=true }' --target sebutangka_null --latency 20ms \
        --rate 22050 --channels 2 --format s16 - >"$work/capture.raw" &
    recorder=$!
    while [ ! -s "$work/capture.raw" ]; do sleep 0.05; done
    sleep 0.5
    key=$(stat -c %s "$work/capture.raw")
    xdotool key alt+b
    # The reading has ended once the capture ends in two seconds of silence.
    /usr/bin/python3 - "$work/capture.raw" <<'EOF'
import struct, sys, time
path = sys.argv[1]
deadline = time.monotonic() + 300
while time.monotonic() < deadline:
    time.sleep(0.5)
    data = open(path, "rb").read()
    tail = data[-2 * 22050 * 4 // 4 * 4:]
    heard = any(abs(v) > 64 for v in struct.unpack(f"<{len(tail) // 2}h", tail))
    if len(data) > 4 * 22050 * 4 and not heard and any(
            abs(v) > 64 for v in struct.unpack(f"<{len(data) // 2}h", data)):
        break
EOF
    kill -INT "$recorder"
    wait "$recorder" || true
    xdotool key alt+F4 || true
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^Sebutangka$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    /usr/bin/python3 - "$work/capture.raw" "$key" "$total" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
key, total = int(sys.argv[2]) // 4, float(sys.argv[3])
samples = struct.unpack(f"<{len(data) // 2}h", data)
loud = [i // 2 for i in range(key * 2, len(samples)) if abs(samples[i]) > 64]
first, last = loud[0] / 22050, loud[-1] / 22050
start = key / 22050
print(f"run: key to last word {last - start:.3f} s for {total:.3f} s of recordings: "
      f"overhead {(last - start) / total:.3f} (sound's span {(last - first) / total:.3f}, "
      f"first word {first - start:.3f} s after the key)")
EOF
    { "$build/bench/speak_gaps" "$work/capture.raw" "$nines" || true; } | grep -v "not found" |
        sed "s/^/     /"
done
