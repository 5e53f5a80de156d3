#!/usr/bin/env bash
# Makes the 33 word recordings in res/words/ from espeak-ng's Indonesian voice:
# the 28 words of a terbilang and the five words of amounts (Koma, Minus,
# Rupiah, Sen, Miliar). The recordings are committed; building the program
# does not need this script, only remaking them does. Installs what it runs
# (espeak-ng, sox) through scripts/deps.sh. The same espeak-ng and sox make the
# same files byte for byte.
#
#   scripts/make-recordings.sh [OUTDIR]     (default res/words)
#
# VOICE and SPEED in the environment override the voice variant and the rate,
# for comparing voices (scripts/compare-voices.py); the committed recordings
# use the defaults below.
#
# Each word:
#  1. spoken from the phonemes in the table below, inside the carrier "WORD
#     WORD," with a long pause between the two: the first WORD is said as the
#     start of a phrase that goes on, level and without the fall and the
#     lengthening of a word that ends a sentence;
#  2. cut out: everything from the first long pause on is dropped, then the
#     silence before and after the word is trimmed;
#  3. faded in and out over a few milliseconds, so that it starts and ends at
#     silence instead of with a click;
#  4. brought to the same loudness as every other word (the RMS of the word
#     from its first to its last sound, without the pads), at most `level`
#     and lower only where a peak would otherwise come closer than 1 dB to
#     full scale; 22050 Hz, 2 channels, 16-bit, and padded with the same
#     short silence at both ends;
#  5. written as a RIFF WAVE with a "fmt " chunk of 18 bytes (extension size
#     0), then "data", then a LIST/INFO chunk whose INAM names the word.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-res/words}

# The tools the script runs: espeak-ng and sox.
bash scripts/deps.sh recordings

voice=${VOICE:-id+f1} # espeak-ng voice and variant, chosen by scripts/compare-voices.py
speed=${SPEED:-175}   # espeak-ng words per minute (its default)
gap=40                # pause between the carrier's two words, in 10 ms at 175 wpm
cut=0.12              # a pause this long (seconds) ends the word: longer than any stop
pad=0.025             # seconds of silence before and after each word
level=-18.4           # dBFS RMS of every word's sound: the loudness of the earlier recordings
fade=0.006            # seconds of fade-in and fade-out (half a cosine)
threshold=0.2%        # what counts as silence when cutting and trimming
rate=22050            # samples per second
channels=2

# The words: the file name, the word as the words text spells it, and the
# phonemes spoken (espeak-ng's phoneme input, ' before the stressed syllable,
# , before a lesser stress, @ a schwa, E an open e, R2 a trilled r, dZ the j
# of "juta"). A reason follows wherever the phonemes differ from what
# espeak-ng's Indonesian rules make of the word (`espeak-ng -v id -x WORD`).
table=$(
    cat <<'EOF'
NOL        Nol        n'ol
SATU       Satu       s'atu
DUA        Dua        d'ua
TIGA       Tiga       t'iga
EMPAT      Empat      @mp'at       schwa, not E; stress moves off a schwa to the last syllable
LIMA       Lima       l'ima
ENAM       Enam       @n'am        schwa, not E; stress moves off a schwa to the last syllable
TUJUH      Tujuh      t'udZuh
DELAPAN    Delapan    d@l'apan
SEMBILAN   Sembilan   s@mb'ilan
SEPULUH    Sepuluh    s@p'uluh
SEBELAS    Sebelas    s@b@l'as     schwa in "belas", not E; stressed last as in Belas
BELAS      Belas      b@l'as       schwa, not E; stress moves off a schwa to the last syllable
PULUH      Puluh      p'uluh
SERATUS    Seratus    s@R2'atus
RATUS      Ratus      R2'atus
SERIBU     Seribu     s@R2'ibu
RIBU       Ribu       R2'ibu
JUTA       Juta       dZ'uta
MILYAR     Milyar     m'iljaR
TRILIUN    Triliun    tR2il'iun
KUADRILIUN Kuadriliun k,uadR2il'iun
KUINTILIUN Kuintiliun k,uintil'iun
SEKSTILIUN Sekstiliun s,Ekstil'iun E as in "seks", not the schwa of the prefix se-
SEPTILIUN  Septiliun  s,Eptil'iun  E as in "septima", not the schwa of the prefix se-
OKTILIUN   Oktiliun   ,oktil'iun
NONILIUN   Noniliun   n,onil'iun
DESILIUN   Desiliun   d,esil'iun   close e of "desimal" in an open syllable, not the open E
KOMA       Koma       k'oma
MINUS      Minus      m'inus
RUPIAH     Rupiah     R2up'iah
SEN        Sen        s'En
MILIAR     Miliar     mil'iaR
EOF
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# sox without dither: the same input gives the same output, and silence stays
# digital zero.
sox=(sox -D -V1)

# Pass 1: speak, cut out the first word, trim, fade, convert.
names=()
while read -r name word phonemes _; do
    names+=("$name")
    printf '%s\n' "$word" >"$work/$name.word"
    espeak-ng -v "$voice" -s "$speed" -g "$gap" -w "$work/$name.voice.wav" \
        "[[$phonemes]] [[$phonemes]],"
    "${sox[@]}" "$work/$name.voice.wav" -r "$rate" -c "$channels" -b 16 -e signed-integer \
        "$work/$name.trim.wav" \
        norm -1 \
        silence 1 0.005 "$threshold" 1 "$cut" "$threshold" \
        reverse silence 1 0.005 "$threshold" fade h "$fade" \
        reverse fade h "$fade"
done <<<"$table"

# Pass 2: bring every word to the same RMS: `level`, or lower if that would
# take the word with the highest peak above its RMS closer than 1 dB to full
# scale; then pad.
stat_db() { sox "$1" -n stats 2>&1 | awk -v what="$2" '$0 ~ "^" what " lev dB" { print $4 }'; }
rms_db() { stat_db "$1" RMS; }
target=$(for name in "${names[@]}"; do
    awk -v r="$(rms_db "$work/$name.trim.wav")" -v p="$(stat_db "$work/$name.trim.wav" Pk)" \
        'BEGIN { print r - p - 1 }'
done | sort -g | head -n 1)
target=$(awk -v t="$target" -v l="$level" 'BEGIN { print (t < l ? t : l) }')
echo "every word at $target dBFS RMS"

for name in "${names[@]}"; do
    word=$(cat "$work/$name.word")
    gain=$(awk -v t="$target" -v r="$(rms_db "$work/$name.trim.wav")" 'BEGIN { printf "%.2f", t - r }')
    "${sox[@]}" "$work/$name.trim.wav" -t raw -r "$rate" -c "$channels" -b 16 -e signed-integer -L \
        "$work/$name.pcm" gain "$gain" pad "$pad" "$pad"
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
    ' "$work/$name.pcm" "$word" "$rate" "$channels" >"$work/$name.wav"
    mv "$work/$name.wav" "$out/$name.wav"
    printf '%-11s %5.3f s  gain %6s dB\n' "$name" "$(soxi -D "$out/$name.wav")" "$gain"
done
