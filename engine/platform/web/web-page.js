// The page around the game (runs before the game's own code, inside its module):
// - the game's files (fetched by the page's start, web-boot.js) written into the file system
//   before the game starts; the rest fetched after the title in the background, or at once
//   when the game asks for one (a picture to download);
// - the progress bar (kept by web-boot.js), hidden once the game has its screen;
// - the writable directory kept in IndexedDB: loaded before the game starts, stored again
//   after every completed save (a rename into the directory, a delete or an append)
//   and when the page is hidden or closed, which saves the open picture first;
// - the browser's back gesture as the game's back key, through a history entry the page
//   keeps;
// - the share sheet (or a download) for the host bridge's share;
// - the file picker of an import.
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
    // The game's line for a window closing: the first is the title, left for the menu.
    if (text.indexOf('close window:') === 0) pastTitle();
};
Module.printErr = function(text) {
    console.error(text);
};

// --- the screen ----------------------------------------------------------------------------
// The box the game goes in, in CSS pixels: the viewport less its safe areas.
Module.tintmoorSafeArea = function() {
    var box = document.getElementById('safe-area').getBoundingClientRect();
    if (box.width > 0 && box.height > 0) return box;
    return {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
};
// A phone (a touch screen of a phone's size) held sideways: the page covers the game with a
// notice to turn it upright, and the game keeps the upright screen.
Module.tintmoorSideways = function() {
    var phone = navigator.maxTouchPoints > 0 && Math.min(screen.width, screen.height) < 600;
    return phone && window.innerWidth > window.innerHeight;
};
function followTurns() {
    document.body.classList.toggle('sideways', Module.tintmoorSideways());
}
window.addEventListener('resize', followTurns);
followTurns();

// Called by the web platform once the game draws into the canvas.
Module.tintmoorStarted = function() {
    loadingFill.style.width = '100%';
    document.getElementById('loading').style.display = 'none';
    Module.tintmoorReady = true;
    // A player who stays on the title gets the rest meanwhile.
    setTimeout(pastTitle, lingerOnTitleMs);
};

// The rest of the game comes once the player is past the title, so that it does not slow the
// start (the menu's entrance first).
var lingerOnTitleMs = 20000;
function pastTitle() {
    if (!later.started) setTimeout(fetchLater, 500);
}

// The page's words, as the game says them.
var words = {
    storageLost: '此浏览器不能保存进度 · Progress will not be kept in this browser',
    storeFailed: '进度没有保存，存储空间可能已满 · Progress was not saved: the storage may be full',
    downloadFailed: '下载失败，请检查网络后重试 · Download failed: check the network and try again',
};

// A line along the bottom of the page: gone after a while, or, when `stays`, once tapped.
function notice(text, stays) {
    var box = document.getElementById('notice');
    box.textContent = text;
    box.style.display = 'block';
    clearTimeout(notice.timer);
    box.onclick = function() { box.style.display = 'none'; };
    if (!stays) notice.timer = setTimeout(function() { box.style.display = 'none'; }, 8000);
}

// --- the game's files -------------------------------------------------------------------
var files = window.tintmoorFiles;

function putFile(path, bytes) {
    var folder = path.substring(0, path.lastIndexOf('/'));
    if (folder) FS.mkdirTree(folder);
    FS.writeFile(path, new Uint8Array(bytes));
}
function isHere(path) {
    try {
        FS.stat(path);
        return true;
    } catch (e) {
        return false;
    }
}
// A file of the table in the file system, fetched when it is not there yet.
function bring(path, onBytes) {
    if (isHere(path)) return Promise.resolve();
    return files.get(path, onBytes).then(function(bytes) {
        if (!isHere(path)) putFile(path, bytes);
    });
}

// After the title, every file still missing, one at a time so that what the player asks
// for goes first; not on a network that asks to save data. Once the whole game is here the
// service worker drops the files of older builds.
var later = {started: false, done: false};
function fetchLater() {
    if (later.started) return;
    later.started = true;
    var connection = navigator.connection;
    if (connection && connection.saveData) {
        console.log('files: the network asks to save data: the rest is fetched when needed');
        return;
    }
    // Pictures last: the music and the drawing screen's guide are wanted first.
    var paths = Object.keys(files.table).filter(function(p) { return !isHere(p); });
    var isPicture = function(p) { return p.indexOf('/res/picture/') === 0 ? 1 : 0; };
    paths.sort(function(a, b) { return isPicture(a) - isPicture(b); });
    (function next(i) {
        if (i === paths.length) {
            later.done = true;
            console.log('files: the whole game is kept for offline play');
            tellWorker({keep: keptAddresses()});
            return;
        }
        bring(paths[i]).then(function() {
            if (/\.mp3$/.test(paths[i]) && Module._tintmoor_web_file_arrived)
                Module._tintmoor_web_file_arrived();
            next(i + 1);
        }, function(e) {
            // Offline or a failed fetch: the rest waits for the next start (or the game's ask).
            console.log('files: background fetch stopped: ' + e.message);
        });
    })(0);
}
function keptAddresses() {
    var build = window.tintmoorBuild;
    var kept = Object.keys(build.engine).map(function(k) { return build.engine[k]; });
    Object.keys(files.table).forEach(function(p) { kept.push(files.table[p].url); });
    return kept;
}
function tellWorker(message) {
    if (navigator.serviceWorker && navigator.serviceWorker.controller)
        navigator.serviceWorker.controller.postMessage(message);
}
Module.tintmoorOffline = function() { return later.done; };

// The game asks for a picture (the host's download): progress 0..100 as its bytes come,
// 101 once it is in the file system, -1 when the fetch failed (the player may try again).
Module.tintmoorDownload = function(path, handle) {
    var entry = files.table[path];
    var answer = function(progress) { Module._tintmoor_web_download_progress(handle, progress); };
    if (!entry) {
        console.error('files: no ' + path + ' in this build');
        answer(-1);
        return;
    }
    var got = 0;
    answer(0);
    bring(path, function(bytes) {
        got += bytes;
        answer(Math.min(100, Math.floor((100 * got) / Math.max(1, entry.size))));
    }).then(function() { answer(101); }, function(e) {
        console.error('files: ' + path + ': ' + e.message);
        notice(words.downloadFailed);
        answer(-1);
    });
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    addRunDependency('tintmoor-files');
    Module.tintmoorStartFiles.then(function(fetchedFiles) {
        fetchedFiles.forEach(function(f) { putFile(f[0], f[1]); });
        removeRunDependency('tintmoor-files');
    }, function() {});  // web-boot.js says what went wrong and offers the retry
});

// --- storage -------------------------------------------------------------------------
var storage = {loaded: false, lost: false, syncing: false, again: false, idle: []};

function storageLost(why) {
    if (storage.lost) return;
    storage.lost = true;
    console.error('storage: IndexedDB is not available (' + why + '); progress is not kept');
    notice(words.storageLost, true);
}

var storeAnswerMs = 10000;  // a store that takes longer than this has failed
var openAnswerMs = 10000;   // a start waits no longer than this for the store to open

function storageFailed(why) {
    console.error('storage: saving to IndexedDB failed: ' + why);
    if (storage.failedShown) return;
    storage.failedShown = true;
    notice(words.storeFailed, true);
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
    // A store that never answers is as good as a failed one: the player is told, the game
    // goes on, and the next save tries again.
    var watchdog = setTimeout(function() {
        storageFailed('no answer from IndexedDB');
    }, storeAnswerMs);
    FS.syncfs(false, function(err) {
        clearTimeout(watchdog);
        storage.syncing = false;
        // A store walks the directory while the game goes on writing: a file renamed or
        // removed under it fails that pass, and the next pass stores what is there then.
        if (err) {
            storage.failures = (storage.failures || 0) + 1;
            if (storage.failures <= 5) {
                storage.again = true;
            } else {
                storageFailed(err);
            }
        } else {
            storage.failures = 0;
            storage.failedShown = false;
        }
        if (storage.again) {
            storage.again = false;
            store();
        } else if (!direct.pending) {
            settle();
        }
    });
}

// Each save goes to IndexedDB in the task that made it: a file (a fill's line appended, a
// file renamed into place) is put, a removed one deleted, so that a page closed right after
// has it. A whole store (FS.syncfs) first reads what IndexedDB holds, and a page that ends
// meanwhile never writes; run beside single puts it would also delete what they put after
// its own look at the directory, so it is left for the page's pause, as a safety net for a
// file written in place.
var direct = {pending: 0};
function database() {
    try {
        return IDBFS.dbs[FS.lookupPath(writableDir).node.mount.mountpoint];
    } catch (e) {
        return null;
    }
}
function directly(change) {
    var db = storage.loaded && !storage.lost && database();
    if (!db) return;
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        ++direct.pending;
        var done = function() {
            --direct.pending;
            if (!storage.syncing && !storage.again && !direct.pending) settle();
        };
        transaction.oncomplete = done;
        transaction.onabort = function() {
            storageFailed(transaction.error || 'a write was refused');
            done();
        };
        change(transaction.objectStore(IDBFS.DB_STORE_NAME));
    } catch (e) {
        storageFailed(e);
    }
}
function storeNow(path) {
    // The folders on the way first: a start rebuilds the directory from what is stored.
    var entries = [];
    var mount = writableDir.replace(/\/$/, '');
    for (var at = path; at.length > mount.length; at = at.substring(0, at.lastIndexOf('/'))) {
        IDBFS.loadLocalEntry(at, function(err, entry) {
            if (!err) entries.unshift([at, entry]);
        });
    }
    if (!entries.length) return;
    directly(function(objects) {
        entries.forEach(function(e) { objects.put(e[1], e[0]); });
    });
}
function removeNow(path) {
    directly(function(objects) { objects.delete(path); });
}

// Resolves once everything saved so far is in IndexedDB.
Module.tintmoorStorageIdle = function() {
    return new Promise(function(resolve) {
        if (!storage.syncing && !storage.again && !direct.pending)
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
    // whole under a temporary name first: ".<name>.XXXXXX"), a removal is a delete, and a
    // line added to a log ends when its file, opened for writing in place, is closed: each
    // is stored at once (a temporary only once renamed).
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    var accessMode = 3;  // O_ACCMODE: O_RDONLY is 0
    var isTemporary = function(path) { return path.substring(path.lastIndexOf('/') + 1)[0] === '.'; };
    FS.close = function(stream) {
        var written = (stream.flags & accessMode) !== 0 && inWritable(stream.path) &&
                      !isTemporary(stream.path);
        var result = close.apply(FS, arguments);
        if (written) storeNow(stream.path);
        return result;
    };
    FS.rename = function(from, to) {
        var result = rename.apply(FS, arguments);
        if (inWritable(from)) removeNow(from);
        if (inWritable(to)) storeNow(to);
        return result;
    };
    FS.unlink = function(path) {
        var result = unlink.apply(FS, arguments);
        if (inWritable(path)) removeNow(path);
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
    var opened = false;
    var open = function(err) {
        if (opened) return;
        opened = true;
        if (err) storageLost(err.message || err);
        storage.loaded = true;
        removeRunDependency('tintmoor-storage');
    };
    // A store that never opens does not hold the start: the game plays without it.
    setTimeout(function() { open(new Error('IndexedDB did not open')); }, openAnswerMs);
    FS.syncfs(true, open);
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
// pop is the game's back key. The entry is made again after the game has had the key,
// unless the game left (the back key on the title: Module.tintmoorLeave), when the page goes
// back past its own entry to where the player came from. Browsers may pass over entries
// made without a user's gesture, so a touch makes it again when a pop used it up.
var guarded = false;
var leaving = false;
function guard() {
    if (guarded || leaving) return;
    history.pushState({tintmoor: true}, '');
    guarded = true;
}
['touchstart', 'mousedown', 'keydown'].forEach(function(
    type) { window.addEventListener(type, guard, {capture: true, passive: true}); });
window.addEventListener('popstate', function() {
    guarded = false;
    if (Module._tintmoor_web_back) Module._tintmoor_web_back();
    // The key is taken in the game's next frame; a hidden page draws none, so a timer too.
    setTimeout(guard, 250);
});
Module.tintmoorLeave = function() {
    leaving = true;
    if (guarded) history.go(-2);
    else history.back();
};
// Keys the browser would act on itself (Backspace, arrows, space scrolling) stay the game's.
window.addEventListener('keydown', function(e) {
    if (['Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' '].indexOf(e.key) >= 0)
        e.preventDefault();
});

// --- importing a picture --------------------------------------------------------------
// The "+" of the player's own book opens the phone's picker (camera or photo library) through
// the page's file input; the chosen file is copied into the page's memory file system, where
// the game reads it on its import worker and removes it once read. The tap that asked is
// still the player's gesture when the game's frame opens the picker.
var importInput = document.getElementById('import-file');
var imports = 0;
Module.pickImportFile = function() {
    importInput.value = '';  // the same file chosen again is a change too
    importInput.click();
};
importInput.addEventListener('change', function() {
    var file = importInput.files && importInput.files[0];
    if (!file) return;
    file.arrayBuffer().then(function(bytes) {
        var number = ++imports;
        FS.mkdirTree('/tmp');
        FS.writeFile('/tmp/tintmoor-import-' + number, new Uint8Array(bytes));
        console.log('import: ' + file.name + ' (' + bytes.byteLength + ' bytes) chosen');
        Module._tintmoor_web_import(number);
    }, function(e) { console.error('import: cannot read the chosen file: ' + e); });
});

// --- sharing ---------------------------------------------------------------------------
// The share image (or a replay's film, a .gif) goes to the browser's share sheet as a file;
// where the browser has no sheet for files it is offered as a download. The game hears
// whether it happened.
Module.tintmoorShare = function(path, handle) {
    var answer = function(happened) { Module._tintmoor_web_share_done(handle, happened ? 1 : 0); };
    var film = /\.gif$/i.test(path);
    var name = film ? 'tintmoor.gif' : 'tintmoor.png';
    var file;
    try {
        file = new File([FS.readFile(path)], name, {type: film ? 'image/gif' : 'image/png'});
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
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    answer(true);
};
})();
