// The service worker (scripts/web-package.py puts the build's name on its first line, so each
// deployment is a new worker):
// - the page is asked of the network first (a revalidation: a page unchanged costs a few
//   hundred bytes), and the last one kept is used when the network fails or is slow;
// - every other file of the game has its content's hash in its address: it is taken from the
//   cache when kept, else fetched and kept, each file on its own;
// - every answer it gives carries the cross-origin isolation headers, so the game's threads
//   have shared memory on a host that sends no special headers;
// - told by a page that holds the whole game which addresses it uses, it drops the files
//   of older builds. The player's saves (IndexedDB) are never touched.
'use strict';
var pages = 'tintmoor-pages';
var files = 'tintmoor-files';
var pageWaitMs = 4000;  // a network slower than this for the page: the kept page starts

self.addEventListener('install', function() {
    self.skipWaiting();
});
self.addEventListener('activate', function(event) {
    event.waitUntil(self.clients.claim());
});

function isolated(response) {
    if (!response || response.status === 0 || response.type === 'opaque') return response;
    var headers = new Headers(response.headers);
    headers.set('Cross-Origin-Opener-Policy', 'same-origin');
    headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
    headers.set('Cross-Origin-Resource-Policy', 'same-origin');
    return new Response(response.body,
                        {status: response.status, statusText: response.statusText, headers: headers});
}

function keep(cacheName, request, response) {
    if (!response.ok) return Promise.resolve();
    var copy = response.clone();
    return caches.open(cacheName).then(function(cache) { return cache.put(request, copy); });
}

// The page: the network's answer when it comes in time, else the one kept.
function page(event) {
    var key = new URL(event.request.url);
    key.search = '';
    key.hash = '';
    // A navigation's own request cannot be re-made with options: the page's address is asked.
    var fromNetwork = fetch(key.href, {cache: 'no-cache', credentials: 'same-origin'}).then(function(response) {
        event.waitUntil(keep(pages, key.href, response));
        return response;
    });
    var kept = caches.match(key.href, {cacheName: pages});
    var late = new Promise(function(resolve) { setTimeout(resolve, pageWaitMs); }).then(function() {
        return kept;
    });
    return Promise.race([fromNetwork, late])
        .then(function(response) { return response || fromNetwork; })
        .catch(function() {
            return kept.then(function(response) { return response || fromNetwork; });
        })
        .then(isolated);
}

// A file with a hashed address: kept forever once fetched.
function file(event) {
    return caches.match(event.request, {cacheName: files})
        .then(function(kept) {
            if (kept) return kept;
            return fetch(event.request).then(function(response) {
                event.waitUntil(keep(files, event.request, response));
                return response;
            });
        })
        .then(isolated);
}

self.addEventListener('fetch', function(event) {
    var request = event.request;
    if (request.method !== 'GET') return;
    var url = new URL(request.url);
    if (url.origin !== self.location.origin) return;
    var path = url.pathname.substring(self.registration.scope.length - url.origin.length);
    if (request.mode === 'navigate' || path === '' || path === 'index.html') {
        event.respondWith(page(event));
    } else if (/^(files\/|game\.)/.test(path)) {
        event.respondWith(file(event));
    } else {
        // The manifest, the icons, the worker itself: from the network, else the cache.
        event.respondWith(fetch(request)
                              .then(function(response) {
                                  event.waitUntil(keep(pages, request, response));
                                  return response;
                              })
                              .catch(function() { return caches.match(request); })
                              .then(isolated));
    }
});

self.addEventListener('message', function(event) {
    var data = event.data || {};
    if (!Array.isArray(data.keep)) return;
    var wanted = {};
    data.keep.forEach(function(address) { wanted[new URL(address, self.registration.scope).href] = true; });
    event.waitUntil(caches.open(files).then(function(cache) {
        return cache.keys().then(function(requests) {
            return Promise.all(requests.map(function(request) {
                return wanted[request.url] ? null : cache.delete(request);
            }));
        });
    }));
});
