// Random input into the page, as a restless pupil's hands give it: clicks, drags, taps, keys and the
// wheel anywhere in the window, the viewport resized (a tablet turned, a window narrowed), the browser
// zoomed, and the network dropped and back, for a bounded time, from a seed that repeats the same
// sequence. At the end the program must be alive: the window shown (the program has not ended), its
// pixel noise still changing, and nothing in the console that the page did not expect. A failure
// names the seed and the last events.
//
// randomInput(engine, folder, { seconds, seed }) runs it in one engine (tests/web/engines.js) against
// the page's folder; page.test.js runs it for a while in each engine. By hand, for longer:
//   KOMPONENTY_WEB_FOLDER=build-web/komponenty-<version>-web node tests/web/random-input.js \
//       [--engine chromium|firefox|webkit]... [--seconds N] [--seed S]
'use strict';
const { PNG } = require('playwright-core/lib/utilsBundle');
const { engineNames, launch } = require('./engines');
const { serve } = require('./server');
const { place } = require('./places');
const { viewports: pupilViewports } = require('./viewports');

const pause = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

// The same numbers from the same seed (mulberry32).
function randomFrom(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6D2B79F5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    return { next, below: n => Math.floor(next() * n), pick: list => list[Math.floor(next() * list.length)] };
}

const keys = ['Tab', 'Shift+Tab', ' ', 'Enter', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
              'Home', 'End', 'Backspace', 'a', '7', '-', 'Z'];
const viewports = pupilViewports.map(({ width, height }) => [width, height]);
const zooms = [0.8, 1, 1.25, 1.5, 2];

// Runs in the page: every error it reports from now on (the console's errors, uncaught exceptions and
// rejections), kept in window.unexpected.
function watchErrors() {
    window.unexpected = [];
    const error = console.error.bind(console);
    console.error = (...parts) => {
        window.unexpected.push(parts.map(String).join(' '));
        error(...parts);
    };
    addEventListener('error', event => window.unexpected.push(`uncaught: ${event.message}`));
    addEventListener('unhandledrejection', event => window.unexpected.push(`unhandled: ${event.reason}`));
}

async function windowBox(page) {
    return page.evaluate(() => {
        const frame = document.getElementById('frame');
        const box = frame.getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height, scale: Number(frame.dataset.scale),
                 shown: !frame.hidden && document.getElementById('loading').hidden, viewport: [innerWidth, innerHeight] };
    });
}

// The pixel noise's picture as the screen shows it.
async function noisePicture(page) {
    const box = await windowBox(page);
    const { x, y, width, height } = place('noise-picture');
    return PNG.sync.read(await page.screenshot({ x: box.x + x * box.scale, y: box.y + y * box.scale,
                                                 width: width * box.scale, height: height * box.scale })).data;
}

async function randomInput(engine, folder, { seconds = 60, seed = Date.now() % 2147483647 } = {}) {
    const random = randomFrom(seed);
    let server = await serve(folder);
    const port = Number(new URL(server.url).port);
    const events = [];
    const page = await engine.open(undefined, { width: 1280, height: 587, touch: engine.can.touch });
    try {
        await page.goto(server.url);
        await page.waitFor(() => document.getElementById('loading')?.hidden === true, 120000);
        await page.evaluate(watchErrors);
        await pause(1000);
        let viewport = [1280, 587];
        // A point of the window that the viewport shows (a pupil touches only what is shown).
        const inWindow = async () => {
            const box = await windowBox(page);
            const [x, y] = [box.x + random.next() * box.width, box.y + random.next() * box.height];
            return [Math.min(Math.max(x, 0), box.viewport[0] - 1), Math.min(Math.max(y, 0), box.viewport[1] - 1)];
        };
        // Each kind of event with its weight.
        const kinds = [
            [25, async () => { const at = await inWindow(); events.push(`click ${at}`); await page.click(...at); }],
            [10, async () => {
                const points = [await inWindow(), await inWindow()];
                const path = Array.from({ length: 6 }, (_, i) => points[0].map((from, c) => from + (points[1][c] - from) * i / 5));
                events.push(`drag ${points[0]} -> ${points[1]}`);
                await page.drag(path);
            }],
            [engine.can.touch ? 8 : 0, async () => { const at = await inWindow(); events.push(`tap ${at}`); await page.tap(...at); }],
            [25, async () => { const key = random.pick(keys); events.push(`key ${JSON.stringify(key)}`); await page.press(key); }],
            [8, async () => {
                const at = await inWindow(), delta = random.pick([-240, -120, 120, 240]);
                events.push(`wheel ${delta} at ${at}`);
                await page.wheel(...at, delta);
            }],
            [5, async () => { viewport = random.pick(viewports); events.push(`viewport ${viewport}`); await page.setViewport(...viewport); }],
            [engine.can.zoom ? 3 : 0, async () => { const factor = random.pick(zooms); events.push(`zoom ${factor}`); await page.zoom(factor); }],
            [3, async () => {
                const gone = 500 + random.below(2500);
                events.push(`network gone for ${gone} ms`);
                await server.close();
                await pause(gone);
                server = await serve(folder, { port });
            }],
            [5, async () => { const wait = 200 + random.below(800); events.push(`wait ${wait} ms`); await pause(wait); }],
        ];
        const total = kinds.reduce((sum, [weight]) => sum + weight, 0);
        const end = Date.now() + seconds * 1000;
        while (Date.now() < end) {
            let roll = random.next() * total;
            const [, act] = kinds.find(([weight]) => (roll -= weight) < 0) ?? kinds[0];
            await act();
            await pause(30 + random.below(120));
        }
        events.push('checks');
        await page.setViewport(1280, 587);
        await pause(1000);
        const box = await windowBox(page);
        if (!box.shown)
            throw new Error(`the program ended: the page says "${await page.evaluate(() => document.getElementById('status').textContent)}"`);
        if (box.x < -0.5 || box.y < -0.5 || box.x + box.width > box.viewport[0] + 0.5 || box.y + box.height > box.viewport[1] + 0.5)
            throw new Error(`the window is cut: ${JSON.stringify(box)}`);
        const before = await noisePicture(page);
        await pause(1000);
        if (Buffer.compare(before, await noisePicture(page)) === 0)
            throw new Error('the pixel noise stopped');
        const unexpected = await page.evaluate(() => window.unexpected);
        if (unexpected.length)
            throw new Error(`the console has errors: ${unexpected.slice(0, 5).join(' | ')}`);
        return events.length;
    } catch (error) {
        error.message = `${engine.name}, seed ${seed}: ${error.message}\n  last events: ${events.slice(-25).join('; ')}`;
        throw error;
    } finally {
        await page.close().catch(() => {});
        await server.close();
    }
}

module.exports = { randomInput };

if (require.main === module) {
    const options = { engines: [], seconds: 300, seeds: [] };
    for (let i = 2; i < process.argv.length; i += 2) {
        const [name, value] = [process.argv[i], process.argv[i + 1]];
        if (name === '--engine') options.engines.push(value);
        else if (name === '--seconds') options.seconds = Number(value);
        else if (name === '--seed') options.seeds.push(Number(value));
        else {
            console.error('usage: node tests/web/random-input.js [--engine E]... [--seconds N] [--seed S]...');
            process.exit(2);
        }
    }
    const folder = process.env.KOMPONENTY_WEB_FOLDER;
    (async () => {
        for (const name of options.engines.length ? options.engines : engineNames) {
            const engine = await launch(name);
            try {
                for (const seed of options.seeds.length ? options.seeds : [Date.now() % 2147483647]) {
                    const count = await randomInput(engine, folder, { seconds: options.seconds, seed });
                    console.log(`${name}, seed ${seed}: ${count} events in ${options.seconds} s, the program alive`);
                }
            } finally {
                await engine.close();
            }
        }
    })().catch(error => {
        console.error(error.message);
        process.exit(1);
    });
}
