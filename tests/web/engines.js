// The three browser engines that Debian carries, behind one small interface, so that the page's tests
// and benchmarks run the same in each:
//  - chromium: Debian's Chromium, headless, driven by playwright-core over its DevTools protocol;
//  - firefox:  Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi;
//  - webkit:   WebKitGTK's MiniBrowser (Safari's engine, not its shell) on a display of its own
//              (Xvfb), driven over W3C WebDriver by WebKitWebDriver.
//
// launch(name) -> engine: { name, can, open(url, options), close() }
//   options: { width, height (the viewport, CSS pixels), scale (device pixel ratio), locale, touch }
// A page is taken as opened, reloaded or moved to another address once its document is parsed, not
// when all it loads has come: the page's own scripts wait for the rest, and say what never came.
//   page: { screenshot(clip) -> PNG, click(x, y), drag(points), press(key), tap(x, y), touchDrag(y, xs),
//           wheel(x, y, deltaY), zoom(factor) (the browser zoomed: fewer CSS pixels, more device pixels
//           to each), evaluate(fn), waitFor(fn, timeout), goto(url), reload(), setViewport(w, h), close() }
// What an engine cannot do through its driver is false in engine.can, with the reason in engine.cannot.
// engine.crashed(error), where an engine has it, tells a failure that is the engine's own crash.
'use strict';
const { spawn } = require('node:child_process');
const net = require('node:net');
const { PNG } = require('playwright-core/lib/utilsBundle'); // the PNG codec playwright carries

const engineNames = ['chromium', 'firefox', 'webkit'];

// A PNG cut to a rectangle of CSS pixels, at the image's own pixel ratio.
function crop(png, clip, scale) {
    const image = PNG.sync.read(png);
    const [x, y] = [Math.round(clip.x * scale), Math.round(clip.y * scale)];
    const [width, height] = [Math.round(clip.width * scale), Math.round(clip.height * scale)];
    const out = new PNG({ width, height });
    PNG.bitblt(image, out, x, y, Math.min(width, image.width - x), Math.min(height, image.height - y), 0, 0);
    return PNG.sync.write(out);
}

// Until fn, run in the page (and awaited there, if it answers with a promise), answers truly.
async function waitFor(evaluate, fn, timeout = 120000) {
    const end = Date.now() + timeout;
    // A page being loaded afresh may not answer for a moment.
    while (!(await evaluate(fn).catch(() => false))) {
        if (Date.now() > end)
            throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// The left button pressed at the first point, moved through the others and let go at the last.
async function mouseDrag(mouse, points) {
    await mouse.move(...points[0]);
    await mouse.down();
    for (const point of points.slice(1)) {
        await mouse.move(...point);
        await new Promise(resolve => setTimeout(resolve, 30));
    }
    await mouse.up();
}

// --- Chromium --------------------------------------------------------------------------------------
async function chromium() {
    const { chromium: playwright } = require('playwright-core');
    const browser = await playwright.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
    return {
        name: 'chromium',
        can: { touch: true, fractionalScale: true, accessibilityTree: true, httpCache: true, zoom: true, pendingScript: true },
        cannot: {},
        async open(url, { width = 1000, height = 700, scale = 1, locale = 'cs-CZ', touch = false } = {}) {
            const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, locale,
                                                       hasTouch: touch, isMobile: false });
            const page = await context.newPage();
            const parsed = { waitUntil: 'domcontentloaded' };
            if (url)
                await page.goto(url, parsed);
            let cdp;
            const touchEvent = async (type, points) => {
                cdp ??= await context.newCDPSession(page);
                await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y })) });
            };
            return {
                screenshot: clip => page.screenshot({ clip }),
                click: (x, y) => page.mouse.click(x, y),
                drag: points => mouseDrag(page.mouse, points),
                press: key => page.keyboard.press(key),
                tap: (x, y) => page.touchscreen.tap(x, y),
                async touchDrag(y, xs) {
                    await touchEvent('touchStart', [[xs[0], y]]);
                    for (const x of xs.slice(1)) {
                        await touchEvent('touchMove', [[x, y]]);
                        await page.waitForTimeout(30);
                    }
                    await touchEvent('touchEnd', []);
                },
                async wheel(x, y, deltaY) {
                    await page.mouse.move(x, y);
                    await page.mouse.wheel(0, deltaY);
                },
                async zoom(factor) {
                    cdp ??= await context.newCDPSession(page);
                    const { width: w, height: h } = page.viewportSize();
                    await cdp.send('Emulation.setDeviceMetricsOverride', { width: Math.round(w / factor), height: Math.round(h / factor),
                                                                           deviceScaleFactor: scale * factor, mobile: false });
                },
                evaluate: fn => page.evaluate(fn),
                waitFor: (fn, timeout) => waitFor(page.evaluate.bind(page), fn, timeout),
                goto: address => page.goto(address, parsed),
                reload: () => page.reload(parsed),
                setViewport: (w, h) => page.setViewportSize({ width: w, height: h }),
                // The browser's own accessibility tree, as a screen reader gets it: [role, name, description,
                // the live region's politeness].
                async accessibleNodes() {
                    cdp ??= await context.newCDPSession(page);
                    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
                    const byId = new Map(nodes.map(node => [node.nodeId, node]));
                    // The live region a node lies in, if any: what a screen reader reads out as it changes.
                    const live = node => {
                        for (let up = node; up; up = byId.get(up.parentId)) {
                            const status = up.properties?.find(property => property.name === 'live')?.value.value;
                            if (status && status !== 'off')
                                return status;
                        }
                        return '';
                    };
                    return nodes.filter(node => !node.ignored)
                                .map(node => [node.role?.value, node.name?.value, node.description?.value ?? '', live(node)]);
                },
                close: () => context.close(),
            };
        },
        close: () => browser.close(),
    };
}

// --- Firefox ---------------------------------------------------------------------------------------
// One browser per language: Firefox takes it from its preferences, which are set at launch.
async function firefox() {
    const puppeteer = require('puppeteer-core');
    const browsers = new Map();
    const browserFor = async locale => {
        if (!browsers.has(locale))
            browsers.set(locale, puppeteer.launch({
                browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
                extraPrefsFirefox: { 'intl.accept_languages': locale, 'intl.locale.requested': locale },
            }));
        return browsers.get(locale);
    };
    return {
        name: 'firefox',
        can: { touch: false, fractionalScale: true, accessibilityTree: false, httpCache: true, zoom: true, pendingScript: true },
        cannot: {
            touch: 'Firefox\'s WebDriver BiDi fails to synthesize touch on Linux (input.performActions: NS_ERROR_ILLEGAL_VALUE)',
            accessibilityTree: 'puppeteer reads the accessibility tree only over the DevTools protocol, which Firefox no longer has',
        },
        async open(url, { width = 1000, height = 700, scale = 1, locale = 'cs-CZ' } = {}) {
            const context = await (await browserFor(locale)).createBrowserContext();
            const page = await context.newPage();
            await page.setViewport({ width, height, deviceScaleFactor: scale });
            const parsed = { waitUntil: 'domcontentloaded' };
            if (url)
                await page.goto(url, parsed);
            return {
                screenshot: clip => page.screenshot({ clip }).then(Buffer.from),
                click: (x, y) => page.mouse.click(x, y),
                drag: points => mouseDrag(page.mouse, points),
                press: key => key.startsWith('Shift+')
                    ? page.keyboard.down('Shift').then(() => page.keyboard.press(key.slice(6))).then(() => page.keyboard.up('Shift'))
                    : page.keyboard.press(key),
                async wheel(x, y, deltaY) {
                    await page.mouse.move(x, y);
                    await page.mouse.wheel({ deltaY });
                },
                zoom: factor => page.setViewport({ width: Math.round(width / factor), height: Math.round(height / factor),
                                                   deviceScaleFactor: scale * factor }),
                evaluate: fn => page.evaluate(fn),
                waitFor: (fn, timeout) => waitFor(page.evaluate.bind(page), fn, timeout),
                goto: address => page.goto(address, parsed),
                reload: () => page.reload(parsed),
                setViewport: (w, h) => {
                    [width, height] = [w, h];
                    return page.setViewport({ width: w, height: h, deviceScaleFactor: scale });
                },
                close: () => context.close(),
            };
        },
        async close() {
            for (const browser of browsers.values())
                await (await browser).close();
        },
    };
}

// --- WebKitGTK --------------------------------------------------------------------------------------
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const webDriverKeys = { Enter: '\uE007', Tab: '\uE004', Shift: '\uE008', ArrowLeft: '\uE012', ArrowRight: '\uE014',
                        ArrowUp: '\uE013', ArrowDown: '\uE015', Home: '\uE011', End: '\uE010', Escape: '\uE00C',
                        Backspace: '\uE003', Space: ' ' };

const freePort = () => new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => resolve(port));
    }).on('error', reject);
});

// Xvfb on a free display of its own (MiniBrowser needs a display); it writes the display's number to
// its standard output once it is up, and its complaints about displays in use to its errors.
function ownDisplay() {
    return new Promise((resolve, reject) => {
        const child = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                            { stdio: ['ignore', 'pipe', 'pipe'] });
        let output = '', errors = '';
        const timer = setTimeout(() => reject(new Error(`Xvfb did not start: ${errors}`)), 20000);
        child.stderr.on('data', data => { errors += data; });
        child.stdout.on('data', data => {
            output += data;
            if (/^\d+\n/.test(output)) {
                clearTimeout(timer);
                resolve({ display: `:${parseInt(output)}`, close: () => child.kill() });
            }
        });
        child.on('error', reject);
        process.on('exit', () => child.kill());
    });
}

// One WebKitWebDriver per language (MiniBrowser takes it from its environment), started on first use.
async function webkit() {
    const display = await ownDisplay();
    const drivers = new Map();
    // WebKitWebDriver holds one session at a time: a page a failed test left open is closed before the
    // next one opens, so that one failure does not fail every test after it.
    let openPage = null;
    const driverFor = locale => {
        if (!drivers.has(locale))
            drivers.set(locale, (async () => {
                const port = await freePort();
                const lang = locale.replace('-', '_') + '.UTF-8';
                // It prints nothing when ready: its first request waits for its port (below).
                const child = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: {
                    ...process.env, DISPLAY: display.display, LANG: lang, LC_ALL: lang, LANGUAGE: locale.replace('-', '_') } });
                process.on('exit', () => child.kill());
                return { child, url: `http://127.0.0.1:${port}` };
            })());
        return drivers.get(locale);
    };
    return {
        name: 'webkit',
        can: { touch: true, fractionalScale: false, accessibilityTree: false, httpCache: false, zoom: false, pendingScript: false },
        cannot: {
            fractionalScale: 'WebKitGTK takes its device pixel ratio from GDK_SCALE, a whole number for the whole browser',
            zoom: 'WebKitWebDriver has no zoom, and WebKitGTK its device pixel ratio from GDK_SCALE, fixed at the start',
            accessibilityTree: 'WebDriver gives no accessibility tree; WebKitGTK\'s goes to the desktop\'s bus (tools/a11y-tree.sh)',
            // Seen: a page's own fetch with cache 'force-cache' of a file it has just loaded reaches the server again.
            httpCache: 'WebKitGTK driven by WebKitWebDriver keeps no HTTP cache: what a page has loaded is fetched again when asked for',
            // (Nor does a page whose script never comes ever count as opened: see the load strategy below.)
            pendingScript: 'WebKitWebDriver answers no command while a script of the page is still being fetched',
            // Seen here a few times in some hundreds of pages: the kernel's log has the web process's
            // segfault in libjavascriptcoregtk (docs/browser.md).
            stayUp: 'WebKitGTK 2.50\'s web process crashes now and then in JavaScriptCore while it runs the program',
        },
        // WebKitWebDriver's word for a web process that crashed, or stopped answering.
        crashed: error => /session deleted because of page crash or hang/.test(String(error?.message)),
        async open(url, { width = 1000, height = 700, locale = 'cs-CZ' } = {}) {
            await openPage?.close().catch(() => {});
            const call = async (driver, method, address, body, timeout) => {
                for (let attempt = 0; ; ++attempt) {
                    try {
                        const response = await fetch(driver.url + address, {
                            method, headers: { 'Content-Type': 'application/json' },
                            body: body === undefined ? undefined : JSON.stringify(body),
                            signal: timeout ? AbortSignal.timeout(timeout) : undefined });
                        const answer = await response.json();
                        if (!response.ok)
                            throw new Error(`${method} ${address}: ${JSON.stringify(answer.value)}`);
                        return answer.value;
                    } catch (error) {
                        // The driver is still starting: its port does not answer yet.
                        if (error.cause?.code !== 'ECONNREFUSED' || attempt > 50)
                            throw error;
                        await new Promise(resolve => setTimeout(resolve, 200));
                    }
                }
            };
            // A page taken as opened once all it loads has come, not when its document is parsed: asked
            // anything while a script of the page is still coming, this driver never answers, even once
            // the script has come (seen: a command 0.7 s after the page was opened had no answer in five
            // minutes, one 10 s after it answered at once). What the page fetches itself (the program,
            // the text files) does not hold its load, so its start can still be watched.
            const capabilities = { capabilities: { alwaysMatch: { pageLoadStrategy: 'normal',
                // Full screen asked for with no window manager to grant it: the browser's bars are hidden,
                // so that its window is the viewport, however narrow (its toolbar would keep it 447 wide).
                'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', '--full-screen'] } } } };
            // On a loaded machine a MiniBrowser has been seen never to come up, its driver never to
            // answer: after a minute that driver is ended and the session asked of a new one, once.
            let driver, sessionId;
            for (let attempt = 0; !sessionId; ++attempt) {
                driver = await driverFor(locale);
                try {
                    ({ sessionId } = await call(driver, 'POST', '/session', capabilities, 60000));
                } catch (error) {
                    if (attempt > 0 || error.name !== 'TimeoutError')
                        throw error;
                    driver.child.kill();
                    drivers.delete(locale);
                }
            }
            const session = (method, address, body) => call(driver, method, `/session/${sessionId}${address}`, body);
            const setViewport = async (w, h) => {
                // WebDriver sizes the browser's window: were any bars shown, they are added.
                await session('POST', '/window/rect', { x: 0, y: 0, width: w, height: h });
                const [innerW, innerH] = await session('POST', '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
                if (innerW !== w || innerH !== h)
                    await session('POST', '/window/rect', { x: 0, y: 0, width: 2 * w - innerW, height: 2 * h - innerH });
            };
            await setViewport(width, height);
            const pointer = (type, steps) => session('POST', '/actions', { actions: [
                { type: 'pointer', id: type, parameters: { pointerType: type }, actions: steps }] });
            const at = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' });
            const evaluate = fn => session('POST', '/execute/async', {
                script: `const done = arguments[0];
                         Promise.resolve((${fn})()).then(value => done({ value }), error => done({ error: String(error) }));`,
                args: [] }).then(({ value, error }) => {
                if (error)
                    throw new Error(error);
                return value;
            });
            if (url)
                await session('POST', '/url', { url });
            return openPage = {
                async screenshot(clip) {
                    const png = Buffer.from(await session('GET', '/screenshot'), 'base64');
                    // (At the screenshot's own ratio of pixels: the page tells the program another.)
                    return clip ? crop(png, clip, PNG.sync.read(png).width / await evaluate(() => innerWidth)) : png;
                },
                click: (x, y) => pointer('mouse', [at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
                drag: points => pointer('mouse', [at(...points[0]), { type: 'pointerDown', button: 0 },
                    ...points.slice(1).flatMap(([x, y]) => [{ type: 'pause', duration: 30 }, at(x, y)]), { type: 'pointerUp', button: 0 }]),
                async press(key) {
                    const keys = key.split('+').map(name => webDriverKeys[name] ?? name);
                    await session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
                        ...keys.map(value => ({ type: 'keyDown', value })),
                        ...keys.reverse().map(value => ({ type: 'keyUp', value }))] }] });
                },
                tap: (x, y) => pointer('touch', [at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
                wheel: (x, y, deltaY) => session('POST', '/actions', { actions: [{ type: 'wheel', id: 'wheel', actions: [
                    { type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY, origin: 'viewport' }] }] }),
                touchDrag: (y, xs) => pointer('touch', [at(xs[0], y), { type: 'pointerDown', button: 0 },
                    ...xs.slice(1).flatMap(x => [{ type: 'pause', duration: 30 }, at(x, y)]), { type: 'pointerUp', button: 0 }]),
                evaluate,
                waitFor: (fn, timeout) => waitFor(evaluate, fn, timeout),
                goto: address => session('POST', '/url', { url: address }),
                reload: () => session('POST', '/refresh', {}),
                setViewport,
                close: () => {
                    openPage = null;
                    return session('DELETE', '');
                },
            };
        },
        async close() {
            for (const driver of drivers.values())
                (await driver).child?.kill();
            display.close();
        },
    };
}

// A test for each engine, as node's test() takes it, with the engine as engineOf() answers it once the
// test runs: where the engine's own web process crashed under it (engine.crashed), the test says so and
// runs once more; a second crash fails it.
function engineTest(test, engineOf) {
    return (name, fn) => test(name, async t => {
        try {
            return await fn(t);
        } catch (error) {
            const engine = engineOf();
            if (!engine?.crashed?.(error))
                throw error;
            t.diagnostic(`${engine.cannot.stayUp}: it crashed under this test, which runs once more`);
            return fn(t);
        }
    });
}

const launchers = { chromium, firefox, webkit };
function launch(name) {
    if (!launchers[name])
        throw new Error(`no engine ${name}: one of ${engineNames.join(', ')}`);
    return launchers[name]();
}

module.exports = { engineNames, launch, engineTest, crop };
