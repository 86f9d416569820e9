// The page around the game (runs before the game's own code, inside its module):
// - the progress bar while index.data downloads, hidden once the game has its screen;
// - the writable directory kept in IndexedDB: loaded before the game starts, stored again
//   after every completed save (a rename into the directory, a delete or an append)
//   and when the page is hidden or closed, which saves the open picture first;
// - the browser's back gesture as the game's back key, through a history entry the page
//   keeps;
// - the share sheet (or a download) for the host bridge's share.
(function() {
'use strict';
// The game's threads run this file too, in workers that have no page.
if (typeof window === 'undefined') return;
// The writable directory and the package root (res/ is packed at /res); FileUtils takes
// both from the environment.
var writableDir = '/tintmoor/';

var loadingFill = document.getElementById('loading-fill');
var loadingStatus = document.getElementById('loading-status');

Module.canvas = document.getElementById('canvas');
Module.print = function(text) {
    console.log(text);
};
Module.printErr = function(text) {
    console.error(text);
};

Module.setStatus = function(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) loadingFill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    loadingStatus.textContent = m ?
        Math.round(Number(m[1]) / 1048576) + ' / ' + Math.round(Number(m[2]) / 1048576) + ' MB' :
        '';
};

// Called by the web platform once the game draws into the canvas.
Module.tintmoorStarted = function() {
    loadingFill.style.width = '100%';
    document.getElementById('loading').style.display = 'none';
    Module.tintmoorReady = true;
};

function notice(text) {
    var box = document.getElementById('notice');
    box.textContent = text;
    box.style.display = 'block';
    setTimeout(function() { box.style.display = 'none'; }, 8000);
}

// --- storage -------------------------------------------------------------------------
var storage = {loaded: false, lost: false, syncing: false, again: false, idle: []};

function storageLost(why) {
    if (storage.lost) return;
    storage.lost = true;
    console.error('storage: IndexedDB is not available (' + why + '); progress is not kept');
    notice('此浏览器不能保存进度 · Progress will not be kept in this browser');
}

function settle() {
    var waiting = storage.idle;
    storage.idle = [];
    waiting.forEach(function(resolve) { resolve(); });
}

function store() {
    if (!storage.loaded || storage.lost) return;
    if (storage.syncing) {
        storage.again = true;
        return;
    }
    storage.syncing = true;
    FS.syncfs(false, function(err) {
        storage.syncing = false;
        // A store walks the directory while the game goes on writing: a file renamed or
        // removed under it fails that pass, and the next pass stores what is there then.
        if (err) {
            storage.failures = (storage.failures || 0) + 1;
            if (storage.failures <= 5) {
                storage.again = true;
            } else {
                console.error('storage: saving to IndexedDB failed: ' + err);
            }
        } else {
            storage.failures = 0;
        }
        if (storage.again) {
            storage.again = false;
            store();
        } else {
            settle();
        }
    });
}

// Resolves once everything saved so far is in IndexedDB.
Module.tintmoorStorageIdle = function() {
    return new Promise(function(resolve) {
        if (!storage.syncing && !storage.again)
            resolve();
        else
            storage.idle.push(resolve);
    });
};
Module.tintmoorStorageKept = function() {
    return storage.loaded && !storage.lost;
};

function inWritable(path) { return typeof path === 'string' && path.indexOf(writableDir) === 0; }

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    ENV.TINTMOOR_WRITABLE = writableDir;
    ENV.TINTMOOR_PACKAGE_ROOT = '/';
    FS.mkdir(writableDir);
    // Every save ends in a rename into the writable directory (each file is written
    // whole under a temporary name first), a removal is a delete, and a line added to a
    // log ends when its file, opened for appending, is closed: each starts a store.
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    var appending = 1024;  // O_APPEND
    FS.close = function(stream) {
        var appended = (stream.flags & appending) && inWritable(stream.path);
        var result = close.apply(FS, arguments);
        if (appended) store();
        return result;
    };
    FS.rename = function(from, to) {
        var result = rename.apply(FS, arguments);
        if (inWritable(to)) store();
        return result;
    };
    FS.unlink = function(path) {
        var result = unlink.apply(FS, arguments);
        if (inWritable(path)) store();
        return result;
    };
    try {
        if (typeof indexedDB === 'undefined') throw new Error('no indexedDB');
        FS.mount(IDBFS, {}, writableDir);
    } catch (e) {
        storageLost(e.message || e);
        storage.loaded = true;
        return;
    }
    addRunDependency('tintmoor-storage');
    FS.syncfs(true, function(err) {
        if (err) storageLost(err.message || err);
        storage.loaded = true;
        removeRunDependency('tintmoor-storage');
    });
});
// A tab sent away or closed is the game's pause: the open picture is saved as leaving it
// would save it, and what is saved is stored. The call returns once the game's files are
// written (their writers on the game's threads are served meanwhile).
function pause() {
    if (Module.tintmoorReady && Module._tintmoor_web_pause) {
        try {
            Module._tintmoor_web_pause();
        } catch (e) {
            console.error('pause: ' + e);
        }
    }
    store();
}
document.addEventListener('visibilitychange', function() {
    if (document.hidden) pause();
});
window.addEventListener('pagehide', pause);

// --- the back gesture ------------------------------------------------------------------
// A history entry of the page's own: the back gesture pops it (the page stays), and the
// pop is the game's back key. Browsers may pass over entries made without a user's
// gesture, so the entry is made again at the next touch when a pop used it up.
var guarded = false;
function guard() {
    if (guarded) return;
    history.pushState({tintmoor: true}, '');
    guarded = true;
}
['touchstart', 'mousedown', 'keydown'].forEach(function(
    type) { window.addEventListener(type, guard, {capture: true, passive: true}); });
window.addEventListener('popstate', function() {
    guarded = false;
    guard();
    if (Module._tintmoor_web_back) Module._tintmoor_web_back();
});
// Keys the browser would act on itself (Backspace, arrows, space scrolling) stay the game's.
window.addEventListener('keydown', function(e) {
    if (['Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' '].indexOf(e.key) >= 0)
        e.preventDefault();
});

// --- importing a picture --------------------------------------------------------------
// The "+" of the player's own book opens the phone's picker (camera or photo library); the
// chosen file is copied into the page's memory file system, where the game reads it.
Module.pickImportFile = function() {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        if (!file) return;
        file.arrayBuffer().then(function(bytes) {
            FS.writeFile('/tmp/tintmoor-import', new Uint8Array(bytes));
            Module._tintmoor_web_import();
        }, function(e) { console.error('import: cannot read the chosen file: ' + e); });
    });
    input.click();
};

// --- sharing ---------------------------------------------------------------------------
// The share image goes to the browser's share sheet as a file; where the browser has no
// sheet for files it is offered as a download. The game hears whether it happened.
Module.tintmoorShare = function(path, handle) {
    var answer = function(happened) { Module._tintmoor_web_share_done(handle, happened ? 1 : 0); };
    var file;
    try {
        file = new File([FS.readFile(path)], 'tintmoor.png', {type: 'image/png'});
    } catch (e) {
        console.error('share: cannot read ' + path + ': ' + e);
        answer(false);
        return;
    }
    if (navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
        navigator.share({files: [file], title: 'Tintmoor'})
            .then(
                function() { answer(true); },
                function(e) {
                    console.log('share: ' + (e && e.name));
                    answer(false);
                });
        return;
    }
    var url = URL.createObjectURL(file);
    var link = document.createElement('a');
    link.href = url;
    link.download = 'tintmoor.png';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    answer(true);
};
})();
