// The window whole on every screen: on a viewport smaller than the window (a Chromebook at 150 %, a
// phone) it is scaled down to fit, keeping its proportions; on a larger one it stays at its own size.
// It follows the viewport (a phone turned, a window resized, the browser zoomed).
//
// Qt lays the window out in the screen element's CSS pixels and takes pointer positions from the
// events, so two things are told to it as if nothing were scaled:
//  - the screen element's size, which Qt reads through getBoundingClientRect (scaled by the
//    transform): the element answers with its own size, so Qt's screen stays the window's size;
//  - a pointer's position: Qt adds the event's offsetX/Y (in the target's unscaled pixels) to the
//    target's place in the screen (scaled): the event is given the offset that makes the sum right.
// And one thing as it is shown: the device pixel ratio, which Qt reads from window.devicePixelRatio
// to size the window's picture, is the screen's times the scale, so that Qt draws the window for the
// device pixels it lands on and the browser shows the picture as it is, instead of shrinking one drawn
// for the full size (which WebKit does by dropping rows of pixels, and the others by blurring them).
'use strict';

// The window's size, as the page's style sheet gives it (komponenty.css: --window-width, --window-height).
function windowSizeOf(element) {
    const style = getComputedStyle(element);
    return { width: parseFloat(style.getPropertyValue('--window-width')), height: parseFloat(style.getPropertyValue('--window-height')) };
}

// The screen's own device pixel ratio, read past the one the page tells Qt.
const screenPixelRatio = (() => {
    const own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio')?.get ??
                Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio')?.get;
    return own ? () => own.call(window) : () => window.devicePixelRatio;
})();

// The largest scale up to the one that fits at which the window is a whole number of device pixels
// wide and high, as Qt computes it (the window's size times the ratio it is told: Qt cuts off a
// fraction of a pixel, and the picture would then be shown a pixel wider than it is drawn).
function drawnScale(windowSize, fitting, ratio) {
    if (fitting >= 1)
        return 1;
    for (let step = Math.floor(fitting * ratio * 200 + 1e-9); step > 0; --step) {
        const drawnRatio = step / 200;
        if (Number.isInteger(windowSize.width * drawnRatio) && Number.isInteger(windowSize.height * drawnRatio))
            return drawnRatio / ratio;
    }
    return 1 / (200 * ratio); // the least there is: 4 x 3 device pixels (at none, Qt's pictures would be empty)
}

// Qt sizes a window's picture at its size times the ratio, rounded down: below a ratio of 1 a window a
// pixel wide or high (a tooltip as Qt first makes it) gets a picture of no pixels, which a canvas
// refuses with an IndexSizeError that nothing catches. Such a picture is given one pixel instead.
function pictureOfOnePixelAtLeast() {
    const createImageData = CanvasRenderingContext2D.prototype.createImageData;
    CanvasRenderingContext2D.prototype.createImageData = function (width, ...rest) {
        if (typeof width === 'number' && rest.length > 0)
            return createImageData.call(this, Math.max(1, width), Math.max(1, rest[0]), ...rest.slice(1));
        return createImageData.call(this, width, ...rest);
    };
}

function fitWindow(frame, screen) {
    pictureOfOnePixelAtLeast();
    const windowSize = windowSizeOf(frame);
    let scale = 1;
    if (Object.getOwnPropertyDescriptor(window, 'devicePixelRatio')?.configurable !== false)
        Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => screenPixelRatio() * scale });
    const fit = () => {
        const room = frame.parentElement.getBoundingClientRect();
        // No room at all (a viewport no taller than the footer, or one on its way to another size): the
        // window keeps its scale, as it has nowhere to be shown.
        if (room.width < 1 || room.height < 1)
            return;
        const ratio = screenPixelRatio();
        const before = scale;
        scale = drawnScale(windowSize, Math.min(1, room.width / windowSize.width, room.height / windowSize.height), ratio);
        if (scale !== before)
            window.dispatchEvent(new Event('resize')); // Qt reads the ratio again at a resize
        frame.style.setProperty('--scale', scale);
        frame.dataset.scale = scale;
        // Centred in an odd number of pixels, the window would begin between two device pixels, and
        // the browser would blur it: it is moved onto the nearest whole one, by its place in the layout
        // (a transform would be added to the place the browser rounds the layout to).
        frame.style.left = frame.style.top = '0';
        const box = frame.getBoundingClientRect();
        const ontoPixel = position => (Math.round(position * ratio) - position * ratio) / ratio;
        frame.style.left = `${ontoPixel(box.left)}px`;
        frame.style.top = `${ontoPixel(box.top)}px`;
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
        const qtScreen = qtShadowRoot(screen)?.querySelector('.qt-screen');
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
