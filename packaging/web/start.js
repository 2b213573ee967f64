// Starts komponenty in the page, saying how far the program's download has come (download.js) and,
// where it stalls or fails, why, with a button that tries again. Its text files lie beside the page,
// as they lie beside the program on a desktop: they are fetched while the program loads (asking the
// server each time, so that a teacher's edit shows) and put into the program's working directory
// before it starts. A file that does not come (not on the server, no answer in time, or a web page in
// its place, such as a school's login page) is left out, and the program reports it missing as it
// does on a desktop. Nothing of this stops the program's start; what the page says is Czech.
'use strict';

// A text file is a few kilobytes: a server that has not sent it whole within 10 s, on a link
// that brings the program's megabytes, is not going to. Past this the file counts as missing.
const fileTimeout = 10000;

const messages = {
    noList: 'Seznam textových souborů (soubory.json) se nepodařilo načíst, a tak se ukázky spustí bez nich.',
    loading: 'Načítají se Komponenty…',
    downloading: (come, total) => `Načítá se: ${megabytes(come)} z ${megabytes(total)} MB`,
    starting: 'Spouští se…',
    failed: 'Komponenty se nepodařilo načíst. Zkontrolujte připojení k síti a zkuste to znovu.',
    stalled: 'Komponenty se přestaly načítat: ze sítě nepřišlo nic za 20 sekund. Zkontrolujte připojení k síti a zkuste to znovu.',
    crashed: 'Komponenty skončily chybou. Načtěte stránku znovu.',
    ended: 'Komponenty skončily.',
};

// Bytes as Czech megabytes with one decimal: 1,2.
const megabytes = bytes => (bytes / 1e6).toFixed(1).replace('.', ',');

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

// What the page shows while the program loads, said also to a screen reader (the status line is the
// page's status): how much of the program has come, then that it starts, or why it did not and a
// button that tries again. The line changes at most once a second while the bytes come, so that a
// screen reader has time to say it; the bar ten times a second.
function loadingView() {
    const loading = document.getElementById('loading');
    const spinner = loading.querySelector('.spinner');
    const status = document.getElementById('status');
    const bar = document.getElementById('progress');
    const again = document.getElementById('again');
    let saidAt = 0, pending = null, latest = '';
    const show = text => {
        clearTimeout(pending);
        pending = null;
        status.textContent = text;
        saidAt = performance.now();
    };
    return {
        knownSize: Number(bar.dataset.bytes),
        loading() {
            loading.hidden = false;
            spinner.hidden = false;
            bar.hidden = true;
            again.hidden = true;
            show(messages.loading);
        },
        downloading(come, total) {
            bar.hidden = false;
            bar.max = total;
            bar.value = come;
            // The latest count said within the second, also where no more comes (a stalled download).
            latest = messages.downloading(come, total);
            pending ??= setTimeout(() => show(latest), Math.max(0, 1000 - (performance.now() - saidAt)));
        },
        starting() {
            bar.hidden = true;
            show(messages.starting);
        },
        failed(text) {
            spinner.hidden = true;
            bar.hidden = true;
            show(text);
            again.hidden = false;
            again.focus();
        },
        ended(text) {
            spinner.hidden = true;
            bar.hidden = true;
            show(text);
            loading.hidden = false;
        },
        onAgain: tryAgain => again.addEventListener('click', tryAgain),
        hide: () => { loading.hidden = true; },
    };
}

function start() {
    const notice = document.getElementById('notice');
    const frame = document.getElementById('frame');
    const screen = document.getElementById('screen');
    const view = loadingView();
    fitWindow(frame, screen);
    watchAccessibleElements(screen);
    if (readsNoLiveRegion())
        mirrorSpeechToFocus(document.getElementById('spoken'));
    const say = text => {
        notice.textContent = text;
        notice.hidden = false;
    };

    // One try at loading and starting the program; a failed one is tried again from the start.
    let tries = 0;
    const attempt = async () => {
        // A try again asks for the scripts under an address of its own: under their own, a browser may
        // hand them the first try's download, still stalled.
        const thisTry = ++tries;
        const address = name => thisTry > 1 ? `${name}?try=${thisTry}` : name;
        view.loading();
        notice.hidden = true;
        let loaded = false;
        const kept = await programKept();
        if (kept)
            view.starting();
        const stop = new AbortController();
        const program = compileProgram(view.knownSize, {
            progress: (come, total) => kept || view.downloading(come, total),
            downloaded: () => view.starting(),
        }, stop.signal);
        program.catch(() => {}); // (its failure is the load's, reported below)
        const files = fetchTextFiles(say);
        try {
            await Promise.all([window.qtLoad || loadScript(address('qtloader.js'), stop.signal),
                               window.komponenty_entry || loadScript(address('komponenty.js'), stop.signal)]);
            await qtLoad({
                thisProgram: 'komponenty', // the program's name (argv[0]): its error box's title
                qt: {
                    containerElements: [screen],
                    entryFunction: window.komponenty_entry,
                    module: program,
                    onLoaded: () => {
                        loaded = true;
                        view.hide();
                        frame.hidden = false;
                        keepPageOffline();
                    },
                    onExit: exit => {
                        if (!loaded)
                            return; // a load that failed, reported below
                        if (exit.crashed)
                            console.error(exit.text);
                        frame.hidden = true;
                        view.ended(exit.crashed ? messages.crashed : messages.ended);
                    },
                },
                // The program starts once its files are in place.
                preRun: [instance => {
                    window.komponenty = instance; // the running program, for a look from the browser's console
                    instance.addRunDependency('text-files');
                    files.then(fetched => {
                        const folder = instance.FS.cwd();
                        for (const [name, bytes] of fetched)
                            instance.FS.writeFile(folder + '/' + name, bytes);
                    }).finally(() => instance.removeRunDependency('text-files'));
                }],
            });
        } catch (error) {
            console.error(error);
            stop.abort(); // what still downloads is not needed any more
            if (!loaded) // (a program that ran has said how it ended)
                view.failed(error instanceof Stalled ? messages.stalled : messages.failed);
        }
    };
    view.onAgain(attempt);
    attempt();
}

start();
