// What a screen reader meets in the page. Qt for WebAssembly builds hidden HTML elements for the
// window's controls once the reader's user presses a hidden button of Qt's at the window's start. Two
// things that Qt leaves out are put in here, as Qt's elements come and change:
//  - the button says what it does in Czech, as the rest of the page does;
//  - check boxes, radio buttons, the track bar and the spin edit get their names: Qt writes a
//    control's name as the content of its <input>, which a browser does not read as the input's name.
'use strict';

function watchAccessibleElements(screen) {
    const named = 'input[type=checkbox], input[type=radio], input[type=range], input[type=number]';
    const complete = root => {
        for (const button of root.querySelectorAll('button.hidden-visually-read-by-screen-reader'))
            if (button.textContent === 'Enable Screen Reader') {
                button.textContent = 'Zapnout čtečku obrazovky';
                button.lang = 'cs';
            }
        for (const input of root.querySelectorAll(named))
            if (input.textContent && input.getAttribute('aria-label') !== input.textContent)
                input.setAttribute('aria-label', input.textContent);
    };
    new MutationObserver((_, observer) => {
        const root = qtShadowRoot(screen);
        if (!root)
            return;
        observer.disconnect();
        complete(root);
        new MutationObserver(() => complete(root)).observe(root, { childList: true, characterData: true, subtree: true });
    }).observe(screen, { childList: true, subtree: true });
}

// Whether the page's screen reader hears no live region: Orca in WebKit (Safari's engine, Epiphany's
// and that of every browser on an iPad) reads none. In Chromium and Firefox it does, and would say the
// mirror below a second time (Firefox's Orca also leaves focus mode for it): there the live region alone.
function readsNoLiveRegion() {
    return engineIsWebKit();
}

// What the program says (the live region #spoken) shown also as the element the browser's focus is on
// points at: its active descendant, a new hidden element for every utterance. Orca in WebKitGTK speaks
// a focused element's new active descendant, and reads a new element's name where it would keep an old
// element's changed one; the keys still go to the element that has the focus, which is Qt's. Where the
// focused control takes typing, the element is a text field, so that the reader leaves the letters to
// the program instead of taking them as its own commands.
function mirrorSpeechToFocus(region) {
    let shown = null, count = 0;
    new MutationObserver(() => {
        let root = document, focused = document.activeElement;
        while (focused?.shadowRoot?.activeElement) {
            root = focused.shadowRoot;
            focused = root.activeElement;
        }
        const said = [...region.children];
        if (!focused || focused === document.body || said.length === 0)
            return;
        const mirror = document.createElement('div');
        mirror.id = `komponenty-said-${++count}`;
        // (Styled here: the page's style sheet does not reach into Qt's shadow root.)
        mirror.style.cssText = 'position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%)';
        mirror.setAttribute('role', said.at(-1).hasAttribute('data-typed-into') ? 'textbox' : 'option');
        mirror.setAttribute('aria-label', said.map(paragraph => paragraph.textContent).join(' '));
        (root === document ? document.body : root).append(mirror);
        focused.setAttribute('aria-activedescendant', mirror.id);
        shown?.remove();
        shown = mirror;
    }).observe(region, { childList: true });
}
