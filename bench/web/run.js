// The page against its floors in one run of each browser engine that Debian carries (Chromium, Firefox
// ESR, WebKitGTK; tests/web/engines.js), each against its floor in the same engine:
//  - transfer size: everything the server sent until the window is drawn (the page, the program, and
//    what the page's offline keeper fetched), counted as a server sends it precompressed: Brotli (over
//    HTTPS) and gzip; against a bare Qt Widgets page (bench/baseline) of the same Qt and flags;
//  - start: the time from the page's navigation until its window is drawn (the pane white and the window's
//    face between the columns, read from the pictures Qt puts on the window's canvas), median of five cold
//    starts each, alternately;
//  - pixel noise: program_noise (the program, its noise handler counted) against floor_qt_noise (a
//    bare Qt window doing only the noise job) on the program's clock, the browser's repeating timer, and
//    beside it on a Qt timer and in a window of the program's size (the browser's Qt puts a window's
//    whole backing store at every frame that repaints any of it: the window's size costs in itself,
//    which the picture-sized floor does not pay), three rounds of five seconds each, alternately; and meanwhile the
//    program's two 100 ms clocks (the running texts, the credit line), which must keep their period
//    however often the noise runs; and the program once more with the elements that Qt builds for
//    a screen reader built and kept up (its hidden button pressed). Counted twice: once the browser's
//    optimizing compiler has done with the pages' hot code (from 10 s after the start; the program has far more of it, and on two cores
//    its translation in the background takes CPU from the page for some seconds), and in the first
//    seconds (from 1 s), while it has not.
//
// Usage: node bench/web/run.js PAGE_FOLDER BENCH_FOLDER [start|noise] [--runs N]
//        (KOMPONENTY_WEB_ENGINES chooses engines)
//   PAGE_FOLDER   the page's folder (tools/web.sh makes it)
//   BENCH_FOLDER  the benchmarks' programs built for the browser (.js and .wasm of program_noise,
//                 floor_qt_noise and baseline)
//   start, noise  only the transfer size and start, or only the noise (both unless one is named)
//   --runs N      the starts measured in N runs of five each, one after another (1 unless given)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { engineNames, launch } = require('../../tests/web/engines');
const { serve } = require('../../tests/web/server');
const { place } = require('../../tests/web/places');

const engines = (process.env.KOMPONENTY_WEB_ENGINES || engineNames.join(',')).split(',');

const [pageFolder, benchFolder, ...rest] = process.argv.slice(2);
const runsAt = rest.indexOf('--runs');
const runs = runsAt < 0 ? 1 : Number(rest.splice(runsAt, 2)[1]);
const parts = new Set(rest.length ? rest : ['start', 'noise']);
if (!pageFolder || !benchFolder || !(runs >= 1) || [...parts].some(part => !['start', 'noise'].includes(part))) {
    console.error('usage: node bench/web/run.js PAGE_FOLDER BENCH_FOLDER [start|noise] [--runs N]');
    process.exit(2);
}

// The watcher's file, which neither page has of its own (and whose bytes are not counted), and the
// pages as they are without it (whose bytes are).
const watcher = 'bench-watch.js';
const unwatched = new Map();

// Both pages are served from one folder: the page's, with the benchmarks' programs and page beside it,
// the programs precompressed as the page's are (cmake/WebPage.cmake: gzip -9, Brotli 11), so that each
// start pays the same decompression.
function servedFolder() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'komponenty-bench-'));
    fs.cpSync(pageFolder, folder, { recursive: true });
    for (const program of ['program_noise', 'floor_qt_noise', 'baseline'])
        for (const extension of ['.js', '.wasm']) {
            const name = path.join(folder, program + extension);
            fs.copyFileSync(path.join(benchFolder, program + extension), name);
            const bytes = fs.readFileSync(name);
            fs.writeFileSync(name + '.gz', zlib.gzipSync(bytes, { level: 9 }));
            fs.writeFileSync(name + '.br', zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }));
        }
    for (const file of ['bench.html', 'bench.js'])
        fs.copyFileSync(path.join(__dirname, file), path.join(folder, file));
    // Both pages watch for their window from the first script of their head.
    fs.writeFileSync(path.join(folder, watcher),
                     `(${watchForWindow})(${JSON.stringify(place('pane-corner').middle)}, ${JSON.stringify(place('face').middle)});\n`);
    for (const page of ['index.html', 'bench.html']) {
        const name = path.join(folder, page);
        unwatched.set(page, fs.readFileSync(name));
        fs.writeFileSync(name, unwatched.get(page).toString().replace('<head>', `<head>\n  <script src="${watcher}"></script>`));
    }
    return folder;
}

// Runs in the page before any of its own scripts (the first script of its head): notes when the
// window is first drawn, from the pictures Qt puts on the canvases it draws windows on, two points of
// the screen read from the picture handed over (nothing is read back from a canvas, and nothing runs at
// the frames in between: watching costs the start nothing an engine would not pay anyway).
function watchForWindow(paneCorner, face) {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const seen = new Map();
    const colourAt = (context, image, dx, dy, [x, y]) => {
        const screenBox = document.getElementById('screen').getBoundingClientRect();
        const box = context.canvas.getBoundingClientRect();
        const cx = screenBox.left + x - box.left, cy = screenBox.top + y - box.top;
        if (box.width === 0 || cx < 0 || cy < 0 || cx >= box.width || cy >= box.height)
            return null;
        const px = Math.floor(cx * context.canvas.width / box.width) - dx, py = Math.floor(cy * context.canvas.height / box.height) - dy;
        if (px < 0 || py < 0 || px >= image.width || py >= image.height)
            return null;
        const at = 4 * (py * image.width + px);
        return [...image.data.slice(at, at + 3)];
    };
    CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, ...rest) {
        put.call(this, image, dx, dy, ...rest);
        // Qt puts the screen's windows into a shadow root of its own, inside the page's element.
        if (this.canvas.getRootNode()?.host?.id !== 'qt-shadow-container')
            return;
        for (const [name, point] of [['pane', paneCorner], ['face', face]]) {
            const colour = colourAt(this, image, dx, dy, point);
            if (colour)
                seen.set(name, colour);
        }
        if (seen.get('pane')?.every(c => c === 255) && seen.get('face')?.every(c => c === 239)) {
            window.windowDrawnAt = performance.now();
            CanvasRenderingContext2D.prototype.putImageData = put;
        }
    };
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// The bytes of a file as a server sends it in an encoding: its precompressed copy, if the folder has
// one, else compressed as a server compresses on the fly.
function sentSize(folder, name, encoding) {
    const file = path.join(folder, name);
    const suffix = { br: '.br', gzip: '.gz' }[encoding];
    if (fs.existsSync(file + suffix))
        return fs.statSync(file + suffix).size;
    const bytes = unwatched.get(name) ?? fs.readFileSync(file);
    return (encoding === 'br' ? zlib.brotliCompressSync(bytes) : zlib.gzipSync(bytes, { level: 6 })).length;
}

async function measure(engine, folder) {
    // One cold start of a page (a browser context of its own: nothing cached), on a server of its own
    // that counts what it sends; its time and transfer sizes.
    const start = async address => {
        const server = await serve(folder);
        const page = await engine.open(undefined, { width: 1000, height: 700 });
        await page.goto(server.url + address);
        await page.waitFor(() => window.windowDrawnAt, 120000);
        const milliseconds = await page.evaluate(() => window.windowDrawnAt);
        await page.close();
        await server.close();
        const names = [...server.sent.keys()].filter(name => name !== watcher);
        const bytes = encoding => names.reduce((sum, name) => sum + sentSize(folder, name, encoding), 0);
        return { milliseconds, br: bytes('br'), gzip: bytes('gzip') };
    };
    const server = await serve(folder);
    try {
        const pages = { program: 'index.html', floor: 'bench.html?program=baseline' };
        for (let run = 1; run <= runs && parts.has('start'); ++run) {
            const starts = { program: [], floor: [] };
            for (let round = 0; round < 5; ++round)
                for (const kind of ['floor', 'program'])
                    starts[kind].push(await start(pages[kind]));
            const size = (kind, encoding) => starts[kind][0][encoding];
            const time = kind => median(starts[kind].map(s => s.milliseconds));
            if (run === 1)
                for (const encoding of ['br', 'gzip'])
                    console.log(`  transfer size (${encoding}): floor ${size('floor', encoding)} B, program ${size('program', encoding)} B, ` +
                                `ratio ${(size('program', encoding) / size('floor', encoding)).toFixed(3)}`);
            console.log(`  start until the window is drawn, run ${run}, medians of 5: floor ${time('floor').toFixed(0)} ms (${starts.floor.map(s => s.milliseconds.toFixed(0)).join(' ')}), ` +
                        `program ${time('program').toFixed(0)} ms (${starts.program.map(s => s.milliseconds.toFixed(0)).join(' ')}), ratio ${(time('program') / time('floor')).toFixed(3)}`);
        }
        if (!parts.has('noise'))
            return;

        // The noise rate of one program's page, as it prints it.
        const noise = async (program, files, args = '', reader = 0) => {
            const page = await engine.open(`${server.url}bench.html?program=${program}&args=${encodeURIComponent('5 ' + args)}&files=${files}&reader=${reader}`,
                                           { width: 1000, height: 700 });
            await page.waitFor(() => window.benchOutput?.some(line => /ticks\/s/.test(line)), 120000);
            const output = await page.evaluate(() => window.benchOutput);
            await page.close();
            const rate = name => parseFloat(output.find(line => line.startsWith(name + ':'))?.split(':')[1]);
            return { noise: parseFloat(output.find(line => /ticks\/s/.test(line))),
                     runningTexts: rate('running texts'), creditLine: rate('credit line') };
        };
        for (const [span, warmUp] of [['once compiled (from 10 s)', 10], ['in the first seconds (from 1 s)', 1]]) {
            const rates = { floor: [], qtFloor: [], windowFloor: [], program: [], withReader: [] };
            for (let round = 0; round < 3; ++round) {
                rates.floor.push(await noise('floor_qt_noise', 0, `warm-up=${warmUp}`));
                rates.qtFloor.push(await noise('floor_qt_noise', 0, `qt warm-up=${warmUp}`));
                rates.windowFloor.push(await noise('floor_qt_noise', 0, `window warm-up=${warmUp}`));
                rates.program.push(await noise('program_noise', 1, `warm-up=${warmUp}`));
                rates.withReader.push(await noise('program_noise', 1, `warm-up=${warmUp}`, 1));
            }
            const rate = (kind, what) => median(rates[kind].map(r => r[what]));
            const noiseOf = kind => `${rate(kind, 'noise')} ticks/s (${rates[kind].map(r => r.noise).join(' ')})`;
            console.log(`  pixel noise ${span}, medians of three rounds of 5 s: floor ${noiseOf('floor')}, program ${noiseOf('program')}, ` +
                        `ratio ${(rate('program', 'noise') / rate('floor', 'noise')).toFixed(3)}; ` +
                        `the floor on a Qt timer ${noiseOf('qtFloor')}, ratio ${(rate('program', 'noise') / rate('qtFloor', 'noise')).toFixed(3)}; ` +
                        `the floor in a window of the program's size ${noiseOf('windowFloor')}, ratio ${(rate('program', 'noise') / rate('windowFloor', 'noise')).toFixed(3)}`);
            console.log(`    the program's 100 ms clocks meanwhile: running texts ${rate('program', 'runningTexts')} per s, credit line ${rate('program', 'creditLine')} per s`);
            console.log(`    with Qt's elements for a screen reader built and kept up: program ${noiseOf('withReader')}, ` +
                        `ratio ${(rate('withReader', 'noise') / rate('floor', 'noise')).toFixed(3)}; ` +
                        `running texts ${rate('withReader', 'runningTexts')} per s, credit line ${rate('withReader', 'creditLine')} per s`);
        }
    } finally {
        await server.close();
    }
}

async function main() {
    const folder = servedFolder();
    try {
        for (const name of engines) {
            console.log(name);
            const engine = await launch(name);
            try {
                await measure(engine, folder);
            } finally {
                await engine.close();
            }
        }
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

main().catch(error => { console.error(error); process.exit(1); });
