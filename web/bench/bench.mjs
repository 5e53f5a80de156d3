// Measures the web app's goals; prints one line per figure.
//   node bench/bench.mjs            (scripts/bench-web.sh starts a sound server
//                                    first, for the real-time reading)
// Figures: the gap between words in an offline rendering, real-time reading
// wall time over duration, the first sound after "Baca" (first reading with
// and without the recordings fetched during the typing pause, later
// readings, and on a slow first visit), keystroke to updated result,
// announcements while typing, cold first visit to interactive, and bytes
// transferred before the first reading.
import { launchBrowser, openPage, serve, throttled, waitUntil } from '../test/harness.mjs';

const server = await serve();
const browser = await launchBrowser();
const print = (name, value) => console.log(`${name.padEnd(60)} ${value}`);
const nines = '9'.repeat(36);

// Keeps the time stamp of each click on "Baca" (when the browser took it),
// so the driver's round trip to the page is not counted.
function stampBacaClicks(page) {
  return page.evaluate(() => {
    document.getElementById('baca').addEventListener('click', (event) => {
      window.clickedAt = event.timeStamp;
    }, { capture: true });
  });
}

// Clicks "Baca" and waits for the first word to play; gives the ms from the
// click to the word's first frame at the output. Once the word plays, the
// output's time stamp maps its frame to the page's clock.
async function clickBacaUntilFirstSound(page, timeout) {
  await page.click('#baca');
  await waitUntil(
    () =>
      page.evaluate(() => {
        const { reading } = window.sebutangka;
        return reading.last !== null && reading.context.getOutputTimestamp().contextTime * reading.context.sampleRate > reading.last.startFrames[0];
      }),
    'the first word to play',
    timeout,
  );
  return page.evaluate(() => {
    const { reading } = window.sebutangka;
    const { contextTime, performanceTime } = reading.context.getOutputTimestamp();
    return performanceTime + (reading.last.startFrames[0] / reading.context.sampleRate - contextTime) * 1000 - window.clickedAt;
  });
}

// Gap: the offline rendering of 36 nines against its words joined end to end.
{
  const { context, page } = await openPage(browser, server.url);
  await page.fill('#angka', nines);
  const found = await page.evaluate(async () => {
    const app = window.sebutangka;
    await app.wordList();
    const rate = app.reading.sampleRate;
    const names = app.current().recordings.split(' ');
    const buffers = await Promise.all(names.map((n) => app.decodedWord(n)));
    const total = buffers.reduce((sum, b) => sum + b.length, 0);
    const context = new OfflineAudioContext(1, total + 1000, rate);
    const plan = app.scheduleWords(context, buffers, 1000);
    const rendered = (await context.startRendering()).getChannelData(0);
    let differing = 0;
    let at = 1000;
    for (const buffer of buffers) {
      const samples = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i++) if (rendered[at + i] !== samples[i]) differing++;
      at += samples.length;
    }
    let worstGap = 0;
    buffers.forEach((b, i) => {
      if (i + 1 < buffers.length) worstGap = Math.max(worstGap, Math.abs(plan.startFrames[i + 1] - plan.startFrames[i] - b.length));
    });
    // What summing float durations would have given, for comparison.
    let seconds = 1000 / rate;
    let worstDrift = 0;
    buffers.forEach((b, i) => {
      worstDrift = Math.max(worstDrift, Math.abs(seconds * rate - plan.startFrames[i]));
      seconds += b.duration;
    });
    return { words: names.length, frames: total, rate, differing, worstGap, worstDrift };
  });
  print('offline: words / frames', `${found.words} / ${found.frames} at ${found.rate} Hz`);
  print('offline: gap or overlap between words (frames)', found.worstGap);
  print('offline: frames differing from the joined words', found.differing);
  print('offline: summed durations would be off by (frames)', found.worstDrift.toExponential(2));
  await context.close();
}

// Real time: 36 nines read aloud through the default output.
{
  const { context, page } = await openPage(browser, server.url);
  await page.fill('#angka', nines);
  const clicked = await page.evaluate(() => {
    window.benchEnd = 0;
    return performance.now();
  });
  await page.click('#baca');
  await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last !== null), 'the reading to be scheduled');
  // Both ends on the rendering clock: the first word's start frame mapped to
  // the page's clock from the context's current time, and the page's clock
  // when the last word's "ended" arrives.
  const mapped = await page.evaluate(() => {
    const { reading } = window.sebutangka;
    const rate = reading.context.sampleRate;
    const last = reading.last;
    const now = performance.now();
    const firstStart = now + (last.startFrames[0] / rate - reading.context.currentTime) * 1000;
    reading.sources.at(-1).addEventListener('ended', () => {
      window.benchEnd = performance.now();
    });
    return { firstStart, duration: ((last.endFrame - last.startFrames[0]) / rate) * 1000, outputLatency: reading.context.outputLatency };
  });
  await waitUntil(() => page.evaluate(() => window.benchEnd > 0), 'the reading to end', 120000);
  const ended = await page.evaluate(() => window.benchEnd);
  print('real time: words duration (ms)', mapped.duration.toFixed(1));
  print('real time: wall, first word start to end (ms)', (ended - mapped.firstStart).toFixed(1));
  print('real time: wall / duration', ((ended - mapped.firstStart) / mapped.duration).toFixed(4));
  print('real time: wall from click / duration', ((ended - clicked) / mapped.duration).toFixed(4));
  print('real time: output latency (ms)', (mapped.outputLatency * 1000).toFixed(1));
  print('real time: first reading, click to first word rendered (ms)', (mapped.firstStart - clicked).toFixed(1));
  // A second reading: the output is open and the words are decoded.
  await page.fill('#angka', '115');
  const again = await page.evaluate(() => {
    window.sebutangka.reading.last = null;
    return performance.now();
  });
  await page.click('#baca');
  await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last !== null), 'the second reading');
  const secondStart = await page.evaluate(() => {
    const { reading } = window.sebutangka;
    return performance.now() + (reading.last.startFrames[0] / reading.context.sampleRate - reading.context.currentTime) * 1000;
  });
  print('real time: next reading, click to first word rendered (ms)', (secondStart - again).toFixed(1));
  await context.close();
}

// First sound after "Baca" when the typing pause has fetched the recordings:
// 36 nines typed, then the click once they are decoded (and the audio service
// the typing started is up); then later readings.
{
  const { context, page } = await openPage(browser, server.url);
  await page.locator('#angka').pressSequentially(nines, { delay: 30 });
  await waitUntil(
    () =>
      page.evaluate(() => {
        const { reading, current } = window.sebutangka;
        return reading.serviceReady && current().recordings.split(' ').every((name) => reading.decoded.get(name)?.ready);
      }),
    'the recordings to be fetched and the audio service started',
  );
  await stampBacaClicks(page);
  const firstSound = async () => {
    await page.evaluate(() => {
      window.sebutangka.reading.last = null;
    });
    const start = await clickBacaUntilFirstSound(page);
    await page.evaluate(() => window.sebutangka.stopReading());
    return start;
  };
  print('first sound: first reading, recordings fetched in the typing pause (ms)', (await firstSound()).toFixed(1));
  const later = [];
  for (let i = 0; i < 5; i++) later.push(await firstSound());
  later.sort((a, b) => a - b);
  print('first sound: later readings, median / worst of 5 (ms)', `${later[2].toFixed(1)} / ${later[4].toFixed(1)}`);
  await context.close();
}

// Keystroke to result: 36 digits typed one by one.
{
  const { context, page } = await openPage(browser, server.url);
  await page.evaluate(() => {
    window.keyTimes = [];
    window.announced = 0;
    const region = document.getElementById('pengumuman');
    new MutationObserver(() => window.announced++).observe(region, { childList: true, characterData: true, subtree: true });
    document.getElementById('angka').addEventListener('input', (event) => {
      const shown = document.getElementById('nominal').textContent;
      const updated = performance.now() - event.timeStamp;
      requestAnimationFrame(() => window.keyTimes.push({ updated, frame: performance.now() - event.timeStamp, shown: shown.length > 0 }));
    });
  });
  await page.focus('#angka');
  for (const digit of '123456789012345678901234567890123456') await page.keyboard.type(digit);
  await waitUntil(() => page.evaluate(() => window.keyTimes.length === 36), 'every keystroke');
  const duringTyping = await page.evaluate(() => window.announced);
  await new Promise((resolve) => setTimeout(resolve, 3000)); // well past the pause
  const announced = await page.evaluate(() => window.announced);
  const times = await page.evaluate(() => window.keyTimes);
  const perCall = await page.evaluate(() => {
    const app = window.sebutangka;
    const input = document.getElementById('angka');
    input.value = '9'.repeat(36);
    const start = performance.now();
    for (let i = 0; i < 2000; i++) app.update();
    return ((performance.now() - start) / 2000) * 1000;
  });
  const worst = (key) => Math.max(...times.map((t) => t[key]));
  print('keystroke: result shown before the next frame', `${times.filter((t) => t.shown).length} of 36`);
  print('keystroke: worst input event to result shown (ms)', worst('updated').toFixed(2));
  print('keystroke: worst input event to next frame (ms)', worst('frame').toFixed(2));
  print('keystroke: one update of 36 digits (us)', perCall.toFixed(1));
  print('announcements: while typing 36 digits / after the pause', `${duringTyping} / ${announced - duringTyping}`);
  await context.close();
}

// Cold first visit: a fresh profile each time, so nothing is cached.
{
  const times = [];
  for (let i = 0; i < 5; i++) {
    const cold = await launchBrowser();
    const { page } = await openPage(cold, server.url);
    const marks = await page.evaluate(() => {
      const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
      return { ready: performance.getEntriesByName('sebutangka-interactive')[0].startTime, loaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd, wasm: wasm ? wasm.responseEnd : 0, wasmCount: performance.getEntriesByType('resource').filter((entry) => entry.name.endsWith('.wasm')).length };
    });
    times.push(marks.ready);
    if (i === 0) print('first visit: DOM loaded / wasm fetched / ready (ms)', `${marks.loaded.toFixed(0)} / ${marks.wasm.toFixed(0)} / ${marks.ready.toFixed(0)} (wasm fetched ${marks.wasmCount}x)`);
    await cold.close();
  }
  times.sort((a, b) => a - b);
  print('first visit: navigation to interactive, median (ms)', times[2].toFixed(0));
  print('first visit: worst of 5 (ms)', times[4].toFixed(0));
}

// Transfer: everything a first visit fetches (the service worker's copy of the
// page included), then what the first reading of 36 nines adds.
{
  const cold = await launchBrowser();
  server.resetBytes();
  const { page } = await openPage(cold, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const beforeReading = server.bytesSent();
  await page.fill('#angka', nines);
  await page.click('#baca');
  await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last !== null), 'the reading to be scheduled');
  const reading = server.bytesSent() - beforeReading;
  print('transfer before the first reading (KB, gzipped)', (beforeReading / 1024).toFixed(1));
  print('transfer of the first reading, 36 nines (KB)', (reading / 1024).toFixed(1));
  await cold.close();
}

// First sound after "Baca" on a slow first visit: a fresh profile behind
// 400 kbit/s and 400 ms a request, an amount typed once the page is ready and
// "Baca" pressed at once, or after a 1 s pause (the typing pause fetches what
// the amount needs). Three of each; the median and the worst.
{
  const slow = await throttled(server.url, { latency: 400, bitsPerSecond: 400_000 });
  for (const pause of [0, 1000]) {
    const found = [];
    const gaps = [];
    for (let i = 0; i < 3; i++) {
      const cold = await launchBrowser();
      const page = await (await cold.newContext()).newPage();
      await page.goto(slow.url);
      await page.waitForSelector('html[data-ready="true"]', { timeout: 120000 });
      await stampBacaClicks(page);
      await page.fill('#angka', '1.234.567');
      if (pause) await new Promise((resolve) => setTimeout(resolve, pause));
      found.push(await clickBacaUntilFirstSound(page, 120000));
      await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last.done), 'the reading to end', 120000);
      gaps.push(await page.evaluate(() => window.sebutangka.reading.last.gaps));
      await cold.close();
    }
    found.sort((a, b) => a - b);
    print(`first sound: slow first visit, Baca ${pause} ms after typing, median / worst of 3 (ms)`, `${found[1].toFixed(0)} / ${found[2].toFixed(0)}`);
    print(`first sound: slow first visit, Baca ${pause} ms after typing, words after a gap`, gaps.join(', '));
  }
  await slow.close();
}

await browser.close();
await server.close();
