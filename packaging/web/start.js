// Starts komponenty in the page. Its text files lie beside the page, as they lie beside the program on
// a desktop: they are fetched while the program loads (asking the server each time, so that a
// teacher's edit shows) and put into the program's working directory before it starts. A file that
// does not come (not on the server, no answer in time, or a web page in its place, such as a school's
// login page) is left out, and the program reports it missing as it does on a desktop. Nothing of
// this stops the program's start; what the page says is Czech.
'use strict';

// A text file is a few kilobytes: a server that has not sent it whole within 10 s, on a link
// that brings the program's megabytes, is not going to. Past this the file counts as missing.
const fileTimeout = 10000;

const messages = {
    noList: 'Seznam textových souborů (soubory.json) se nepodařilo načíst, a tak se ukázky spustí bez nich.',
    failed: 'Komponenty se nepodařilo načíst. Zkontrolujte připojení k síti a načtěte stránku znovu.',
    crashed: 'Komponenty skončily chybou. Načtěte stránku znovu.',
    ended: 'Komponenty skončily.',
};

// The body of a response that is what was asked for: not an error, not late, not a web page.
async function fetchBytes(name) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), fileTimeout);
    try {
        const response = await fetch(encodeURIComponent(name), { cache: 'no-cache', signal: abort.signal });
        if (!response.ok)
            return null;
        const bytes = new Uint8Array(await response.arrayBuffer());
        return isWebPageInstead(response.headers.get('Content-Type'), bytes) ? null : bytes;
    } catch (error) {
        return null;
    } finally {
        clearTimeout(timer);
    }
}

// The list of text files; null when there is none to be had.
async function fetchFileList() {
    const bytes = await fetchBytes('soubory.json');
    try {
        const names = bytes && JSON.parse(new TextDecoder().decode(bytes));
        return Array.isArray(names) ? names.filter(name => typeof name === 'string' && /^[^/\\]+$/.test(name) && name !== '.' && name !== '..') : null;
    } catch (error) {
        return null;
    }
}

async function fetchTextFiles(say) {
    const names = await fetchFileList();
    if (!names) {
        say(messages.noList);
        return [];
    }
    const fetched = await Promise.all(names.map(async name => [name, await fetchBytes(name)]));
    return fetched.filter(([, bytes]) => bytes !== null);
}

// The page works offline once it has been opened (sw.js keeps its files). The keeper is registered
// only once the program has loaded: installed earlier, it would take the page over in the middle of
// the start and pass the program's megabytes through itself (on two cores WebKit's start took half
// as long again). On a first visit it is then told to keep what the page has loaded, which the
// browser has at hand (the program is not fetched twice).
async function offlineKeeper() {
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

function loadScript(source) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = source;
        script.onload = resolve;
        script.onerror = () => reject(new Error('no ' + source));
        document.body.append(script);
    });
}

async function start() {
    const loading = document.getElementById('loading');
    const status = document.getElementById('status');
    const notice = document.getElementById('notice');
    const frame = document.getElementById('frame');
    const screen = document.getElementById('screen');
    fitWindow(frame, screen);
    watchAccessibleElements(screen);
    if (readsNoLiveRegion())
        mirrorSpeechToFocus(document.getElementById('spoken'));
    const say = text => {
        notice.textContent = text;
        notice.hidden = false;
    };
    const failed = error => {
        status.textContent = messages.failed;
        console.error(error);
    };
    const files = fetchTextFiles(say);
    try {
        await loadScript('komponenty.js');
        await qtLoad({
            thisProgram: 'komponenty', // the program's name (argv[0]): its error box's title
            qt: {
                containerElements: [screen],
                entryFunction: window.komponenty_entry,
                onLoaded: () => {
                    loading.hidden = true;
                    frame.hidden = false;
                    offlineKeeper().then(registration => {
                        if (registration) {
                            keepWhatWasLoaded();
                            takeOverNewVersion(registration);
                        }
                    });
                },
                onExit: exit => {
                    status.textContent = exit.crashed ? messages.crashed : messages.ended;
                    if (exit.crashed)
                        console.error(exit.text);
                    frame.hidden = true;
                    loading.hidden = false;
                },
            },
            // The program starts once its files are in place.
            preRun: [instance => {
                instance.addRunDependency('text-files');
                files.then(fetched => {
                    const folder = instance.FS.cwd();
                    for (const [name, bytes] of fetched)
                        instance.FS.writeFile(folder + '/' + name, bytes);
                }).finally(() => instance.removeRunDependency('text-files'));
            }],
        });
    } catch (error) {
        failed(error);
    }
}

start();
