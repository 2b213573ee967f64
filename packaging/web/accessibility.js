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
    // Qt attaches its own shadow root to a container that it puts into the page's element.
    new MutationObserver((_, observer) => {
        const root = screen.querySelector('#qt-shadow-container')?.shadowRoot;
        if (!root)
            return;
        observer.disconnect();
        complete(root);
        new MutationObserver(() => complete(root)).observe(root, { childList: true, characterData: true, subtree: true });
    }).observe(screen, { childList: true, subtree: true });
}
