#!/usr/bin/env bash
# What the sound server's graph did while a bench read aloud, from a log of
# `pw-profiler -o LOG` run beside it: how many cycles, how many came late
# (over 1.3 periods after the one before; pw-profiler marks them) and when,
# the longest of the others, and the cycles in which a client (our stream,
# the capture) had not finished. A word spoiled while every cycle came in
# time and every client finished is the player's fault; one spoiled in a late
# cycle was spoiled by the machine, for every player alike.
#   scripts/graph-cycles.sh LOG
set -euo pipefail
log=$1
if [ ! -s "$log" ]; then
    echo "graph: not recorded (pw-profiler wrote nothing)"
    exit 0
fi

# pw-profiler (PipeWire 0.3.65) writes a line per cycle: the period since the
# last cycle and the driver's time in it (both 1.4 periods when late), the
# delay, the period expected (all in µs), then 8 columns for each client:
# its id, when it was signalled, woke and finished, two durations, its
# status (3: finished) and a 0. The first lines, up to the first cycle in
# time, are from before the profiler was listening and look late by their
# nature: they are left out.
awk -F'\t' '
$4 == "" { next }
!listening && $1 + 0 >= 1.39 * $4 { next }
{
    listening = 1
    cycles++
    period = $4 + 0
    at += $1 / 1000
    if ($1 + 0 >= 1.39 * period) {
        late++
        if (late <= 10) when = when sprintf(" %.1f s", at / 1000)
    } else if ($1 + 0 > longest) {
        longest = $1 + 0
    }
    for (i = 5; i + 6 <= NF; i += 8) {
        if ($i ~ /^[0-9]+$/ && $(i + 6) != "3") { unfinished++; break }
    }
}
END {
    printf "graph: %d cycles of %.1f ms; late: %d%s; longest of the others %.1f ms; " \
           "a client unfinished in %d\n",
           cycles, period / 1000, late, late ? " (at" when (late > 10 ? " ..." : "") ")" : "",
           longest / 1000, unfinished
}' "$log"
