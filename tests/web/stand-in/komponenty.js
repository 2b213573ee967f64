// The stand-in program's entry (see qtloader.js).
'use strict';
window.komponenty_entry = () => { window.programStarted = true; };
