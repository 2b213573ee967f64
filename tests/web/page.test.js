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
async function open(url, locale = 'cs-CZ', options = {}) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, locale, ...options });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('#loading', { state: 'hidden', timeout: 120000 });
    await page.waitForTimeout(1500); // the first paints
    return page;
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

async function press(page, ...keys) {
    for (const key of keys)
        await page.keyboard.press(key);
    await page.waitForTimeout(300);
}

// The pixels of a region of the window's client area: { width, height, at(x, y) -> [r, g, b] }, in the
// window's coordinates whatever the device's pixel ratio (the screenshot has the device's pixels).
async function pixels(page, x, y, width, height) {
    const image = PNG.sync.read(await region(page, x, y, width, height));
    const scale = image.width / width;
    return {
        width, height,
        at: (px, py) => {
            const i = (Math.floor(py * scale) * image.width + Math.floor(px * scale)) * 4;
            return [image.data[i], image.data[i + 1], image.data[i + 2]];
        },
    };
}

// The colour of a point of the window's client area, as [r, g, b].
async function colourAt(page, x, y) {
    return (await pixels(page, x, y, 1, 1)).at(0, 0);
}

// The lines of text the pane shows: bands of rows with dark ink, rows without ink between them.
async function paneLines(page) {
    const pane = await pixels(page, 372, 44, 400, 486);
    let lines = 0;
    let inLine = false;
    for (let y = 0; y < pane.height; ++y) {
        let ink = false;
        for (let x = 0; x < pane.width && !ink; ++x)
            ink = pane.at(x, y).every(channel => channel < 128);
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

// The text files of the viewer, each replaced by as many lines as its number here, so that the pane
// tells by its count of lines which file it shows.
const fileLines = {
    't16_zadani.txt': 1, 't16_label.txt': 2, 't16_edit.txt': 3, 't16_Butt.txt': 4, 't16_groupbox.txt': 5,
    't16_RadioButton.txt': 6, 't16_checkbox.txt': 7, 't16_memo.txt': 8, 't16_Imag2.txt': 9,
    't16_trackbar.txt': 10, 't16_spinedit.txt': 11,
};
function countedFiles(copy) {
    for (const [name, lines] of Object.entries(fileLines))
        fs.writeFileSync(path.join(copy, name), 'WWWWWWWW\r\n'.repeat(lines));
}

// The colours of the dots in Image2's picture, but for its corner with the word "Image".
async function noiseDots(page) {
    const picture = await pixels(page, 190, 336, 136, 97);
    const found = [];
    for (let y = 0; y < picture.height; ++y)
        for (let x = 0; x < picture.width; ++x)
            if ((x > 40 || y > 16) && !picture.at(x, y).every(channel => channel === 255))
                found.push(picture.at(x, y));
    return found;
}

const paneRegion = [372, 44, 400, 120]; // the top of Memo3, where a file's first lines are
const creditRegion = [0, 540, 800, 25]; // the strip below the pane, where the credit line is typed
const buttonFace = [239, 239, 239];
const switchOn = [488, 24]; // CheckBox3, "Zobrazit zdrojový kód"
const label1 = [30, 15];
const gaugeFill = [196, 455]; // near the left end of Gauge1's bar, clear of its percentage
const [black, green, yellow, red, white] = [[0, 0, 0], [0, 128, 0], [255, 255, 0], [255, 0, 0], [255, 255, 255]];

test('the window is drawn at its size with its components at their stored places, at 100, 125 and 150 %', async () => {
    for (const zoom of [1, 1.25, 1.5]) await withPage(() => {}, async url => {
        const page = await open(url, 'cs-CZ', { deviceScaleFactor: zoom });
        assert.equal(await page.title(), 'Základní komponenty');
        const box = await page.locator('#screen').boundingBox();
        assert.deepEqual([box.width, box.height], [800, 600]); // as FormCreate sizes it, with no frame
        // Drawn at the device's pixels, not enlarged from 800 x 600: the window's canvas has them all.
        const canvasWidths = await page.evaluate(() =>
            [...document.querySelector('#screen #qt-shadow-container').shadowRoot.querySelectorAll('canvas')].map(canvas => canvas.width));
        assert.ok(canvasWidths.includes(Math.round(800 * zoom)), `at ${zoom}: canvases ${canvasWidths} wide`);
        // Between the columns, the window's own colour (Qt's button face, as clBtnFace is); inside the
        // pane, a memo and an edit, white.
        assert.deepEqual(await colourAt(page, 170, 300), buttonFace);
        for (const [x, y] of [[760, 525], [100, 300], [120, 50]]) // the pane, Memo1 and Edit1, off their texts
            assert.deepEqual(await colourAt(page, x, y), white, `(${x}, ${y}) is not white`);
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

test('a missing text file: the error box names it before the window is shown, and the window goes on', async () => {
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
        // The clocks ticked while the box waited; once it is closed, the window is shown and lives.
        await press(page, 'Enter');
        await page.waitForTimeout(700);
        assert.deepEqual(await colourAt(page, 170, 300), buttonFace, 'the window was not shown after the box');
        const first = await noiseDots(page);
        await page.waitForTimeout(1000);
        assert.ok((await noiseDots(page)).length > first.length + 50, 'the pixel noise stands still after the box');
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
            await clickAt(page, ...switchOn);
            await clickAt(page, ...label1);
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

test('with the switch on, a click on each sample puts its file into the pane', async () => {
    const samples = [ // the sample, where it is clicked, the file it shows
        ['Label1', ...label1, 't16_label.txt'],
        ['Edit1', 70, 50, 't16_edit.txt'],
        ['Button1', 70, 92, 't16_Butt.txt'],
        ['GroupBox1', 70, 189, 't16_groupbox.txt'], // in its frame, below its radio buttons
        ['RadioButton3', 215, 152, 't16_RadioButton.txt'],
        ['CheckBox2', 200, 216, 't16_checkbox.txt'],
        ['Memo1', 70, 300, 't16_memo.txt'],
        ['Image1', 70, 380, 't16_Imag2.txt'],
        ['TrackBar1', 120, 465, 't16_trackbar.txt'], // beside the thumb: the position moves
        ['SpinEdit1', 40, 516, 't16_spinedit.txt'],
    ];
    await withPage(countedFiles, async url => {
        const page = await open(url);
        assert.equal(await paneLines(page), fileLines['t16_zadani.txt'], 'the assignment is not in the pane');
        await clickAt(page, ...label1);
        assert.equal(await paneLines(page), fileLines['t16_zadani.txt'], 'a click with the switch off loaded a file');
        await clickAt(page, ...switchOn);
        for (const [sample, x, y, file] of samples) {
            await clickAt(page, x, y);
            assert.equal(await paneLines(page), fileLines[file], `${sample} did not show ${file}`);
        }
        await page.context().close();
    });
});

test('the gauge takes its colour from the track bar in the mode chosen', async () => {
    await withPage(() => {}, async url => {
        const page = await open(url);
        assert.deepEqual(await colourAt(page, ...gaugeFill), white, 'the gauge is not empty at start');
        const toTrackBar = async (...keys) => { await clickAt(page, 120, 465); await press(page, 'Home', ...keys); };
        await toTrackBar(...Array(7).fill('ArrowRight'));
        assert.deepEqual(await colourAt(page, ...gaugeFill), black, 'no mode chosen: the bar is not black');
        await clickAt(page, 215, 176); // "Guage barevná"
        for (const [position, colour] of [[7, yellow], [16, red], [6, green], [0, white], [20, red]]) {
            await toTrackBar(...Array(position).fill('ArrowRight'));
            assert.deepEqual(await colourAt(page, ...gaugeFill), colour, `the bar at ${position}`);
        }
        const full = await colourAt(page, 190 + 130, 455);
        assert.deepEqual(full, red, 'at 20 the bar is not full');
        await clickAt(page, 215, 152); // "Guage černá"
        await toTrackBar('End');
        assert.deepEqual(await colourAt(page, ...gaugeFill), black, '"Guage černá" did not make the bar black');
        await page.context().close();
    });
});

test('the pixel noise fills the picture with dots of colours short of full', async () => {
    await withPage(() => {}, async url => {
        const page = await open(url);
        const first = await noiseDots(page);
        await page.waitForTimeout(2000);
        const later = await noiseDots(page);
        assert.ok(later.length > first.length + 100, `the picture did not fill (${first.length}, then ${later.length} dots)`);
        assert.ok(later.every(colour => colour.every(channel => channel < 255)), 'a dot has a component of 255');
        assert.ok(new Set(later.map(String)).size > 100, 'the dots are not of many colours');
        await page.context().close();
    });
});

test('on a touch screen a tap operates a sample and a drag moves the track bar', async () => {
    await withPage(countedFiles, async url => {
        const page = await open(url, 'cs-CZ', { hasTouch: true });
        const context = page.context();
        const box = await page.locator('#screen').boundingBox();
        const tap = async (x, y) => { await page.touchscreen.tap(box.x + x, box.y + y); await page.waitForTimeout(700); };
        await tap(...switchOn);
        await tap(...label1);
        assert.equal(await paneLines(page), fileLines['t16_label.txt'], 'a tap on Label1 did not show its file');
        // A finger put on the thumb (at position 0, the left end) and drawn to the right end.
        const cdp = await context.newCDPSession(page);
        const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', {
            type, touchPoints: type === 'touchEnd' ? [] : [{ x: box.x + x, y: box.y + 465 }] });
        await touch('touchStart', 22);
        for (let x = 30; x <= 150; x += 10) {
            await touch('touchMove', x);
            await page.waitForTimeout(30);
        }
        await touch('touchEnd');
        await page.waitForTimeout(700);
        assert.deepEqual(await colourAt(page, 190 + 130, 455), black, 'the drag did not fill the gauge');
        assert.equal(await paneLines(page), fileLines['t16_trackbar.txt'], 'the drag did not show the track bar\'s file');
        await context.close();
    });
});

test('moving the focus with the keyboard loads nothing and chooses nothing', async () => {
    await withPage(countedFiles, async url => {
        const page = await open(url);
        await clickAt(page, ...switchOn);
        const before = await region(page, 190, 128, 136, 90); // GroupBox2 and CheckBox2
        for (let tab = 0; tab < 15; ++tab) // once round the tab order, back to the switch
            await press(page, 'Tab');
        for (let tab = 0; tab < 15; ++tab)
            await press(page, 'Shift+Tab');
        assert.equal(await paneLines(page), fileLines['t16_zadani.txt'], 'a focus change loaded a file');
        assert.ok((await region(page, 190, 128, 136, 90)).equals(before), 'a focus change chose a mode or ticked a box');
        await page.context().close();
    });
});

test('a screen reader meets the controls by their Czech names, with their hints', async () => {
    await withPage(() => {}, async url => {
        const page = await open(url);
        // Qt builds the elements a screen reader reads when its hidden button at the window's start is pressed.
        await page.getByRole('button', { name: 'Zapnout čtečku obrazovky' }).dispatchEvent('click');
        await page.waitForTimeout(1000);
        // The browser's own accessibility tree, as a screen reader gets it.
        const cdp = await page.context().newCDPSession(page);
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const found = nodes.filter(node => !node.ignored)
                           .map(node => [node.role?.value, node.name?.value, node.description?.value ?? '']);
        for (const expected of [
            ['checkbox', 'Zobrazit zdrojový kód', ''],
            ['checkbox', 'Světlo/Tma', 'Ukázka použití komponenty CheckBox, vlastnost Checked'],
            ['radio', 'Guage černá', 'Ukázka využití přepínačů'],
            ['radio', 'Guage barevná', 'Ukázka využití přepínačů'],
            ['button', 'Button1', 'Ukázka komponenty typu Button'],
            ['slider', 'TrackBar1', 'Ukázka komponenty typu TrackBar'],
            ['spinbutton', 'SpinEdit1', 'Ukázka komponenty typu Spinedit'],
        ])
            assert.ok(found.some(node => node.join('|') === expected.join('|')),
                      `no ${expected[0]} "${expected[1]}" (${expected[2]}) in ${JSON.stringify(found.filter(node => node[0] === expected[0]))}`);
        await page.context().close();
    });
});
