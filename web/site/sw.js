// vozi's service worker: the whole site kept after the first visit, so that
// the page loads and plays a match with no network. Written at build time:
// the version is a hash of the site's files.
//
// A new version installs beside the old and waits (no skipWaiting, no
// clients.claim): it takes over when no page of the old one is open, at the
// next visit, never under a match in play.
'use strict';

const kVersion = '@VOZI_SITE_VERSION@';
const kCache = 'vozi-' + kVersion;
const kFiles = ['./', @VOZI_SITE_FILES@];
// The sounds in the one form this browser plays, as the page registered us.
const kSounds = { webm: [@VOZI_WEBM_FILES@], mp3: [@VOZI_MP3_FILES@] };
const kSoundForm = new URL(self.location.href).searchParams.get('sounds') === 'webm' ? 'webm' : 'mp3';

self.addEventListener('install', (event) => {
  // Fetched past the browser's own cache: the files of this version exactly.
  const requests = kFiles.concat(kSounds[kSoundForm]).map((name) => new Request(name, { cache: 'reload' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('vozi-') && name !== kCache).map((name) => caches.delete(name)))));
});

// Cache first; what the cache lacks (a file of another form) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
