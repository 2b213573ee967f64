// Stands in for Qt's loader and the program in the tests of the page's own scripts (shell.test.js):
// it runs the page's preRun steps as emscripten does, takes the program the page has compiled (a
// module whose custom section "padding" makes its size: window.programBytes), then "starts": it keeps the names and texts of the files in its working directory in
// window.programFiles, and builds its screen in the container as Qt does (a shadow root holding the
// screen element, a window in it at (200, 150) with a canvas inside at (10, 20)). Like Qt it reads
// the screen's size through getBoundingClientRect, and takes a pointer's place in the screen as the
// event's offset plus the target's place: window.pointerDowns keeps them.
'use strict';

async function qtLoad(config) {
    const files = {};
    let dependencies = 0;
    let allThere;
    const ready = new Promise(resolve => { allThere = resolve; });
    const instance = {
        addRunDependency: () => { ++dependencies; },
        removeRunDependency: () => { if (--dependencies === 0) allThere(); },
        FS: { cwd: () => '/home/web_user',
              writeFile: (file, bytes) => { files[file.split('/').pop()] = new TextDecoder().decode(bytes); } },
    };
    for (const step of config.preRun ?? [])
        step(instance);
    const program = await config.qt.module;
    window.programBytes = WebAssembly.Module.customSections(program, 'padding')[0].byteLength;
    if (dependencies)
        await ready;
    window.programFiles = files;
    buildScreen(config.qt.containerElements[0]);
    config.qt.entryFunction?.();
    config.qt.onLoaded?.();
}

function buildScreen(container) {
    Object.defineProperty(window, 'screenSize', { get: () => {
        const box = container.getBoundingClientRect();
        return [box.width, box.height];
    } });
    const host = document.createElement('div');
    host.id = 'qt-shadow-container';
    container.append(host);
    const screen = document.createElement('div');
    screen.className = 'qt-screen';
    screen.style.cssText = 'position: relative; width: 800px; height: 600px; background: #efefef';
    host.attachShadow({ mode: 'open' }).append(screen);
    const window_ = document.createElement('div');
    window_.style.cssText = 'position: absolute; left: 200px; top: 150px; width: 300px; height: 200px; background: #ccc';
    const canvas = document.createElement('canvas');
    canvas.style.cssText = 'position: absolute; left: 10px; top: 20px; width: 200px; height: 100px';
    window_.append(canvas);
    screen.append(window_);
    window.pointerDowns = [];
    for (const element of [screen, window_, canvas])
        element.addEventListener('pointerdown', event => {
            if (event.target !== element)
                return;
            const at = element.getBoundingClientRect(), origin = screen.getBoundingClientRect();
            window.pointerDowns.push([event.offsetX + at.left - origin.left, event.offsetY + at.top - origin.top]);
        });
}
