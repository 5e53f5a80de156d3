// Keeps the page working without network: the page's own files are cached
// when the worker installs, the recordings as they are first used and all of
// them once the page asks (after its first reading). The build fills in the
// lists and the version, so a new build replaces the old cache.
'use strict';

const Version = '@VERSION@';
const Shell = @SHELL@;
const Words = @WORDS@;
const CacheName = `sebutangka-${Version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CacheName)
      .then((cache) => cache.addAll(Shell))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('sebutangka-') && name !== CacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'cache-words') {
    event.waitUntil(
      caches.open(CacheName).then(async (cache) => {
        for (const url of Words) {
          if (!(await cache.match(url))) await cache.add(url).catch(() => {});
        }
      }),
    );
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CacheName).then(async (cache) => {
      const cached = await cache.match(request, { ignoreSearch: true });
      if (cached) return cached;
      const response = await fetch(request);
      if (response.ok && Words.some((url) => request.url.endsWith(url.slice(1)))) {
        cache.put(request, response.clone());
      }
      return response;
    }),
  );
});
