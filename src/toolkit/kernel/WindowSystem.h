// What the window system does to a window's content: the part of the component layer that differs
// between desktops and the browser.
#pragma once

// True where an expose event means that the window system uncovered part of the window, whose content
// there is to be drawn anew (a desktop, where other programs' windows cover it); false where no other
// program's window covers it and Qt sends expose events of its own accord (the browser's page).
bool ExposeMeansUncovered();

// True where a window's icon is shown (a desktop's title bar, task bar and window list); false where
// the window has no frame and nothing shows its icon (the browser's page, where Qt would also turn it
// into a picture for a title bar that never shows, as the window starts).
bool WindowIconShown();
