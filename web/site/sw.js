// The service worker: lets the game start with no network after one complete visit.
// The page keeps every file it downloads in the cache storage (a name with its
// content's hash never changes meaning); this worker serves those from there, keeps
// what passes through it, and asks the host for the page itself first, so a new
// version on the host is what the next start runs, whole: the page names every
// file of its own version by hash, and nothing of another version can mix in.
'use strict';

const CACHE = 'delverdom-files';
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;
// How long a start waits for the host before it runs the version it has.
const PAGE_WAIT_MS = 4000;

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
  // Caches of the earlier worker, one per version, are not used any more.
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('delverdom-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

function keep(cache, key, response) {
  if (response.ok && response.type === 'basic') cache.put(key, response.clone()).catch(() => {});
  return response;
}

// The page from the host when it answers in time, else the one kept.
function page(request) {
  const key = new URL('./', self.registration.scope).href;
  return caches.open(CACHE).then((cache) => {
    const kept = () => cache.match(key).then((hit) => hit || Promise.reject(new Error('offline, and no page kept')));
    const fromHost = fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'}).then((r) => keep(cache, key, r));
    const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS)).then(() => cache.match(key));
    return Promise.race([fromHost.catch(kept), late.then((hit) => hit || fromHost)]).catch(kept);
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => {
    if (HASHED.test(url.pathname)) {
      // Never changes: kept after the first time.
      return cache.match(request).then((hit) => hit || fetch(request).then((r) => keep(cache, request, r)));
    }
    // The manifest and the icons: the host's when it answers, else the kept ones. (The
    // page asking what version the host has now, with no-store, is not kept: the kept
    // page is the one whose files are here.)
    if (request.cache === 'no-store') return fetch(request);
    return fetch(request).then((r) => keep(cache, request, r)).catch(() =>
      cache.match(request).then((hit) => hit || Promise.reject(new Error('offline: ' + url.pathname))));
  }));
});
