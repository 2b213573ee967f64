// What the window system does to a window's content, and which fonts it has: the part of the component
// layer that differs between desktops and the browser.
#pragma once

// True where an expose event means that the window system uncovered part of the window, whose content
// there is to be drawn anew (a desktop, where other programs' windows cover it); false where no other
// program's window covers it and Qt sends expose events of its own accord (the browser's page).
bool ExposeMeansUncovered();

// Makes the fonts that the program brings with it known to Qt, before any window is made: in the
// browser, which lends a page none of the system's fonts, the families that stand in for the classic
// ones. A desktop has them installed (the package depends on them) and Windows has the classic ones.
void AddFontsOfTheProgram();
