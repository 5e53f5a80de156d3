#!/usr/bin/env bash
# Makes the 28 word recordings in res/words/ from espeak-ng's Indonesian voice.
# The recordings are committed; building the program does not need this script,
# only remaking them does. Installs espeak-ng and sox when they are missing.
#
#   scripts/make-recordings.sh [OUTDIR]     (default res/words)
#
# Each word: spoken by espeak-ng -v id, leading and trailing silence trimmed,
# the same short pad of silence at both ends, all words brought to the same
# loudness (RMS), 22050 Hz, 2 channels, 16-bit. The file is a RIFF WAVE with a
# "fmt " chunk of 18 bytes (extension size 0), then "data", then a LIST/INFO
# chunk whose INAM names the word.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-res/words}

# The tools the script runs: espeak-ng and sox.
bash scripts/deps.sh recordings

# The words, in the letter case of the words text; the file is the word in
# capitals.
words=(
    Nol Satu Dua Tiga Empat Lima Enam Tujuh Delapan Sembilan Sepuluh Sebelas
    Belas Puluh Seratus Ratus Seribu Ribu Juta Milyar Triliun Kuadriliun
    Kuintiliun Sekstiliun Septiliun Oktiliun Noniliun Desiliun
)

pad=0.04          # seconds of silence before and after each word
threshold=0.3%    # what counts as silence when trimming
rate=22050        # samples per second
channels=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Pass 1: speak, trim, pad, convert, peak-normalise; note each word's RMS.
for word in "${words[@]}"; do
    upper=${word^^}
    espeak-ng -v id -w "$work/$upper.voice.wav" "${word,,}"
    sox "$work/$upper.voice.wav" -r "$rate" -c "$channels" -b 16 -e signed-integer \
        "$work/$upper.trim.wav" \
        silence 1 0.01 "$threshold" reverse silence 1 0.01 "$threshold" reverse \
        norm -1 pad "$pad" "$pad"
done

# Pass 2: bring every word down to the quietest word's RMS, so all words are
# equally loud and none clips.
rms_db() { sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }
target=$(for word in "${words[@]}"; do rms_db "$work/${word^^}.trim.wav"; done | sort -g | head -n 1)

for word in "${words[@]}"; do
    upper=${word^^}
    gain=$(awk -v t="$target" -v r="$(rms_db "$work/$upper.trim.wav")" 'BEGIN { printf "%.2f", t - r }')
    sox "$work/$upper.trim.wav" -t raw -r "$rate" -c "$channels" -b 16 -e signed-integer -L \
        "$work/$upper.pcm" gain "$gain"
    # The final file, laid out byte by byte.
    perl -e '
        my ($pcm, $word, $rate, $channels) = @ARGV;
        open my $in, "<:raw", $pcm or die "$pcm: $!";
        local $/; my $samples = <$in>;
        my $align = $channels * 2;
        my $fmt = pack("v v V V v v v", 1, $channels, $rate, $rate * $align, $align, 16, 0);
        my $name = $word . "\0"; $name .= "\0" if length($name) % 2;
        my $info = "INFO" . "INAM" . pack("V", length($word) + 1) . $name;
        my $body = "WAVE"
            . "fmt " . pack("V", length $fmt) . $fmt
            . "data" . pack("V", length $samples) . $samples
            . "LIST" . pack("V", length $info) . $info;
        binmode STDOUT;
        print "RIFF", pack("V", length $body), $body;
    ' "$work/$upper.pcm" "$word" "$rate" "$channels" >"$work/$upper.wav"
    mv "$work/$upper.wav" "$out/$upper.wav"
    printf '%-11s %5.2f s  gain %6s dB\n' "$upper" \
        "$(soxi -D "$out/$upper.wav")" "$gain"
done
