// The page in Debian's chromium: typing, messages, options, copying, the live
// region, keyboard-only use and working offline.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { basename, dirname } from 'node:path';

import { launchProfile, serve, sharedBrowser, throttled, waitUntil, webRoot } from './harness.mjs';
import { startServer } from '../server.mjs';

const shared = sharedBrowser();
const open = (contextOptions) => shared.open(contextOptions);

// Collects into window.announcements every text the polite region takes.
async function countAnnouncements(page) {
  await page.evaluate(() => {
    window.announcements = [];
    const region = document.getElementById('pengumuman');
    new MutationObserver(() => window.announcements.push(region.textContent)).observe(region, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
}

async function result(page) {
  return page.evaluate(() => ({
    nominal: document.getElementById('nominal').textContent,
    words: document.getElementById('terbilang').textContent,
    problem: document.getElementById('masalah').textContent,
    invalid: document.getElementById('angka').getAttribute('aria-invalid'),
  }));
}

// Sets the options the way a user does: ticking boxes, choosing the case.
async function setOptions(page, { rupiah = false, standard = false, letterCase = '0' } = {}) {
  await page.setChecked('#rupiah', rupiah);
  await page.setChecked('#baku', standard);
  await page.selectOption('#huruf', letterCase);
}

describe('converting', () => {
  test('the result follows every keystroke', async () => {
    const { context, page } = await open();
    // Taken by a listener that runs after the page's own, within the same event.
    await page.evaluate(() => {
      window.seen = [];
      document.getElementById('angka').addEventListener('input', () => {
        window.seen.push(document.getElementById('nominal').textContent);
      });
    });
    await page.locator('#angka').pressSequentially('1234567');
    assert.deepEqual(await page.evaluate(() => window.seen), [
      '1',
      '12',
      '123',
      '1.234',
      '12.345',
      '123.456',
      '1.234.567',
    ]);
    assert.equal((await result(page)).words, 'Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh');
    await page.keyboard.press('Backspace');
    assert.equal((await result(page)).nominal, '123.456');
    await context.close();
  });

  test('numbers, amounts and options', async () => {
    // Each row: what is typed, the options, the nominal and words shown.
    const rows = [
      { name: 'one thousand is one word', text: '1001000', nominal: '1.001.000', words: 'Satu Juta Seribu' },
      { name: 'leading zeros', text: '000115', nominal: '115', words: 'Seratus Lima Belas' },
      { name: 'zero', text: '0', nominal: '0', words: 'Nol' },
      {
        name: '36 digits',
        text: '9'.repeat(36),
        nominal: '999' + '.999'.repeat(11),
        words: /^Sembilan Ratus Sembilan Puluh Sembilan Desiliun .* Sembilan Ratus Sembilan Puluh Sembilan$/,
      },
      { name: 'grouped with spaces', text: '1 234 567', nominal: '1.234.567', words: /^Satu Juta Dua Ratus/ },
      { name: 'decimals', text: '3,14', nominal: '3,14', words: 'Tiga Koma Satu Empat' },
      { name: 'minus sign U+2212', text: '\u22121.500', nominal: '-1.500', words: 'Minus Seribu Lima Ratus' },
      {
        name: 'rupiah and sen',
        text: 'Rp 1.500.000,50',
        options: { rupiah: true },
        nominal: 'Rp1.500.000,50',
        words: 'Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen',
      },
      { name: 'rupiah, sen only', text: '0,75', options: { rupiah: true }, nominal: 'Rp0,75', words: 'Tujuh Puluh Lima Sen' },
      { name: 'rupiah with ",-"', text: 'Rp 2.000,-', options: { rupiah: true }, nominal: 'Rp2.000', words: 'Dua Ribu Rupiah' },
      { name: 'the window\'s spelling', text: '2000000000', nominal: '2.000.000.000', words: 'Dua Milyar' },
      { name: 'standard spelling', text: '2000000000', options: { standard: true }, nominal: '2.000.000.000', words: 'Dua Miliar' },
      { name: 'lower case', text: '1500', options: { letterCase: '1' }, nominal: '1.500', words: 'seribu lima ratus' },
      { name: 'upper case', text: '1500', options: { letterCase: '2' }, nominal: '1.500', words: 'SERIBU LIMA RATUS' },
      {
        name: 'sentence case with every option',
        text: '2.000.000.000,05',
        options: { rupiah: true, standard: true, letterCase: '3' },
        nominal: 'Rp2.000.000.000,05',
        words: 'Dua miliar rupiah lima sen',
      },
    ];
    const { context, page } = await open();
    for (const row of rows) {
      await setOptions(page, row.options);
      await page.fill('#angka', row.text);
      const shown = await result(page);
      assert.equal(shown.nominal, row.nominal, row.name);
      if (row.words instanceof RegExp) assert.match(shown.words, row.words, row.name);
      else assert.equal(shown.words, row.words, row.name);
      assert.equal(shown.problem, '', row.name);
      assert.equal(shown.invalid, 'false', row.name);
    }
    await context.close();
  });

  test('unreadable input says why and shows no result', async () => {
    const rows = [
      { text: '12x', problem: "Tidak bisa dibaca: bukan angka pada posisi 3 ('x'), diharapkan angka, pemisah ribuan, koma atau akhir." },
      { text: '1'.repeat(37), problem: 'Tidak bisa dibaca: lebih dari 36 angka.' },
      { text: '1.23.456', problem: /^Tidak bisa dibaca: bukan angka pada posisi 5 \('\.'\), diharapkan angka kelompok ribuan/ },
      { text: '1,234', options: { rupiah: true }, problem: "Tidak bisa dibaca: lebih dari 2 angka sen pada posisi 5 ('4')." },
    ];
    const { context, page } = await open();
    for (const row of rows) {
      await setOptions(page, row.options);
      await page.fill('#angka', row.text);
      await page.locator('#angka').blur(); // a problem shows once the user is done
      const shown = await result(page);
      assert.deepEqual({ ...shown, problem: '' }, { nominal: '', words: '', problem: '', invalid: 'true' }, row.text);
      if (row.problem instanceof RegExp) assert.match(shown.problem, row.problem, row.text);
      else assert.equal(shown.problem, row.problem, row.text);
    }
    // The same text read without rupiah is fine: the options apply at once.
    await setOptions(page, { rupiah: false });
    assert.equal((await result(page)).words, 'Satu Koma Dua Tiga Empat');
    // Emptying the entry is not an error.
    await page.fill('#angka', '');
    assert.deepEqual(await result(page), { nominal: '', words: '', problem: '', invalid: null });
    await context.close();
  });

  test('"1,000" reads as decimals, with a hint that English writes a thousand so', async () => {
    const { context, page } = await open();
    const hint = () => page.evaluate(() => {
      const koma = document.getElementById('koma');
      return koma.hidden ? null : koma.textContent;
    });
    await page.fill('#angka', '1,000');
    assert.equal((await result(page)).words, 'Satu Koma Nol Nol Nol');
    assert.match(await hint(), /^Catatan: koma pada posisi 2 diikuti tepat tiga angka, mungkin pemisah ribuan cara Inggris; .*1\.234\.567,89\.$/);
    // Indonesian groups, other decimals and rupiah (where three decimals are refused) give none.
    for (const [text, options] of [['1.000', {}], ['1,00', {}], ['12,5', {}], ['1,000', { rupiah: true }]]) {
      await setOptions(page, options);
      await page.fill('#angka', text);
      assert.equal(await hint(), null, text);
    }
    await context.close();
  });
});

describe('copying', () => {
  test('"Salin" puts the words on the clipboard and confirms in the page', async () => {
    const { context, page, dialogs } = await open({ permissions: ['clipboard-read', 'clipboard-write'] });
    await page.fill('#angka', '2500');
    await page.click('#salin');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('tersalin'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Dua Ribu Lima Ratus');
    // Nothing to copy: said so, and the clipboard keeps what it had.
    await page.fill('#angka', 'x');
    assert.equal(await page.getAttribute('#salin', 'aria-disabled'), 'true');
    await page.click('#salin', { force: true }); // marked unavailable, yet still answers
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('Belum ada'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Dua Ribu Lima Ratus');
    assert.deepEqual(dialogs, [], 'confirmed without a modal box');
    await context.close();
  });
});

describe('screen readers', () => {
  test('the result is announced once typing pauses, from one polite region; controls have names', async () => {
    const { context, page } = await open();
    const live = await page.evaluate(() =>
      [...document.querySelectorAll('[aria-live], [role="status"]')].map((region) => `${region.id}:${region.getAttribute('aria-live') || region.getAttribute('role')}`),
    );
    assert.deepEqual(live, ['status:status', 'pengumuman:polite']);
    await countAnnouncements(page);
    await page.locator('#angka').pressSequentially('1.234.567', { delay: 40 });
    const region = page.getByRole('region', { name: 'Hasil' });
    assert.match(await region.innerText(), /^\s*1\.234\.567\s*Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh\s*$/);
    await page.waitForFunction(() => window.announcements.length > 0);
    assert.deepEqual(await page.evaluate(() => window.announcements), ['1.234.567. Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh']);
    // A problem is announced too, once.
    await page.getByRole('textbox', { name: 'Angka' }).fill('12x');
    await page.waitForFunction(() => window.announcements.length > 1);
    assert.match((await page.evaluate(() => window.announcements))[1], /bukan angka pada posisi 3/);
    for (const name of ['Rupiah', 'Ejaan baku (Miliar)']) assert.equal(await page.getByRole('checkbox', { name }).count(), 1, name);
    assert.equal(await page.getByRole('combobox', { name: 'Huruf' }).count(), 1);
    for (const name of ['Salin', 'Baca', 'Berhenti']) assert.equal(await page.getByRole('button', { name }).count(), 1, name);
    await context.close();
  });
});

describe('keyboard only', () => {
  test('Tab reaches every control in order, Space and Enter work them', async () => {
    const { context, page } = await open({ permissions: ['clipboard-read', 'clipboard-write'] });
    const order = [];
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    // "Berhenti" is out of the order until something is read.
    assert.deepEqual(order, ['angka', 'salin', 'baca', 'rupiah', 'baku', 'huruf']);
    for (let i = 0; i < 5; i++) await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'angka');
    await page.keyboard.type('1500');
    for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
    await page.keyboard.press('Space'); // ticks "Rupiah"
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown'); // "huruf kecil"
    for (let i = 0; i < 4; i++) await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'salin');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('tersalin'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'seribu lima ratus rupiah');
    await context.close();
  });
});

describe('screen sizes', () => {
  test('a 360 px phone shows everything without sideways scrolling, even for 36 digits', async () => {
    const { context, page } = await open({ viewport: { width: 360, height: 740 } });
    await page.fill('#angka', '9'.repeat(36));
    const layout = await page.evaluate(() => ({
      scrollWidth: document.scrollingElement.scrollWidth,
      outside: [...document.querySelectorAll('input, select, button, #nominal, #terbilang')]
        .filter((element) => element.getBoundingClientRect().right > 360)
        .map((element) => element.id),
    }));
    assert.deepEqual(layout, { scrollWidth: 360, outside: [] });
    await context.close();
  });
});

describe('offline', () => {
  test('after the first visit the page and its readings work with the server stopped', async () => {
    const own = await serve();
    const context = await shared.browser.newContext();
    const page = await context.newPage();
    await page.goto(own.url);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    // A first reading asks the worker to keep every recording.
    await page.fill('#angka', '1');
    await page.click('#baca');
    const words = await page.evaluate(() => window.sebutangka.wordList().then((names) => [...names]));
    await waitUntil(
      () =>
        page.evaluate(async (names) => {
          const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('sebutangka-')));
          const found = await Promise.all(names.map((name) => cache.match(`words/${name}.flac`)));
          return found.every(Boolean);
        }, words),
      'every recording in the cache',
    );
    await own.close();

    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.fill('#angka', '1234567');
    assert.equal((await result(page)).nominal, '1.234.567');
    // Every recording decodes from the cache.
    const decoded = await page.evaluate(async (names) => {
      await window.sebutangka.wordList();
      const buffers = await Promise.all(names.map((name) => window.sebutangka.decodedWord(name)));
      return buffers.filter((buffer) => buffer.length > 0).length;
    }, words);
    assert.equal(decoded, words.length);
    await context.close();
  });
});

describe('a slow first visit', () => {
  test('a reading before the worker controls the page still keeps every recording for offline use', async () => {
    const own = await serve();
    // 400 kbit/s and 400 ms a request, for the page and its worker.
    const slow = await throttled(own.url, { latency: 400, bitsPerSecond: 400_000 });
    const context = await shared.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(slow.url);
      await page.waitForSelector('html[data-ready="true"]', { timeout: 120000 });
      await page.fill('#angka', '1.500');
      const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
      await page.click('#baca');
      assert.equal(controlled, false, 'read before the worker took control');
      await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last?.done), 'the first reading', 120000);
      const words = await page.evaluate(() => window.sebutangka.wordList().then((names) => [...names]));
      await waitUntil(
        () =>
          page.evaluate(async (names) => {
            const name = (await caches.keys()).find((key) => key.startsWith('sebutangka-'));
            if (!name) return false;
            const cache = await caches.open(name);
            const found = await Promise.all(names.map((word) => cache.match(`words/${word}.flac`)));
            return found.every(Boolean);
          }, words),
        'every recording kept',
        180000,
      );
      // Offline: another amount reads from what was kept.
      await slow.close();
      await own.close();
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await page.fill('#angka', '987.654.321');
      await page.click('#baca');
      // Every word of it comes from the cache; the status clears with the first.
      await waitUntil(
        () =>
          page.evaluate(() => {
            const last = window.sebutangka.reading.last;
            return last?.names.includes('SEMBILAN') && last.scheduled === last.names.length;
          }),
        'the offline reading',
      );
      assert.equal(await page.textContent('#status'), '');
    } finally {
      await context.close();
      await slow.close().catch(() => {});
      await own.close().catch(() => {});
    }
  });
});

describe('self-contained', () => {
  test('served from a sub-folder, the page and a reading ask for nothing outside it', async () => {
    // The build's parent served, so the app lives at /NAME/ and not at the root.
    const parent = await startServer(dirname(webRoot));
    const base = `${parent.url}${basename(webRoot)}/`;
    const context = await shared.browser.newContext();
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.fill('#angka', '1,5');
    await page.click('#baca');
    await waitUntil(() => page.evaluate(() => window.sebutangka.reading.last?.done), 'the reading to end');
    assert.ok(requests.some((url) => url.endsWith('/words/KOMA.flac')), 'the words were fetched');
    assert.deepEqual(requests.filter((url) => !url.startsWith(base)), []);
    await context.close();
    await parent.close();
  });
});

describe('installing', () => {
  test('the browser finds the app installable: manifest, icons and service worker', async () => {
    const browserProfile = await launchProfile();
    try {
      const page = await browserProfile.context.newPage();
      await page.goto(shared.server.url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await browserProfile.context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      assert.equal(manifest.url, `${shared.server.url}manifest.webmanifest`);
      // The browser checks in the background; wait a while for it to agree.
      let errors = [];
      await waitUntil(async () => {
        ({ installabilityErrors: errors } = await cdp.send('Page.getInstallabilityErrors'));
        return errors.length === 0;
      }, 'no installability errors', 15000).catch(() => {});
      assert.deepEqual(errors, []);
    } finally {
      await browserProfile.close();
    }
  });
});
