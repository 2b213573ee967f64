// Keeps the page for a lesson without network: its files in a cache named by the program's version.
//  - The program's files (the page, the program, Qt's loader, the notices) come from the cache: they
//    change only with a version.
//  - The text files and their list come from the network first, so that a teacher's edit shows at
//    the next load, and from the cache when the network does not answer (or answers with a web page
//    in their place, as a school's login page does).
// A new version (this file changes with it) fetches its files whole into a cache of its own, and
// replaces the old one only when the page tells it to, once it has loaded: never a mix of the two.
'use strict';
importScripts('web-page.js');

const version = '@VERSION@';
const cacheName = 'komponenty-' + version;
const programFiles = [@PROGRAM_FILES@];
const textFiles = [@TEXT_FILES@];
// What a first visit's page has fetched before this worker is installed (kept at once, as the worker
// is installed); the rest is kept when the page has loaded it (keepFirstVisit).
const firstVisitFiles = ['./', 'index.html', @FIRST_VISIT_FILES@];

const fileName = url => decodeURIComponent(new URL(url).pathname.split('/').pop()) || 'index.html';

self.addEventListener('install', event => event.waitUntil((async () => {
    const older = (await caches.keys()).some(name => name.startsWith('komponenty-') && name !== cacheName);
    const cache = await caches.open(cacheName);
    // An update fetches the new version whole, from the server rather than the browser's cache.
    const files = older ? ['./', ...programFiles, ...textFiles] : firstVisitFiles;
    await cache.addAll(files.map(file => new Request(file, { cache: 'reload' })));
    if (!older)
        await self.skipWaiting(); // nothing to replace: take the first page over at once
})()));

// What the first visit's page loaded before this worker took it over, once the program runs: from the
// browser's HTTP cache, where that page has just put it, so that the program is not fetched twice.
async function keepFirstVisit() {
    const cache = await caches.open(cacheName);
    for (const file of [...programFiles, 'soubory.json', ...textFiles]) {
        if (await cache.match(file))
            continue;
        try {
            const response = await fetch(new Request(file, { cache: 'force-cache' }));
            if (response.ok && (programFiles.includes(file) || !(await isWebPage(response))))
                await cache.put(file, response);
        } catch {
            // not kept: the next visit fetches it
        }
    }
}

self.addEventListener('message', event => {
    if (event.data === 'activate')
        self.skipWaiting();
    else if (event.data === 'keep')
        event.waitUntil(keepFirstVisit());
});

self.addEventListener('activate', event => event.waitUntil((async () => {
    for (const name of await caches.keys())
        if (name.startsWith('komponenty-') && name !== cacheName)
            await caches.delete(name);
    await self.clients.claim();
})()));

const isWebPage = async response =>
    isWebPageInstead(response.headers.get('Content-Type'), new Uint8Array(await response.clone().arrayBuffer()));

async function fromNetworkFirst(request) {
    const cache = await caches.open(cacheName);
    try {
        const response = await fetch(request);
        if (response.ok && !(await isWebPage(response))) {
            await cache.put(fileName(request.url), response.clone());
            return response;
        }
        if (response.status === 404)
            return response; // the teacher took it away
        return (await cache.match(fileName(request.url))) ?? response;
    } catch (error) {
        const kept = await cache.match(fileName(request.url));
        if (kept)
            return kept;
        throw error;
    }
}

async function fromCacheFirst(request) {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept)
        return kept;
    const response = await fetch(request);
    if (response.ok)
        await cache.put(request, response.clone());
    return response;
}

self.addEventListener('fetch', event => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    const name = fileName(event.request.url);
    if (name === 'soubory.json' || textFiles.includes(name) || /\.txt$/i.test(name) && !programFiles.includes(name))
        event.respondWith(fromNetworkFirst(event.request));
    else if (event.request.mode === 'navigate' || programFiles.includes(name))
        event.respondWith(fromCacheFirst(event.request.mode === 'navigate' ? new Request('./') : event.request));
});
