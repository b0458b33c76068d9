// The site's service worker. It keeps one build's files (listed below by
// tools/pack-web.py, every one but the page under a name that holds a hash
// of its bytes) in a cache of that build, taken whole when it installs or
// not at all. The page comes from the network while there is one, so a new
// build runs at the next launch; offline, the page and its files come from
// the cache of the build that wrote them, never from two builds.
'use strict';

const BUILD = '';
const FILES = [];
const CACHE = 'qchef-' + BUILD;
const RUNTIME = 'qchef-runtime';  // other files of the site seen online (play scripts)
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;
const PAGE_WAIT_MS = 4000;  // a network that does not answer by then counts as none

self.addEventListener('install', (event) => {
  // Hashed files may come from the browser's cache; the rest fresh.
  const requests = FILES.map((f) => new Request(f, {cache: HASHED.test(f) ? 'default' : 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('qchef-') && k !== CACHE && k !== RUNTIME)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer')), ms);
    promise.then((r) => {
      clearTimeout(timer);
      resolve(r);
    }, (e) => {
      clearTimeout(timer);
      reject(e);
    });
  });
}

// The page: the network's (a newer build, perhaps), else this build's own.
async function page(request) {
  try {
    const r = await withTimeout(fetch(request), PAGE_WAIT_MS);
    if (r.ok) return r;
  } catch (e) {
    // offline: the kept page below
  }
  const own = await caches.open(CACHE);
  return (await own.match('index.html')) || (await caches.match('index.html', {ignoreSearch: true})) ||
         Response.error();
}

// A hashed file never changes: from any build's cache, else the network.
async function hashed(request) {
  return (await caches.match(request, {ignoreSearch: true})) || fetch(request);
}

// Anything else: the network's, kept for offline, else the kept copy.
async function other(request) {
  try {
    const r = await fetch(request);
    if (r.ok) {
      const copy = r.clone();
      caches.open(RUNTIME).then((c) => c.put(request, copy));
    }
    return r;
  } catch (e) {
    const own = await caches.open(CACHE);
    const kept = (await own.match(request, {ignoreSearch: true})) || (await caches.match(request));
    if (kept) return kept;
    throw e;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
  } else if (HASHED.test(url.pathname)) {
    event.respondWith(hashed(request));
  } else {
    event.respondWith(other(request));
  }
});
