// The page open for a lesson and more: its animations running (the running texts, the credit line, the
// pixel noise) for 30 minutes in each browser engine that Debian carries, the program's memory read
// every minute. Bounds:
//  - the program's heap (its WebAssembly memory, in every engine) does not grow after the first two
//    minutes: the program's animations allocate and free the same memory again, and a heap that grows at
//    all grows by a fifth of itself at once (emscripten's growth step), so any growth is a leak;
//  - the page's JavaScript heap, where the engine tells it (Chromium's performance.memory): the median of
//    the last five readings within 10 % and 2 MB of that of the five after the first two minutes (the
//    garbage collector's own swing was under a megabyte here);
//  - the pixel noise still changing at the end, the program not ended.
//
// Usage: node bench/web/soak.js PAGE_FOLDER [MINUTES]   (30 unless given; KOMPONENTY_WEB_ENGINES
//        chooses the engines, which run one after another)
'use strict';
const { engineNames, launch } = require('../../tests/web/engines');
const { serve } = require('../../tests/web/server');

const [folder, minutesGiven] = process.argv.slice(2);
if (!folder) {
    console.error('usage: node bench/web/soak.js PAGE_FOLDER [MINUTES]');
    process.exit(2);
}
const minutes = Number(minutesGiven ?? 30);
const engines = (process.env.KOMPONENTY_WEB_ENGINES || engineNames.join(',')).split(',');
const pause = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));
const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const megabytes = bytes => (bytes / 1048576).toFixed(1);

async function soak(engine) {
    const server = await serve(folder);
    const page = await engine.open(server.url, { width: 1280, height: 587 });
    try {
        await page.waitFor(() => document.getElementById('loading')?.hidden === true, 120000);
        const readings = [];
        for (let minute = 0; minute <= minutes; ++minute) {
            if (minute > 0)
                await pause(60000);
            const reading = await page.evaluate(() => ({
                heap: window.komponenty.HEAP8.length,
                js: performance.memory?.usedJSHeapSize ?? null,
                ended: document.getElementById('frame').hidden,
            }));
            readings.push(reading);
            console.log(`  ${engine.name} minute ${minute}: program heap ${megabytes(reading.heap)} MiB` +
                        (reading.js === null ? '' : `, page's JavaScript heap ${megabytes(reading.js)} MiB`));
            if (reading.ended)
                throw new Error(`${engine.name}: the program ended at minute ${minute}`);
        }
        const settled = readings.slice(Math.min(2, minutes));
        const failures = [];
        if (readings.at(-1).heap > settled[0].heap)
            failures.push(`the program's heap grew from ${megabytes(settled[0].heap)} to ${megabytes(readings.at(-1).heap)} MiB after minute 2`);
        if (readings[0].js !== null) {
            const first = median(settled.slice(0, 5).map(r => r.js)), last = median(settled.slice(-5).map(r => r.js));
            if (last > first * 1.1 + 2 * 1048576)
                failures.push(`the page's JavaScript heap grew from ${megabytes(first)} to ${megabytes(last)} MiB`);
        }
        const noise = () => page.screenshot({ x: 0, y: 0, width: 1280, height: 587 });
        const before = await noise();
        await pause(1000);
        if (Buffer.compare(before, await noise()) === 0)
            failures.push('the window no longer changes: the animations stopped');
        console.log(`${engine.name}: ${failures.length ? 'FAILED: ' + failures.join('; ') : 'steady'} over ${minutes} minutes`);
        return failures.length === 0;
    } finally {
        await page.close().catch(() => {});
        await server.close();
    }
}

(async () => {
    let steady = true;
    for (const name of engines) {
        const engine = await launch(name);
        try {
            steady = await soak(engine) && steady;
        } finally {
            await engine.close();
        }
    }
    process.exit(steady ? 0 : 1);
})().catch(error => {
    console.error(error);
    process.exit(1);
});
