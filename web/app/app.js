// The page: the conversion runs in the WebAssembly core, loaded through the
// npm package's load.mjs (web/npm/), reading aloud joins the recorded words on the Web
// Audio clock.
'use strict';

// Seconds between pressing "Baca" and the first word, so that scheduling is
// never late for the audio clock.
const StartLead = 0.05;

// Milliseconds without a keystroke after which typing counts as paused: the
// result is announced and its recordings fetched.
const TypingPause = 700;

// Milliseconds without a keystroke after which a text that typing more cannot
// make an amount is shown and announced as a problem. Sooner only on leaving
// the entry, Enter, "Baca" or "Salin": a slow typist in the middle of an
// amount is told nothing.
const ProblemPause = 2000;

// Where the options are kept between visits.
const OptionsKey = 'sebutangka-pilihan';

// What may follow a text still being typed to make it an amount: a digit, or
// the rest of "Rp" or "IDR" and a digit.
const Completions = ['0', 'p0', 'DR0', 'R0'];

// Text that names rupiah: always read as rupiah, whatever the box says.
const NamesRupiah = /rp|idr/i;

const NoRecordings = 'Rekaman kata tidak bisa dimuat. Sambungkan ke jaringan sekali, lalu coba lagi.';
const NoCore = 'Pengubah angka belum dimuat. Tekan "Coba lagi".';
const LoadingCore = 'Memuat pengubah angka…';

const ui = {};
let core = null;
const Empty = { text: '', nominal: '', words: '', problem: '', unfinished: false, recordings: '', comma: '' };
let current = Empty;

// The options as the user left them. Rupiah ticked reads every amount as
// rupiah; unticked, only a text that says "Rp" or "IDR".
const options = { rupiah: false, standard: false, letterCase: '0' };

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
  serviceReady: false, // the browser's audio service has started
};

function loadOptions() {
  try {
    Object.assign(options, JSON.parse(localStorage.getItem(OptionsKey)) || {});
  } catch {
    // nothing kept, or storage refused: the defaults
  }
  ui.baku.checked = Boolean(options.standard);
  ui.huruf.value = options.letterCase;
  // An earlier version kept 'auto', 'on' or 'off'.
  ui.rupiah.checked = options.rupiah === true || options.rupiah === 'on';
}

function saveOptions() {
  options.rupiah = ui.rupiah.checked;
  options.standard = ui.baku.checked;
  options.letterCase = ui.huruf.value;
  try {
    localStorage.setItem(OptionsKey, JSON.stringify(options));
  } catch {
    // storage refused: the options last for this visit
  }
}

// The letter cases of the "Huruf" choices 0 to 3, in this order.
const LetterCases = ['title', 'lower', 'upper', 'sentence'];

// The options argument of the core's functions, from the page's choices.
function optionsValue() {
  return { rupiah: ui.rupiah.checked || NamesRupiah.test(ui.angka.value), standard: ui.baku.checked, case: LetterCases[Number(ui.huruf.value)] };
}

// Whether typing more can still make `text` an amount: it stops short of
// something the parser requires ("1.23", "5,", "Rp", "-"), or a digit, or the
// rest of "Rp" or "IDR" and a digit, makes it one ("R", "ID").
function couldBecomeAmount(text, value) {
  const problem = core.problem(text, value);
  return problem === '' || problem.startsWith('terputus') || Completions.some((more) => core.problem(text + more, value) === '');
}

// The conversion of `text`. A problem is `unfinished` when the text reads as
// the start of an amount the user is still typing.
function convert(text, value) {
  const problem = core.problem(text, value);
  if (problem) {
    return { ...Empty, text, problem, unfinished: couldBecomeAmount(text, value) };
  }
  return {
    ...Empty,
    text,
    nominal: core.nominal(text, value),
    words: core.words(text, value),
    recordings: core.recordings(text, value).join(' '),
    comma: commaNote(text, value),
  };
}

// A hint for "1,000", which reads as decimals ("Satu Koma Nol Nol Nol") but
// which English writes for a thousand: what the strict option refuses it
// for, or ''.
function commaNote(text, value) {
  if (value.rupiah) return ''; // three decimals are no sen: refused already
  try {
    core.words(text, { ...value, strict: true });
    return '';
  } catch (error) {
    return error.code === 'COMMA_THOUSANDS' ? `Catatan: ${error.message}.` : '';
  }
}

// Shows the problem of the current text once the user is done with it
// (`settled`: left the entry, Enter, "Baca", "Salin", or the long pause);
// while typing, none.
function showProblem(settled) {
  const shown = Boolean(current.problem && settled);
  if (shown) ui.angka.setAttribute('aria-invalid', 'true');
  else if (current.text.trim() === '') ui.angka.removeAttribute('aria-invalid');
  else ui.angka.setAttribute('aria-invalid', 'false');
  ui.masalah.textContent = shown ? `Tidak bisa dibaca: ${current.problem}.` : '';
  ui.koma.textContent = current.comma;
  ui.koma.hidden = !current.comma;
  ui.petunjuk.hidden = Boolean(current.words || ui.masalah.textContent);
}

// Converts the entry and shows the result; runs on every input event. Before
// the core has loaded, says that it is loading; what was typed is converted
// once it has.
function update() {
  const text = ui.angka.value;
  if (!core) {
    if (coreLoading) {
      ui.petunjuk.hidden = text.trim() !== '';
      say(LoadingCore, true);
    }
    return;
  }
  current = text.trim() === '' ? Empty : convert(text, optionsValue());
  if (current.recordings) startAudioService();
  ui.nominal.textContent = current.nominal;
  ui.terbilang.textContent = current.words;
  showProblem(false);
  for (const button of [ui.salin, ui.baca]) button.setAttribute('aria-disabled', current.words ? 'false' : 'true');
  holdResultHeight();
  clearTimeout(pauseTimer);
  clearTimeout(problemTimer);
  pauseTimer = setTimeout(typingPaused, TypingPause);
  if (current.problem && !current.unfinished) problemTimer = setTimeout(problemSettled, ProblemPause);
}

// While typing, the result box keeps the tallest height it has had, so the
// controls below it stay where they are; an empty entry gives the room back.
function holdResultHeight() {
  ui.hasil.style.minHeight = '';
  if (current === Empty) {
    heldHeight = 0;
    return;
  }
  heldHeight = Math.max(ui.hasil.offsetHeight, heldHeight);
  ui.hasil.style.minHeight = `${heldHeight}px`;
}
let heldHeight = 0;

// Once typing pauses: the result announced once, and its recordings fetched
// so that "Baca" can start at once.
let pauseTimer = 0;
let announced = '';
function typingPaused() {
  clearTimeout(pauseTimer);
  if (!core) return;
  if (current.words) announce(`${current.nominal}. ${current.words}${current.comma ? ` ${current.comma}` : ''}`);
  prefetch(current.recordings);
}

function announce(announcement) {
  if (announcement !== announced) {
    announced = announcement;
    ui.pengumuman.textContent = announcement;
  }
}

// The user is done with the text (or the long pause): its problem, if any,
// shown and announced.
let problemTimer = 0;
function problemSettled() {
  clearTimeout(problemTimer);
  if (!core) return;
  showProblem(true);
  if (ui.masalah.textContent) announce(ui.masalah.textContent);
}

function prefetch(recordings) {
  if (!recordings) return;
  wordList()
    .then((known) => {
      for (const name of recordings.split(' ')) if (known.has(name)) decodedWord(name).catch(() => {});
    })
    .catch(() => {}); // "Baca" tries again and says what failed
}

// Asking for the list of sound outputs starts the browser's audio service,
// which otherwise costs the first "Baca" most of a second; it opens no
// output and makes no sound. Done once there is something to read.
let audioServiceStarted = false;
function startAudioService() {
  if (audioServiceStarted || !navigator.mediaDevices || !navigator.mediaDevices.enumerateDevices) return;
  audioServiceStarted = true;
  navigator.mediaDevices.enumerateDevices().then(
    () => {
      reading.serviceReady = true;
    },
    () => {},
  );
}

let statusTimer = 0;
function say(message, keep = false) {
  clearTimeout(statusTimer);
  ui.status.textContent = message;
  if (!keep) {
    statusTimer = setTimeout(() => {
      ui.status.textContent = '';
    }, 6000);
  }
}

// Why there is nothing to copy or read yet, or '' when there is.
function nothingYet() {
  if (!core) return NoCore;
  if (current.words) return '';
  return current.problem ? 'Angkanya belum bisa dibaca.' : 'Tulis angka dulu.';
}

// Copies without the asynchronous clipboard (plain http has none): the words
// are selected for the user and copied as a selection is.
function copyBySelecting() {
  const range = document.createRange();
  range.selectNodeContents(ui.terbilang);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  let copied = false;
  try {
    copied = document.execCommand('copy');
  } catch {
    // not allowed: the selection stays for the user to copy
  }
  return copied;
}

async function copyWords() {
  problemSettled();
  if (nothingYet()) {
    say(core ? 'Belum ada terbilang untuk disalin.' : NoCore);
    return;
  }
  try {
    await navigator.clipboard.writeText(current.words);
    say('Terbilang sudah tersalin ke papan klip.');
  } catch (error) {
    if (copyBySelecting()) say('Terbilang sudah tersalin ke papan klip.');
    else say('Terbilangnya sudah dipilih: tekan Ctrl+C (atau Salin di menu) untuk menyalin.');
  }
}

// The recordings the build holds, asked for once (again after a failure).
let wordListAsked = null;
function wordList() {
  if (!wordListAsked) {
    wordListAsked = fetch('words/words.json')
      .then((response) => {
        if (!response.ok) throw new Error('daftar rekaman');
        return response.json();
      })
      .then((list) => {
        reading.sampleRate = list.sampleRate;
        reading.names = new Set(list.words);
        return reading.names;
      });
    wordListAsked.catch(() => {
      wordListAsked = null;
    });
  }
  return wordListAsked;
}

// How many recordings are fetched at once. A reading needs its first word
// before anything else: on a slow link, words fetched all at once share it
// and all arrive late, while a few at a time come in about the order they
// are read, and the requests' waits still overlap.
const FetchesAtOnce = 3;

// Recordings waiting to be fetched, first first: { name, start }.
const fetchQueue = [];
let fetchesUnderWay = 0;

function startQueuedFetches() {
  while (fetchesUnderWay < FetchesAtOnce && fetchQueue.length) {
    fetchesUnderWay++;
    fetchQueue.shift().start().finally(() => {
      fetchesUnderWay--;
      startQueuedFetches();
    });
  }
}

// Moves the recordings of `names` still waiting to the front of the queue,
// in the order of `names` (a reading's words before those of an earlier prefetch).
function fetchFirst(names) {
  const wanted = new Set(names);
  const first = fetchQueue.filter((entry) => wanted.has(entry.name));
  first.sort((a, b) => names.indexOf(a.name) - names.indexOf(b.name));
  const rest = fetchQueue.filter((entry) => !wanted.has(entry.name));
  fetchQueue.splice(0, fetchQueue.length, ...first, ...rest);
}

// The bytes of the recording `name`, fetched in its turn.
function queuedRecording(name) {
  return new Promise((resolve, reject) => {
    const start = () =>
      fetch(`words/${name}.flac`)
        .then((response) => {
          if (!response.ok) throw new Error(name);
          return response.arrayBuffer();
        })
        .then(resolve, reject);
    fetchQueue.push({ name, start });
    startQueuedFetches();
  });
}

// The decoded recording of one word; fetched and decoded on first use only.
// Decoding needs no sound output: an offline context at the recordings' rate
// does it, so the words can decode while the output starts, or before. Once
// decoded, the promise carries the buffer as `value` (`ready` is true).
let decoder = null;
function decodedWord(name) {
  let buffer = reading.decoded.get(name);
  if (!buffer) {
    decoder = decoder || new OfflineAudioContext(1, 1, reading.sampleRate);
    buffer = queuedRecording(name).then((bytes) => decoder.decodeAudioData(bytes));
    buffer.ready = false;
    buffer.then(
      (decoded) => {
        buffer.value = decoded;
        buffer.ready = true;
      },
      () => reading.decoded.delete(name),
    );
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

// "Berhenti" goes out of use; the focus it held goes to "Baca", not the page.
function readingEnded() {
  if (document.activeElement === ui.berhenti) ui.baca.focus();
  ui.berhenti.disabled = true;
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
  readingEnded();
}

async function readAloud() {
  stopReading();
  problemSettled();
  const why = nothingYet();
  if (why) {
    say(why);
    return;
  }
  const generation = reading.generation;
  const names = current.recordings.split(' ');
  let failure = NoRecordings;
  try {
    const known = await wordList();
    const missing = names.filter((name) => !known.has(name));
    if (missing.length) {
      say(`Rekaman untuk ${missing.join(', ')} belum ada.`);
      return;
    }
    const words = names.map(decodedWord);
    fetchFirst(names);
    for (const word of words) word.catch(() => {}); // answered below, in the reading's order
    if (words.every((word) => word.ready)) ui.status.textContent = '';
    else say('Memuat rekaman…', true);
    failure = 'Suara tidak bisa diputar di peramban ini.';
    if (!reading.context) {
      reading.context = new AudioContext({ sampleRate: reading.sampleRate, latencyHint: 'interactive' });
    }
    const context = reading.context;
    if (context.state !== 'running') await context.resume();
    ui.berhenti.disabled = false;
    failure = NoRecordings;
    playAsTheyCome(context, names, words, generation);
  } catch (error) {
    if (generation === reading.generation) {
      readingEnded();
      say(failure);
    }
  }
}

// Plays the decoded `words` of `names` in order, each from the frame where
// the previous one ends. A word starts as soon as it is decoded and its turn
// has come, so on a slow first visit the reading starts with its first word
// while the later ones are still on their way; words already decoded are
// scheduled together, at once. Only a word that arrives after its turn
// starts later, after a gap (`gaps` counts them), never over the previous
// one. A word that cannot be fetched ends the reading after the words
// before it, and says so.
async function playAsTheyCome(context, names, words, generation) {
  const rate = context.sampleRate;
  const last = { names, startFrames: [], endFrame: 0, ended: 0, scheduled: 0, complete: false, done: false, gaps: 0 };
  reading.last = last;
  reading.sources = [];
  const finishIfEnded = () => {
    if (!last.complete || last.ended < last.scheduled) return;
    last.done = true;
    if (generation === reading.generation) {
      reading.sources = [];
      readingEnded();
    }
  };
  let frames = 0;
  try {
    for (const word of words) {
      const buffer = word.ready ? word.value : await word;
      if (generation !== reading.generation) break; // stopped, or a new reading began
      const earliest = Math.ceil((context.currentTime + StartLead) * rate);
      if (last.scheduled === 0) {
        frames = earliest;
        if (ui.status.textContent === 'Memuat rekaman…') ui.status.textContent = '';
      } else if (frames < earliest) {
        frames = earliest;
        last.gaps++;
      }
      const planned = scheduleWords(context, [buffer], frames);
      const source = planned.sources[0];
      source.addEventListener('ended', () => {
        last.ended++;
        finishIfEnded();
      });
      reading.sources.push(source);
      last.startFrames.push(frames);
      last.scheduled++;
      frames = last.endFrame = planned.endFrame;
    }
    if (last.scheduled === words.length) cacheAllWords();
  } catch (error) {
    if (generation === reading.generation) say(NoRecordings);
  }
  last.complete = true;
  if (last.scheduled === 0 && generation === reading.generation) readingEnded();
  finishIfEnded();
}

// After the first reading, keep every recording for reading without network.
// Asked of the worker once it is active, which on a slow first visit may be
// after the reading: it need not control the page yet.
let wordsCached = false;
function cacheAllWords() {
  if (wordsCached || !window.isSecureContext || !navigator.serviceWorker) return;
  wordsCached = true;
  navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage('cache-words')).catch(() => {});
}

// A note that stays up (plain http, a new version), each shown and said once.
const noted = new Set();
function note(message) {
  if (noted.has(message)) return;
  noted.add(message);
  const line = document.createElement('p');
  line.textContent = message;
  ui.catatan.append(line);
  ui.catatan.hidden = false;
  announce(message);
}

// Offline use and the clipboard need a secure origin (https or this machine);
// over plain http the page says once what it cannot do there.
function offerOffline() {
  if (!window.isSecureContext || !('serviceWorker' in navigator)) {
    note('Halaman ini dibuka lewat http biasa: tidak bisa disimpan untuk dipakai tanpa jaringan, dan "Salin" hanya memilih teksnya bila peramban tidak mengizinkan menyalin. Buka lewat https untuk semuanya.');
    return;
  }
  // A page a worker served is that worker's version: a new worker taking
  // control means a newer version than the one on screen. A page without a
  // worker (the first visit) came from the network, the newest there is.
  const hadWorker = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadWorker) note('Versi baru Sebutangka sudah siap: muat ulang halaman untuk memakainya.');
  });
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

// Loads the core (again, after a failure). The browser keeps a module that
// failed to arrive as failed, so after such a failure it is asked for anew.
let coreImports = 0;
async function loadCore() {
  const loader = await import(coreImports ? `./load.mjs?${coreImports}` : './load.mjs').catch((error) => {
    coreImports++;
    throw error;
  });
  return loader.load();
}

let coreLoading = false;
async function startCore() {
  ui.cobaLagi.hidden = true;
  ui.masalah.textContent = '';
  coreLoading = true;
  if (ui.angka.value.trim() !== '') update();
  try {
    core = await loadCore();
  } catch (error) {
    coreLoading = false;
    ui.masalah.textContent = 'Pengubah angka tidak bisa dimuat: sambungan ke server terputus atau berkasnya rusak. Periksa jaringan, lalu tekan "Coba lagi".';
    if (ui.status.textContent === LoadingCore) ui.status.textContent = '';
    announce(ui.masalah.textContent);
    ui.petunjuk.hidden = true;
    ui.cobaLagi.hidden = false;
    return false;
  }
  coreLoading = false;
  if (ui.status.textContent === LoadingCore) ui.status.textContent = '';
  // The list of recordings, small, now: on a slow network its round trip
  // would otherwise come before the first word of the first reading.
  wordList().catch(() => {});
  update();
  typingPaused();
  document.documentElement.dataset.ready = 'true';
  return true;
}

async function start() {
  for (const id of ['angka', 'rupiah', 'baku', 'huruf', 'hasil', 'petunjuk', 'nominal', 'terbilang', 'masalah', 'koma', 'salin', 'baca', 'berhenti', 'status', 'pengumuman', 'catatan']) {
    ui[id] = document.getElementById(id);
  }
  ui.cobaLagi = document.getElementById('coba-lagi');
  loadOptions();
  ui.angka.addEventListener('input', update);
  ui.angka.addEventListener('blur', problemSettled);
  for (const option of [ui.rupiah, ui.baku, ui.huruf]) {
    option.addEventListener('change', () => {
      saveOptions();
      update();
      typingPaused();
    });
  }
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
  ui.cobaLagi.addEventListener('click', async () => {
    if (await startCore()) ui.angka.focus();
  });
  if (!(await startCore())) return;
  performance.mark('sebutangka-interactive');
  // Only now, so that caching the page does not slow its first start.
  offerOffline();
}

// What the browser tests and benchmarks reach.
window.sebutangka = { couldBecomeAmount, reading, decodedWord, scheduleWords, frameTime, wordList, stopReading, update, current: () => current };

start();
