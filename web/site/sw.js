// The service worker: keeps every file of this version of the game, so that after
// the first visit the game starts with no network at all. A new version comes with
// a new list and a new cache; the old cache is dropped once the new one is whole.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'delverdom-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('delverdom-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is index.html, whatever the address says after the folder.
  const key = request.mode === 'navigate' ? new Request('index.html') : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
