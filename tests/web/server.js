// A static web server on the loopback address for the page's tests and benchmarks, as a school's web
// server would serve the folder: files by name, with their types (the .wasm one as application/wasm,
// which the browser's streaming compilation needs), a file's precompressed copy beside it (.br, .gz)
// where the browser accepts it, and 404 for a file that is not there.
// serve(folder, { hold, port, faults }) -> { url, close, sent, answered }: the names in hold are never
// answered; sent counts the bytes of every body sent, by name, answered the answers; port, when given,
// is the one to serve on again. faults: { name: fault }, a network's or a server's fault in the first
// fault.times answers for that name (1 unless given), after which it is served as it is:
//   { slow: B }        the body at B bytes a second, in pieces of 16 kB
//   { stallAfter: B }  B bytes of the body, then nothing more, the connection kept open
//   { cutAfter: B }    B bytes of the body, then the connection closed
//   { status: S }      the answer S with no body
//   { silent: true }   no answer at all
//   { garbled: true }  the body with its bytes changed
// serveCopy(folder, change, use, options): a copy of the folder, changed, served while use runs.
// keptWhole: a page's test of its offline cache (below).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.json': 'application/json', '.svg': 'image/svg+xml',
    '.txt': 'text/plain', '.ttf': 'font/ttf', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// Sends a body under a fault (above).
function sendFaulty(response, headers, bytes, fault) {
    if (fault.silent)
        return;
    if (fault.status) {
        response.writeHead(fault.status).end();
        return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': bytes.length });
    if (fault.garbled) {
        response.end(bytes.map((byte, i) => byte ^ (i % 7 === 3 ? 0x5a : 0)));
        return;
    }
    const piece = 16384;
    const end = fault.stallAfter ?? fault.cutAfter ?? bytes.length;
    const interval = fault.slow ? 1000 * piece / fault.slow : 0;
    let at = 0;
    const next = () => {
        if (response.destroyed)
            return;
        if (at >= end) {
            if (fault.cutAfter !== undefined)
                response.socket?.destroy();
            else if (end === bytes.length)
                response.end();
            return; // stalled: the connection stays open with nothing more
        }
        const until = Math.min(end, at + piece);
        response.write(bytes.subarray(at, until));
        at = until;
        setTimeout(next, interval);
    };
    next();
}

function serve(folder, { hold = [], port = 0, faults = {} } = {}) {
    const faulted = new Map();
    const root = path.resolve(folder);
    const sent = new Map();
    const answered = new Map();
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const file = path.join(root, name === '/' ? 'index.html' : name);
        if (!file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (hold.includes(path.basename(file)))
            return; // no answer, ever
        const accepted = request.headers['accept-encoding'] ?? '';
        const [encoding, suffix] = encodings.find(([coding, ending]) =>
            accepted.includes(coding) && fs.existsSync(file + ending)) ?? [null, ''];
        fs.readFile(file + suffix, (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' };
            if (encoding) {
                headers['Content-Encoding'] = encoding;
                headers.Vary = 'Accept-Encoding';
            }
            const fault = faults[path.basename(file)];
            const times = faulted.get(path.basename(file)) ?? 0;
            if (fault && times < (fault.times ?? 1)) {
                faulted.set(path.basename(file), times + 1);
                sendFaulty(response, headers, bytes, fault);
                return;
            }
            response.writeHead(200, headers);
            response.end(bytes);
            sent.set(path.basename(file), (sent.get(path.basename(file)) ?? 0) + bytes.length);
            answered.set(path.basename(file), (answered.get(path.basename(file)) ?? 0) + 1);
        });
    });
    return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        answered,
        close: () => new Promise(done => {
            server.close(done);
            server.closeAllConnections();
        }),
    })));
}

// A copy of a page's folder, changed by change(copy), served while use(url, server, copy) runs.
async function serveCopy(folder, change, use, serverOptions = {}) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'komponenty-web-'));
    try {
        fs.cpSync(folder, copy, { recursive: true });
        change(copy);
        const server = await serve(copy, serverOptions);
        try {
            await use(server.url, server, copy);
        } finally {
            await server.close();
        }
    } finally {
        fs.rmSync(copy, { recursive: true, force: true });
    }
}

// Runs in a page of the served folder: whether its offline keeper holds, in one cache, the program and
// every text file that the folder's list names (what a lesson without network needs).
async function keptWhole() {
    const names = await caches.keys();
    if (names.length !== 1)
        return false;
    const kept = (await (await caches.open(names[0])).keys()).map(request => new URL(request.url).pathname.split('/').pop());
    const texts = await (await fetch('soubory.json', { cache: 'no-store' })).json();
    return ['komponenty.wasm', ...texts].every(name => kept.includes(name));
}

module.exports = { serve, serveCopy, keptWhole };
