// Starts komponenty in the page. Its text files lie beside the page, as they lie beside the program on
// a desktop: they are fetched while the program loads (asking the server each time, so that a
// teacher's edit shows) and put into the program's working directory before it starts; one the server
// does not have is left out, and the program reports it missing as it does on a desktop.
'use strict';

async function fetchTextFiles() {
    const names = await (await fetch('soubory.json', { cache: 'no-cache' })).json();
    const fetched = await Promise.all(names.map(async name => {
        try {
            const response = await fetch(encodeURIComponent(name), { cache: 'no-cache' });
            return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
        } catch (error) {
            return null;
        }
    }));
    return fetched.filter(file => file !== null);
}

async function start() {
    const loading = document.getElementById('loading');
    const status = document.getElementById('status');
    const screen = document.getElementById('screen');
    watchAccessibleElements(screen);
    const failed = error => {
        status.textContent = 'Komponenty se nepodařilo načíst: ' + error;
        console.error(error);
    };
    const files = fetchTextFiles();
    files.catch(failed);
    try {
        await qtLoad({
            qt: {
                containerElements: [screen],
                entryFunction: window.komponenty_entry,
                onLoaded: () => {
                    loading.hidden = true;
                    screen.hidden = false;
                },
                onExit: exit => {
                    status.textContent = exit.crashed ? 'Komponenty skončily chybou: ' + (exit.text ?? '')
                                                      : 'Komponenty skončily.';
                    screen.hidden = true;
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
                    instance.removeRunDependency('text-files');
                }, () => {});
            }],
        });
    } catch (error) {
        failed(error);
    }
}

start();
