// What the page's scripts share, some of it with its offline keeper (sw.js): a school's network may
// answer a request for a text file with a web page (its login or error page, often with status 200),
// and such an answer is not the file; which browser engine runs the page; where Qt puts the window.
'use strict';

function isWebPageInstead(contentType, bytes) {
    if (/^text\/html/i.test(contentType ?? ''))
        return true;
    // Served under a wrong type, a web page still begins as one (after a byte order mark and blanks).
    const start = new TextDecoder('latin1').decode(bytes.subarray(0, 256)).replace(/^\u00EF\u00BB\u00BF/, '').trimStart();
    return /^<(!doctype\s+html|html[\s>]|head[\s>])/i.test(start);
}

// Whether the browser's engine is WebKit (Safari's, Epiphany's, every browser's on an iPad), which
// some of the page's ways differ for.
function engineIsWebKit() {
    return /AppleWebKit/.test(navigator.userAgent) && !/(Chrome|Chromium|Edg)\//.test(navigator.userAgent);
}

// Qt attaches a shadow root of its own to a container that it puts into the page's screen element,
// and draws the screen's windows in it: that root, once Qt has made it.
function qtShadowRoot(screen) {
    return screen.querySelector('#qt-shadow-container')?.shadowRoot ?? null;
}
