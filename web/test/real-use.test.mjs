// The page as people use it: long pastes, typing at speed, a phone's screen
// with its keyboard up, a typed "Rp", plain http on a real host, a core that
// fails to load, and sizes and contrast that hold for large fonts and fingers.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { launchBrowser, openPage, sharedBrowser, webRoot } from './harness.mjs';

const shared = sharedBrowser();
const open = (contextOptions) => shared.open(contextOptions);

// Leaves the entry, as a user done with the text does: a problem shows then.
const leave = (page) => page.locator('#angka').blur();

const shown = (page) =>
  page.evaluate(() => ({
    nominal: document.getElementById('nominal').textContent,
    words: document.getElementById('terbilang').textContent,
    problem: document.getElementById('masalah').textContent,
  }));

describe('long entries', () => {
  test('texts of any length give their answer and leave the page working', async () => {
    // Each row: what is pasted, then what the page shows.
    const rows = [
      { text: '7'.repeat(70000), problem: 'Tidak bisa dibaca: lebih dari 36 angka.' },
      { text: 'Rp 1.500.000,50', nominal: 'Rp1.500.000,50', words: 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen' },
      { text: '1'.repeat(65528), problem: 'Tidak bisa dibaca: lebih dari 36 angka.' },
      { text: '0'.repeat(1 << 20) + '1234567', nominal: '1.234.567', words: 'Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh' },
      { text: '12', nominal: '12', words: 'Dua Belas' },
    ];
    const { context, page, errors } = await open();
    for (const { text, ...expected } of rows) {
      await page.fill('#angka', text);
      await leave(page);
      assert.deepEqual(await shown(page), { nominal: '', words: '', problem: '', ...expected }, `${text.length} characters`);
    }
    assert.equal(await page.getAttribute('#baca', 'aria-disabled'), 'false');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('what formatters write', () => {
  test('chromium\'s own rupiah format, typed or pasted, is read; a refused character is named as itself', async () => {
    const { context, page } = await open({ permissions: ['clipboard-read', 'clipboard-write'] });
    const formatted = await page.evaluate(() =>
      new Intl.NumberFormat('id-ID', { style: 'currency', currency: 'IDR', maximumFractionDigits: 0 }).format(1500000),
    );
    assert.equal(formatted, 'Rp\u00a01.500.000', 'with a no-break space');
    const rupiah = { nominal: 'Rp1.500.000', words: 'Satu Juta Lima Ratus Ribu Rupiah', problem: '' };
    await page.locator('#angka').pressSequentially(formatted, { delay: 20 });
    assert.deepEqual(await shown(page), rupiah, 'typed');
    await page.fill('#angka', '');
    await page.evaluate((text) => navigator.clipboard.writeText(text), formatted);
    await page.focus('#angka');
    await page.keyboard.press('Control+V');
    assert.deepEqual(await shown(page), rupiah, 'pasted');

    // Each row: what is typed, then the words or the problem shown.
    const rows = [
      { text: '1\u202f500\u202f000', words: 'Satu Juta Lima Ratus Ribu' },
      { text: 'IDR 2.000,\u2013', words: 'Dua Ribu Rupiah' },
      { text: '\uff11\uff12', problem: /^Tidak bisa dibaca: bukan angka pada posisi 1 \('\uff11', U\+FF11\)/ },
      { text: '\u22125x', problem: /^Tidak bisa dibaca: bukan angka pada posisi 3 \('x'\)/ },
      { text: '1,234,567', problem: /ribuan dipisah titik/ },
    ];
    for (const row of rows) {
      await page.fill('#angka', row.text);
      await leave(page);
      const found = await shown(page);
      if (row.words) assert.equal(found.words, row.words, row.text);
      else assert.match(found.problem, row.problem, row.text);
    }
    await context.close();
  });
});

describe('typing', () => {
  test('a valid amount typed key by key shows no error, moves nothing and is announced once', async () => {
    for (const viewport of [{ width: 360, height: 740 }, { width: 1280, height: 800 }]) {
      const { context, page } = await open({ viewport });
      // Taken after every keystroke by a listener that runs after the page's own.
      await page.evaluate(() => {
        window.seen = [];
        window.announcements = 0;
        const region = document.getElementById('pengumuman');
        new MutationObserver(() => window.announcements++).observe(region, { childList: true, characterData: true, subtree: true });
        document.getElementById('angka').addEventListener('input', () => {
          window.seen.push({
            invalid: document.getElementById('angka').getAttribute('aria-invalid'),
            problem: document.getElementById('masalah').textContent,
            bacaTop: document.getElementById('baca').getBoundingClientRect().top,
          });
        });
      });
      await page.locator('#angka').pressSequentially('Rp 1.234.567,50', { delay: 30 });
      const seen = await page.evaluate(() => window.seen);
      const name = `${viewport.width} px`;
      assert.deepEqual(seen.filter((key) => key.invalid === 'true' || key.problem), [], `${name}: no error while typing`);
      assert.deepEqual([...new Set(seen.map((key) => key.bacaTop))], [seen[0].bacaTop], `${name}: "Baca" stays put`);
      await page.waitForFunction(() => window.announcements > 0);
      assert.equal(await page.evaluate(() => window.announcements), 1, name);
      await context.close();
    }
  });

  test('a text typing more can make an amount is never an error while typing', async () => {
    const { context, page } = await open();
    // Each row: a text, and whether typing more can still make it an amount.
    const rows = [
      ['1', true],
      ['1.', true],
      ['1.2', true],
      ['1.23', true],
      ['1.234.', true],
      ['1 2', true],
      ['5,', true],
      ['-', true],
      ['\u2212', true],
      ['R', true],
      ['r', true],
      ['Rp', true],
      ['Rp ', true],
      ['Rp.', true],
      ['-R', true],
      ['I', true],
      ['ID', true],
      ['IDR ', true],
      ['Rp -', true],
      ['12x', false],
      ['1.2345', false],
      ['1..', false],
      ['1,234,567', false],
      ['(', false],
      ['+5', false],
      ['Rp  5', false],
      ['12 x', false],
      ['1'.repeat(37), false],
      ['1.234 567', false],
      ['5,-x', false],
    ];
    const found = await page.evaluate(
      (texts) => texts.map((text) => window.sebutangka.couldBecomeAmount(text, { rupiah: false, standard: false, case: 'title' })),
      rows.map(([text]) => text),
    );
    assert.deepEqual(
      rows.map(([text], i) => [text, found[i]]),
      rows,
    );
    // Three decimals can never be sen.
    assert.equal(await page.evaluate(() => window.sebutangka.couldBecomeAmount('1,505', { rupiah: true, standard: false, case: 'title' })), false);
    await context.close();
  });

  test('a slow typist hears each result once and no error; a wrong text is an error after 2 s or on leaving', async () => {
    // The page's timers on a clock the test moves: a key a second.
    const context = await shared.browser.newContext();
    await context.clock.install();
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => {
      window.announcements = [];
      window.errorsSeen = 0;
      const region = document.getElementById('pengumuman');
      new MutationObserver(() => window.announcements.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
      new MutationObserver(() => {
        if (document.getElementById('masalah').textContent || document.getElementById('angka').getAttribute('aria-invalid') === 'true') window.errorsSeen++;
      }).observe(document.getElementById('hasil'), { childList: true, characterData: true, subtree: true, attributes: true });
    });
    await page.focus('#angka');
    for (const key of '1.234.567') {
      await page.keyboard.type(key);
      await context.clock.runFor(1000);
    }
    await context.clock.runFor(5000);
    assert.equal(await page.evaluate(() => window.errorsSeen), 0, 'no error shown while typing');
    assert.equal(await page.getAttribute('#angka', 'aria-invalid'), 'false');
    assert.deepEqual(await page.evaluate(() => window.announcements), [
      '1. Satu',
      '1.234. Seribu Dua Ratus Tiga Puluh Empat',
      '1.234.567. Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh',
    ]);

    // A text that cannot become an amount: an error after 2 s without a key.
    await page.keyboard.type('x');
    await context.clock.runFor(1500);
    assert.equal((await shown(page)).problem, '', 'not before 2 s');
    await context.clock.runFor(1000);
    assert.match((await shown(page)).problem, /^Tidak bisa dibaca: bukan angka pada posisi 10/);
    assert.equal(await page.getAttribute('#angka', 'aria-invalid'), 'true');
    assert.match((await page.evaluate(() => window.announcements)).at(-1), /bukan angka pada posisi 10/);
    // An unfinished amount is never an error on a pause, only on leaving
    // the entry, Enter or "Salin".
    await page.fill('#angka', '1.23');
    await context.clock.runFor(10000);
    assert.equal((await shown(page)).problem, '', 'an unfinished amount waits');
    await leave(page);
    assert.match((await shown(page)).problem, /^Tidak bisa dibaca: terputus pada posisi 5/);
    await page.fill('#angka', '5,');
    assert.equal((await shown(page)).problem, '', 'typing hides it');
    await page.press('#angka', 'Enter');
    assert.match((await shown(page)).problem, /^Tidak bisa dibaca: terputus pada posisi 3/);
    await page.fill('#angka', 'Rp');
    await page.click('#salin', { force: true });
    assert.match((await shown(page)).problem, /^Tidak bisa dibaca: terputus/);
    await context.close();
  });
});

describe('a phone', () => {
  test('on a 360×740 screen the result sits right under the entry, above the on-screen keyboard', async () => {
    const { context, page } = await open({ viewport: { width: 360, height: 740 } });
    await page.fill('#angka', '1500');
    const layout = await page.evaluate(() => ({
      after: document.querySelector('.entry').nextElementSibling.id,
      entryBottom: document.getElementById('angka').getBoundingClientRect().bottom,
      resultTop: document.getElementById('hasil').getBoundingClientRect().top,
      wordsBottom: document.getElementById('terbilang').getBoundingClientRect().bottom,
    }));
    assert.equal(layout.after, 'hasil');
    assert.ok(layout.resultTop - layout.entryBottom < 20, `result ${layout.resultTop - layout.entryBottom} px below the entry`);
    // A phone's keyboard takes about the lower half of the screen.
    assert.ok(layout.wordsBottom < 740 / 2, `words end ${layout.wordsBottom} px down`);
    await context.close();
  });
});

describe('rupiah', () => {
  test('a typed "Rp" always reads as rupiah; the box reads every amount as rupiah; the options are kept between visits', async () => {
    const { context, page } = await open();
    await page.fill('#angka', 'Rp 1.500.000,50');
    assert.equal((await shown(page)).words, 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen');
    assert.equal(await page.isChecked('#rupiah'), false, 'the box is the user\'s alone');
    await page.fill('#angka', '1.500.000,50');
    assert.equal((await shown(page)).words, 'Satu Juta Lima Ratus Ribu Koma Lima Nol');
    // Ticked and unticked again: "Rp" still wins.
    await page.check('#rupiah');
    assert.equal((await shown(page)).words, 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen');
    await page.uncheck('#rupiah');
    await page.fill('#angka', 'Rp 5.000');
    assert.equal((await shown(page)).words, 'Lima Ribu Rupiah');
    await page.check('#baku');
    await page.selectOption('#huruf', '1');
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.fill('#angka', 'Rp 2.000.000.000');
    assert.equal((await shown(page)).words, 'dua miliar rupiah');
    assert.deepEqual(await page.evaluate(() => [rupiah.checked, baku.checked, huruf.value]), [false, true, '1']);
    // What an earlier version kept, "off" after a tick and untick, does not
    // take "Rp" away; "on" stays ticked.
    for (const [kept, ticked] of [['off', false], ['on', true], ['auto', false]]) {
      await page.evaluate((rupiah) => localStorage.setItem('sebutangka-pilihan', JSON.stringify({ rupiah })), kept);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await page.fill('#angka', 'Rp 5');
      assert.equal((await shown(page)).words, 'Lima Rupiah', kept);
      assert.equal(await page.isChecked('#rupiah'), ticked, kept);
    }
    await context.close();
  });
});

describe('plain http', () => {
  test('on a host without https the page says once what it cannot do, and "Salin" still copies', async () => {
    const remote = await launchBrowser({ args: ['--host-resolver-rules=MAP sebutangka.test 127.0.0.1'] });
    try {
      const url = shared.server.url.replace('127.0.0.1', 'sebutangka.test');
      const { page } = await openPage(remote, url);
      assert.equal(await page.evaluate(() => window.isSecureContext), false);
      await page.fill('#angka', '2500');
      await page.click('#salin');
      await page.click('#salin');
      const notes = await page.locator('#catatan p').allTextContents();
      assert.equal(notes.length, 1, 'said once');
      assert.match(notes[0], /http biasa/);
      await page.waitForFunction(() => /tersalin|dipilih/.test(document.getElementById('status').textContent));
      assert.equal(await page.evaluate(() => window.getSelection().toString()), 'Dua Ribu Lima Ratus');
      // What was copied comes back with a paste.
      await page.fill('#angka', '');
      await page.focus('#angka');
      await page.keyboard.press('Control+V');
      assert.equal(await page.inputValue('#angka'), 'Dua Ribu Lima Ratus');
    } finally {
      await remote.close();
    }
  });
});

describe('loading the core', () => {
  test('while the core loads, typing is answered with "loading", and what was typed is converted once it has', async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route('**/sebutangka-core.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(shared.server.url);
    await page.fill('#angka', '1500');
    assert.equal(await page.textContent('#status'), 'Memuat pengubah angka…');
    assert.equal(await page.isHidden('#petunjuk'), true, 'the example gives way to what was typed');
    release();
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await shown(page), { nominal: '1.500', words: 'Seribu Lima Ratus', problem: '' });
    assert.equal(await page.textContent('#status'), '');
    await context.close();
  });

  test('a failed load says so without blaming the browser, and "Coba lagi" loads it', async () => {
    const context = await shared.browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.route('**/sebutangka-core.wasm', (route) => route.abort());
    await page.goto(shared.server.url);
    await page.waitForFunction(() => document.getElementById('masalah').textContent !== '');
    const message = await page.textContent('#masalah');
    assert.doesNotMatch(message, /peramban/);
    assert.match(message, /Coba lagi/);
    assert.equal(await page.textContent('#pengumuman'), message, 'heard in the live region');
    await page.fill('#angka', '123');
    await page.click('#baca', { force: true });
    assert.match(await page.textContent('#status'), /belum dimuat/);
    await page.unroute('**/sebutangka-core.wasm');
    await page.click('#coba-lagi');
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await shown(page), { nominal: '123', words: 'Seratus Dua Puluh Tiga', problem: '' });
    assert.equal(await page.isHidden('#coba-lagi'), true);
    await context.close();
  });
});

// The contrast ratio of two CSS colours "rgb(r, g, b)".
function contrast(first, second) {
  const luminance = (color) => {
    const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((value) => {
      const c = Number(value) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

describe('sizes and contrast', () => {
  test('every control is at least 48 px high; the focus ring stands out 3:1 in light and dark', async () => {
    for (const colorScheme of ['light', 'dark']) {
      const { context, page } = await open({ colorScheme, viewport: { width: 360, height: 740 } });
      await page.fill('#angka', '5');
      const small = await page.evaluate(() =>
        // A checkbox is tapped on its label, which holds it.
        [...document.querySelectorAll('input:not([type="checkbox"]), select, button:not([hidden]), label.check')]
          .map((element) => ({ id: element.id || element.textContent.trim(), height: element.getBoundingClientRect().height }))
          .filter((control) => control.height < 48),
      );
      assert.deepEqual(small, [], colorScheme);
      await page.focus('#baca');
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Tab'); // focus by keyboard: the ring shows
      const colors = await page.evaluate(() => ({
        ring: getComputedStyle(document.activeElement).outlineColor,
        // The page's own background, or Chromium's canvas: white, or #121212 in dark mode.
        page: ((own) => (own === 'rgba(0, 0, 0, 0)' ? (matchMedia('(prefers-color-scheme: dark)').matches ? 'rgb(18, 18, 18)' : 'rgb(255, 255, 255)') : own))(
          getComputedStyle(document.body).backgroundColor,
        ),
      }));
      const ratio = contrast(colors.ring, colors.page);
      assert.ok(ratio >= 3, `${colorScheme}: focus ring ${colors.ring} on ${colors.page} is ${ratio.toFixed(2)}:1`);
      await context.close();
    }
  });

  test('a 32 px font on a 360 px phone needs no sideways scrolling', async () => {
    const { context, page } = await open({ viewport: { width: 360, height: 740 } });
    await page.addStyleTag({ content: 'html { font-size: 32px; }' });
    await page.fill('#angka', '9'.repeat(36));
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollWidth), 360);
    await context.close();
  });

  test('the empty page shows where the result goes, and marks "Salin" and "Baca" unavailable', async () => {
    const { context, page } = await open();
    const empty = async () =>
      page.evaluate(() => ({
        hint: document.getElementById('petunjuk').checkVisibility(),
        salin: document.getElementById('salin').getAttribute('aria-disabled'),
        baca: document.getElementById('baca').getAttribute('aria-disabled'),
      }));
    assert.deepEqual(await empty(), { hint: true, salin: 'true', baca: 'true' });
    await page.fill('#angka', '5');
    assert.deepEqual(await empty(), { hint: false, salin: 'false', baca: 'false' });
    await page.fill('#angka', '');
    assert.deepEqual(await empty(), { hint: true, salin: 'true', baca: 'true' });
    await page.click('#baca', { force: true });
    assert.equal(await page.textContent('#status'), 'Tulis angka dulu.');
    await context.close();
  });

  test('the manifest names the app and has a maskable icon', async () => {
    const manifest = JSON.parse(await readFile(join(webRoot, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.id, './');
    const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
    assert.ok(maskable, 'a maskable icon');
    await readFile(join(webRoot, maskable.src)); // and it is there
  });
});

describe('accessibility rules', () => {
  test('axe finds no violations, empty, with a result and with a problem, in light and dark mode', async () => {
    const axe = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const found = [];
    for (const colorScheme of ['light', 'dark']) {
      const { context, page } = await open({ colorScheme, viewport: { width: 360, height: 740 } });
      await page.addScriptTag({ content: axe });
      for (const text of ['', 'Rp 1.500.000,50', '12x']) {
        await page.fill('#angka', text);
        await page.locator('#angka').blur();
        const violations = await page.evaluate(() => window.axe.run().then((results) => results.violations));
        for (const violation of violations) found.push(`${colorScheme} "${text}": ${violation.id} at ${violation.nodes.map((node) => node.target).join(', ')}`);
      }
      await context.close();
    }
    assert.deepEqual(found, []);
  });
});
