// A school's network may answer a request for a text file with a web page (its login or error page,
// often with status 200): such an answer is not the file. Used by the page (start.js) and by its
// offline keeper (sw.js).
'use strict';

function isWebPageInstead(contentType, bytes) {
    if (/^text\/html/i.test(contentType ?? ''))
        return true;
    // Served under a wrong type, a web page still begins as one (after a byte order mark and blanks).
    const start = new TextDecoder('latin1').decode(bytes.subarray(0, 256)).replace(/^\u00EF\u00BB\u00BF/, '').trimStart();
    return /^<(!doctype\s+html|html[\s>]|head[\s>])/i.test(start);
}
