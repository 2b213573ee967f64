// The program's own files (the loader, the program's script, the program) fetched under a watch: a
// download that brings no byte for a while is given up as stalled instead of being waited for for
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
        super(`${name}: no byte for ${stallTimeout / 1000} s`);
        this.name = 'Stalled';
    }
}

// A file's answer, and its body as a stream that fails where the download stalls, and read(use),
// which answers use(body), failing with Stalled where it stalled (what reads a stream that failed
// has its own error for it); onBytes(count) is told the size of every piece as it comes (the bytes after decompression). The
// download ends, too, when stop (an AbortSignal) is given.
async function watchedFetch(name, { onBytes = () => {}, stop } = {}) {
    const abort = new AbortController();
    stop?.addEventListener('abort', () => abort.abort());
    let stalled = false;
    let timer;
    const watch = () => {
        clearTimeout(timer);
        timer = setTimeout(() => {
            stalled = true;
            abort.abort();
        }, stallTimeout);
    };
    const failure = error => stalled ? new Stalled(name) : error;
    watch();
    let response;
    try {
        response = await fetch(name, { signal: abort.signal });
    } catch (error) {
        clearTimeout(timer);
        throw failure(error);
    }
    if (!response.ok) {
        clearTimeout(timer);
        abort.abort();
        throw new Error(`${name}: the server answered ${response.status}`);
    }
    const reader = response.body.getReader();
    const body = new ReadableStream({
        async pull(controller) {
            try {
                const { done, value } = await reader.read();
                if (done) {
                    clearTimeout(timer);
                    controller.close();
                    return;
                }
                watch();
                onBytes(value.byteLength);
                controller.enqueue(value);
            } catch (error) {
                clearTimeout(timer);
                controller.error(error);
            }
        },
        cancel(reason) {
            clearTimeout(timer);
            return reader.cancel(reason);
        },
    });
    const read = async use => {
        try {
            return await use(body);
        } catch (error) {
            throw failure(error);
        }
    };
    return { response, body, read };
}

// A script of the page fetched under the watch, then run as the page's scripts run.
async function loadWatchedScript(name, stop) {
    const { read } = await watchedFetch(name, { stop });
    const script = document.createElement('script');
    script.textContent = await read(body => new Response(body).text());
    document.body.append(script);
}

// The program compiled as it downloads. progress(come, total), as the bytes come, counts them as the
// network brings them: where the server compresses the program and says how much it sends, the share
// of the program that has come is shown as that share of what is sent (the browser hands over the
// bytes decompressed); the total is what the server says it sends, else the program's known size.
async function compileProgram(knownSize, progress, stop) {
    let come = 0, total = knownSize, share = 1;
    const onBytes = count => {
        come += count;
        progress(Math.min(total, Math.round(come * share)), total);
    };
    const { response, read } = await watchedFetch('komponenty.wasm', { onBytes, stop });
    const sent = Number(response.headers.get('Content-Length'));
    if (sent > 0) {
        total = sent;
        if (response.headers.get('Content-Encoding'))
            share = sent / knownSize;
    }
    progress(0, total);
    return read(async body => {
        // (Typed here, so that a server that sends the program under another type still starts it.)
        const program = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
        return WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(program)
            : WebAssembly.compile(await program.arrayBuffer());
    });
}
