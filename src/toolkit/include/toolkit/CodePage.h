#pragma once
// The ANSI code page: the single- or double-byte character set a classic Windows desktop reads
// unmarked text in, and decoding in it.

#include "toolkit/Types.h"

#include <QByteArrayView>

#ifndef Q_OS_WIN
#include <string>
#include <string_view>
#endif

// The code page for unmarked text at this moment: on Windows the system's own; elsewhere the one
// a classic desktop uses for the language of the character locale (AnsiCodePageOf).
int SystemAnsiCodePage();

// The bytes read in the code page; bytes it leaves undefined, and sequences cut short, become U+FFFD.
// 65001 is UTF-8, the code page of a Windows set to "Unicode UTF-8 for worldwide language support".
String DecodeInCodePage(QByteArrayView bytes, int codePage);

// The same for the single- and double-byte code pages, each system its own way.
String DecodeInByteCodePage(QByteArrayView bytes, int codePage);

#ifndef Q_OS_WIN
// The ANSI code page a classic desktop uses for the language of a locale name such as "cs_CZ.UTF-8",
// "sr_RS@latin" or "zh_TW.Big5": 1250 Central European, 1251 Cyrillic, 1252 Western European, and so on.
// A name without a language ("C", "POSIX", "C.UTF-8") or with one not known here gives 1250, the code
// page of the program's own Czech texts.
int AnsiCodePageOf(std::string_view localeName);

// The locale the C library takes for character handling: LC_ALL, else LC_CTYPE, else LANG.
std::string CharacterLocaleName();
#endif
