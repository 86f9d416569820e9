// The page's start, inlined into index.html after the build's file table (tintmoorBuild,
// written by scripts/web-package.py): runs before the engine's script is loaded.
// - The service worker (sw.js) is registered. It keeps every file for the next visit and
//   offline, and gives the page the cross-origin isolation that the game's threads need
//   (shared memory) on a host that does not send those headers itself: such a page is loaded
//   once more as soon as the worker controls it.
// - The engine and the files the first screens need are fetched at once, side by side, with
//   the progress bar; the engine's script comes in once they are here.
// - window.tintmoorFiles fetches any file of the table by its path in the game's file system.
(function() {
'use strict';
var build = window.tintmoorBuild;
var fill = document.getElementById('loading-fill');
var status = document.getElementById('loading-status');
var retry = document.getElementById('loading-retry');
var isolationTried = 'tintmoor-isolation-reload';

// The page's words for what stops a start (the game's own texts are not drawn yet).
var words = {
    network: '网络连接失败，请检查网络后重试 · No connection: check the network and try again',
    browser: '此浏览器不能运行游戏 · This browser cannot run the game',
};

function fail(text, canRetry) {
    status.textContent = text;
    retry.style.display = canRetry ? 'block' : 'none';
}
retry.addEventListener('click', function() { location.reload(); });

// --- fetching files -----------------------------------------------------------------------
// A fetch with the bytes counted as they arrive; resolves with the body, rejects on a network
// failure or an answer that is not the file.
function fetchBytes(url, onBytes) {
    return fetch(url).then(function(response) {
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        if (!response.body || !onBytes) return response.arrayBuffer();
        var reader = response.body.getReader();
        var parts = [];
        var length = 0;
        return (function pump() {
            return reader.read().then(function(step) {
                if (step.done) {
                    var whole = new Uint8Array(length);
                    var at = 0;
                    parts.forEach(function(p) {
                        whole.set(p, at);
                        at += p.length;
                    });
                    return whole.buffer;
                }
                parts.push(step.value);
                length += step.value.length;
                onBytes(step.value.length);
                return pump();
            });
        })();
    });
}

// Files by their path in the game's file system, each fetched once however often asked.
var fetched = {};
window.tintmoorFiles = {
    table: build.files,
    get: function(path, onBytes) {
        var entry = build.files[path];
        if (!entry) return Promise.reject(new Error('no file ' + path + ' in this build'));
        if (!fetched[path]) {
            fetched[path] = fetchBytes(entry.url, onBytes).catch(function(e) {
                delete fetched[path];  // a failed fetch is tried again when asked again
                throw e;
            });
        }
        return fetched[path];
    },
};

// --- the service worker and cross-origin isolation ---------------------------------------------
function serviceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve(null);
    return navigator.serviceWorker.register('sw.js').catch(function(e) {
        console.error('service worker: not registered: ' + e);
        return null;
    });
}

// Resolves once the page may start the game; a page that is to be loaded again never does.
function isolated() {
    var registering = serviceWorker();
    if (window.crossOriginIsolated) return Promise.resolve();
    return registering.then(function(registration) {
        if (!registration || sessionStorage.getItem(isolationTried)) {
            fail(words.browser, false);
            console.error('the page is not cross-origin isolated, and no service worker makes it so');
            return new Promise(function() {});
        }
        return navigator.serviceWorker.ready.then(function() {
            sessionStorage.setItem(isolationTried, '1');
            location.reload();
            return new Promise(function() {});
        });
    });
}

// Every later file the service worker already keeps, read from its cache: a start after
// the first finds every picture fetched before already in place (and offline too).
function kept() {
    if (!window.caches) return Promise.resolve([]);
    var later = Object.keys(build.files).filter(function(p) {
        return build.files[p].group === 'later';
    });
    return caches.open('tintmoor-files').then(function(cache) {
        return Promise.all(later.map(function(p) {
            return cache.match(build.files[p].url).then(function(response) {
                return response ? response.arrayBuffer().then(function(bytes) { return [p, bytes]; }) :
                                  null;
            });
        }));
    }).then(function(found) {
        return found.filter(Boolean);
    }, function() {
        return [];
    });
}

// --- the start ----------------------------------------------------------------------------------
var startPaths = Object.keys(build.files).filter(function(p) {
    return build.files[p].group === 'start';
});
var total = startPaths.reduce(function(sum, p) {
    return sum + build.files[p].size;
}, build.wasmSize);
var received = 0;
function progress(bytes) {
    received += bytes;
    fill.style.width = Math.min(100, (100 * received) / Math.max(1, total)) + '%';
    status.textContent = (received / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
}

var wasmUrl = build.engine['index.wasm'];
var Module = window.Module = window.Module || {};
Module.locateFile = function(name) {
    return build.engine[name] || name;
};

isolated().then(function() {
    sessionStorage.removeItem(isolationTried);
    // Compiled as it streams in; a browser keeps the compiled code of a module fetched
    // this way for the next start.
    var wasm = fetch(wasmUrl).then(function(response) {
        if (!response.ok) throw new Error(wasmUrl + ': HTTP ' + response.status);
        return response;
    });
    var files = Promise.all(startPaths.map(function(p) {
        return window.tintmoorFiles.get(p, progress).then(function(bytes) { return [p, bytes]; });
    })).then(function(start) {
        return kept().then(function(more) { return start.concat(more); });
    });
    Module.tintmoorStartFiles = files;
    // The engine's module, compiled from the bytes fetched above.
    Module.instantiateWasm = function(imports, receive) {
        wasm.then(function(response) {
                if (WebAssembly.instantiateStreaming)
                    return WebAssembly.instantiateStreaming(response, imports);
                return response.arrayBuffer().then(function(bytes) {
                    return WebAssembly.instantiate(bytes, imports);
                });
            })
            .then(function(made) {
                progress(build.wasmSize);
                receive(made.instance, made.module);
            })
            .catch(function(e) {
                console.error('engine: ' + e);
                fail(words.network, true);
            });
        return {};
    };
    Promise.all([wasm, files]).catch(function(e) {
        console.error('start: ' + e);
        fail(words.network, true);
    });
    var script = document.createElement('script');
    script.src = build.engine['index.js'];
    script.onerror = function() { fail(words.network, true); };
    document.body.appendChild(script);
});
})();
