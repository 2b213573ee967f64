#pragma once
// Turning the bytes of a text file into text: by its byte-order mark; without one, as UTF-8 when the
// bytes are valid UTF-8, and otherwise in the ANSI code page of the user's language.

#include "toolkit/Types.h"

#include <QByteArrayView>
#include <string>
#include <string_view>

// The ANSI code page a classic desktop uses for the language of a locale name such as "cs_CZ.UTF-8",
// "sr_RS@latin" or "zh_TW.Big5": 1250 Central European, 1251 Cyrillic, 1252 Western European, and so on.
// A name without a language ("C", "POSIX", "C.UTF-8") or with one not known here gives 1250, the code
// page of the program's own Czech texts.
int AnsiCodePageOf(std::string_view localeName);

// The locale the C library takes for character handling: LC_ALL, else LC_CTYPE, else LANG.
std::string CharacterLocaleName();

// EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian; the mark is skipped.
// Without a mark: UTF-8 when the bytes are valid UTF-8, otherwise the given ANSI code page.
// Bytes that do not decode become U+FFFD; nothing is left out.
String DecodeText(QByteArrayView bytes, int ansiCodePage);
