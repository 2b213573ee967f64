// The program's own files (the loader, the program's script, the program) loaded under a watch: a
// download that brings nothing for a while is given up as stalled instead of being waited for for
// ever, and the program's bytes are counted as they come, for the page's progress bar.
'use strict';

// No byte for this long (the answer's head included), and a download counts as stalled. A slow link
// still brings something every moment: at a hundredth of the 1.3 MB/s that thirty pupils sharing a
// school's line get, a browser's 16 kB piece every second or so. A connection that has brought nothing
// for 20 s is lost: TCP has sent its segment again four times by then (after 1, 2, 4 and 8 s), and a
// Wi-Fi that moved a tablet to another access point took a few seconds. A pupil waits no longer.
const stallTimeout = 20000;

class Stalled extends Error {
    constructor(name) {
        super(`${name}: nothing came for ${stallTimeout / 1000} s`);
        this.name = 'Stalled';
    }
}

// A script of the page, loaded as the page's own scripts are (the browser compiles it as it comes).
// The loader and the program's script are a few tens of kilobytes: one not whole within the bound,
// on a link that is to bring the program's megabytes, counts as stalled.
function loadScript(name, stop) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        const timer = setTimeout(() => {
            script.remove();
            reject(new Stalled(name));
        }, stallTimeout);
        const end = outcome => () => {
            clearTimeout(timer);
            outcome();
        };
        script.src = name;
        script.onload = end(resolve);
        script.onerror = end(() => reject(new Error(`${name} did not load`)));
        stop?.addEventListener('abort', end(() => script.remove()));
        document.body.append(script);
    });
}

// The program compiled as it downloads. progress(come, total), as the bytes come, counts them as the
// network brings them, and downloaded() tells that all have come: where the server compresses the
// program and says how much it sends, the share of the program that has come is shown as that share
// of what is sent (the browser hands the page the bytes decompressed); the total is what the server
// says it sends, else the program's known size. The download ends, too, when stop (an AbortSignal)
// is given.
async function compileProgram(knownSize, { progress, downloaded }, stop) {
    const name = 'komponenty.wasm';
    const abort = new AbortController();
    stop?.addEventListener('abort', () => abort.abort());
    // The watch looks once a second at when the last piece came, rather than being set anew for each
    // of the thousands of pieces: they come on the page's main thread, where the program starts.
    let lastCame = performance.now(), stalled = false;
    const watch = setInterval(() => {
        if (performance.now() - lastCame > stallTimeout) {
            stalled = true;
            abort.abort();
        }
    }, 1000);
    // The count shown ten times a second (the page's bar and text).
    let total = knownSize, share = 1, shownAt = 0;
    const head = header => {
        const sent = Number(header('Content-Length'));
        if (sent > 0) {
            total = sent;
            if (header('Content-Encoding'))
                share = sent / knownSize;
        }
        progress(0, total);
    };
    const came = come => {
        lastCame = performance.now();
        if (lastCame - shownAt >= 100) {
            shownAt = lastCame;
            progress(Math.min(total, Math.round(come * share)), total);
        }
    };
    try {
        const compile = engineIsWebKit() ? compileWhole : compileAsItComes;
        return await compile(name, { head, came, downloaded, signal: abort.signal });
    } catch (error) {
        throw stalled ? new Stalled(name) : error; // (what read the download has its own word for it)
    } finally {
        clearInterval(watch);
    }
}

// The program compiled as it comes, each piece counted on its way.
async function compileAsItComes(name, { head, came, downloaded, signal }) {
    const response = await fetch(name, { signal });
    if (!response.ok)
        throw new Error(`${name}: the server answered ${response.status}`);
    head(header => response.headers.get(header));
    let come = 0;
    const counted = response.body.pipeThrough(new TransformStream({
        transform(piece, controller) {
            come += piece.byteLength;
            came(come);
            controller.enqueue(piece);
        },
        flush: downloaded,
    }));
    // (Typed here, so that a server that sends the program under another type still starts it.)
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
}

// WebKit's streams are written in JavaScript: a stream that the page reads on its way to the compiler
// took WebKitGTK 216 ms to the compiled program here, against 153 ms for its own fetch and 157 ms for an
// XMLHttpRequest, which counts its progress itself. There the program comes by XMLHttpRequest and is
// compiled once it is whole.
function compileWhole(name, { head, came, downloaded, signal }) {
    return new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        const ok = () => request.status >= 200 && request.status < 300;
        request.open('GET', name);
        request.responseType = 'arraybuffer';
        request.onreadystatechange = () => {
            if (request.readyState === XMLHttpRequest.HEADERS_RECEIVED && ok())
                head(header => request.getResponseHeader(header));
        };
        request.onprogress = event => came(event.loaded);
        request.onload = () => {
            if (!ok())
                return reject(new Error(`${name}: the server answered ${request.status}`));
            downloaded();
            resolve(WebAssembly.compile(request.response));
        };
        request.onerror = () => reject(new Error(`${name} did not load`));
        request.onabort = () => reject(new DOMException(`${name}: the download ended`, 'AbortError'));
        signal.addEventListener('abort', () => request.abort());
        request.send();
    });
}
