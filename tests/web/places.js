// The places in the window that the browser's tests and benchmark point at or read, from the one
// list that the scripts use too (tools/window-places.txt, checked against the window by tst_layout):
// place(name) -> { x, y, width, height, middle: [x, y] } in the window's client area at scale 1.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const places = new Map(fs.readFileSync(path.join(__dirname, '../../tools/window-places.txt'), 'utf8')
    .split('\n').filter(line => line.trim() && !line.startsWith('#'))
    .map(line => {
        const [name, , ...numbers] = line.trim().split(/\s+/);
        const [x, y, width, height] = numbers.slice(0, 4).map(Number);
        return [name, { x, y, width, height, middle: [x + Math.floor(width / 2), y + Math.floor(height / 2)] }];
    }));

function place(name) {
    if (!places.has(name))
        throw new Error(`no place named ${name} in tools/window-places.txt`);
    return places.get(name);
}

module.exports = { place };
