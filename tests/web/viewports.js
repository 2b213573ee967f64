// The viewports pupils meet (CSS pixels), and the scale the page shows the window at in each, the same
// in every engine (the footer is a line of its own height, two at 390 wide, where the width decides):
// Chromebooks at 100 % and 150 %, a Windows laptop at 150 % with the bookmarks bar, an iPad mini
// upright, an iPad sideways, a phone sideways and upright. Below 1 a scale is a whole number of 200ths,
// so that the window is whole device pixels wide and high.
'use strict';

const viewports = [
    { width: 1366, height: 633, scale: 1 },
    { width: 1280, height: 587, scale: 0.94 },
    { width: 1280, height: 577, scale: 0.92 },
    { width: 744, height: 1000, scale: 0.93 },
    { width: 1024, height: 700, scale: 1 },
    { width: 844, height: 390, scale: 0.61 },
    { width: 390, height: 844, scale: 0.485 },
];

const viewport = (width, height) => viewports.find(v => v.width === width && v.height === height);

module.exports = { viewports, viewport };
