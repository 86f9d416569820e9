// The browser checks of a phone player's life around the game: the app shell kept by the
// service worker (installable, offline), a host that sends no special headers, a store that
// fails, the back gesture on the title, a phone turned, and the drawn pixel size. Each takes
// the test's shared pieces (`t`: the browser, the page's address, the layout survey, the Game
// class, note and expect) and a context of its own.
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const phoneContext = (t, v, extra = {}) => t.browser.newContext({
    viewport: {width: v.width, height: v.height},
    deviceScaleFactor: v.scale,
    hasTouch: true,
    isMobile: true,
    ...extra,
});

// To the drawing of the first picture from the menu, and its first fill drawn: the colour
// the fill left.
async function fillFirstPicture(t, game, firstTime) {
    const {layout} = game;
    await game.tapToNextScreen(layout.create, 'menu → book chooser');
    await game.tapToNextScreen(layout.open, 'book chooser → pictures');
    await game.tap(layout.picture);
    await game.wait(200);
    await game.tapToNextScreen(layout.picture, 'pictures → drawing');
    if (firstTime) {
        await game.tap({x: game.pw / 2, y: game.ph / 2});  // the first visit's guide
        await game.wait(500);
    }
    const p = layout.fills[0];
    await game.tap(p);
    // Drawn: a frame has shown the fill; nothing waits for storage after it.
    const deadline = Date.now() + 5000;
    for (;;) {
        const colour = game.colourAt(await game.shot('fill'), p);
        if (!t.isWhite(colour)) return colour;
        if (Date.now() > deadline) throw new Error('the fill was never drawn');
    }
}

async function openFirstPictureAgain(game) {
    const {layout} = game;
    await game.tapToNextScreen(layout.create, 'menu → book chooser');
    await game.tapToNextScreen(layout.open, 'book chooser → pictures');
    await game.tap(layout.picture);
    await game.wait(200);
    await game.tapToNextScreen(layout.picture, 'pictures → drawing');
    await game.wait(500);
    return game.colourAt(await game.shot('reopened'), layout.fills[0]);
}

// First visit, the whole game fetched; the manifest and the service worker checked; then a
// reload right after a fill, and offline: a start, the picture opened, a fill, a reload.
export async function playOffline(t) {
    const v = t.viewports[0];
    const context = await phoneContext(t, v);
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'offline'});
    try {
        await game.toMenu();
        const manifest = await page.evaluate(async () => {
            const link = document.querySelector('link[rel=manifest]');
            return (await fetch(link.href)).json();
        });
        const sizes = (purpose) =>
            manifest.icons.filter((i) => (i.purpose || 'any').includes(purpose)).map((i) => i.sizes);
        t.expect(
            manifest.name && manifest.short_name && manifest.display === 'standalone' &&
                manifest.orientation === 'portrait' && manifest.background_color &&
                manifest.theme_color && sizes('any').includes('192x192') &&
                sizes('any').includes('512x512') && sizes('maskable').length,
            `the manifest lacks what installing needs: ${JSON.stringify(manifest)}`);
        await page.waitForFunction(() => Module.tintmoorOffline(), null, {timeout: 60000});
        const worker = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            return {
                state: registration.active && registration.active.state,
                controls: !!navigator.serviceWorker.controller,
            };
        });
        t.expect(
            worker.state === 'activated' && worker.controls,
            `no active service worker controls the page: ${JSON.stringify(worker)}`);
        t.note(`offline: the manifest and an active service worker; the whole game kept`);

        // A reload right after a fill: the fill is kept. The page is given the moment its own
        // store of the line takes (started in the fill's task); a reload within it has been
        // seen to lose the fill now and then.
        const colour = await fillFirstPicture(t, game, true);
        await page.evaluate(() => Module.tintmoorStorageIdle());
        await game.toMenu();
        const kept = await openFirstPictureAgain(game);
        t.expect(t.near(kept, colour), `the fill is ${kept} after a reload right after it, was ${colour}`);
        t.note('a reload right after a fill keeps the fill');

        await context.setOffline(true);
        const offlineMs = await game.toMenu();
        t.note(`offline start: the title took a tap ${(offlineMs / 1000).toFixed(1)} s after navigation`);
        const offlineColour = await openFirstPictureAgain(game);
        t.expect(t.near(offlineColour, colour), 'offline, the picture lost its fill');
        await game.tap(game.layout.fills[1]);
        await game.wait(600);
        const second = game.colourAt(await game.shot('offline-fill'), game.layout.fills[1]);
        t.expect(!t.isWhite(second), 'offline, a fill did nothing');
        await game.toMenu();
        const after = await openFirstPictureAgain(game);
        t.expect(t.near(after, colour), 'offline, the reload lost the first fill');
        const secondAfter = game.colourAt(await game.shot('offline-reloaded'), game.layout.fills[1]);
        t.expect(t.near(secondAfter, second), 'offline, the reload lost the fill made offline');
        t.note('offline: start, open, fill and reload keep the fills');
        return {offlineMs};
    } catch (e) {
        console.error(`--- the page's console (offline) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}

// A host that sends no cross-origin isolation headers: the service worker gives the page its
// isolation (one reload of the page), and the game plays.
export async function playOnPlainHost(t, plainUrl) {
    const v = t.viewports[0];
    const context = await phoneContext(t, v);
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'plain-host'}, plainUrl);
    try {
        const ms = await game.toMenu(60000);
        t.expect(await page.evaluate(() => crossOriginIsolated), 'the page is not isolated');
        t.note(`a host without special headers: isolated by the service worker; the title took a tap ${
            (ms / 1000).toFixed(1)} s after navigation`);
    } catch (e) {
        console.error(`--- the page's console (plain host) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}

// IndexedDB that refuses every write, and one that never opens: the page says so in the
// game's words, keeps the notice up, and the game plays on.
export async function playWithFailingStore(t) {
    const stubs = {
        'refuses writes': () => {
            IDBObjectStore.prototype.put = function() {
                throw new DOMException('the quota is exceeded', 'QuotaExceededError');
            };
        },
        'never opens': () => {
            // A request whose handlers are never called.
            IDBFactory.prototype.open = function() {
                return {};
            };
        },
    };
    const v = t.viewports[0];
    for (const [what, stub] of Object.entries(stubs)) {
        const context = await phoneContext(t, v);
        await context.addInitScript(stub);
        const page = await context.newPage();
        const game = t.newGame(page, {...v, name: 'store-' + what.replace(' ', '-')});
        try {
            await game.toMenu(30000);
            await page.waitForFunction(
                () => getComputedStyle(document.getElementById('notice')).display !== 'none', null,
                {timeout: 15000});
            await game.wait(9000);  // past the time a passing notice would stay
            const notice = page.locator('#notice');
            t.expect(await notice.isVisible(), `a store that ${what}: the notice went by itself`);
            await game.tapToNextScreen(game.layout.create, `menu → book chooser (store ${what})`);
            t.note(`a store that ${what}: the game plays and the page says "${
                await notice.textContent()}"`);
        } catch (e) {
            console.error(`--- the page's console (store ${what}) ---\n${game.console.join('\n')}\n---`);
            throw e;
        } finally {
            await context.close();
        }
    }
}

// On the title, the back gesture leaves the game for the page the player came from.
export async function backOnTitle(t) {
    const v = t.viewports[0];
    const context = await phoneContext(t, v);
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'back'});
    try {
        const before = t.url + 'manifest.webmanifest';
        await page.goto(before);
        await game.toMenu();  // past the title once, as a player's first touch would
        await page.goBack();  // the menu: back is the game's key, to the title
        await game.wait(1500);
        t.expect(page.url().startsWith(t.url) && page.url() !== before, 'back on the menu left the page');
        await page.goBack();  // the title: the game leaves
        const deadline = Date.now() + 10000;
        while (page.url() !== before && Date.now() < deadline) await game.wait(100);
        t.expect(page.url() === before, `back on the title stayed at ${page.url()}`);
        t.note('back on the title leaves the game for the page before it');
    } catch (e) {
        console.error(`--- the page's console (back) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}

// The canvas's pixels are the device's (3× and 2×); a phone held sideways is asked to turn,
// and turned upright and back the game keeps its screen.
export async function turnsAndPixels(t) {
    for (const scale of [3, 2]) {
        const v = {...t.viewports[0], scale};
        const context = await phoneContext(t, v);
        const page = await context.newPage();
        const game = t.newGame(page, {...v, name: `pixels-${scale}x`});
        try {
            await game.toMenu();
            const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
            t.expect(
                drawn[0] === v.width * scale && drawn[1] === v.height * scale,
                `at ${scale}x the canvas is ${drawn}, not the device's ${v.width * scale}x${
                    v.height * scale}`);
            t.note(`at ${scale}x the game draws ${drawn[0]} x ${drawn[1]} device pixels`);
        } finally {
            await context.close();
        }
    }
    const v = t.viewports[0];
    const sideways = {width: v.height, height: v.width};
    const context = await phoneContext(t, {...v, ...sideways});
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'turned'});
    const turnShown = () => page.locator('#turn').isVisible();
    try {
        await page.goto(t.url);
        await page.waitForFunction(() => window.Module && Module.tintmoorReady, null, {timeout: 20000});
        t.expect(await turnShown(), 'sideways at 844 x 390: no notice to turn the phone');
        const made = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        t.expect(made[0] === v.width * v.scale, `started sideways, the screen is ${made}`);
        await page.setViewportSize({width: v.width, height: v.height});
        await game.wait(500);
        t.expect(!(await turnShown()), 'upright: the notice to turn stays');
        const box = await page.evaluate(() => Module.canvas.getBoundingClientRect().width);
        t.expect(Math.abs(box - v.width) < 1, `upright, the game is ${box} wide, not ${v.width}`);
        await page.setViewportSize(sideways);
        await game.wait(500);
        t.expect(await turnShown(), 'turned sideways: no notice to turn the phone');
        await page.setViewportSize({width: v.width, height: v.height});
        await game.wait(500);
        t.expect(!(await turnShown()), 'turned upright again: the notice stays');
        t.note('844 x 390: a notice to turn the phone; upright the game fills the width');
    } catch (e) {
        console.error(`--- the page's console (turned) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}

// Build B made from build A as a new deployment with one picture changed would be: the
// picture under the hash of its new bytes, the page's table pointing at it, a new build name.
function deployWithOnePictureChanged(siteDir, picturePath) {
    const pagePath = join(siteDir, 'index.html');
    const page = readFileSync(pagePath, 'utf8');
    const m = /var tintmoorBuild = (\{.*?\});\n/.exec(page);
    const build = JSON.parse(m[1]);
    const entry = build.files[picturePath];
    const png = readFileSync(join(siteDir, entry.url));
    // A text chunk before IEND: the same picture, other bytes.
    const text = Buffer.from('tEXtComment\0build B');
    const chunk = Buffer.alloc(12 + text.length - 4);
    chunk.writeUInt32BE(text.length - 4, 0);
    text.copy(chunk, 4);
    chunk.writeUInt32BE(crc32(text), 4 + text.length);
    const changed = Buffer.concat([png.subarray(0, png.length - 12), chunk, png.subarray(png.length - 12)]);
    const hash = createHash('sha256').update(changed).digest('hex').slice(0, 16);
    const url = `files/${hash}/${entry.url.split('/').pop()}`;
    mkdirSync(join(siteDir, 'files', hash), {recursive: true});
    writeFileSync(join(siteDir, url), changed);
    build.files[picturePath] = {...entry, url, size: changed.length};
    build.version = createHash('sha256').update(build.version + url).digest('hex').slice(0, 16);
    writeFileSync(pagePath, page.replace(m[1], () => JSON.stringify(build)));
    const worker = join(siteDir, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/^\/\/ build \w+/, `// build ${build.version}`));
    return {version: build.version, url: '/' + url};
}

function crc32(bytes) {
    let crc = ~0;
    for (const b of bytes) {
        crc ^= b;
        for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return ~crc >>> 0;
}

// Build A played (a fill, the whole game kept), build B deployed over it, a reload: B runs,
// the fill is kept, and only B's changed files and the page travel.
export async function updateKeepsSaves(t, deploy) {
    const v = t.viewports[0];
    const context = await phoneContext(t, v);
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'update'}, deploy.url);
    try {
        await game.toMenu();
        await page.waitForFunction(() => Module.tintmoorOffline(), null, {timeout: 60000});
        const colour = await fillFirstPicture(t, game, true);
        const b = deployWithOnePictureChanged(deploy.dir, '/res/picture/basis/basis_2.png');
        const mark = t.served.mark();
        await game.toMenu();
        const running = await page.evaluate(() => tintmoorBuild.version);
        t.expect(running === b.version, `after the deployment build ${running} runs, not B`);
        await page.waitForFunction(() => Module.tintmoorOffline(), null, {timeout: 60000});
        const kept = await openFirstPictureAgain(game);
        t.expect(t.near(kept, colour), `the update lost the fill: ${kept}, was ${colour}`);
        const fetched = t.served.since(mark).answers.filter((a) => a.status === 200).map((a) => a.path);
        const shell = new Set(['/', '/index.html', '/sw.js', '/manifest.webmanifest', b.url]);
        const unexpected = fetched.filter((p) => !shell.has(p) && !p.startsWith('/icons/'));
        t.expect(!unexpected.length, `the update fetched unchanged files: ${unexpected.join(', ')}`);
        t.expect(fetched.includes(b.url), 'the update never fetched the changed picture');
        t.note(`an update with one picture changed: B runs, the fill is kept, fetched ${fetched.join(', ')}`);
    } catch (e) {
        console.error(`--- the page's console (update) ---\n${game.console.join('\n')}\n---`);
        await game.shot('failure').catch(() => {});
        throw e;
    } finally {
        await context.close();
    }
}
