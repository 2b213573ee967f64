// What the page's scripts know of the web, shared with its offline keeper (sw.js). A school's network
// may answer a request for a text file with a web page (its login or error page, often with status
// 200): such an answer is not the file. And which browser engine runs the page.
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
