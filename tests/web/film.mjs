// The browser check of a replay's film: a picture painted and sold, the gallery viewer that
// opens on it (sharing the still image at once), then its film ("button_film") made in the
// page and handed to the share sheet, which a headless Chromium has not for files, so it comes
// as a download: the bytes are read back as a GIF, 720 × 720, with as many images as the game
// says it wrote (its log line "film written: …"). Where the sale's and the viewer's buttons
// are comes from the desktop game run headless at the same size, as for the other checks.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// The logical screen and the number of images of a GIF, read block by block.
export function gifFrames(bytes) {
    const b = Buffer.from(bytes);
    if (b.toString('ascii', 0, 6) !== 'GIF89a') throw new Error('not a GIF89a file');
    const width = b.readUInt16LE(6), height = b.readUInt16LE(8);
    const colourTable = (flags) => (flags & 0x80 ? 3 << ((flags & 7) + 1) : 0);
    let pos = 13 + colourTable(b[10]);
    const skipSubBlocks = () => {
        while (b[pos] !== 0) pos += b[pos] + 1;
        ++pos;
    };
    let frames = 0;
    for (;;) {
        const kind = b[pos++];
        if (kind === 0x3b) break;  // the trailer
        if (kind === 0x21) {
            ++pos;  // the extension's label
            skipSubBlocks();
        } else if (kind === 0x2c) {
            pos += 8;
            pos += 1 + colourTable(b[pos]);
            ++pos;  // LZW's minimum code size
            skipSubBlocks();
            ++frames;
        } else {
            throw new Error(`a GIF block of unknown kind ${kind} at byte ${pos - 1}`);
        }
        if (pos >= b.length) throw new Error('the GIF ends before its trailer');
    }
    return {width, height, frames};
}

// The drawing screen, the sale's two dialogs and the viewer after the sale, from the desktop
// game: the same taps, its tree read at each step.
function surveySale(t, game) {
    const {layout, pw, ph} = game;
    const dir = mkdtempSync(join(tmpdir(), 'tintmoor-web-film-'));
    try {
        const tap = (p) => `tap ${Math.round(p.x)} ${Math.round(p.y)}`;
        const script = [
            'wait 2.5', 'tapnode button_enter/Button_1', 'wait 1', 'tapnode button_creat/Button_1',
            'wait 1', 'tapnode button_ok/Button_1', 'wait 2.5', tap(layout.picture), 'wait 0.1',
            tap(layout.picture), 'wait 1.5', tap({x: pw / 2, y: ph / 2}), 'wait 0.3',
            ...layout.fills.map(tap), 'wait 0.2', `tree ${dir}/draw.txt`,
            'tapnode button_sell/Button_1', 'wait 0.3', `tree ${dir}/sell.txt`, 'tapnode Button_3',
            'wait 0.5', `tree ${dir}/sold.txt`, 'tapnode Button_3', 'wait 1.5',
            `tree ${dir}/shared.txt`, 'tapnode Button_3', 'wait 3', `tree ${dir}/viewer.txt`, ''
        ].join('\n');
        mkdirSync(join(dir, 'w'));
        writeFileSync(join(dir, 'script.txt'), script);
        execFileSync(
            t.nativeProgram(),
            [
                '--headless', '--screen', `${pw}x${ph}`, '--writable', join(dir, 'w'), '--script',
                join(dir, 'script.txt')
            ],
            {
                env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0', SDL_AUDIODRIVER: 'dummy'},
                stdio: 'pipe'
            });
        const at = (name, path) =>
            t.centre(t.find(t.parseTree(readFileSync(join(dir, `${name}.txt`), 'utf8')), path));
        return {
            sell: at('draw', 'button_sell/Button_1'),
            confirm: at('sell', 'Button_3'),
            soldOk: at('sold', 'Button_3'),
            sharedOk: at('shared', 'Button_3'),
            film: at('viewer', 'button_film'),
        };
    } finally {
        rmSync(dir, {recursive: true, force: true});
    }
}

export async function shareFilm(t) {
    const v = t.viewports[0];
    const context = await t.browser.newContext({
        viewport: {width: v.width, height: v.height},
        deviceScaleFactor: v.scale,
        hasTouch: true,
        isMobile: true,
        acceptDownloads: true,
    });
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'film'});
    const {layout} = game;
    try {
        const sale = surveySale(t, game);
        await game.toMenu();
        await game.tapToNextScreen(layout.create, 'menu → book chooser');
        await game.tapToNextScreen(layout.open, 'book chooser → pictures');
        await game.tap(layout.picture);
        await game.wait(200);
        await game.tapToNextScreen(layout.picture, 'pictures → drawing');
        await game.tap({x: game.pw / 2, y: game.ph / 2});  // the first visit's guide
        await game.wait(500);
        for (const p of layout.fills) {
            await game.tap(p);
            await game.wait(300);
        }
        await game.tap(sale.sell);
        await game.wait(500);
        await game.tap(sale.confirm);
        await game.wait(800);
        // The viewer opens on the sold painting and shares its still image at once.
        const still = page.waitForEvent('download', {timeout: 30000});
        await game.tapToNextScreen(sale.soldOk, 'sold → gallery viewer');
        t.expect((await still).suggestedFilename() === 'tintmoor.png',
                 'the viewer shares the still image on entry');
        // The share's reward dialog, once it is up, closed.
        for (const deadline = Date.now() + 20000; !game.console.some((l) => l.includes('次分享'));) {
            if (Date.now() > deadline) throw new Error('the still share was never rewarded');
            await game.wait(100);
        }
        await game.wait(1000);
        await game.tap(sale.sharedOk);
        await game.wait(3000);  // the replay is made on a worker
        const filmDownload = page.waitForEvent('download', {timeout: 60000});
        await game.tap(sale.film);
        await game.wait(1000);
        await game.shot('film-progress');
        const download = await filmDownload;
        t.expect(download.suggestedFilename() === 'tintmoor.gif',
                 `the film comes as tintmoor.gif, not ${download.suggestedFilename()}`);
        const bytes = readFileSync(await download.path());
        const written = game.console.map((l) => /film written: .*\((\d+) bytes, (\d+) frames, made in (\d+) ms\)/.exec(l))
                            .find((m) => m);
        t.expect(written, 'the game logged the film it wrote');
        const gif = gifFrames(bytes);
        t.expect(gif.width === 720 && gif.height === 720, `the film is ${gif.width} × ${gif.height}`);
        t.expect(bytes.length === Number(written[1]),
                 `the download has ${bytes.length} bytes, the film ${written[1]}`);
        t.expect(gif.frames === Number(written[2]) && gif.frames >= layout.fills.length,
                 `the download holds ${gif.frames} images, the film ${written[2]}`);
        t.note(`film: a ${layout.fills.length}-fill painting's film shared as a download, ${
            bytes.length} bytes, ${gif.frames} images, made in ${written[3]} ms in the page`);
    } catch (e) {
        console.error(`--- the page's console (film) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        await context.close();
    }
}
