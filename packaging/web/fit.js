// The window whole on every screen: on a viewport smaller than the window (a Chromebook at 150 %, a
// phone) it is scaled down to fit, keeping its proportions; on a larger one it stays at its own size.
// It follows the viewport (a phone turned, a window resized, the browser zoomed).
//
// Qt lays the window out in the screen element's CSS pixels and takes pointer positions from the
// events, so two things are told to it as if nothing were scaled:
//  - the screen element's size, which Qt reads through getBoundingClientRect (scaled by the
//    transform): the element answers with its own size, so Qt's screen stays 800 x 600;
//  - a pointer's position: Qt adds the event's offsetX/Y (in the target's unscaled pixels) to the
//    target's place in the screen (scaled): the event is given the offset that makes the sum right.
'use strict';

const windowSize = { width: 800, height: 600 };

function fitWindow(frame, screen) {
    let scale = 1;
    const fit = () => {
        const room = frame.parentElement.getBoundingClientRect();
        scale = Math.min(1, room.width / windowSize.width, room.height / windowSize.height);
        frame.style.setProperty('--scale', scale);
        frame.dataset.scale = scale;
        // Centred in an odd number of pixels, the window would begin between two device pixels, and
        // the browser would blur it: it is moved onto the nearest whole one.
        frame.style.translate = 'none';
        const box = frame.getBoundingClientRect();
        const ontoPixel = position => (Math.round(position * devicePixelRatio) - position * devicePixelRatio) / devicePixelRatio;
        frame.style.translate = `${ontoPixel(box.left)}px ${ontoPixel(box.top)}px`;
    };
    fit();
    // The room changes with the viewport; the window's place also when it is first shown.
    const observer = new ResizeObserver(fit);
    observer.observe(frame.parentElement);
    observer.observe(frame);

    const boundingBox = Element.prototype.getBoundingClientRect;
    screen.getBoundingClientRect = function () {
        const box = boundingBox.call(this);
        return new DOMRect(box.x, box.y, this.offsetWidth, this.offsetHeight);
    };

    const unscalePointer = event => {
        if (scale === 1)
            return;
        const target = event.composedPath()[0];
        const qtScreen = screen.querySelector('#qt-shadow-container')?.shadowRoot?.querySelector('.qt-screen');
        if (!(target instanceof Element) || !qtScreen)
            return;
        const origin = boundingBox.call(qtScreen), at = boundingBox.call(target);
        Object.defineProperty(event, 'offsetX', { value: (event.clientX - origin.left) / scale - (at.left - origin.left) });
        Object.defineProperty(event, 'offsetY', { value: (event.clientY - origin.top) / scale - (at.top - origin.top) });
    };
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'pointerenter', 'pointerleave',
                        'pointerover', 'pointerout', 'wheel', 'dragenter', 'dragover', 'dragleave', 'drop'])
        screen.addEventListener(type, unscalePointer, { capture: true });
}
