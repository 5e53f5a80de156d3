// The page: the conversion runs in the WebAssembly core (sebutangka-core.js),
// reading aloud joins the recorded words on the Web Audio clock.
'use strict';

// Seconds between pressing "Baca" and the first word, so that scheduling is
// never late for the audio clock.
const StartLead = 0.05;

const ui = {};
let core = null;
let current = { nominal: '', words: '', problem: '', recordings: '' };

// Reading aloud. One AudioContext at the recordings' own rate, so a decoded
// word is exactly the samples of its recording; each word decoded once.
const reading = {
  context: null,
  sampleRate: 0, // from words/words.json
  names: null, // the recordings the build holds
  decoded: new Map(), // name -> Promise<AudioBuffer>
  sources: [],
  generation: 0,
  last: null, // the latest reading, for tests: {names, startFrames, ended}
};

// The options argument of the core's functions, from the header's bits
// (core.options); the "Huruf" choices are 0 to 3 in this order.
function optionsValue() {
  const bits = core.options;
  let options = [bits.CASE_TITLE, bits.CASE_LOWER, bits.CASE_UPPER, bits.CASE_SENTENCE][Number(ui.huruf.value)];
  if (ui.rupiah.checked) options |= bits.RUPIAH;
  if (ui.baku.checked) options |= bits.STANDARD;
  return options;
}

// Converts the entry and shows the result; runs on every input event.
function update() {
  if (!core) return;
  const text = ui.angka.value;
  const options = optionsValue();
  if (text.trim() === '') {
    current = { nominal: '', words: '', problem: '', recordings: '' };
    ui.angka.removeAttribute('aria-invalid');
    ui.nominal.textContent = '';
    ui.terbilang.textContent = '';
    ui.masalah.textContent = '';
    return;
  }
  const problem = core.problem(text, options);
  current = problem
    ? { nominal: '', words: '', problem, recordings: '' }
    : {
        nominal: core.nominal(text, options),
        words: core.words(text, options),
        problem: '',
        recordings: core.recordings(text, options),
      };
  ui.angka.setAttribute('aria-invalid', problem ? 'true' : 'false');
  ui.nominal.textContent = current.nominal;
  ui.terbilang.textContent = current.words;
  ui.masalah.textContent = problem ? `Tidak bisa dibaca: ${problem}.` : '';
}

let statusTimer = 0;
function say(message) {
  clearTimeout(statusTimer);
  ui.status.textContent = message;
  statusTimer = setTimeout(() => {
    ui.status.textContent = '';
  }, 6000);
}

async function copyWords() {
  if (!current.words) {
    say('Belum ada terbilang untuk disalin.');
    return;
  }
  try {
    await navigator.clipboard.writeText(current.words);
    say('Terbilang sudah tersalin ke papan klip.');
  } catch (error) {
    say('Tidak bisa menyalin: izinkan akses papan klip di peramban, atau pilih teksnya lalu salin.');
  }
}

async function wordList() {
  if (!reading.names) {
    const response = await fetch('words/words.json');
    if (!response.ok) throw new Error('daftar rekaman');
    const list = await response.json();
    reading.sampleRate = list.sampleRate;
    reading.names = new Set(list.words);
  }
  return reading.names;
}

// The decoded recording of one word; fetched and decoded on first use only.
// Decoding needs no sound output: an offline context at the recordings' rate
// does it, so the words can decode while the output starts.
let decoder = null;
function decodedWord(name) {
  let buffer = reading.decoded.get(name);
  if (!buffer) {
    decoder = decoder || new OfflineAudioContext(1, 1, reading.sampleRate);
    buffer = fetch(`words/${name}.wav`)
      .then((response) => {
        if (!response.ok) throw new Error(name);
        return response.arrayBuffer();
      })
      .then((bytes) => decoder.decodeAudioData(bytes));
    buffer.catch(() => reading.decoded.delete(name));
    reading.decoded.set(name, buffer);
  }
  return buffer;
}

// The start time of frame `frames`: frames / rate, raised by the least amount
// that makes time * rate come back as no less than `frames`. A product a hair
// below the frame count (1.237052154195011 * 22050 = 27276.999999999996) is
// taken as a start just before the frame, and the word is then interpolated
// between samples instead of copied.
const timeBits = new BigInt64Array(1);
const timeValue = new Float64Array(timeBits.buffer);
function frameTime(frames, rate) {
  timeValue[0] = frames / rate;
  while (timeValue[0] * rate < frames) timeBits[0] += 1n; // the next double up
  return timeValue[0];
}

// Schedules the buffers back to back from frame `originFrame` of the context:
// each starts at the frame where the previous ends. Times come from whole
// frame counts, never from summed durations, so nothing drifts.
function scheduleWords(context, buffers, originFrame, destination = context.destination) {
  const rate = context.sampleRate;
  const sources = [];
  const startFrames = [];
  let frames = originFrame;
  for (const buffer of buffers) {
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(destination);
    source.start(frameTime(frames, rate));
    sources.push(source);
    startFrames.push(frames);
    frames += buffer.length;
  }
  return { sources, startFrames, endFrame: frames };
}

function stopReading() {
  reading.generation++;
  for (const source of reading.sources) {
    try {
      source.stop();
    } catch (error) {
      // never started: nothing to stop
    }
  }
  reading.sources = [];
  ui.berhenti.disabled = true;
}

async function readAloud() {
  stopReading();
  if (!current.recordings) {
    say(current.problem ? 'Angkanya belum bisa dibaca.' : 'Tulis angka dulu.');
    return;
  }
  const generation = reading.generation;
  const names = current.recordings.split(' ');
  let failure = 'Rekaman kata tidak bisa dimuat. Sambungkan ke jaringan sekali, lalu coba lagi.';
  try {
    const known = await wordList();
    const missing = names.filter((name) => !known.has(name));
    if (missing.length) {
      say(`Rekaman untuk ${missing.join(', ')} belum ada.`);
      return;
    }
    const decoding = Promise.all(names.map(decodedWord));
    decoding.catch(() => {}); // answered below, once the output is open
    failure = 'Suara tidak bisa diputar di peramban ini.';
    if (!reading.context) {
      reading.context = new AudioContext({ sampleRate: reading.sampleRate, latencyHint: 'playback' });
    }
    const context = reading.context;
    if (context.state !== 'running') await context.resume();
    ui.berhenti.disabled = false;
    failure = 'Rekaman kata tidak bisa dimuat. Sambungkan ke jaringan sekali, lalu coba lagi.';
    const buffers = await decoding;
    if (generation !== reading.generation) return;
    const origin = Math.ceil((context.currentTime + StartLead) * context.sampleRate);
    const planned = scheduleWords(context, buffers, origin);
    reading.sources = planned.sources;
    const last = { names, startFrames: planned.startFrames, endFrame: planned.endFrame, ended: 0, done: false };
    reading.last = last;
    for (const source of planned.sources) {
      source.addEventListener('ended', () => {
        last.ended++;
        if (last.ended === planned.sources.length) {
          last.done = true;
          if (generation === reading.generation) {
            reading.sources = [];
            ui.berhenti.disabled = true;
          }
        }
      });
    }
    cacheAllWords();
  } catch (error) {
    if (generation === reading.generation) {
      ui.berhenti.disabled = true;
      say(failure);
    }
  }
}

// After the first reading, keep every recording for reading without network.
let wordsCached = false;
function cacheAllWords() {
  if (wordsCached || !navigator.serviceWorker || !navigator.serviceWorker.controller) return;
  wordsCached = true;
  navigator.serviceWorker.controller.postMessage('cache-words');
}

async function start() {
  for (const id of ['angka', 'rupiah', 'baku', 'huruf', 'nominal', 'terbilang', 'masalah', 'salin', 'baca', 'berhenti', 'status']) {
    ui[id] = document.getElementById(id);
  }
  ui.angka.addEventListener('input', update);
  for (const option of [ui.rupiah, ui.baku, ui.huruf]) option.addEventListener('change', update);
  ui.angka.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') readAloud();
  });
  ui.salin.addEventListener('click', copyWords);
  ui.baca.addEventListener('click', readAloud);
  const stop = () => {
    stopReading();
    say('Pembacaan dihentikan.');
  };
  ui.berhenti.addEventListener('click', stop);
  // Escape stops a reading from wherever the focus is.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !ui.berhenti.disabled) stop();
  });
  try {
    core = (await createSebutangkaCore()).sebutangka; // web/core/sebutangka.post.js
  } catch (error) {
    ui.masalah.textContent = 'Pengubah angka tidak bisa dimuat di peramban ini.';
    return;
  }
  update();
  document.documentElement.dataset.ready = 'true';
  performance.mark('sebutangka-interactive');
  // Only now, so that caching the page does not slow its first start.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

// What the browser tests and benchmarks reach.
window.sebutangka = { reading, decodedWord, scheduleWords, frameTime, wordList, stopReading, update, current: () => current };

start();
