// The page's files, kept under the build's own hash: every visit is served
// from them, so the page loads with the network gone; a new build (a new
// hash) fetches its files whole and drops every older cache once it is in
// charge. Anything else (a recording beside the page) goes to the network.
var build = '@MIRVANTO_BUILD@';
var files = [@MIRVANTO_FILES@];
var cacheName = 'mirvanto-' + build;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(cacheName).then(function (cache) {
        return cache.addAll(files.map(function (name) { return new Request(name, {cache: 'no-cache'}); }));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.startsWith('mirvanto-') && name !== cacheName;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
    var url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
        return;
    }
    var scope = new URL(self.registration.scope).pathname;
    var name = url.pathname.startsWith(scope) ? url.pathname.slice(scope.length) : null;
    if (event.request.mode === 'navigate' && (name === '' || name === 'index.html')) {
        name = 'index.html';
    }
    if (name === null || files.indexOf(name) < 0) {
        return;
    }
    event.respondWith(caches.open(cacheName).then(function (cache) {
        return cache.match(name).then(function (kept) { return kept || fetch(event.request); });
    }));
});
