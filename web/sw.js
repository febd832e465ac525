// Keeps a copy of the game for playing without a network. The cache is named after the build
// (scripts/web.sh writes the build in), so a new build fills a new cache and drops the old one.
'use strict';

const CACHE = 'parcel-rush-@BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'parcel-rush.js', 'parcel-rush.wasm', 'parcel-rush.data',
               'manifest.webmanifest', 'turn-phone.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('parcel-rush-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page's address may carry ?test); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
