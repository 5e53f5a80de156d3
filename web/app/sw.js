// Keeps the page working without network. The build fills in every file with
// the SHA-256 of its content: the page's own files are cached when the worker
// installs, the recordings as they are first used and all of them once the
// page asks (after its first reading). A new version takes every file whose
// content is unchanged from the caches it replaces, so an update fetches only
// what changed and keeps every recording already kept. The page comes from
// the same cache as its scripts, so a page load runs one version throughout;
// the browser's check of this worker brings the next version, which the page
// offers on a reload.
'use strict';

const Version = '@VERSION@';
const Shell = @SHELL@;
const Words = @WORDS@;
const CacheName = `sebutangka-${Version}`;
const Prefix = 'sebutangka-';
const Page = './index.html';

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

async function hashOf(response) {
  return hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
}

// A cached response for `url` with content `hash` from an earlier version's
// cache, or null.
async function keptCopy(url, hash) {
  for (const name of await caches.keys()) {
    if (!name.startsWith(Prefix) || name === CacheName) continue;
    const response = await (await caches.open(name)).match(url);
    if (response && (await hashOf(response)) === hash) return response;
  }
  return null;
}

// Whether an earlier version kept a recording of this name, whatever its content.
async function keptBefore(url) {
  for (const name of await caches.keys()) {
    if (name.startsWith(Prefix) && name !== CacheName && (await (await caches.open(name)).match(url))) return true;
  }
  return false;
}

// Puts `url` into `cache` from an earlier cache when unchanged, else from the
// network, bypassing the browser's HTTP cache.
async function keep(cache, url, hash) {
  if (await cache.match(url)) return;
  const kept = await keptCopy(url, hash);
  if (kept) return cache.put(url, kept);
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  await cache.put(url, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CacheName);
      await Promise.all(Object.entries(Shell).map(([url, hash]) => keep(cache, url, hash)));
      // Every recording kept before stays kept, fetched again only if it changed.
      for (const [url, hash] of Object.entries(Words)) {
        if (await keptBefore(url)) await keep(cache, url, hash).catch(() => {});
      }
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith(Prefix) && name !== CacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Keeps every recording, those the page fetched before this worker
// controlled it too; side by side, as a slow network's round trips add up.
self.addEventListener('message', (event) => {
  if (event.data === 'cache-words') {
    event.waitUntil(
      caches.open(CacheName).then((cache) =>
        Promise.all(Object.entries(Words).map(([url, hash]) => keep(cache, url, hash).catch(() => {}))),
      ),
    );
  }
});

// The page of this version, kept at install; the network only if it is not
// kept.
async function pageFor(request) {
  return (await (await caches.open(CacheName)).match(Page)) || fetch(request);
}

// Whether a navigation asks for the page: the scope itself or index.html.
function asksForPage(url) {
  const scope = new URL(self.registration.scope);
  return url.pathname === scope.pathname || url.pathname === new URL(Page, scope).pathname;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    if (asksForPage(url)) event.respondWith(pageFor(request));
    return;
  }
  event.respondWith(
    caches.open(CacheName).then(async (cache) => {
      const cached = await cache.match(request, { ignoreSearch: true });
      if (cached) return cached;
      const response = await fetch(request);
      const path = `.${url.pathname.slice(new URL(self.registration.scope).pathname.length - 1)}`;
      if (response.ok && path in Words) cache.put(path, response.clone());
      return response;
    }),
  );
});
