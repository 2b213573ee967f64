// The page's own scripts (packaging/web/: the window scaled to fit, the start with its text files,
// the offline keeper) in the three engines, around a stand-in for Qt and the program (stand-in/), so
// that they are tested without a build of Qt for WebAssembly. The page's folder is made as for a
// release, by cmake/WebPage.cmake. page.test.js tests the real program in the same page.
//
// Usage: node --test tests/web/shell.test.js   (KOMPONENTY_WEB_ENGINES as for page.test.js)
'use strict';
const { describe, test: nodeTest, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { engineNames, launch, engineTest } = require('./engines');
const { serve, serveCopy, keptWhole } = require('./server');
const { viewports, viewport } = require('./viewports');

const engines = (process.env.KOMPONENTY_WEB_ENGINES || engineNames.join(',')).split(',');
const pause = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));
const version = '1.0-test';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'komponenty-shell-'));
const folder = path.join(work, 'page');

// A program for the stand-in: a WebAssembly module that compiles, made larger by a custom section of
// padding random bytes (the stand-in tells their count as window.programBytes).
function standInProgram(padding) {
    const leb = n => { const out = []; do { out.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0)); n >>>= 7; } while (n); return out; };
    const name = Buffer.from('padding');
    const section = Buffer.concat([Buffer.from([name.length]), name, crypto.randomBytes(padding)]);
    return Buffer.concat([Buffer.from('\0asm'), Buffer.from([1, 0, 0, 0, 0, ...leb(section.length)]), section]);
}

before(() => {
    const program = path.join(work, 'program');
    fs.cpSync(path.join(__dirname, 'stand-in'), program, { recursive: true });
    fs.writeFileSync(path.join(program, 'komponenty.wasm'), standInProgram(300000));
    execFileSync('cmake', [`-DPAGE=${folder}`, `-DPROGRAM=${program}`, `-DVERSION=${version}`, '-P',
                           path.join(__dirname, '../../cmake/WebPage.cmake')], { stdio: 'inherit' });
});
after(() => fs.rmSync(work, { recursive: true, force: true }));

// A copy of the page's folder, changed by change(copy), served while use(url, server, copy) runs.
const withPage = (change, use, serverOptions) => serveCopy(folder, change, use, serverOptions);

// Started, and the page laid out once more since the window was shown (where fit.js places it).
const started = async page => {
    await page.waitFor(() => document.getElementById('loading')?.hidden === true && window.programFiles, 60000);
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
};
const dataFiles = fs.readdirSync(path.join(__dirname, '../../data')).filter(name => name.endsWith('.txt')).sort();
const programFiles = page => page.evaluate(() => window.programFiles);
const notice = page => page.evaluate(() => { const notice = document.getElementById('notice'); return notice.hidden ? null : notice.textContent; });

for (const engineName of engines) describe(engineName, () => {
    let engine;
    const test = engineTest(nodeTest, () => engine);
    before(async () => { engine = await launch(engineName); });
    after(async () => engine?.close());

    test('the window fits every viewport, and a pointer reaches the point it is on', async () => {
        await withPage(() => {}, async url => {
            for (const { width, height, scale: expected } of viewports) {
                const page = await engine.open(url, { width, height });
                await started(page);
                const at = `${width} x ${height}`;
                const { box, scale, screenSize, scrolls } = await page.evaluate(() => {
                    const frame = document.getElementById('frame');
                    return { box: frame.getBoundingClientRect().toJSON(), scale: Number(frame.dataset.scale), screenSize: window.screenSize,
                             scrolls: [document.documentElement.scrollWidth > innerWidth, document.documentElement.scrollHeight > innerHeight] };
                });
                assert.equal(scale, expected, `${at}: the scale`);
                assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5, `${at}: cut, ${JSON.stringify(box)}`);
                assert.ok(Math.abs(box.width - 800 * scale) < 1 && Math.abs(box.height - 600 * scale) < 1, `${at}: ${box.width} x ${box.height}`);
                assert.deepEqual(scrolls, [false, false], `${at}: the page scrolls`);
                assert.deepEqual(screenSize, [800, 600], `${at}: the program's screen`);
                const onPixel = position => Math.abs(position - Math.round(position)) < 0.01; // at the tests' 100 %
                assert.ok(onPixel(box.left) && onPixel(box.top), `${at}: the window begins between pixels, at ${box.left}, ${box.top}`);
                // On the screen, in the window, in the canvas in the window: each point where it was clicked.
                const points = [[50, 50], [250, 200], [300, 250], [780, 580]];
                for (const [x, y] of points)
                    await page.click(box.left + x * scale, box.top + y * scale);
                const reached = await page.evaluate(() => window.pointerDowns);
                assert.equal(reached.length, points.length, `${at}: clicks lost`);
                reached.forEach(([x, y], i) => assert.ok(Math.abs(x - points[i][0]) <= 2.5 && Math.abs(y - points[i][1]) <= 2.5,
                                                           `${at}: a click at ${points[i]} reached ${[x, y]}`));
                await page.close();
            }
        });
    });

    test('the window follows the viewport', async () => {
        await withPage(() => {}, async url => {
            const page = await engine.open(url, { width: 1366, height: 633 });
            await started(page);
            for (const { width, height, scale } of [viewport(390, 844), viewport(844, 390), viewport(1366, 633)]) {
                await page.setViewport(width, height);
                await pause(300);
                assert.equal(await page.evaluate(() => Number(document.getElementById('frame').dataset.scale)), scale,
                             `${width} x ${height}: the scale`);
            }
            await page.close();
        });
    });

    test('the text files reach the program, and no failure of the list or of a file stalls the start', async () => {
        const webPage = '<!DOCTYPE html>\n<html><head><title>Přihlášení do školní sítě</title></head><body>Přihlaste se</body></html>\n';
        const noList = 'Seznam textových souborů (soubory.json) se nepodařilo načíst, a tak se ukázky spustí bez nich.';
        const allBut = name => dataFiles.filter(file => file !== name);
        for (const [name, change, hold, files, said] of [
            ['all there', () => {}, [], dataFiles, null],
            ['the list missing', copy => fs.rmSync(path.join(copy, 'soubory.json')), [], [], noList],
            ['the list a web page', copy => fs.writeFileSync(path.join(copy, 'soubory.json'), webPage), [], [], noList],
            ['the list not a list', copy => fs.writeFileSync(path.join(copy, 'soubory.json'), '{"t16_zadani.txt": 1}'), [], [], noList],
            ['the list never answered', () => {}, ['soubory.json'], [], noList],
            ['a name with a folder in it', copy => fs.writeFileSync(path.join(copy, 'soubory.json'), '["t16_zadani.txt", "../t16_label.txt", "a/b.txt"]'),
             [], ['t16_zadani.txt'], null],
            ['a file missing', copy => fs.rmSync(path.join(copy, 't16_label.txt')), [], allBut('t16_label.txt'), null],
            ['a file never answered', () => {}, ['t16_zadani.txt'], allBut('t16_zadani.txt'), null],
            ['a file a web page', copy => fs.writeFileSync(path.join(copy, 't16_zadani.txt'), webPage), [], allBut('t16_zadani.txt'), null],
            ['a file a web page, as text', copy => fs.writeFileSync(path.join(copy, 't16_zadani.txt'), '\ufeff  ' + webPage.toLowerCase()),
             [], allBut('t16_zadani.txt'), null],
        ]) await withPage(change, async url => {
            const page = await engine.open(url);
            await started(page);
            assert.deepEqual(Object.keys(await programFiles(page)).sort(), files, `${name}: the files the program got`);
            assert.equal(await notice(page), said, `${name}: what the page said`);
            await page.close();
        }, { hold });
    });

    // What the network and the server do to the program's files: each row's first answer is faulty, and
    // the page shows the progress or says in Czech what went wrong; its button then tries again, which
    // the server answers well.
    test('a slow, stalled, cut or refused download: its progress, the Czech message, a try again that starts', async t => {
        const said = { stalled: 'Komponenty se přestaly načítat: ze sítě nepřišlo nic za 20 sekund. Zkontrolujte připojení k síti a zkuste to znovu.',
                       failed: 'Komponenty se nepodařilo načíst. Zkontrolujte připojení k síti a zkuste to znovu.' };
        for (const [name, faults, expected] of [
            ['the program slow', { 'komponenty.wasm': { slow: 60000 } }, 'progress'],
            ['the program stalled after its first bytes', { 'komponenty.wasm': { stallAfter: 32768 } }, 'stalled'],
            ['the loader never answered', { 'qtloader.js': { silent: true } }, 'stalled'],
            ['the program cut off', { 'komponenty.wasm': { cutAfter: 100000 } }, 'failed'],
            ['the program\'s script refused', { 'komponenty.js': { status: 503 } }, 'failed'],
            ['the program missing', { 'komponenty.wasm': { status: 404 } }, 'failed'],
            ['the program garbled', { 'komponenty.wasm': { garbled: true } }, 'failed'],
        ]) await withPage(() => {}, async url => {
            if (faults['qtloader.js']?.silent && !engine.can.pendingScript)
                return t.diagnostic(`${name}: not tried, ${engine.cannot.pendingScript}`);
            try {
                const page = await engine.open(url);
                // What the status line says as it changes, and what the bar shows meanwhile.
                await page.evaluate(() => {
                    const status = document.getElementById('status'), bar = document.getElementById('progress');
                    window.statusSeen = [status.textContent];
                    new MutationObserver(() => window.statusSeen.push(status.textContent + (bar.hidden ? '' : ` [${bar.value} / ${bar.max}]`)))
                        .observe(status, { childList: true, characterData: true, subtree: true });
                });
                if (expected === 'progress') {
                    await started(page);
                    const seen = await page.evaluate(() => window.statusSeen);
                    const shares = seen.map(text => /^Načítá se: (\d+),(\d) z 0,3 MB \[(\d+) \/ (\d+)\]$/.exec(text)).filter(Boolean);
                    assert.ok(shares.length >= 2, `${name}: the progress not shown as it came: ${JSON.stringify(seen)}`);
                    assert.ok(shares.every(([, , , value, max]) => Number(value) > 0 && Number(value) < Number(max)) &&
                              Number(shares.at(-1)[3]) > Number(shares[0][3]), `${name}: the bar did not grow: ${JSON.stringify(seen)}`);
                    assert.equal(seen.at(-1).replace(/ \[.*/, ''), 'Spouští se…', `${name}: what it said before it started`);
                } else {
                    await page.waitFor(() => !document.getElementById('again').hidden, 60000)
                        .catch(error => { throw new Error(`${name}: ${error.message}`); });
                    const shown = await page.evaluate(() => ({
                        status: document.getElementById('status').textContent,
                        role: document.getElementById('status').getAttribute('role'),
                        turning: !document.querySelector('#loading .spinner').hidden,
                        focused: document.activeElement?.id,
                        button: document.getElementById('again').getBoundingClientRect().toJSON(),
                    }));
                    assert.equal(shown.status, said[expected], `${name}: what the page said`);
                    assert.equal(shown.role, 'status', `${name}: not said to a screen reader`);
                    assert.equal(shown.turning, false, `${name}: the spinner turns on`);
                    assert.equal(shown.focused, 'again', `${name}: the button to try again has not the focus`);
                    await page.click(shown.button.x + shown.button.width / 2, shown.button.y + shown.button.height / 2);
                    await started(page);
                }
                assert.deepEqual(Object.keys(await programFiles(page)).sort(), dataFiles, `${name}: the text files after the start`);
                assert.equal(await page.evaluate(() => window.programBytes), 300000, `${name}: the program started`);
                await page.close();
            } catch (error) {
                // (Which row failed, also where the engine's driver failed under it.)
                if (!error.message.startsWith(`${name}:`))
                    error.message = `${name}: ${error.message}`;
                throw error;
            }
        }, { faults });
    });

    test('after one visit the page works without the network; a changed file and a new version arrive', async t => {
        await withPage(() => {}, async (url, server, copy) => {
            const page = await engine.open(url);
            await started(page);
            if (!(await page.waitFor(() => Boolean(navigator.serviceWorker?.controller), 10000).then(() => true, () => false)))
                return t.skip(`${engineName} gives the page no service worker through its driver`);
            const cachesNow = () => page.evaluate(async () => {
                const kept = {};
                for (const name of await caches.keys())
                    kept[name] = (await (await caches.open(name)).keys()).map(request => new URL(request.url).pathname.split('/').pop() || './').sort();
                return kept;
            });
            await page.waitFor(keptWhole, 30000);
            // The keeper takes the program from the browser's HTTP cache, where the page has just put it.
            if (engine.can.httpCache)
                assert.equal(server.answered.get('komponenty.wasm'), 1, 'the first visit fetched the program twice');
            else
                t.diagnostic(`the program fetched ${server.answered.get('komponenty.wasm')} times: ${engine.cannot.httpCache}`);
            const port = Number(new URL(url).port);
            const label = () => page.evaluate(() => window.programFiles['t16_label.txt']);
            const original = await label();

            // The network gone: the page, the program and the text files from the browser.
            await server.close();
            await page.reload();
            await started(page);
            assert.deepEqual(Object.keys(await programFiles(page)).sort(), dataFiles, 'offline: the text files');
            assert.equal(await page.evaluate(() => document.getElementById('progress').value), 0,
                         'offline: the kept program shown as downloading');
            assert.equal(await label(), original);

            // Back, with a teacher's edit: the file from the network; the program still from the cache.
            fs.writeFileSync(path.join(copy, 't16_label.txt'), 'upraveno učitelem\r\n');
            let again = await serve(copy, { port });
            t.after(() => again.close());
            await page.reload();
            await started(page);
            assert.equal(await label(), 'upraveno učitelem\r\n', 'the teacher\'s edit did not arrive');
            assert.equal(again.sent.get('komponenty.wasm'), undefined, 'the program was fetched again');

            // A web page in a file's place (a school's login page): the kept file instead.
            fs.writeFileSync(path.join(copy, 't16_label.txt'), '<!DOCTYPE html><html><body>Přihlaste se</body></html>');
            await page.reload();
            await started(page);
            assert.equal(await label(), 'upraveno učitelem\r\n', 'a login page in the file\'s place');

            // A new version: fetched whole in the background; once the page has loaded, it replaces the
            // old one whole, and the next load is the new version.
            for (const file of ['sw.js', 'index.html'])
                fs.writeFileSync(path.join(copy, file), fs.readFileSync(path.join(copy, file), 'utf8').replaceAll(version, version + '-new'));
            fs.writeFileSync(path.join(copy, 'komponenty.wasm'), standInProgram(300001));
            for (const suffix of ['.br', '.gz'])
                fs.rmSync(path.join(copy, 'komponenty.wasm' + suffix));
            await again.close();
            again = await serve(copy, { port });
            await page.reload();
            await started(page);
            await page.waitFor(() => caches.keys().then(names => names.length === 1 && names[0].endsWith('-new')), 60000);
            await page.reload();
            await started(page);
            assert.match(await page.evaluate(() => document.querySelector('footer').textContent), new RegExp(`${version}-new`));
            assert.equal(await page.evaluate(() => window.programBytes), 300001, 'the old program with the new page');
            assert.deepEqual(Object.keys(await cachesNow()), [`komponenty-${version}-new`]);
            await page.close();
        });
    });
});
