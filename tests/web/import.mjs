// The player's own pictures in the browser at 390 × 844: in "我的图画" the "+" card opens the
// page's file input (the phone's picker), a PNG page and a JPEG photo of a page on a table
// are chosen through it, each goes through the clean-up screen and is stored, a region of
// each is filled; after a reload both pictures are in the book and their fills are there. A
// file that is no picture is refused with the game's message and leaves nothing.
// The fixtures are drawn and encoded by the browser itself (a canvas), so they are the same on
// every run; where the buttons are comes from the desktop game run headless on the PNG.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// A square page of line art, a 3 × 3 grid, as a PNG; and the same page photographed: on a
// darker table, seen a little from the side, lit unevenly, as a JPEG.
async function drawFixtures(page) {
    const encoded = await page.evaluate(async () => {
        const grid = (g, size) => {
            g.fillStyle = '#fff';
            g.fillRect(0, 0, size, size);
            g.strokeStyle = '#111';
            g.lineWidth = size / 90;
            const m = size * 0.06;
            g.strokeRect(m, m, size - 2 * m, size - 2 * m);
            for (let i = 1; i < 3; ++i) {
                const at = m + (i * (size - 2 * m)) / 3;
                g.beginPath();
                g.moveTo(at, m);
                g.lineTo(at, size - m);
                g.moveTo(m, at);
                g.lineTo(size - m, at);
                g.stroke();
            }
        };
        const bytesOf = async (canvas, type) => {
            const blob = await canvas.convertToBlob({type, quality: 0.85});
            return Array.from(new Uint8Array(await blob.arrayBuffer()));
        };
        const flat = new OffscreenCanvas(1200, 1200);
        grid(flat.getContext('2d'), 1200);
        const photo = new OffscreenCanvas(1600, 1600);
        const g = photo.getContext('2d');
        g.fillStyle = '#5b4a3a';
        g.fillRect(0, 0, 1600, 1600);
        // The page's corners (a slight perspective): a square page drawn as two triangles.
        const corners = [[250, 220], [1380, 270], [1340, 1390], [210, 1330]];
        const sheet = new OffscreenCanvas(1200, 1200);
        grid(sheet.getContext('2d'), 1200);
        const triangle = (a, b, c, sa, sb, sc) => {
            // The affine map taking source points sa, sb, sc to a, b, c, clipped to the triangle.
            g.save();
            g.beginPath();
            g.moveTo(...a);
            g.lineTo(...b);
            g.lineTo(...c);
            g.closePath();
            g.clip();
            const d = (sb[0] - sa[0]) * (sc[1] - sa[1]) - (sc[0] - sa[0]) * (sb[1] - sa[1]);
            const ma = ((b[0] - a[0]) * (sc[1] - sa[1]) - (c[0] - a[0]) * (sb[1] - sa[1])) / d;
            const mb = ((b[1] - a[1]) * (sc[1] - sa[1]) - (c[1] - a[1]) * (sb[1] - sa[1])) / d;
            const mc = ((c[0] - a[0]) * (sb[0] - sa[0]) - (b[0] - a[0]) * (sc[0] - sa[0])) / d;
            const md = ((c[1] - a[1]) * (sb[0] - sa[0]) - (b[1] - a[1]) * (sc[0] - sa[0])) / d;
            g.transform(
                ma, mb, mc, md, a[0] - ma * sa[0] - mc * sa[1], a[1] - mb * sa[0] - md * sa[1]);
            g.drawImage(sheet, 0, 0);
            g.restore();
        };
        const s = [[0, 0], [1200, 0], [1200, 1200], [0, 1200]];
        triangle(corners[0], corners[1], corners[2], s[0], s[1], s[2]);
        triangle(corners[0], corners[2], corners[3], s[0], s[2], s[3]);
        // Uneven light: darker towards one corner.
        const shade = g.createLinearGradient(0, 0, 1600, 1600);
        shade.addColorStop(0, 'rgba(0,0,0,0)');
        shade.addColorStop(1, 'rgba(40,30,0,0.35)');
        g.fillStyle = shade;
        g.fillRect(0, 0, 1600, 1600);
        return {png: await bytesOf(flat, 'image/png'), jpeg: await bytesOf(photo, 'image/jpeg')};
    });
    return {png: Buffer.from(encoded.png), jpeg: Buffer.from(encoded.jpeg)};
}

// Where the buttons are at the page's screen size: the desktop game imports the PNG headless,
// stores it and opens it.
function surveyImport(t, pw, ph, png) {
    const {nativeProgram, parseTree, find, centre} = t.layoutTools;
    const dir = mkdtempSync(join(tmpdir(), 'tintmoor-web-import-survey-'));
    try {
        writeFileSync(join(dir, 'page.png'), png);
        writeFileSync(join(dir, 'notes.png'), 'notes, not a picture');
        const toBooks = [
            'wait 2.5', 'tapnode button_enter/Button_1', 'wait 1', 'tapnode button_creat/Button_1',
            'wait 1'
        ];
        const play = (lines) => {
            rmSync(join(dir, 'w'), {recursive: true, force: true});
            writeFileSync(join(dir, 'survey.txt'), [...toBooks, ...lines, ''].join('\n'));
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
        const tree = (name) => parseTree(readFileSync(join(dir, `${name}.txt`), 'utf8'));
        play([
            `tree ${dir}/books.txt`, `import ${dir}/notes.png`, 'settle', `tree ${dir}/refused.txt`
        ]);
        const alertButton = tree('refused').find(
            (n) => n.visible && n.path.includes('alert') && /^Button_\d$/.test(n.name));
        if (!alertButton) throw new Error('no button on the refusal\'s message in the survey');
        play([
            `import ${dir}/page.png`, 'settle', `tree ${dir}/cleanup.txt`,
            'tapnode button_ok/Button_1', 'wait 1', 'settle', `tree ${dir}/chooser.txt`,
            'tapnode button_ok/Button_1', 'wait 2.5', `tap ${pw / 2} ${ph / 2}`, 'wait 0.3',
            `tree ${dir}/draw.txt`
        ]);
        const frames = tree('chooser').filter((n) => n.visible && n.name === 'frame_pic');
        const plus = frames.find((n) => n.tag === 0);
        const mine = frames.find((n) => n.tag === 1001);
        if (!plus || !mine) throw new Error('no "+" card or imported picture in the survey');
        const draw = tree('draw');
        const canvas = draw.find(
            (n) => n.path.length === 3 && n.path[1] === 'DrawLayer' && n.type === 'Sprite');
        if (!canvas) throw new Error('no canvas picture in the survey');
        return {
            books: find(tree('books'), 'PageView_book'),
            alertOk: centre(alertButton),
            plus: centre(plus),
            mine: centre(mine),
            ok: centre(find(tree('cleanup'), 'button_ok/Button_1')),
            back: centre(find(draw, 'button_return/Button_1')),
            // The middle cell of the grid, on the picture as the canvas shows it.
            middle: {x: canvas.x + canvas.w / 2, y: canvas.y + canvas.h / 2},
        };
    } finally {
        rmSync(dir, {recursive: true, force: true});
    }
}

// The chooser's grid: the "+" card, then the imported pictures along the row (the survey
// gives the first two slots).
function slotCentre(layout, index) {
    const step = {x: layout.mine.x - layout.plus.x, y: layout.mine.y - layout.plus.y};
    return {x: layout.plus.x + index * step.x, y: layout.plus.y + index * step.y};
}

export async function importThroughThePicker(t) {
    const v = t.viewports[0];  // 390 × 844
    const context = await t.browser.newContext({
        viewport: {width: v.width, height: v.height},
        deviceScaleFactor: v.scale,
        hasTouch: true,
        isMobile: true,
    });
    const page = await context.newPage();
    const game = t.newGame(page, {...v, name: 'import'});
    game.cdp = await context.newCDPSession(page);
    const logged = (text) => game.console.some((l) => l.includes(text));
    const until = async (what, holds, ms = 30000) => {
        const deadline = Date.now() + ms;
        while (!holds()) {
            if (Date.now() > deadline) throw new Error(`${what}: not after ${ms} ms`);
            await game.wait(50);
        }
    };
    try {
        await page.goto(t.url);
        const fixtures = await drawFixtures(page);
        const layout = surveyImport(t, game.pw, game.ph, fixtures.png);
        const menu = game.layout;
        // Chooses `file` through the "+" card: the page's file input must be what opens.
        const choose = async (file, what) => {
            await game.tap(layout.plus);
            await game.wait(300);
            const [picker] = await Promise.all(
                [page.waitForEvent('filechooser', {timeout: 10000}), game.tap(layout.plus)]);
            t.expect(
                (await picker.element().getAttribute('accept')) === 'image/*',
                `${what}: the picker does not ask for images`);
            await picker.setFiles(file);
        };
        // Imports `file` (the page's n-th choice) as picture `picId`: how long the reading and
        // the analysis took, from the choice to the clean-up screen, and the full clean-up,
        // from OK to the picture stored.
        const importAndClean = async (file, n, picId) => {
            await choose(file, file.name);
            const chosen = Date.now();
            await until(
                `${file.name}: the clean-up screen`,
                () => logged(`import: /tmp/tintmoor-import-${n}`));
            const readMs = Date.now() - chosen;
            await game.wait(1500);  // the preview, made on the import worker
            await game.shot(`${n}-cleanup`);
            await game.tap(layout.ok);
            const confirmed = Date.now();
            await until(`${file.name}: stored`, () => logged(`import: stored picture ${picId}`));
            const cleanMs = Date.now() - confirmed;
            await game.wait(1500);
            return `${file.name}: read and analysed in ${readMs} ms, cleaned and stored in ${
                cleanMs} ms`;
        };
        // Opens the picture in slot `index` of the chooser: a tap selects it, the next opens it
        // (tapped again while the chooser is still busy with its entrance).
        const openPicture = async (index, what) => {
            const slot = slotCentre(layout, index);
            const opened = () =>
                game.console.filter((l) => l.startsWith('create picture use time')).length;
            const before = opened();
            await game.tap(slot);
            await game.wait(400);
            for (let attempt = 0; opened() === before; ++attempt) {
                if (attempt === 5) throw new Error(`${what}: the picture did not open`);
                await game.tap(slot);
                const deadline = Date.now() + 2000;
                while (opened() === before && Date.now() < deadline) await game.wait(50);
            }
            await game.wait(1200);  // the drawing screen's entrance
        };
        // Fills the middle cell of the picture in slot `index`: the colour it left.
        const fillMiddle = async (index, firstTime) => {
            await openPicture(index, `picture ${index}`);
            if (firstTime) {
                await game.tap({x: game.pw / 2, y: game.ph / 2});  // the first visit's guide
                await game.wait(500);
            }
            const bare = await game.shot(`fill-${index}-bare`);
            t.expect(t.isWhite(game.colourAt(bare, layout.middle)), `picture ${index}: not white`);
            await game.tap(layout.middle);
            await game.wait(600);
            const colour = game.colourAt(await game.shot(`fill-${index}`), layout.middle);
            t.expect(!t.isWhite(colour), `picture ${index}: the fill left it white`);
            await game.tapToNextScreen(layout.back, 'drawing → pictures');
            return colour;
        };

        await game.toMenu();
        await game.tapToNextScreen(menu.create, 'menu → book chooser');
        // Nine books to the left: "我的图画" is the tenth.
        const b = layout.books;
        for (let i = 0; i < 9; ++i) {
            const y = b.y + b.h / 2;
            await game.cdpTouch('touchStart', [{x: b.x + b.w * 0.8, y}]);
            for (let k = 1; k <= 6; ++k)
                await game.cdpTouch('touchMove', [{x: b.x + b.w * (0.8 - 0.1 * k), y}]);
            await game.cdpTouch('touchEnd', []);
            await game.wait(700);
        }
        await game.tapToNextScreen(menu.open, 'book chooser → 我的图画');
        await game.shot('0-my-pictures');

        // A file that is no picture: refused with the game's reason, nothing kept.
        await choose(
            {name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('notes, not a picture')},
            'notes.png');
        await until('the refusal', () => logged('import: refused /tmp/tintmoor-import-1'));
        const reason = game.console.find((l) => l.includes('import: refused'));
        t.expect(reason.includes('这不是 PNG 或 JPEG 图片'), `the refusal says: ${reason}`);
        await game.wait(800);
        await game.shot('1-refused');
        await game.tap(layout.alertOk);  // the message closed
        await game.wait(800);
        t.note(`import, ${v.name}: a file that is no picture is refused: "${
            reason.replace(/^.*: 这/, '这')}"`);

        const times = [
            await importAndClean(
                {name: 'page.png', mimeType: 'image/png', buffer: fixtures.png}, 2, 1001),
            await importAndClean(
                {name: 'photo.jpg', mimeType: 'image/jpeg', buffer: fixtures.jpeg}, 3, 1002),
        ];
        t.expect(
            logged('import: /tmp/tintmoor-import-3, page corners found'),
            'the photo\'s page corners were not found');
        const left = await page.evaluate(
            () => FS.readdir('/tmp').filter((f) => f.startsWith('tintmoor-import')));
        t.expect(!left.length, `the chosen files' copies are left: ${left}`);
        const colours = [await fillMiddle(1, true), await fillMiddle(2, false)];
        t.note(`import, ${
            v.name}: a PNG page and a JPEG photo chosen through the file input, cleaned, stored and filled (${
            times.join('; ')})`);

        await page.evaluate(() => Module.tintmoorStorageIdle());
        await game.toMenu();
        await game.tapToNextScreen(menu.create, 'menu → book chooser (reloaded)');
        await game.tapToNextScreen(menu.open, 'book chooser → 我的图画 (reloaded)');
        for (const index of [1, 2]) {
            await openPicture(index, `picture ${index} (reloaded)`);
            const now = game.colourAt(await game.shot(`reopened-${index}`), layout.middle);
            t.expect(
                t.near(now, colours[index - 1]),
                `picture ${index}'s fill is ${now} after the reload, was ${colours[index - 1]}`);
            await game.tapToNextScreen(layout.back, 'drawing → pictures (reloaded)');
        }
        t.note(`import, ${v.name}: after a reload both pictures are in 我的图画 with their fills`);
    } catch (e) {
        console.error(`--- the page's console (import) ---\n${game.console.join('\n')}\n---`);
        throw e;
    } finally {
        writeFileSync(join(t.out, 'import', 'console.txt'), game.console.join('\n') + '\n');
        await context.close();
    }
}
