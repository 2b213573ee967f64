// Starts one of the benchmarks' programs in bench.html, as start.js starts the program in its page:
//   bench.html?program=NAME[&args=A B][&files=1][&reader=1]
// files=1 fetches the program's text files into its working directory first (program_noise needs
// them; the floors do not); reader=1 presses Qt's hidden "Enable Screen Reader" button as soon as it
// is there, so that Qt builds and keeps up its elements for a screen reader. What the program prints
// is collected in window.benchOutput.
'use strict';
window.benchOutput = [];

async function startBench() {
    const parameters = new URLSearchParams(location.search);
    const program = parameters.get('program');
    const files = [];
    if (parameters.get('files') === '1') {
        const names = await (await fetch('soubory.json', { cache: 'no-cache' })).json();
        for (const name of names)
            files.push([name, new Uint8Array(await (await fetch(encodeURIComponent(name))).arrayBuffer())]);
    }
    await new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = program + '.js';
        script.onload = resolve;
        script.onerror = reject;
        document.head.appendChild(script);
    });
    await qtLoad({
        qt: { containerElements: [document.getElementById('screen')], entryFunction: window[program + '_entry'] },
        arguments: (parameters.get('args') ?? '').split(' ').filter(Boolean),
        print: text => window.benchOutput.push(text),
        preRun: [instance => {
            for (const [name, bytes] of files)
                instance.FS.writeFile(instance.FS.cwd() + '/' + name, bytes);
        }],
    });
}

function pressScreenReaderButton() {
    const button = document.querySelector('#screen #qt-shadow-container')?.shadowRoot
        ?.querySelector('button.hidden-visually-read-by-screen-reader');
    if (button)
        button.click();
    else
        setTimeout(pressScreenReaderButton, 50);
}

if (new URLSearchParams(location.search).get('reader') === '1')
    pressScreenReaderButton();
startBench();
