// komponenty's page in real browsers: the three engines Debian carries (tests/web/engines.js), the
// folder served from the loopback address. What the learner sees is read from screenshots. Every test
// runs in every engine; what an engine's driver cannot do is skipped with the reason.
//
// Usage: node --test tests/web/page.test.js   with KOMPONENTY_WEB_FOLDER naming the page's folder and,
//        if not all three, KOMPONENTY_WEB_ENGINES naming the engines (chromium,firefox,webkit)
'use strict';
const { describe, test: nodeTest, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { PNG } = require('playwright-core/lib/utilsBundle'); // the PNG decoder playwright carries
const { engineNames, launch, engineTest } = require('./engines');
const { serveCopy, keptWhole } = require('./server');
const { randomInput } = require('./random-input');
const { place } = require('./places');
const { viewports, viewport } = require('./viewports');

// A place's rectangle as the helpers below take it: x, y, width, height.
const area = name => { const { x, y, width, height } = place(name); return [x, y, width, height]; };

const folder = process.env.KOMPONENTY_WEB_FOLDER;
const engines = (process.env.KOMPONENTY_WEB_ENGINES || engineNames.join(',')).split(',');
const pause = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

// A copy of the page's folder, changed by change(copy), served while use(url, server, copy) runs.
const withPage = (change, use, serverOptions) => serveCopy(folder, change, use, serverOptions);

// Resolves when Qt has taken over the screen, and the first paints are done.
async function started(page) {
    await page.waitFor(() => document.getElementById('loading')?.hidden === true);
    await pause(1500);
}

// Where the window is in the viewport, and at what scale the page shows it.
function windowBox(page) {
    return page.evaluate(() => {
        const frame = document.getElementById('frame');
        const box = frame.getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height, scale: Number(frame.dataset.scale) };
    });
}

// A region of the window's client area (in the window's own pixels) as PNG bytes.
async function region(page, x, y, width, height) {
    const box = await windowBox(page);
    return page.screenshot({ x: box.x + x * box.scale, y: box.y + y * box.scale,
                            width: Math.max(1, width * box.scale), height: Math.max(1, height * box.scale) });
}

async function clickAt(page, x, y) {
    const box = await windowBox(page);
    await page.click(box.x + x * box.scale, box.y + y * box.scale);
    await pause(700);
}

async function press(page, ...keys) {
    for (const key of keys)
        await page.press(key);
    await pause(300);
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

// The lines of text the pane shows: bands of the screenshot's rows with dark ink, two rows or more
// without ink between them (read at the screenshot's own pixels, so that a window scaled down keeps
// its gaps; drawn at half size, a row inside a line's letters may have no pixel dark enough).
async function paneLines(page) {
    const image = PNG.sync.read(await region(page, ...area('pane-inside')));
    let lines = 0;
    let blankRows = 2;
    for (let y = 0; y < image.height; ++y) {
        let ink = false;
        for (let i = y * image.width * 4; i < (y + 1) * image.width * 4 && !ink; i += 4)
            ink = image.data[i] < 128 && image.data[i + 1] < 128 && image.data[i + 2] < 128;
        if (ink && blankRows >= 2)
            ++lines;
        blankRows = ink ? 0 : blankRows + 1;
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
    const picture = await pixels(page, ...area('noise-picture'));
    const found = [];
    for (let y = 0; y < picture.height; ++y)
        for (let x = 0; x < picture.width; ++x)
            if ((x > 40 || y > 16) && !picture.at(x, y).every(channel => channel === 255))
                found.push(picture.at(x, y));
    return found;
}

// Runs in the page: a band of the window (in its own pixels) as the program drew it, read from its
// canvas, with the canvas's width in device pixels. (The window's canvas is the largest in Qt's
// shadow root, and covers the window from its top left corner.)
function canvasBand([x, y, width, height]) {
    const canvases = [...document.querySelector('#screen #qt-shadow-container').shadowRoot.querySelectorAll('canvas')];
    const canvas = canvases.sort((a, b) => b.width * b.height - a.width * a.height)[0];
    const perPixel = canvas.width / 800;
    const copy = document.createElement('canvas');
    [copy.width, copy.height] = [Math.round(width * perPixel), Math.round(height * perPixel)];
    copy.getContext('2d').drawImage(canvas, Math.round(x * perPixel), Math.round(y * perPixel), copy.width, copy.height,
                                    0, 0, copy.width, copy.height);
    return { canvasWidth: canvas.width, png: copy.toDataURL('image/png') };
}

// The mean difference of two pictures' colours (0-255, the largest of a pixel's channels), at the
// shift of up to a pixel each way that makes them most alike, over what both cover.
function bestAlignment(a, b) {
    let best = Infinity;
    for (let dy = -1; dy <= 1; ++dy) for (let dx = -1; dx <= 1; ++dx) {
        let sum = 0, count = 0;
        for (let y = 1; y < Math.min(a.height, b.height) - 1; ++y)
            for (let x = 1; x < Math.min(a.width, b.width) - 1; ++x) {
                const i = (y * a.width + x) * 4, j = ((y + dy) * b.width + x + dx) * 4;
                sum += Math.max(...[0, 1, 2].map(c => Math.abs(a.data[i + c] - b.data[j + c])));
                ++count;
            }
        best = Math.min(best, sum / count);
    }
    return best;
}

const paneRegion = [...area('pane-inside').slice(0, 3), 120]; // the top of the pane, where a file's first lines are
const creditRegion = [0, 540, 800, 25]; // the strip below the pane, where the credit line is typed
const buttonFace = [239, 239, 239];
const switchOn = place('switch').middle; // CheckBox3, "Zobrazit zdrojový kód"
const label1 = place('label1').middle;
const gaugeFill = place('gauge-start').middle; // near the left end of Gauge1's bar, clear of its percentage
const gaugeEnd = place('gauge-end').middle;
const face = place('face').middle; // the window's face between the columns
const [black, green, yellow, red, white] = [[0, 0, 0], [0, 128, 0], [255, 255, 0], [255, 0, 0], [255, 255, 255]];


// The Czech letters of the text in Windows-1250; the rest is ASCII.
function windows1250(text) {
    const czech = { 'Ř': 0xD8, 'ř': 0xF8, 'í': 0xED, 'š': 0x9A, 'ž': 0x9E, 'ť': 0x9D, 'č': 0xE8, 'ý': 0xFD,
                    'ů': 0xF9, 'ň': 0xF2, 'ú': 0xFA, 'ě': 0xEC, 'ď': 0xEF, 'á': 0xE1, 'é': 0xE9, 'ó': 0xF3 };
    return Buffer.from([...text].map(c => czech[c] ?? c.charCodeAt(0)));
}

// The red of the error box's sign in the middle of the screen: the program reported a file missing.
async function errorBoxShown(page) {
    const image = PNG.sync.read(await region(page, ...area('window')));
    let red = 0;
    for (let i = 0; i < image.data.length; i += 4)
        if (image.data[i] > 200 && image.data[i + 1] < 80 && image.data[i + 2] < 80)
            ++red;
    return red > 50;
}


for (const engineName of engines) describe(engineName, () => {
    let engine;
    const test = engineTest(nodeTest, () => engine);
    before(async () => {
        assert.ok(folder && fs.existsSync(path.join(folder, 'index.html')), 'KOMPONENTY_WEB_FOLDER names no page');
        engine = await launch(engineName);
    });
    after(async () => engine?.close());

    const open = async (url, options = {}) => {
        const page = await engine.open(url, options);
        await started(page);
        return page;
    };

    test('the window is drawn at its size with its components at their stored places, at 100, 125 and 150 %', async t => {
        const scales = engine.can.fractionalScale ? [1, 1.25, 1.5] : [1];
        if (!engine.can.fractionalScale)
            t.diagnostic(`at 100 % only: ${engine.cannot.fractionalScale}`);
        for (const scale of scales) await withPage(() => {}, async url => {
            const page = await open(url, { scale });
            assert.equal(await page.evaluate(() => document.title), 'Základní komponenty');
            const box = await windowBox(page);
            assert.deepEqual([box.width, box.height, box.scale], [800, 600, 1]); // as FormCreate sizes it, with no frame
            // Drawn at the device's pixels, not enlarged from 800 x 600: the window's canvas has them all.
            const canvasWidths = await page.evaluate(() =>
                [...document.querySelector('#screen #qt-shadow-container').shadowRoot.querySelectorAll('canvas')].map(canvas => canvas.width));
            assert.ok(canvasWidths.includes(Math.round(800 * scale)), `at ${scale}: canvases ${canvasWidths} wide`);
            // Between the columns, the window's own colour (Qt's button face, as clBtnFace is); inside the
            // pane, a memo and an edit, white.
            assert.deepEqual(await colourAt(page, ...face), buttonFace);
            for (const [x, y] of ['pane-corner', 'memo1-blank', 'edit1-blank'].map(name => place(name).middle)) // off their texts
                assert.deepEqual(await colourAt(page, x, y), white, `(${x}, ${y}) is not white`);
            const scrolls = await page.evaluate(() => [document.documentElement.scrollWidth > innerWidth,
                                                       document.documentElement.scrollHeight > innerHeight]);
            assert.deepEqual(scrolls, [false, false], 'the page scrolls');
            await page.close();
        });
    });

    // Scaled down, the window is drawn by Qt for the device pixels it is shown on, and the browser shows
    // that picture as it is: a band of the pane's text in the screenshot is the program's own picture
    // of it (its canvas), pixel for pixel, up to a pixel's shift where the screenshot begins between
    // device pixels. A picture drawn at full size and shrunk differs throughout (WebKit drops rows of
    // pixels, Chromium and Firefox smooth them: a mean difference of 5 and more measured where it was
    // so); a picture shown as drawn differed by at most a unit of colour here, so the bound is 1.5.
    test('scaled down, the pane\'s text is shown as the program drew it for those pixels, at 1, 2 and 3 device pixels a pixel', async t => {
        const ratios = engine.can.fractionalScale ? [1, 2, 3] : [1];
        if (!engine.can.fractionalScale)
            t.diagnostic(`at 1 device pixel a pixel only: ${engine.cannot.fractionalScale}`);
        const band = [...area('pane-inside').slice(0, 3), 60]; // the pane's first lines of text
        for (const [width, height] of [[1280, 587], [744, 1000]]) for (const ratio of ratios) await withPage(() => {}, async url => {
            const at = `${width} x ${height} at ${ratio}`;
            const page = await open(url, { width, height, scale: ratio });
            await clickAt(page, ...switchOn);
            await clickAt(page, ...label1);
            const box = await windowBox(page);
            assert.ok(box.scale < 1, `${at}: not scaled`);
            const drawn = await page.evaluate(new Function(`return (${canvasBand})(${JSON.stringify(band)})`));
            assert.ok(Math.abs(drawn.canvasWidth - box.width * ratio) <= 1,
                      `${at}: drawn ${drawn.canvasWidth} device pixels wide, shown ${box.width * ratio}`);
            const program = PNG.sync.read(Buffer.from(drawn.png.split(',')[1], 'base64'));
            // The same band on the screen, cut at the device pixels where the canvas's band begins.
            const perPixel = drawn.canvasWidth / 800;
            const onDevice = (origin, offset) => (Math.round(origin * ratio) + Math.round(offset * perPixel)) / ratio;
            const shown = PNG.sync.read(await page.screenshot({ x: onDevice(box.x, band[0]), y: onDevice(box.y, band[1]),
                                                                width: program.width / ratio, height: program.height / ratio }));
            const difference = bestAlignment(program, shown);
            assert.ok(difference <= 1.5, `${at}: the shown text differs from the program's picture by ${difference.toFixed(2)} on average`);
            await page.close();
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
            await pause(350); // three letters more
            const after = await region(page, ...creditRegion);
            assert.ok(ink(after) > 50, `no letters below the pane (${ink(after)} pixels of ink)`);
            assert.ok(!before.equals(after), 'the line stood still');
            await page.close();
        });
    });

    test('a missing text file: the error box names it before the window is shown, and the window goes on', async () => {
        await withPage(copy => fs.rmSync(path.join(copy, 't16_zadani.txt')), async url => {
            const page = await open(url);
            assert.ok(await errorBoxShown(page), 'no error sign');
            // A screen reader hears the box as it comes up: its kind and title, its message, its button.
            assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#spoken p')].map(p => p.textContent)),
                             ['upozornění komponenty. Cannot open file "/t16_zadani.txt". No such file or directory.',
                              'OK, tlačítko.']);
            assert.notDeepEqual(await colourAt(page, ...face), buttonFace, 'the window was shown behind the box');
            // The clocks ticked while the box waited; once it is closed, the window is shown and lives.
            await press(page, 'Enter');
            await pause(700);
            assert.deepEqual(await colourAt(page, ...face), buttonFace, 'the window was not shown after the box');
            const first = await noiseDots(page);
            await pause(1000);
            assert.ok((await noiseDots(page)).length > first.length + 50, 'the pixel noise stands still after the box');
            await page.close();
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
                const page = await open(url, { locale });
                await clickAt(page, ...switchOn);
                await clickAt(page, ...label1);
                shown[name] = await region(page, ...paneRegion);
                if (process.env.KOMPONENTY_WEB_SHOTS)
                    fs.writeFileSync(path.join(process.env.KOMPONENTY_WEB_SHOTS, `${engineName} ${name}.png`), shown[name]);
                await page.close();
            });
        }
        assert.ok(shown['Windows-1250 under Czech'].equals(shown['UTF-8 under Czech']), 'a Czech browser misreads Windows-1250');
        assert.ok(!shown['Windows-1250 under English'].equals(shown['UTF-8 under Czech']), 'an English browser reads 1250 as 1250');
    });

    test('with the switch on, a click on each sample puts its file into the pane', async () => {
        const samples = [ // the sample, where it is clicked, the file it shows
            ['Label1', ...label1, 't16_label.txt'],
            ['Edit1', ...place('edit1').middle, 't16_edit.txt'],
            ['Button1', ...place('button1').middle, 't16_Butt.txt'],
            ['GroupBox1', ...place('groupbox1-below').middle, 't16_groupbox.txt'], // in its frame, below its radio buttons
            ['RadioButton3', ...place('guage-black').middle, 't16_RadioButton.txt'],
            ['CheckBox2', ...place('light-dark').middle, 't16_checkbox.txt'],
            ['Memo1', ...place('memo1').middle, 't16_memo.txt'],
            ['Image1', ...place('image1').middle, 't16_Imag2.txt'],
            ['TrackBar1', ...place('trackbar-groove').middle, 't16_trackbar.txt'], // beside the thumb: the position moves a page
            ['SpinEdit1', ...place('spinedit1').middle, 't16_spinedit.txt'],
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
            await page.close();
        });
    });

    test('the gauge takes its colour from the track bar in the mode chosen', async () => {
        await withPage(() => {}, async url => {
            const page = await open(url);
            assert.deepEqual(await colourAt(page, ...gaugeFill), white, 'the gauge is not empty at start');
            const toTrackBar = async (...keys) => { await clickAt(page, ...place('trackbar-groove').middle); await press(page, 'Home', ...keys); };
            await toTrackBar(...Array(7).fill('ArrowRight'));
            assert.deepEqual(await colourAt(page, ...gaugeFill), black, 'no mode chosen: the bar is not black');
            await clickAt(page, ...place('guage-colour').middle); // "Guage barevná"
            for (const [position, colour] of [[7, yellow], [16, red], [6, green], [0, white], [20, red]]) {
                await toTrackBar(...Array(position).fill('ArrowRight'));
                assert.deepEqual(await colourAt(page, ...gaugeFill), colour, `the bar at ${position}`);
            }
            assert.deepEqual(await colourAt(page, ...gaugeEnd), red, 'at 20 the bar is not full');
            await clickAt(page, ...place('guage-black').middle); // "Guage černá"
            await toTrackBar('End');
            assert.deepEqual(await colourAt(page, ...gaugeFill), black, '"Guage černá" did not make the bar black');
            await page.close();
        });
    });

    test('the pixel noise fills the picture with dots of colours short of full', async () => {
        await withPage(() => {}, async url => {
            const page = await open(url);
            const first = await noiseDots(page);
            await pause(2000);
            const later = await noiseDots(page);
            assert.ok(later.length > first.length + 100, `the picture did not fill (${first.length}, then ${later.length} dots)`);
            assert.ok(later.every(colour => colour.every(channel => channel < 255)), 'a dot has a component of 255');
            assert.ok(new Set(later.map(String)).size > 100, 'the dots are not of many colours');
            await page.close();
        });
    });

    test('on a touch screen a tap operates a sample and a drag moves the track bar', async t => {
        if (!engine.can.touch)
            return t.skip(engine.cannot.touch);
        await withPage(countedFiles, async url => {
            const page = await open(url, { touch: true });
            const box = await windowBox(page);
            const tap = async (x, y) => { await page.tap(box.x + x, box.y + y); await pause(700); };
            await tap(...switchOn);
            await tap(...label1);
            assert.equal(await paneLines(page), fileLines['t16_label.txt'], 'a tap on Label1 did not show its file');
            // A finger put on the thumb (at position 0, the left end) and drawn to the right end.
            await page.touchDrag(box.y + 465, Array.from({ length: 14 }, (_, i) => box.x + 22 + 10 * i));
            await pause(700);
            assert.deepEqual(await colourAt(page, ...gaugeEnd), black, 'the drag did not fill the gauge');
            assert.equal(await paneLines(page), fileLines['t16_trackbar.txt'], 'the drag did not show the track bar\'s file');
            await page.close();
        });
    });

    test('moving the focus with the keyboard loads nothing and chooses nothing', async () => {
        await withPage(countedFiles, async url => {
            const page = await open(url);
            await clickAt(page, ...switchOn);
            const before = await region(page, ...area('modes')); // GroupBox2 and CheckBox2
            for (let tab = 0; tab < 15; ++tab) // once round the tab order, back to the switch
                await press(page, 'Tab');
            for (let tab = 0; tab < 15; ++tab)
                await press(page, 'Shift+Tab');
            assert.equal(await paneLines(page), fileLines['t16_zadani.txt'], 'a focus change loaded a file');
            assert.ok((await region(page, ...area('modes'))).equals(before), 'a focus change chose a mode or ticked a box');
            await page.close();
        });
    });

    test('a screen reader meets the controls by their Czech names, with their hints', async t => {
        await withPage(() => {}, async url => {
            const page = await open(url);
            // Qt builds the elements a screen reader reads when its hidden button at the window's start is pressed.
            await page.evaluate(() => {
                const root = document.querySelector('#screen #qt-shadow-container').shadowRoot;
                [...root.querySelectorAll('button')].find(button => button.textContent === 'Zapnout čtečku obrazovky').click();
            });
            await pause(1000);
            let found;
            if (engine.can.accessibilityTree) {
                found = await page.accessibleNodes(); // the browser's own tree, as a screen reader gets it
            } else {
                // The elements the browser builds its tree from, with the roles their kinds have.
                t.diagnostic(`read from the page's elements: ${engine.cannot.accessibilityTree}`);
                found = await page.evaluate(() => {
                    const roles = { checkbox: 'checkbox', radio: 'radio', range: 'slider', number: 'spinbutton' };
                    const root = document.querySelector('#screen #qt-shadow-container').shadowRoot;
                    return [...root.querySelectorAll('input, button')].map(element => [
                        element.getAttribute('role') ?? (element.localName === 'button' ? 'button' : roles[element.type]),
                        element.getAttribute('aria-label') ?? element.textContent,
                        element.getAttribute('aria-description') ?? '']);
                });
            }
            for (const expected of [
                ['checkbox', 'Zobrazit zdrojový kód', ''],
                ['checkbox', 'Světlo/Tma', 'Ukázka použití komponenty CheckBox, vlastnost Checked'],
                ['radio', 'Guage černá', 'Ukázka využití přepínačů'],
                ['radio', 'Guage barevná', 'Ukázka využití přepínačů'],
                ['button', 'Button1', 'Ukázka komponenty typu Button'],
                ['slider', 'TrackBar1', 'Ukázka komponenty typu TrackBar'],
                ['spinbutton', 'SpinEdit1', 'Ukázka komponenty typu Spinedit'],
            ])
                assert.ok(found.some(node => node.slice(0, 3).join('|') === expected.join('|')),
                          `no ${expected[0]} "${expected[1]}" (${expected[2]}) in ${JSON.stringify(found.filter(node => node[0] === expected[0]))}`);
            await page.close();
        });
    });

    // The browser's focus stays on the window's canvas as the focus moves inside the window: what
    // a screen reader says of each stop comes from the page's live region, which the program fills.
    test('each stop of the tab chain reaches the screen reader: its name, role, state and hint', async t => {
        await withPage(() => {}, async url => {
            const page = await open(url);
            const spoken = () => page.evaluate(() => document.getElementById('spoken').textContent);
            // What the element with the browser's focus points at as its active descendant, for a
            // reader that reads no live region: its role and name.
            const pointedAt = () => page.evaluate(() => {
                let root = document, focused = document.activeElement;
                while (focused?.shadowRoot?.activeElement) {
                    root = focused.shadowRoot;
                    focused = root.activeElement;
                }
                const mirror = root.getElementById(focused?.getAttribute('aria-activedescendant') ?? '');
                return mirror ? [mirror.getAttribute('role'), mirror.getAttribute('aria-label')] : null;
            });
            await clickAt(page, ...face); // the keyboard's focus into the window
            const heard = [];
            for (let tab = 0; tab < 15; ++tab) {
                await press(page, 'Tab');
                heard.push(await spoken());
                // Only in WebKit, whose screen reader reads no live region: elsewhere it would be said twice.
                if (engineName !== 'webkit') {
                    assert.equal(await pointedAt(), null, `tab ${tab + 1}: a mirror of what is said beside the live region`);
                    continue;
                }
                const [role, name] = (await pointedAt()) ?? [];
                assert.equal(name, heard.at(-1), `tab ${tab + 1}: the focused element points at no mirror of what is said`);
                assert.equal(role, /, (text|otáčecí tlačítko),/.test(name) ? 'textbox' : 'option', `tab ${tab + 1}: the mirror's role for "${name}"`);
            }
            if (engine.can.accessibilityTree) {
                // The last of them as the browser's accessibility tree has it, which a screen reader
                // reads: in a polite live region, read out when it changes.
                const nodes = await page.accessibleNodes();
                assert.ok(nodes.some(([role, name, , live]) => role === 'StaticText' && name === heard.at(-1) && live === 'polite'),
                          `"${heard.at(-1)}" is not in a polite live region of the accessibility tree`);
            } else {
                t.diagnostic(`read from the live region's element: ${engine.cannot.accessibilityTree}`);
            }
            for (const expected of [
                'Button1, tlačítko. Ukázka komponenty typu Button.',
                'GroupBox1, panel. RadioButton1, rádiové tlačítko, nevybráno. Ukázka komponenty typu RadioButton.',
                'Světlo/Tma, zaškrtávací políčko, nezaškrtnuto. Ukázka použití komponenty CheckBox, vlastnost Checked.',
                'TrackBar1, posunovač, 0. Ukázka komponenty typu TrackBar.',
                'SpinEdit1, otáčecí tlačítko, 0. Ukázka komponenty typu Spinedit.',
                'Zobrazit zdrojový kód, zaškrtávací políčko, nezaškrtnuto.',
                'Edit1, text, Edit1. Ukázka  komponenty typu Edit.',
            ])
                assert.ok(heard.includes(expected), `not heard: "${expected}" in ${JSON.stringify(heard)}`);
            // Round to the switch and ticked with the keyboard: the new state is said.
            for (let tab = 0; tab < 20 && !(await spoken()).startsWith('Zobrazit zdrojový kód'); ++tab)
                await press(page, 'Tab');
            await press(page, ' ');
            assert.equal(await spoken(), 'zaškrtnuto');
            await page.close();
        });
    });

    test('at every viewport the window is whole, scaled to fit, and a click and a drag reach their controls', async () => {
        for (const { width, height, scale } of viewports) await withPage(countedFiles, async url => {
            const page = await open(url, { width, height });
            const at = `${width} x ${height}`;
            const box = await windowBox(page);
            assert.equal(box.scale, scale, `${at}: the scale`);
            assert.ok(Math.abs(box.width - 800 * box.scale) < 1 && Math.abs(box.height - 600 * box.scale) < 1, `${at}: ${box.width} x ${box.height}`);
            assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5,
                      `${at}: the window at ${JSON.stringify(box)} is cut`);
            const scrolls = await page.evaluate(() => [document.documentElement.scrollWidth > innerWidth,
                                                       document.documentElement.scrollHeight > innerHeight]);
            assert.deepEqual(scrolls, [false, false], `${at}: the page scrolls`);
            // Its corners drawn: the pane's bottom right and the face at the top left.
            assert.deepEqual(await colourAt(page, ...place('pane-corner').middle), white, `${at}: the pane's corner`);
            assert.deepEqual(await colourAt(page, 2, 2), buttonFace, `${at}: the window's corner`);
            await clickAt(page, ...switchOn);
            await clickAt(page, ...label1);
            assert.equal(await paneLines(page), fileLines['t16_label.txt'], `${at}: a click on Label1 did not show its file`);
            // The track bar's thumb drawn from its left end to its right end with the mouse.
            const drag = [[22, 465], ...Array.from({ length: 13 }, (_, i) => [30 + 10 * i, 465])]
                .map(([x, y]) => [box.x + x * box.scale, box.y + y * box.scale]);
            await page.drag(drag);
            await pause(700);
            assert.deepEqual(await colourAt(page, ...gaugeEnd), black, `${at}: the drag did not fill the gauge`);
            await page.close();
        });
    });

    test('the window follows the viewport: turned, narrowed, widened, left no room', async () => {
        await withPage(countedFiles, async url => {
            const page = await open(url, { width: 1366, height: 633 });
            await page.evaluate(() => {
                window.pageErrors = [];
                addEventListener('error', event => window.pageErrors.push(event.message));
            });
            // No room at all for the window (a viewport no taller than the footer): it keeps a scale,
            // and Qt is never told to draw at none (which threw "IndexSizeError" from its pictures).
            await page.setViewport(390, 30);
            await pause(700);
            assert.ok((await windowBox(page)).scale > 0, 'with no room, the window scaled to nothing');
            for (const { width, height, scale } of [viewport(390, 844), viewport(844, 390), viewport(1366, 633)]) {
                await page.setViewport(width, height);
                await pause(700);
                assert.equal((await windowBox(page)).scale, scale, `${width} x ${height}: the scale`);
                assert.deepEqual(await colourAt(page, ...place('pane-corner').middle), white, `${width} x ${height}: the pane's corner`);
            }
            await clickAt(page, ...switchOn);
            await clickAt(page, ...label1);
            assert.equal(await paneLines(page), fileLines['t16_label.txt'], 'after the turns a click on Label1 did not show its file');
            assert.deepEqual(await page.evaluate(() => window.pageErrors), [], 'errors in the page');
            await page.close();
        });
    });

    // The page's own part of these (every fault of the network and the server) is tested around a
    // stand-in program (shell.test.js); here, with Qt's loader and the program.
    test('the program on a school\'s slow link shows its progress; stalled, its button starts it', async () => {
        for (const [name, fault] of [['slow', { slow: 1300000 }], ['stalled', { stallAfter: 1000000 }]]) await withPage(() => {}, async (url, server, copy) => {
            const page = await engine.open(url);
            await page.evaluate(() => {
                const status = document.getElementById('status');
                window.statusSeen = [];
                new MutationObserver(() => window.statusSeen.push(status.textContent)).observe(status, { childList: true, subtree: true });
            });
            if (name === 'stalled') {
                await page.waitFor(() => !document.getElementById('again').hidden, 60000);
                const button = await page.evaluate(() => document.getElementById('again').getBoundingClientRect().toJSON());
                await page.click(button.x + button.width / 2, button.y + button.height / 2);
            }
            await started(page);
            const seen = await page.evaluate(() => window.statusSeen);
            assert.ok(seen.some(text => /^Načítá se: \d+,\d z \d+,\d MB$/.test(text)), `${name}: no progress shown: ${JSON.stringify(seen)}`);
            assert.equal(seen.at(-1), 'Spouští se…', `${name}: what it said last`);
            assert.deepEqual(await colourAt(page, ...face), buttonFace, `${name}: the window not drawn`);
            await page.close();
        }, { faults: { 'komponenty.wasm': fault } });
    });

    // A restless pupil's hands for two minutes (longer by hand: tests/web/random-input.js); the seed
    // from KOMPONENTY_WEB_SEED repeats a run.
    test('random input from a pupil\'s hands: the program alive at the end', async t => {
        const seconds = Number(process.env.KOMPONENTY_WEB_RANDOM_SECONDS || 120);
        const seed = Number(process.env.KOMPONENTY_WEB_SEED || Date.now() % 2147483647);
        t.diagnostic(`seed ${seed}, ${seconds} s`);
        await randomInput(engine, folder, { seconds, seed });
    });

    // The page's own part of these is tested around a stand-in program (shell.test.js); here, the program's.
    test('a list or a file that never comes: the program starts and reports the assignment missing', async () => {
        const noList = 'Seznam textových souborů (soubory.json) se nepodařilo načíst, a tak se ukázky spustí bez nich.';
        for (const [name, hold, notice] of [['the list never answered', ['soubory.json'], noList],
                                            ['the assignment never answered', ['t16_zadani.txt'], null]])
            await withPage(() => {}, async url => {
                const page = await open(url);
                assert.ok(await errorBoxShown(page), `${name}: the program did not report the assignment missing`);
                const shown = await page.evaluate(() => { const notice = document.getElementById('notice'); return notice.hidden ? null : notice.textContent; });
                assert.equal(shown, notice, `${name}: the page's notice`);
                await press(page, 'Enter');
                await pause(700);
                assert.deepEqual(await colourAt(page, ...face), buttonFace, `${name}: the window was not shown after the box`);
                await page.close();
            }, { hold });
    });

    // After one visit the page keeps its files for a lesson without the network; what the teacher took
    // away from the server is gone at the next load, as on the desktop: a text file is reported missing,
    // a list taken away gives the page's notice and the program starts without the files. Never the
    // kept copies of those.
    test('after one visit: without the network the kept files, a file or the list taken away gone', async t => {
        const noList = 'Seznam textových souborů (soubory.json) se nepodařilo načíst, a tak se ukázky spustí bez nich.';
        const rows = [
            ['the server unreachable', server => server.close(), { label1: fileLines['t16_label.txt'] }],
            ['Label1\'s file deleted on the server', (server, copy) => fs.rmSync(path.join(copy, 't16_label.txt')),
             { label1Missing: true }],
            ['the list deleted on the server', (server, copy) => fs.rmSync(path.join(copy, 'soubory.json')),
             { notice: noList, assignmentMissing: true }],
        ];
        for (const [name, takeAway, expected] of rows)
            await withPage(countedFiles, async (url, server, copy) => {
                const page = await open(url);
                if (!(await page.waitFor(() => Boolean(navigator.serviceWorker?.controller), 10000).then(() => true, () => false)))
                    return t.skip(`${engineName} gives the page no service worker through its driver`);
                await page.waitFor(keptWhole, 30000);
                await takeAway(server, copy);
                await page.reload();
                await started(page);
                const shown = await page.evaluate(() => { const notice = document.getElementById('notice'); return notice.hidden ? null : notice.textContent; });
                assert.equal(shown, expected.notice ?? null, `${name}: the page's notice`);
                assert.equal(await errorBoxShown(page), Boolean(expected.assignmentMissing), `${name}: the assignment reported missing or not`);
                if (expected.assignmentMissing) {
                    await press(page, 'Enter');
                    await pause(700);
                }
                await clickAt(page, ...switchOn);
                await clickAt(page, ...label1);
                if (expected.label1Missing || expected.assignmentMissing) {
                    assert.ok(await errorBoxShown(page), `${name}: Label1's file was not reported missing`);
                    assert.notEqual(await paneLines(page), fileLines['t16_label.txt'], `${name}: the kept copy of Label1's file shown`);
                } else {
                    assert.equal(await paneLines(page), expected.label1, `${name}: Label1's file not in the pane`);
                }
                await page.close();
            });
    });
});
