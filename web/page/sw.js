// Keeps a copy of the site so that the game plays offline after the first visit. The cache's
// name carries the build's version (written in by the build), so a new build replaces the old
// copy; until then, files come from the cache first and the network fills in what is missing.
'use strict';
var CACHE = 'splice-sprint-@BUILD_ID@';
var FILES = [
  './', 'index.html', 'page.js', 'content.js', 'content.data', 'splice-sprint.js',
  'splice-sprint.wasm', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
  'icons/icon-180.png'
];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
                        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('splice-sprint-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (?autoplay=1): the cached page serves them all.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then(function (hit) {
        return hit || fetch(request).then(function (response) {
          if (response.ok && response.type === 'basic') cache.put(request, response.clone());
          return response;
        });
      });
  }));
});
