// Keeps a copy of the game for playing without a network. The cache is named after the build and
// holds only whole files of this very build: each is checked against the size and SHA-256 that
// scripts/web-manifest.py wrote in below. A new build is a new sw.js, which the browser installs
// beside the running one; once its copy is complete and the running page has all it loads (the page
// tells it so), it takes over, and the next start runs the new build.
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'parcel-rush-' + BUILD;
const FILES = @FILES@;
// Files kept once the game has fetched them (the music tracks), not fetched by the install.
const LATER = '@LATER@';

const inCommonFiles = (name) => !name.startsWith(LATER);

async function sha256(body) {
  const digest = await crypto.subtle.digest('SHA-256', body);
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The response as this build has the file, or null when it is another file (an older build's, or cut short).
async function checked(name, response) {
  if (!response || !response.ok) return null;
  const body = await response.arrayBuffer().catch(() => null);
  const expected = FILES[name];
  if (!body || body.byteLength !== expected.size || (await sha256(body)) !== expected.sha256) return null;
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  return new Response(body, { headers: { 'Content-Type': type, 'Content-Length': String(body.byteLength) } });
}

// From the browser's HTTP cache when what it holds is this build's file (the page has just loaded
// it: no second download), else from the server itself, past every cache on the way.
async function fetchChecked(name) {
  const cached = await fetch(name, { cache: 'force-cache' }).then((response) => checked(name, response), () => null);
  if (cached) return cached;
  const fresh = await checked(name, await fetch(name, { cache: 'reload' }));
  if (!fresh) throw new Error(`${name}: not this build's file (${FILES[name].size} bytes, ${FILES[name].sha256})`);
  return fresh;
}

// A file an older build kept that this build has unchanged (a track fetched before the update).
async function fromOlderCopy(name) {
  for (const cacheName of await caches.keys()) {
    if (!cacheName.startsWith('parcel-rush-') || cacheName === CACHE) continue;
    const kept = await checked(name, await (await caches.open(cacheName)).match(name));
    if (kept) return kept;
  }
  return null;
}

// A track the page fetched before this worker ran, still in the browser's HTTP cache.
async function fromPageFetch(name) {
  return fetch(name, { cache: 'only-if-cached', mode: 'same-origin' }).then((response) => checked(name, response), () => null);
}

async function fillCache() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.keys(FILES).map(async (name) => {
    if (await cache.match(name)) return;
    const kept = (await fromOlderCopy(name)) || (inCommonFiles(name) ? await fetchChecked(name) : await fromPageFetch(name));
    if (kept) await cache.put(name, kept);
  }));
}

self.addEventListener('install', (event) => {
  // A copy that could not be completed fails the install: the running build and its copy stay.
  event.waitUntil(fillCache());
});

// From the page, once it has loaded all of its own build: from then on no request of that page
// could be answered with a file of this build.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('parcel-rush-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site file a request is for ('index.html' for the page's own address, which may carry ?test).
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return name in FILES ? name : null;
}

async function respond(name) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(name);
  if (kept) return kept;
  const fetched = await fetchChecked(name);
  await cache.put(name, fetched.clone());
  return fetched;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith(respond(name).catch(() => Response.error()));
});
