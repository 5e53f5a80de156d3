// Generated inputs for the differential test: digits, amounts as people write
// them, and text that is nearly one, from a seeded generator so every run sees
// the same cases.

/// A deterministic generator of numbers in [0, 1) (mulberry32).
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Characters that turn up in and around amounts, each a way to get one wrong.
const Stray = ['x', ' ', '.', ',', '-', '\u2212', 'Rp', 'rp', '+', '\u00a0', '\u0661', '\uff11', '\u00e9', 'e', '_', "'", '/', '\u{1F4B0}'];

/// `count` input texts without tabs or line ends.
export function generateInputs(count, seed = 20240613) {
  const random = seededRandom(seed);
  const below = (n) => Math.floor(random() * n);
  const pick = (items) => items[below(items.length)];
  const digits = (n) => Array.from({ length: n }, () => (random() < 0.35 ? '0' : String(below(10)))).join('');
  const plainNumber = () => {
    const shapes = [
      () => digits(1 + below(40)), // any length, past the limit too
      () => '1' + '0'.repeat(below(36)), // powers of ten
      () => '0'.repeat(below(40)) + digits(1 + below(36)), // leading zeros
      () => pick(['1', '11', '100', '1000', '1001', '1000000', '1001000', '101000', '111111', '999']) + '000'.repeat(below(10)),
    ];
    return pick(shapes)();
  };
  const grouped = (separator) => {
    const head = String(1 + below(999));
    const groups = Array.from({ length: below(12) }, () => digits(random() < 0.9 ? 3 : 1 + below(4)));
    return [head, ...groups].join(separator);
  };
  const amount = () => {
    let text = random() < 0.5 ? grouped(pick(['.', '.', ' '])) : plainNumber();
    if (random() < 0.4) text += ',' + digits(random() < 0.6 ? 2 : 1 + below(38));
    if (random() < 0.1) text += ',-';
    if (random() < 0.3) text = pick(['Rp', 'Rp ', 'Rp.', 'Rp. ', 'rp']) + text;
    if (random() < 0.2) text = pick(['-', '\u2212', '- ']) + text;
    if (random() < 0.15) text = ' '.repeat(1 + below(3)) + text + ' '.repeat(below(3));
    return text;
  };
  const damaged = () => {
    const chars = [...(random() < 0.5 ? amount() : plainNumber())];
    const at = below(chars.length + 1);
    const kind = below(3);
    if (kind === 0) chars.splice(at, 0, pick(Stray));
    else if (kind === 1) chars.splice(at, 1);
    else chars.splice(at, 1, pick(Stray));
    return chars.join('');
  };
  const englishThousand = () => pick(['', '-', 'Rp ']) + String(1 + below(999)) + ',' + digits(3); // "1,000": strict refuses it
  const kinds = [plainNumber, plainNumber, amount, amount, damaged, englishThousand, () => pick(['', ' ', 'Rp', ',', '-', '0', ',5', '1,', '.5'])];
  return Array.from({ length: count }, () => pick(kinds)());
}
