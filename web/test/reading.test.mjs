// Reading aloud: the words joined on the audio clock without a gap or an
// overlap of a single frame, rendered offline and played in real time.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser, openPage, serve, waitUntil } from './harness.mjs';

const Recordings = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'res', 'words');

let browser;
let server;
let page;

before(async () => {
  server = await serve();
  browser = await launchBrowser();
  ({ page } = await openPage(browser, server.url));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Readings to render: the longest number, and amounts with every word that
// only amounts use. Each row: what is typed, the options ticked, the words.
const Readings = [
  { text: '9'.repeat(36), words: 71 },
  { text: '\u22122.000.000.000,5', rupiah: true, standard: true, words: 'MINUS DUA MILIAR RUPIAH LIMA PULUH SEN' },
  { text: '3,14', words: 'TIGA KOMA SATU EMPAT' },
];

test('every recording the page decodes is the same, sample for sample, as its source as WAV', async () => {
  const names = await page.evaluate(() => window.sebutangka.wordList().then((known) => [...known]));
  assert.ok(names.length > 30, `${names.length} recordings`);
  // The sources as the page was once served them: mono 16-bit WAV, without dither.
  const sources = Object.fromEntries(
    names.map((name) => [
      name,
      execFileSync('sox', ['-D', join(Recordings, `${name}.wav`), '-t', 'wav', '-b', '16', '-e', 'signed-integer', '-c', '1', '-']).toString('base64'),
    ]),
  );
  const differing = await page.evaluate(async (wavs) => {
    const app = window.sebutangka;
    const decoder = new OfflineAudioContext(1, 1, app.reading.sampleRate);
    const found = [];
    for (const [name, base64] of Object.entries(wavs)) {
      const served = (await app.decodedWord(name)).getChannelData(0);
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const source = (await decoder.decodeAudioData(bytes.buffer)).getChannelData(0);
      if (served.length !== source.length || served.some((sample, i) => sample !== source[i])) found.push(name);
    }
    return found;
  }, sources);
  assert.deepEqual(differing, []);
});

test('an offline rendering equals its decoded words end to end, and one frame off does not', async () => {
  for (const row of Readings) {
    await page.setChecked('#rupiah', Boolean(row.rupiah));
    await page.setChecked('#baku', Boolean(row.standard));
    await page.fill('#angka', row.text);
    const found = await page.evaluate(async () => {
      const app = window.sebutangka;
      await app.wordList();
      const names = app.current().recordings.split(' ');
      const rate = app.reading.sampleRate;
      const buffers = await Promise.all(names.map((name) => app.decodedWord(name)));
      const total = buffers.reduce((sum, buffer) => sum + buffer.length, 0);
      const origin = 517; // not on a render quantum's edge
      const length = origin + total + 300;

      // The page's own scheduling, and the same with the middle word one frame late.
      const middle = Math.floor(buffers.length / 2);
      const render = async (late) => {
        const context = new OfflineAudioContext(1, length, rate);
        if (late) {
          const head = app.scheduleWords(context, buffers.slice(0, middle), origin);
          app.scheduleWords(context, buffers.slice(middle), head.endFrame + 1);
        } else {
          app.scheduleWords(context, buffers, origin);
        }
        return (await context.startRendering()).getChannelData(0);
      };
      const joined = new Float32Array(length);
      let at = origin;
      for (const buffer of buffers) {
        joined.set(buffer.getChannelData(0), at);
        at += buffer.length;
      }
      // Frames where `rendered` differs from the joined words moved by `shift`.
      const differing = (rendered, shift) => {
        let count = 0;
        for (let i = 0; i < length; i++) {
          const j = i - shift;
          if (rendered[i] !== (j >= 0 && j < length ? joined[j] : 0)) count++;
        }
        return count;
      };
      const exact = await render(false);
      const late = await render(true);
      return {
        names: names.join(' '),
        words: names.length,
        silentWords: buffers.filter((b) => !b.getChannelData(0).some((v) => v !== 0)).length,
        exact: differing(exact, 0),
        shiftedEarlier: differing(exact, -1),
        shiftedLater: differing(exact, 1),
        oneWordLate: differing(late, 0),
      };
    });
    if (typeof row.words === 'number') assert.equal(found.words, row.words, row.text);
    else assert.equal(found.names, row.words, row.text);
    assert.equal(found.silentWords, 0, row.text);
    assert.equal(found.exact, 0, `${row.text}: the rendering is the words joined sample for sample`);
    // The comparison is strict enough to see a single frame.
    assert.ok(found.shiftedEarlier > 0 && found.shiftedLater > 0, `${row.text}: a one-frame shift is caught`);
    assert.ok(found.oneWordLate > 0, `${row.text}: a one-frame gap before one word is caught`);
  }
  await page.setChecked('#rupiah', false);
  await page.setChecked('#baku', false);
});

// The latest reading's record, with the context's clock in frames.
function lastReading() {
  return page.evaluate(() => {
    const { reading } = window.sebutangka;
    return reading.last && { ...reading.last, nowFrame: Math.floor(reading.context.currentTime * reading.context.sampleRate) };
  });
}

test('"Baca" plays every word in real time, each from where the previous ends', async () => {
  await page.fill('#angka', '115');
  await page.click('#baca');
  await waitUntil(async () => (await lastReading())?.done, 'the reading to end');
  const last = await lastReading();
  assert.deepEqual(last.names, ['SERATUS', 'LIMA', 'BELAS']);
  assert.equal(last.ended, 3);
  assert.ok(last.nowFrame >= last.endFrame, 'ended no earlier than its last frame');
  const lengths = await page.evaluate(
    (names) => Promise.all(names.map((name) => window.sebutangka.reading.decoded.get(name).then((b) => b.length))),
    last.names,
  );
  const expected = [last.startFrames[0]];
  for (const length of lengths) expected.push(expected.at(-1) + length);
  assert.deepEqual([...last.startFrames, last.endFrame], expected);
  assert.equal(await page.isDisabled('#berhenti'), true, '"Berhenti" is off again after the reading');
});

test('a reading that ends with the focus on "Berhenti" gives the focus to "Baca"', async () => {
  await page.fill('#angka', '115');
  await page.evaluate(() => {
    window.sebutangka.reading.last = null;
  });
  await page.click('#baca');
  await page.waitForFunction(() => !document.getElementById('berhenti').disabled);
  await page.focus('#berhenti');
  await waitUntil(async () => (await lastReading())?.done, 'the reading to end');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'baca');
});

test('"Berhenti" and Escape stop a reading before its end', async () => {
  await page.fill('#angka', '9'.repeat(36));
  const stops = [() => page.click('#berhenti'), () => page.keyboard.press('Escape')];
  for (const stop of stops) {
    await page.evaluate(() => {
      window.sebutangka.reading.last = null;
      document.getElementById('status').textContent = '';
    });
    await page.focus('#angka');
    await page.keyboard.press('Enter'); // reads, as "Baca" does
    await waitUntil(async () => {
      const last = await lastReading();
      return last?.names.length === 71 && last.nowFrame > last.startFrames[1];
    }, 'the second word to start');
    await stop();
    assert.equal(await page.evaluate(() => document.activeElement.id), stop === stops[0] ? 'baca' : 'angka', 'the focus stays on the page');
    await waitUntil(async () => (await lastReading()).done, 'every word to end');
    const last = await lastReading();
    assert.ok(last.nowFrame < last.endFrame, 'ended before the reading would have');
    assert.equal(await page.isDisabled('#berhenti'), true);
    assert.equal(await page.textContent('#status'), 'Pembacaan dihentikan.');
  }
});

test('a recording that cannot be fetched is reported, and a later reading fetches it again', async () => {
  // Without the service worker, so that the page's requests can be refused.
  const { context, page: own } = await openPage(browser, server.url, { serviceWorkers: 'block' });
  await own.route('**/words/*.flac', (route) => route.abort());
  await own.fill('#angka', '7');
  await own.click('#baca');
  await own.waitForFunction(() => document.getElementById('status').textContent.startsWith('Rekaman kata tidak bisa dimuat'));
  assert.equal(await own.isDisabled('#berhenti'), true);
  await own.unroute('**/words/*.flac');
  await own.click('#baca');
  await waitUntil(() => own.evaluate(() => window.sebutangka.reading.last?.done), 'the second reading to end');
  assert.deepEqual(await own.evaluate(() => window.sebutangka.reading.last.names), ['TUJUH']);
  assert.equal(await own.textContent('#status'), '', 'the failure is not left standing');
  await context.close();
});

test('once typing pauses the recordings are fetched without opening the output; a reading still loading says so', async () => {
  const { context, page: own } = await openPage(browser, server.url, { serviceWorkers: 'block' });
  await own.locator('#angka').pressSequentially('115', { delay: 30 });
  await waitUntil(
    () => own.evaluate(() => ['SERATUS', 'LIMA', 'BELAS'].every((name) => window.sebutangka.reading.decoded.get(name)?.ready)),
    'the recordings to be fetched and decoded',
  );
  assert.equal(await own.evaluate(() => window.sebutangka.reading.context), null, 'no sound output opened');

  // Recordings held back by the network: the page says it is loading them.
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  await own.route('**/words/*.flac', async (route) => {
    await released;
    await route.continue();
  });
  await own.fill('#angka', '7');
  await own.click('#baca');
  await own.waitForFunction(() => document.getElementById('status').textContent === 'Memuat rekaman…');
  release();
  await waitUntil(() => own.evaluate(() => window.sebutangka.reading.last?.startFrames.length === 1), 'the reading to start');
  assert.deepEqual(await own.evaluate(() => window.sebutangka.reading.last.names), ['TUJUH']);
  assert.equal(await own.textContent('#status'), '');
  await context.close();
});

// A page whose requests for the recordings other than `first` wait for
// `release()`; `refused` names one that is refused when released.
async function pageWithRecordingsHeldBack(first, refused = null) {
  const opened = await openPage(browser, server.url, { serviceWorkers: 'block' });
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  await opened.page.route('**/words/*.flac', async (route) => {
    const name = new URL(route.request().url()).pathname.split('/').pop().replace('.flac', '');
    if (name === first) return route.continue();
    await released;
    return name === refused ? route.abort() : route.continue();
  });
  const reading = () =>
    opened.page.evaluate(() => {
      const { reading } = window.sebutangka;
      return reading.last && { ...reading.last, nowFrame: Math.floor(reading.context.currentTime * reading.context.sampleRate) };
    });
  return { ...opened, release, reading };
}

test('on a slow network a reading starts with its first word and joins the later ones as they come', async () => {
  const { context, page: own, release, reading } = await pageWithRecordingsHeldBack('SERATUS');
  await own.fill('#angka', '115');
  await own.click('#baca');
  await waitUntil(async () => {
    const last = await reading();
    return last?.startFrames.length === 1 && last.nowFrame > last.startFrames[0];
  }, 'the first word to sound while the others are held back');
  assert.equal((await reading()).done, false);
  release();
  await waitUntil(async () => (await reading())?.done, 'the reading to end');
  const last = await reading();
  assert.deepEqual(last.names, ['SERATUS', 'LIMA', 'BELAS']);
  assert.equal(last.ended, 3);
  const lengths = await own.evaluate((names) => names.map((name) => window.sebutangka.reading.decoded.get(name).value.length), last.names);
  for (let i = 1; i < 3; i++) assert.ok(last.startFrames[i] >= last.startFrames[i - 1] + lengths[i - 1], `word ${i + 1} starts no earlier than the end of the one before`);
  assert.equal(last.endFrame, last.startFrames[2] + lengths[2]);
  await context.close();
});

test('a recording that fails during a reading ends it after the words before, and says so', async () => {
  const { context, page: own, release, reading } = await pageWithRecordingsHeldBack('SERATUS', 'BELAS');
  await own.fill('#angka', '115');
  await own.click('#baca');
  await waitUntil(async () => (await reading())?.startFrames.length === 1, 'the first word to start');
  release();
  await waitUntil(async () => (await reading())?.done, 'the reading to end');
  const last = await reading();
  assert.equal(last.ended, last.startFrames.length);
  assert.ok(last.startFrames.length < 3, 'the refused word is not played');
  assert.match(await own.textContent('#status'), /^Rekaman kata tidak bisa dimuat/);
  assert.equal(await own.isDisabled('#berhenti'), true);
  await context.close();
});
