#pragma once
// The ANSI code page: the single- or double-byte character set a classic Windows desktop reads
// unmarked text in, and decoding in it.

#include "toolkit/Types.h"

#include <QByteArrayView>

// The code page for unmarked text at this moment: on Windows the system's own; elsewhere the one
// a classic desktop uses for the language of the character locale (CodePagePosix.h).
int SystemAnsiCodePage();

// The bytes read in the code page; bytes it leaves undefined, and sequences cut short, become U+FFFD.
// 65001 is UTF-8, the code page of a Windows set to "Unicode UTF-8 for worldwide language support".
String DecodeInCodePage(QByteArrayView bytes, int codePage);

// The same for the single- and double-byte code pages, each system its own way.
String DecodeInByteCodePage(QByteArrayView bytes, int codePage);
