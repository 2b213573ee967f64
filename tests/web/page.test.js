// komponenty's page in a real browser: Debian's Chromium, headless, driven by playwright-core, the
// folder served from the loopback address. What the learner sees is read from screenshots.
//
// Usage: node --test tests/web/page.test.js   with KOMPONENTY_WEB_FOLDER naming the page's folder
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { PNG } = require('playwright-core/lib/utilsBundle'); // the PNG decoder playwright carries
const { serve } = require('./server');

const folder = process.env.KOMPONENTY_WEB_FOLDER;
let browser;

before(async () => {
    assert.ok(folder && fs.existsSync(path.join(folder, 'index.html')), 'KOMPONENTY_WEB_FOLDER names no page');
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
after(async () => browser?.close());

// A copy of the page's folder, changed by change(copy), served while use(url) runs.
async function withPage(change, use) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'komponenty-web-'));
    try {
        fs.cpSync(folder, copy, { recursive: true });
        change(copy);
        const server = await serve(copy);
        try {
            await use(server.url);
        } finally {
            await server.close();
        }
    } finally {
        fs.rmSync(copy, { recursive: true, force: true });
    }
}

// Opens the page in a browser of that language; resolves when Qt has taken over the screen.
async function open(url, locale = 'cs-CZ') {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, locale });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('#loading', { state: 'hidden', timeout: 120000 });
    await page.waitForTimeout(1500); // the first paints
    return page;
}

// The colour of a point of the window's client area, as [r, g, b].
async function colourAt(page, x, y) {
    const shot = await page.locator('#screen').screenshot();
    const image = PNG.sync.read(shot);
    const i = (y * image.width + x) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

// A region of the window's client area as PNG bytes, to compare one showing with another.
async function region(page, x, y, width, height) {
    const box = await page.locator('#screen').boundingBox();
    return page.screenshot({ clip: { x: box.x + x, y: box.y + y, width, height } });
}

async function clickAt(page, x, y) {
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + x, box.y + y);
    await page.waitForTimeout(700);
}

const paneRegion = [372, 44, 400, 120]; // the top of Memo3, where a file's first lines are
const creditRegion = [0, 540, 800, 25]; // the strip below the pane, where the credit line is typed
const buttonFace = [239, 239, 239];

test('the window is drawn at its size with its components at their stored places', async () => {
    await withPage(() => {}, async url => {
        const page = await open(url);
        assert.equal(await page.title(), 'Základní komponenty');
        const box = await page.locator('#screen').boundingBox();
        assert.deepEqual([box.width, box.height], [800, 600]); // as FormCreate sizes it, with no frame
        // Between the columns, the window's own colour (Qt's button face, as clBtnFace is); inside the
        // pane, a memo and an edit, white.
        assert.deepEqual(await colourAt(page, 170, 300), buttonFace);
        for (const [x, y] of [[760, 525], [100, 300], [120, 50]]) // the pane, Memo1 and Edit1, off their texts
            assert.deepEqual(await colourAt(page, x, y), [255, 255, 255], `(${x}, ${y}) is not white`);
        const scrolls = await page.evaluate(() => [document.documentElement.scrollWidth > innerWidth,
                                                   document.documentElement.scrollHeight > innerHeight]);
        assert.deepEqual(scrolls, [false, false], 'the page scrolls');
        await page.context().close();
    });
});

test('the credit line is typed letter by letter below the pane', async () => {
    await withPage(() => {}, async url => {
        const page = await open(url);
        // Its letters are black to red: ink is where green and blue are low.
        const ink = shot => {
            const image = PNG.sync.read(shot);
            let count = 0;
            for (let i = 0; i < image.data.length; i += 4)
                if (image.data[i + 1] < 100 && image.data[i + 2] < 100)
                    ++count;
            return count;
        };
        const before = await region(page, ...creditRegion);
        await page.waitForTimeout(350); // three letters more
        const after = await region(page, ...creditRegion);
        assert.ok(ink(after) > 50, `no letters below the pane (${ink(after)} pixels of ink)`);
        assert.ok(!before.equals(after), 'the line stood still');
        await page.context().close();
    });
});

test('a missing text file: the error box names it before the window is shown', async () => {
    await withPage(copy => fs.rmSync(path.join(copy, 't16_zadani.txt')), async url => {
        const page = await open(url);
        // The box's red error sign in the middle of the screen, and the pane not yet drawn.
        const shot = await region(page, 0, 0, 792, 566);
        const image = PNG.sync.read(shot);
        let red = 0;
        for (let i = 0; i < image.data.length; i += 4)
            if (image.data[i] > 200 && image.data[i + 1] < 80 && image.data[i + 2] < 80)
                ++red;
        assert.ok(red > 100, `no error sign (${red} red pixels)`);
        assert.notDeepEqual(await colourAt(page, 170, 300), buttonFace, 'the window was shown behind the box');
        await page.context().close();
    });
});

test('an unmarked file is read in the code page of the browser\'s language', async () => {
    const text = '// Příliš žluťoučký kůň úpěl ďábelské ódy\n';
    const shown = {};
    for (const [name, bytes, locale] of [
        ['UTF-8 under Czech', Buffer.from('\ufeff' + text, 'utf8'), 'cs-CZ'],
        ['Windows-1250 under Czech', windows1250(text), 'cs-CZ'],
        ['Windows-1250 under English', windows1250(text), 'en-US'],
    ]) {
        await withPage(copy => fs.writeFileSync(path.join(copy, 't16_label.txt'), bytes), async url => {
            const page = await open(url, locale);
            await clickAt(page, 488, 24); // "Zobrazit zdrojový kód"
            await clickAt(page, 30, 15);  // Label1
            shown[name] = await region(page, ...paneRegion);
            if (process.env.KOMPONENTY_WEB_SHOTS)
                fs.writeFileSync(path.join(process.env.KOMPONENTY_WEB_SHOTS, name + '.png'), shown[name]);
            await page.context().close();
        });
    }
    assert.ok(shown['Windows-1250 under Czech'].equals(shown['UTF-8 under Czech']), 'a Czech browser misreads Windows-1250');
    assert.ok(!shown['Windows-1250 under English'].equals(shown['UTF-8 under Czech']), 'an English browser reads 1250 as 1250');
});

// The Czech letters of the text in Windows-1250; the rest is ASCII.
function windows1250(text) {
    const czech = { 'Ř': 0xD8, 'ř': 0xF8, 'í': 0xED, 'š': 0x9A, 'ž': 0x9E, 'ť': 0x9D, 'č': 0xE8, 'ý': 0xFD,
                    'ů': 0xF9, 'ň': 0xF2, 'ú': 0xFA, 'ě': 0xEC, 'ď': 0xEF, 'á': 0xE1, 'é': 0xE9, 'ó': 0xF3 };
    return Buffer.from([...text].map(c => czech[c] ?? c.charCodeAt(0)));
}
