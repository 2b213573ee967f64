// The page's half of its offline keeper (sw.js, the worker's half, keeps the files): registering it
// once the program has loaded, telling it to keep what a first visit loaded, taking a new version over,
// and whether it has the program already.
'use strict';

// The page works offline once it has been opened (sw.js keeps its files). The keeper is registered
// only once the program has loaded: installed earlier, it would take the page over in the middle of
// the start and pass the program's megabytes through itself (on two cores WebKit's start took half
// as long again). On a first visit it is then told to keep what the page has loaded, which the
// browser has at hand (the program is not fetched twice).
async function registerOfflineKeeper() {
    if (!('serviceWorker' in navigator))
        return;
    try {
        return await navigator.serviceWorker.register('sw.js');
    } catch (error) {
        console.warn('The page will not work offline:', error); // e.g. over plain HTTP from a school's server
    }
}

async function keepWhatWasLoaded() {
    (await navigator.serviceWorker.ready).active?.postMessage('keep');
}

// A new version found on the server is taken over once this page has all it needs of the old one:
// the next load is the new version whole.
function takeOverNewVersion(registration) {
    const activate = worker => {
        if (worker.state === 'installed')
            worker.postMessage('activate');
        else
            worker.addEventListener('statechange', () => worker.state === 'installed' && worker.postMessage('activate'));
    };
    if (registration.waiting || registration.installing)
        activate(registration.waiting || registration.installing);
    registration.addEventListener('updatefound', () => activate(registration.installing));
}

// Whether the offline keeper has the program: then nothing is downloaded.
async function programKept() {
    try {
        return Boolean(navigator.serviceWorker?.controller && await caches.match('komponenty.wasm'));
    } catch (error) {
        return false;
    }
}

// Once the program has loaded: the keeper registered, told to keep what this visit loaded, and a new
// version it finds taken over.
async function keepPageOffline() {
    const registration = await registerOfflineKeeper();
    if (registration) {
        keepWhatWasLoaded();
        takeOverNewVersion(registration);
    }
}
