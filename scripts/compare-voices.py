#!/usr/bin/env python3
"""Compares espeak-ng voice variants for the word recordings by measurement.

    python3 scripts/compare-voices.py [VOICE ...]

For each voice it makes the full set of recordings with
scripts/make-recordings.sh (same phonemes, carrier, cut, fades and loudness as
the committed ones) at the recordings' rate and at a slower one, and prints:

  apart   mean spectral distance between words that are easy to confuse
          (Satu/Sepuluh/Seratus, Lima/Enam, Tiga/Delapan, ...);
  rate    mean distance between each word and itself spoken at the slower
          rate;
  pairs   mean spectral distance between words that are easy to confuse
          (Satu/Sepuluh/Seratus, Lima/Enam, Tiga/Delapan, ...), divided by the
          mean distance between each word and itself spoken at the slower
          rate: how far apart confusable words are, in units of the change
          that speaking rate alone makes (higher is more distinct);
  margin  a nearest-template recogniser: every word at the slower rate is
          matched against all words at the recordings' rate; the median over
          the words of (distance to the nearest wrong word) / (distance to the
          right one), and how many words were matched right;
  36x9    seconds of a reading of 36 nines (71 words) and syllables per second;
  low     the share of the sound's energy below 250 Hz, which the small
          loudspeakers of laptops and phones hardly give out (lower keeps more
          of the word audible there);
  clip    how many raw espeak-ng samples hit full scale (clipping before
          any gain);
  level   the loudness every word is brought to (RMS dBFS of its sound), the
          earlier recordings' -18.4 unless a peak would come within 1 dB of
          full scale.

Distance: 12 mel-cepstral coefficients (c1..c12, mean-normalised per word,
loudness left out) every 10 ms over the sounding frames, aligned by dynamic
time warping, mean frame distance along the path.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Voices compared when none are named: the default male voice, the male and
# female variants, and the Klatt formant synthesiser.
VOICES = ['id', 'id+m1', 'id+m3', 'id+f1', 'id+f2', 'id+f3', 'id+f4', 'id+f5',
          'id+klatt', 'id+klatt2', 'id+klatt3', 'id+klatt4']

SPEED = int(os.environ.get('SPEED', '175'))  # the recordings' rate, words per minute
SLOW = SPEED - 40  # the second rendition, for the distance a rate change makes

# Pairs of words that sound alike in a reading.
CONFUSABLE = [
    ('SATU', 'SEPULUH'), ('SATU', 'SERATUS'), ('SEPULUH', 'SERATUS'),
    ('LIMA', 'ENAM'), ('TIGA', 'DELAPAN'), ('DUA', 'JUTA'), ('EMPAT', 'ENAM'),
    ('SEMBILAN', 'DELAPAN'), ('BELAS', 'RATUS'), ('PULUH', 'RIBU'),
    ('SEKSTILIUN', 'SEPTILIUN'), ('KUADRILIUN', 'KUINTILIUN'),
    ('NONILIUN', 'OKTILIUN'), ('SEN', 'ENAM'), ('KOMA', 'NOL'),
]

# The words of 36 nines and its 195 syllables.
NINES = (['SEMBILAN', 'RATUS', 'SEMBILAN', 'PULUH', 'SEMBILAN'] * 12)
SCALES = ['DESILIUN', 'NONILIUN', 'OKTILIUN', 'SEPTILIUN', 'SEKSTILIUN',
          'KUINTILIUN', 'KUADRILIUN', 'TRILIUN', 'MILYAR', 'JUTA', 'RIBU']
NINES_SYLLABLES = 195


def read(path):
    with wave.open(path, 'rb') as w:
        x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(float)
        return x.reshape(-1, w.getnchannels()).mean(axis=1) / 32768.0, w.getframerate()


def mel_bank(sr, nfft, nmel=26, fmin=80.0):
    mel = lambda f: 2595 * np.log10(1 + f / 700)
    hz = lambda m: 700 * (10 ** (m / 2595) - 1)
    bins = np.floor((nfft + 1) * hz(np.linspace(mel(fmin), mel(sr / 2), nmel + 2)) / sr).astype(int)
    bank = np.zeros((nmel, nfft // 2 + 1))
    for i in range(nmel):
        a, b, c = bins[i:i + 3]
        bank[i, a:b] = (np.arange(a, b) - a) / max(b - a, 1)
        bank[i, b:c] = (c - np.arange(b, c)) / max(c - b, 1)
    return bank


def cepstra(x, sr):
    hop, win, nfft, nmel = int(0.01 * sr), int(0.025 * sr), 512, 26
    bank = mel_bank(sr, nfft, nmel)
    dct = np.cos(np.pi * np.outer(np.arange(1, 13), np.arange(nmel) + 0.5) / nmel)
    window = np.hamming(win)
    rows = []
    for s in range(0, len(x) - win, hop):
        frame = x[s:s + win] * window
        if np.sqrt((frame ** 2).mean()) < 0.003:
            continue  # silence
        power = np.abs(np.fft.rfft(frame, nfft)) ** 2
        rows.append(dct @ np.log(bank @ power + 1e-10))
    c = np.array(rows)
    return c - c.mean(axis=0)


def dtw(a, b):
    d = np.sqrt(((a[:, None, :] - b[None, :, :]) ** 2).sum(axis=2))
    acc = np.full((len(a) + 1, len(b) + 1), np.inf)
    acc[0, 0] = 0
    for i in range(1, len(a) + 1):
        row = acc[i]
        diag = acc[i - 1, :-1] + d[i - 1]
        up = acc[i - 1, 1:] + d[i - 1]
        best = np.minimum(diag, up)
        for j in range(1, len(b) + 1):
            row[j] = min(best[j - 1], row[j - 1] + d[i - 1, j - 1])
    return acc[-1, -1] / (len(a) + len(b))


def make(voice, speed, out):
    env = dict(os.environ, VOICE=voice, SPEED=str(speed))
    done = subprocess.run(['bash', os.path.join(ROOT, 'scripts/make-recordings.sh'), out],
                          env=env, check=True, stdout=subprocess.PIPE, text=True)
    # "every word at -18.93 dBFS RMS"
    return float(done.stdout.split('every word at ', 1)[1].split()[0])


def raw_clipped(voice, speed):
    # Full-scale samples in espeak-ng's own output, over every word.
    count = 0
    with tempfile.TemporaryDirectory() as tmp:
        for word, phonemes in WORDS_PHONEMES:
            path = os.path.join(tmp, word + '.wav')
            subprocess.run(['espeak-ng', '-v', voice, '-s', str(speed), '-g', '40', '-w',
                            path, f'[[{phonemes}]] [[{phonemes}]],'], check=True)
            with wave.open(path, 'rb') as w:
                x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2')
            count += int(np.sum(np.abs(x.astype(int)) >= 32767))
    return count


def table_words():
    text = open(os.path.join(ROOT, 'scripts/make-recordings.sh')).read()
    body = text.split("<<'EOF'\n", 1)[1].split('\nEOF\n', 1)[0]
    return [(line.split()[0], line.split()[2]) for line in body.splitlines() if line.strip()]


WORDS_PHONEMES = table_words()


def measure(voice):
    with tempfile.TemporaryDirectory() as tmp:
        fast, slow = os.path.join(tmp, 'fast'), os.path.join(tmp, 'slow')
        level = make(voice, SPEED, fast)
        make(voice, SLOW, slow)
        names = [w for w, _ in WORDS_PHONEMES]
        a, b, seconds, low, energy = {}, {}, {}, 0.0, 0.0
        for n in names:
            x, sr = read(os.path.join(fast, n + '.wav'))
            a[n] = cepstra(x, sr)
            seconds[n] = len(x) / sr
            power = np.abs(np.fft.rfft(x)) ** 2
            low += power[np.fft.rfftfreq(len(x), 1 / sr) < 250].sum()
            energy += power.sum()
            y, sr = read(os.path.join(slow, n + '.wav'))
            b[n] = cepstra(y, sr)
    self_dist = {n: dtw(b[n], a[n]) for n in names}
    unit = np.mean(list(self_dist.values()))
    raw = np.mean([dtw(a[p], a[q]) for p, q in CONFUSABLE])
    pairs = raw / unit
    margins, right = [], 0
    for n in names:
        wrong = min(dtw(b[n], a[m]) for m in names if m != n and {n, m} != {'MILYAR', 'MILIAR'})
        margins.append(wrong / self_dist[n])
        right += wrong > self_dist[n]
    total = sum(seconds[n] for n in NINES + SCALES)
    clipped = raw_clipped(voice, SPEED)
    return raw, unit, pairs, float(np.median(margins)), right, len(names), total, low / energy, clipped, level


def main():
    voices = sys.argv[1:] or VOICES
    print(f'rate {SPEED} wpm, against {SLOW} wpm')
    print(f'{"voice":10} {"apart":>6} {"rate":>6} {"pairs":>6} {"margin":>7} {"right":>6} {"36x9 s":>7} {"syl/s":>6} {"low":>5} {"clip":>5} {"level":>7}')
    for voice in voices:
        raw, unit, pairs, margin, right, count, total, low, clipped, rms = measure(voice)
        print(f'{voice:10} {raw:6.2f} {unit:6.2f} {pairs:6.2f} {margin:7.2f} {right:3}/{count:<2} {total:7.2f} '
              f'{NINES_SYLLABLES / total:6.2f} {100 * low:4.0f}% {clipped:5} {rms:7.2f}', flush=True)


if __name__ == '__main__':
    main()
