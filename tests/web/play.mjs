// The browser build played in Debian's chromium with real touch events, at two phone
// viewports: title → menu → book chooser → the picture chooser, its thumbnails checked →
// a picture → three fills in two pencils → a two-finger pinch (touch points through the
// DevTools protocol) → a pan of the zoomed picture → the page hidden (one viewport) or
// closed (the other) without leaving the drawing; then a reload, the coins checked
// unchanged, the painted picture's thumbnail checked for colour, the picture opened again
// and its three fills checked by screenshot pixels → the browser's back; then music switched
// off, a reload, and the switch found off. A page without IndexedDB still plays and says so.
//   node tests/web/play.mjs SITE OUT [PART...]
// SITE is the built page (build/web), OUT the folder for screenshots and the report; PARTs
// (names of `parts` below) run only those.
// Where the game's buttons are comes from the desktop build run headless at the same screen
// size (its `tree` command), so the test follows the layouts; TINTMOOR_NATIVE names that
// program (default: build/test/src/tintmoor, else build/release/src/tintmoor).
// A failure prints the page's console.
import {execFileSync, spawn} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {chromium} from 'playwright-core';

import {applyMobileProfile, kilobytes, megabytes, ServedBytes} from './mobile.mjs';
import {
    backOnTitle,
    playOffline,
    playOnPlainHost,
    playWithFailingStore,
    turnsAndPixels,
    updateKeepsSaves,
} from './phone.mjs';
import {shareFilm} from './film.mjs';
import {importThroughThePicker} from './import.mjs';
import {decodePng} from './png.mjs';

const [siteArg, outArg, ...onlyParts] = process.argv.slice(2);
if (!siteArg || !outArg) {
    console.error('usage: node tests/web/play.mjs SITE OUT [PART...]');
    process.exit(2);
}
const site = resolve(siteArg);
const out = resolve(outArg);
const root = resolve(new URL('../..', import.meta.url).pathname);
mkdirSync(out, {recursive: true});

const viewports = [
    {name: '390x844', width: 390, height: 844, scale: 3, hide: 'visibilitychange'},
    {name: '360x800', width: 360, height: 800, scale: 3, hide: 'pagehide'},
];
const report = [];
const served = new ServedBytes();
const note = (line) => {
    console.log(line);
    report.push(line);
};

// --- the game's layout at a screen size, from the desktop build run headless ----------------
function nativeProgram() {
    const candidates =
        [process.env.TINTMOOR_NATIVE, 'build/test/src/tintmoor', 'build/release/src/tintmoor'];
    for (const c of candidates)
        if (c && existsSync(resolve(root, c))) return resolve(root, c);
    throw new Error('no desktop build of tintmoor to read the layouts from (set TINTMOOR_NATIVE)');
}

function parseTree(text) {
    const nodes = [];
    const stack = [];
    for (const line of text.split('\n')) {
        const m =
            /^( *)(\S+) name="((?:[^"\\]|\\.)*)" tag=(-?\d+) visible=(\d) rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+)/
                .exec(line);
        if (!m) continue;
        const depth = m[1].length / 2;
        stack.length = depth;
        const node = {
            type: m[2],
            name: m[3],
            tag: Number(m[4]),
            x: Number(m[6]),
            y: Number(m[7]),
            w: Number(m[8]),
            h: Number(m[9]),
            path: [...stack.map((n) => n.name), m[3]],
            visible: m[5] === '1' && stack.every((n) => n.visible),
        };
        stack.push(node);
        nodes.push(node);
    }
    return nodes;
}

// The topmost visible node whose names along its ancestry end with `path` ("a/b").
function find(nodes, path, extra = () => true) {
    const parts = path.split('/');
    const hits = nodes.filter(
        (n) => n.visible && extra(n) &&
            parts.every((p, i) => n.path[n.path.length - parts.length + i] === p));
    if (!hits.length) throw new Error(`no visible node ${path} in the layout`);
    return hits[hits.length - 1];
}
const centre = (n) => ({x: n.x + n.w / 2, y: n.y + n.h / 2});

function survey(pw, ph) {
    const dir = mkdtempSync(join(tmpdir(), 'tintmoor-web-survey-'));
    try {
        const script = [
            'wait 2.5',
            `tree ${dir}/title.txt`,
            'tapnode button_enter/Button_1',
            'wait 1',
            `tree ${dir}/menu.txt`,
            'tapnode button_set/Button_1',
            'wait 1',
            `tree ${dir}/set.txt`,
            'tapnode button_return/Button_1',
            'wait 1',
            'tapnode button_creat/Button_1',
            'wait 1',
            `tree ${dir}/books.txt`,
            'tapnode button_ok/Button_1',
            'wait 2.5',
            `tree ${dir}/pics.txt`,
        ].join('\n');
        // The desktop game, headless at the page's size, on a fresh writable folder.
        const play = (text) => {
            rmSync(join(dir, 'w'), {recursive: true, force: true});
            mkdirSync(join(dir, 'w'));
            writeFileSync(join(dir, 'survey.txt'), text);
            execFileSync(
                nativeProgram(),
                [
                    '--headless', '--screen', `${pw}x${ph}`, '--writable', join(dir, 'w'),
                    '--script', join(dir, 'survey.txt')
                ],
                {
                    env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0', SDL_AUDIODRIVER: 'dummy'},
                    stdio: 'pipe'
                });
        };
        play(script + '\n');
        const tree = (name) => parseTree(readFileSync(join(dir, `${name}.txt`), 'utf8'));
        const pics = tree('pics');
        const firstPic = find(pics, 'frame_pic', (n) => n.tag === 1);
        // Open the first picture as a player would, to read the drawing screen's layout too.
        const pic = centre(firstPic);
        play(script + `\ntap ${pic.x} ${pic.y}\nwait 0.1\n` +
             `tap ${pic.x} ${pic.y}\nwait 1.5\ntap ${pw / 2} ${ph / 2}\nwait 0.3\ntree ${
                 dir}/draw.txt\n`);
        const draw = tree('draw');
        const canvas = draw.find(
            (n) => n.path.length === 3 && n.path[1] === 'DrawLayer' && n.type === 'Sprite');
        if (!canvas) throw new Error('no canvas picture in the drawing screen layout');
        // Three regions of the first picture (the house wall, the sky, the meadow), as fractions
        // of the picture.
        const onPicture = (fx, fy) => ({x: canvas.x + fx * canvas.w, y: canvas.y + fy * canvas.h});
        return {
            enter: centre(find(tree('title'), 'button_enter/Button_1')),
            create: centre(find(tree('menu'), 'button_creat/Button_1')),
            settings: centre(find(tree('menu'), 'button_set/Button_1')),
            coins: find(tree('menu'), 'Node_coin/coin_bar'),
            music: find(tree('set'), 'Button_3'),
            settingsBack: centre(find(tree('set'), 'button_return/Button_1')),
            open: centre(find(tree('books'), 'button_ok/Button_1')),
            picture: pic,
            // The picture chooser's thumbnails wholly on the screen.
            thumbnails: pics.filter(
                (n) => n.visible && n.name === 'pic' && n.type === 'Sprite' && n.x >= 0 &&
                    n.y >= 0 && n.x + n.w <= pw && n.y + n.h <= ph),
            secondPencil: centre(find(draw, 'circle2')),
            back: centre(find(draw, 'button_return/Button_1')),
            canvas,
            fills: [
                onPicture(277 / 720, 462 / 720), onPicture(264 / 720, 165 / 720),
                onPicture(0.38, 0.8)
            ],
        };
    } finally {
        rmSync(dir, {recursive: true, force: true});
    }
}

// The game's screen in pixels for a viewport, as the web platform sizes it (ViewportFit):
// the device's own pixels.
function screenFor(v) {
    return {pw: Math.round(v.width * v.scale), ph: Math.round(v.height * v.scale)};
}

// --- the page -----------------------------------------------------------------------------------
function startServer(dir = site, ...options) {
    return new Promise((resolveUrl, reject) => {
        const server = spawn(
            process.execPath,
            [join(root, 'scripts/web-serve.mjs'), dir, '--port', '0', '--log', ...options],
            {stdio: ['ignore', 'pipe', 'inherit']});
        served.listen(server.stdout);
        server.stdout.on('data', (d) => {
            const m = /at (http:\/\/\S+)/.exec(String(d));
            if (m) resolveUrl({server, url: m[1]});
        });
        server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    });
}

class Game {
    constructor(page, viewport, layout) {
        this.page = page;
        this.v = viewport;
        this.layout = layout;
        const {pw} = screenFor(viewport);
        this.toCss = viewport.width / pw;  // the canvas fills the viewport on a phone
        this.console = [];
        page.on('console', (m) => this.console.push(m.text()));
        page.on('pageerror', (e) => this.console.push(`page error: ${e.message}`));
    }
    closes() { return this.console.filter((l) => l.startsWith('close window:')).length; }
    async tap(p) { await this.page.touchscreen.tap(p.x * this.toCss, p.y * this.toCss); }
    async wait(ms) { await this.page.waitForTimeout(ms); }
    // Taps `p` and waits until a window closes (the next screen opened over it).
    async tapToNextScreen(p, what) {
        const before = this.closes();
        await this.tap(p);
        await this.page.waitForFunction(() => true);  // one turn of the page's loop
        const deadline = Date.now() + 10000;
        while (this.closes() === before) {
            if (Date.now() > deadline) throw new Error(`${what}: no screen change after the tap`);
            await this.wait(50);
        }
        await this.wait(1000);  // the screen's entrance animation
    }
    // From a fresh load to the title accepting a tap: the enter button tapped until the menu opens.
    // `onTaken` runs the moment the title has taken the tap.
    async toMenu(timeoutMs = 20000, onTaken = () => {}) {
        const start = Date.now();
        await this.page.goto(this.url);
        await this.page.waitForFunction(
            () => window.Module && Module.tintmoorReady, null, {timeout: timeoutMs});
        // The splash (2.2 s) takes no tap; a player's first tap comes once the title is up.
        await this.wait(2000);
        const before = this.closes();
        while (this.closes() === before) {
            if (Date.now() - start > timeoutMs) throw new Error('the title never took a tap');
            await this.tap(this.layout.enter);
            await this.wait(100);
        }
        const ms = Date.now() - start;
        onTaken();
        await this.wait(1000);
        return ms;
    }
    async shot(name) {
        const buffer = await this.page.screenshot({path: join(out, this.v.name, `${name}.png`)});
        return decodePng(buffer);
    }
    // The colour at a game pixel in a screenshot.
    colourAt(png, p) {
        const s = png.width / this.v.width;
        return png.at(p.x * this.toCss * s, p.y * this.toCss * s);
    }
    // Every pixel of a game rectangle in a screenshot, as one buffer to compare.
    crop(png, r) {
        const s = (png.width / this.v.width) * this.toCss;
        const values = [];
        for (let y = Math.ceil(r.y * s); y < Math.floor((r.y + r.h) * s); y += 2)
            for (let x = Math.ceil(r.x * s); x < Math.floor((r.x + r.w) * s); x += 2)
                values.push(...png.at(x, y));
        return values;
    }
    async cdpTouch(type, points) {
        await this.cdp.send('Input.dispatchTouchEvent', {
            type,
            touchPoints:
                points.map((p, i) => ({x: p.x * this.toCss, y: p.y * this.toCss, id: p.id ?? i})),
        });
    }
}

const near = (a, b, tolerance = 24) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
const isWhite = (c) => c.every((v) => v > 235);
const cropDifference = (a, b) => {
    let sum = 0;
    for (let i = 0; i < Math.min(a.length, b.length); ++i) sum += Math.abs(a[i] - b[i]);
    return sum / Math.max(1, Math.min(a.length, b.length));
};
// The share of a thumbnail's pixels that hold something: line art (not the white card
// shown until the thumbnail arrives) and colour (a painting's fills).
function thumbnailLook(game, png, r) {
    const inner = {x: r.x + r.w * 0.1, y: r.y + r.h * 0.1, w: r.w * 0.8, h: r.h * 0.8};
    const values = game.crop(png, inner);
    let drawn = 0, coloured = 0;
    for (let i = 0; i + 2 < values.length; i += 3) {
        const [red, green, blue] = values.slice(i, i + 3);
        if (0.3 * red + 0.59 * green + 0.11 * blue < 200) ++drawn;
        if (Math.max(red, green, blue) - Math.min(red, green, blue) > 60) ++coloured;
    }
    const count = Math.max(1, values.length / 3);
    return {drawn: drawn / count, coloured: coloured / count};
}

// Screenshots of the picture chooser until every thumbnail on the screen shows its picture;
// the time it took, or a failure naming the blank ones.
async function waitForThumbnails(game, shotName, timeoutMs) {
    const start = Date.now();
    for (;;) {
        const png = await game.shot(shotName);
        const looks = game.layout.thumbnails.map((r) => thumbnailLook(game, png, r));
        const blank = looks.flatMap((l, i) => (l.drawn < 0.01 ? [i + 1] : []));
        if (!blank.length) return {ms: Date.now() - start, png, looks};
        if (Date.now() - start > timeoutMs)
            throw new Error(`${shotName}: thumbnails ${blank.join(', ')} of ${
                looks.length} still blank after ${timeoutMs} ms`);
        await game.wait(100);
    }
}

function expect(ok, what) {
    if (!ok) throw new Error(what);
}

async function playViewport(browser, url, v) {
    const {pw, ph} = screenFor(v);
    const layout = layoutFor(v);
    mkdirSync(join(out, v.name), {recursive: true});
    const context = await browser.newContext({
        viewport: {width: v.width, height: v.height},
        deviceScaleFactor: v.scale,
        hasTouch: true,
        isMobile: true,
    });
    const page = await context.newPage();
    const game = new Game(page, v, layout);
    game.url = url;
    game.cdp = await context.newCDPSession(page);
    let transferred = 0;
    page.on('response', async (r) => {
        transferred += Number((await r.headerValue('content-length')) || 0);
    });
    try {
        // First visit: to the drawing of the first picture.
        const audioState = () => page.evaluate(
            () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
        // Headless Chromium lets audio start without a gesture, so only "after" is checked.
        const toTitle = await game.toMenu();
        expect(
            (await audioState()) === 'running',
            `no sound after the first touch (${await audioState()})`);
        note(`${v.name}: page load to the title taking a tap: ${toTitle} ms; downloaded ${
            (transferred / 1048576).toFixed(2)} MB`);
        const screen = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        expect(
            screen[0] === pw && screen[1] === ph,
            `the game screen is ${screen} pixels, not ${pw}x${ph}`);
        const menu = await game.shot('1-menu');
        const coins = game.crop(menu, layout.coins);
        await game.tapToNextScreen(layout.create, 'menu → book chooser');
        await game.shot('2-books');
        // Reads and writes of the page's file system while the chooser makes its thumbnails
        // (each one a worker's call carried to the page's thread).
        await page.evaluate(() => {
            window.__fileCalls = {read: 0, write: 0};
            for (const name of ['read', 'write']) {
                const call = FS[name];
                FS[name] = function() {
                    ++window.__fileCalls[name];
                    return call.apply(FS, arguments);
                };
            }
        });
        await game.tapToNextScreen(layout.open, 'book chooser → pictures');
        expect(layout.thumbnails.length >= 4, `only ${layout.thumbnails.length} thumbnails`);
        const firstThumbnails = await waitForThumbnails(game, '3-pictures', 4000);
        const calls = await page.evaluate(() => window.__fileCalls);
        note(`${v.name}: all ${layout.thumbnails.length} thumbnails of the picture chooser shown ${
            firstThumbnails.ms} ms after its entrance (first visit: made from the pictures; ${
            calls.read} reads and ${calls.write} writes of files)`);
        await game.tap(layout.picture);
        await game.wait(200);
        await game.tapToNextScreen(layout.picture, 'pictures → drawing');
        await game.shot('4-drawing-guide');
        await game.tap({x: pw / 2, y: ph / 2});  // the first visit's guide: any tap closes it
        await game.wait(500);
        const bare = await game.shot('5-drawing');
        for (const p of layout.fills)
            expect(
                isWhite(game.colourAt(bare, p)), `the bare picture is not white at ${p.x},${p.y}`);
        await game.tap(layout.fills[0]);
        await game.wait(300);
        await game.tap(layout.secondPencil);
        await game.wait(300);
        await game.tap(layout.fills[1]);
        await game.wait(300);
        await game.tap(layout.fills[2]);
        await game.wait(500);
        const filled = await game.shot('6-filled');
        const colours = layout.fills.map((p) => game.colourAt(filled, p));
        colours.forEach(
            (c, i) => expect(!isWhite(c), `fill ${i + 1} left the picture white: ${c}`));
        expect(
            !near(colours[0], colours[1]),
            `two pencils gave one colour: ${colours[0]} ${colours[1]}`);
        expect(
            near(colours[1], colours[2], 8),
            `one pencil gave two colours: ${colours[1]} ${colours[2]}`);

        // A two-finger pinch that zooms in, then a pan of the zoomed picture.
        const c = {x: pw / 2, y: layout.canvas.y + layout.canvas.h / 2};
        await game.cdpTouch('touchStart', [{x: c.x - 60, y: c.y}, {x: c.x + 60, y: c.y}]);
        for (let i = 1; i <= 10; ++i) {
            await game.cdpTouch(
                'touchMove', [{x: c.x - 60 - 20 * i, y: c.y}, {x: c.x + 60 + 20 * i, y: c.y}]);
            await game.wait(16);
        }
        await game.cdpTouch('touchEnd', []);
        await game.wait(600);
        const zoomed = await game.shot('7-zoomed');
        expect(
            cropDifference(game.crop(zoomed, layout.canvas), game.crop(filled, layout.canvas)) > 4,
            'the pinch did not zoom the picture');
        await page.evaluate(() => {
            window.__frames = [];
            let last = performance.now();
            const tick = (t) => {
                window.__frames.push(t - last);
                last = t;
                if (window.__frames.length < 400) requestAnimationFrame(tick);
            };
            requestAnimationFrame(tick);
        });
        await game.cdpTouch('touchStart', [{x: c.x, y: c.y}]);
        for (let i = 1; i <= 60; ++i) {
            await game.cdpTouch(
                'touchMove', [{x: c.x + 3 * (i % 30) - 45, y: c.y + 2 * (i % 20) - 20}]);
            await game.wait(16);
        }
        await game.cdpTouch('touchEnd', []);
        const frames = (await page.evaluate(() => window.__frames)).slice(2).sort((a, b) => a - b);
        note(
            `${v.name}: frame time while panning the zoomed picture: median ${
                frames[frames.length >> 1].toFixed(1)} ms, ` +
            `95th percentile ${frames[Math.floor(frames.length * 0.95)].toFixed(1)} ms over ${
                frames.length} frames`);
        await game.wait(500);
        await game.shot('8-panned');

        // The page hidden (on a phone: another app, the home screen) or closed: the game
        // pauses, which saves the picture as leaving it would, and the page stores it. No back
        // is pressed before the reload.
        const hideBy = v.hide === 'pagehide' ?
            () => window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})) :
            () => {
                Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                Object.defineProperty(
                    document, 'visibilityState', {value: 'hidden', configurable: true});
                document.dispatchEvent(new Event('visibilitychange'));
            };
        await page.evaluate(hideBy);
        await page.evaluate(() => Module.tintmoorStorageIdle());
        expect(
            await page.evaluate(() => Module.tintmoorStorageKept()),
            'the page says storage is not kept');

        // A reload: the three fills and the coins are still there, and the picture's thumbnail
        // shows the painting.
        await game.toMenu();
        const menuAgain = await game.shot('9-menu-reloaded');
        expect(
            cropDifference(game.crop(menuAgain, layout.coins), coins) < 3,
            'the coins changed over the reload');
        await game.tapToNextScreen(layout.create, 'menu → book chooser (reloaded)');
        await game.tapToNextScreen(layout.open, 'book chooser → pictures (reloaded)');
        const keptThumbnails = await waitForThumbnails(game, '10-pictures-reloaded', 4000);
        note(`${v.name}: all thumbnails shown ${
            keptThumbnails.ms} ms after the entrance (kept from the first visit)`);
        expect(
            keptThumbnails.looks[0].coloured > 0.05,
            `the painted picture's thumbnail shows no colour after the ${v.hide} (${
                (100 * keptThumbnails.looks[0].coloured).toFixed(1)} % coloured)`);
        await game.tap(layout.picture);
        await game.wait(200);
        await game.tapToNextScreen(layout.picture, 'pictures → drawing (reloaded)');
        await game.wait(500);
        const reopened = await game.shot('11-reopened');
        layout.fills.forEach((p, i) => {
            const now = game.colourAt(reopened, p);
            expect(
                near(now, colours[i]),
                `fill ${i + 1} is ${now} after the ${v.hide} and reload, was ${colours[i]}`);
        });

        // The browser's back: the drawing is left and the picture chooser opens again.
        const closesBefore = game.closes();
        await page.goBack();
        const deadline = Date.now() + 10000;
        while (game.closes() === closesBefore && Date.now() < deadline) await game.wait(50);
        expect(game.closes() > closesBefore, 'the back gesture did not leave the drawing');
        await game.wait(1500);
        expect(page.url().startsWith(url), 'the back gesture left the page');
        await game.shot('12-back-to-pictures');
        await page.evaluate(() => Module.tintmoorStorageIdle());

        // Music off, a reload, and it is still off.
        await game.toMenu();
        await game.tapToNextScreen(layout.settings, 'menu → settings');
        const musicOn = game.crop(await game.shot('13-settings'), layout.music);
        await game.tap(centre(layout.music));
        await game.wait(500);
        const musicOff = game.crop(await game.shot('14-music-off'), layout.music);
        expect(cropDifference(musicOn, musicOff) > 4, 'the music switch did not change');
        await page.evaluate(() => Module.tintmoorStorageIdle());
        await game.toMenu();
        await game.tapToNextScreen(layout.settings, 'menu → settings (reloaded)');
        const musicAfter = game.crop(await game.shot('15-settings-reloaded'), layout.music);
        expect(
            cropDifference(musicAfter, musicOff) < 3,
            'the music switch is not off after the reload');
        // The packed font is cut down to the game's texts: every character drawn is in it.
        const noGlyph = game.console.filter((l) => l.startsWith('font: no glyph'));
        expect(!noGlyph.length, `the packed font lacks characters: ${noGlyph.join('; ')}`);
    } catch (e) {
        console.error(`--- the page's console (${v.name}) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        writeFileSync(join(out, v.name, 'console.txt'), game.console.join('\n') + '\n');
        await context.close();
    }
}

// A phone on a phone's network (the mobile profile): the first visit and a second one in the
// same browser, each from navigation to the title taking a tap; the bytes the server sent
// meanwhile, and on the first visit which files they were.
async function measureMobileVisits(browser, url) {
    const v = viewports[0];
    const layout = layoutFor(v);
    mkdirSync(join(out, 'mobile'), {recursive: true});
    const context = await browser.newContext({
        viewport: {width: v.width, height: v.height},
        deviceScaleFactor: v.scale,
        hasTouch: true,
        isMobile: true,
    });
    const figures = {};
    try {
        for (const visit of ['first', 'second']) {
            const page = await context.newPage();
            const game = new Game(page, {...v, name: 'mobile'}, layout);
            game.url = url;
            await applyMobileProfile(await context.newCDPSession(page));
            const mark = served.mark();
            let ms, sent;
            try {
                ms = await game.toMenu(120000, () => {
                    sent = served.since(mark);
                });
            } catch (e) {
                console.error(`--- the page's console (mobile, ${visit} visit) ---\n${
                    game.console.join('\n')}\n---`);
                throw e;
            }
            figures[visit] = {ms, bytes: sent.bytes};
            note(`mobile profile, ${visit} visit: the title took a tap ${
                (ms / 1000).toFixed(1)} s after navigation; ${megabytes(sent.bytes)} (${
                sent.bytes} bytes) transferred before it`);
            {
                const byFile = new Map();
                for (const a of sent.answers)
                    byFile.set(a.path, (byFile.get(a.path) || 0) + a.bytes);
                for (const [path, bytes] of [...byFile].sort((a, b) => b[1] - a[1]))
                    note(`  ${visit} visit: ${path} ${kilobytes(bytes)}`);
            }
            await page.close();
        }
    } finally {
        await context.close();
    }
    return figures;
}

// A browser that gives no storage (as some private modes do): the game runs, and says once
// that progress is not kept.
async function playWithoutStorage(browser, url) {
    const v = viewports[0];
    const context = await browser.newContext({
        viewport: {width: v.width, height: v.height},
        deviceScaleFactor: v.scale,
        hasTouch: true,
        isMobile: true,
    });
    await context.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', {value: undefined});
    });
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    try {
        await page.goto(url);
        await page.waitForFunction(
            () => window.Module && Module.tintmoorReady, null, {timeout: 20000});
        const notice = await page.locator('#notice');
        expect(await notice.isVisible(), 'no notice that progress is not kept');
        expect(!(await page.evaluate(() => Module.tintmoorStorageKept())), 'storage reported kept');
        await page.waitForTimeout(1500);
        await page.screenshot({path: join(out, 'no-storage.png')});
        note(`without IndexedDB: the game runs and the page says "${await notice.textContent()}"`);
    } catch (e) {
        console.error(`--- the page's console (no storage) ---\n${lines.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}

// The layout survey of each screen size, made once.
const surveys = new Map();
function layoutFor(v) {
    const {pw, ph} = screenFor(v);
    const key = `${pw}x${ph}`;
    if (!surveys.has(key)) surveys.set(key, survey(pw, ph));
    return surveys.get(key);
}

const {server, url} = await startServer();
const executablePath = process.env.CHROMIUM || 'chromium';
const browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', `command -v ${executablePath}`]).toString().trim(),
    headless: true,
    args: [
        '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'
    ],
});
let failed = false;
try {
    const shared = {
        browser,
        url,
        viewports,
        note,
        expect,
        near,
        isWhite,
        served,
        nativeProgram,
        parseTree,
        find,
        centre,
        out,
        layoutTools: {nativeProgram, parseTree, find, centre},
        newGame: (page, v, at = url) => {
            mkdirSync(join(out, v.name), {recursive: true});
            const game = new Game(page, v, layoutFor(v));
            Object.assign(game, screenFor(v));
            game.url = at;
            return game;
        },
    };
    const parts = {
        mobile: () => measureMobileVisits(browser, url),
        offline: () => playOffline(shared),
        'plain-host': async () => {
            const plain = await startServer(site, '--no-isolation');
            try {
                await playOnPlainHost(shared, plain.url);
            } finally {
                plain.server.kill();
            }
        },
        'failing-store': () => playWithFailingStore(shared),
        back: () => backOnTitle(shared),
        update: async () => {
            // A folder of its own, deployed over: build A is a copy of the site.
            const dir = mkdtempSync(join(tmpdir(), 'tintmoor-web-deploy-'));
            cpSync(site, dir, {recursive: true});
            const deploy = await startServer(dir);
            try {
                await updateKeepsSaves(shared, {dir, url: deploy.url});
            } finally {
                deploy.server.kill();
                rmSync(dir, {recursive: true, force: true});
            }
        },
        turns: () => turnsAndPixels(shared),
        play: async () => {
            for (const v of viewports) await playViewport(browser, url, v);
        },
        'no-storage': () => playWithoutStorage(browser, url),
        film: () => shareFilm(shared),
        import: () => importThroughThePicker(shared),
    };
    for (const [name, part] of Object.entries(parts))
        if (!onlyParts.length || onlyParts.includes(name)) await part();
} catch (e) {
    failed = true;
    console.error(`web test failed: ${e.message}`);
} finally {
    await browser.close();
    server.kill();
    writeFileSync(join(out, 'report.txt'), report.join('\n') + '\n');
}
process.exit(failed ? 1 : 0);
