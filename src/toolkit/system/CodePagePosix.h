#pragma once
// Systems without a code page of their own take it from the language of the locale.

#include <string>
#include <string_view>

// The ANSI code page a classic desktop uses for the language of a locale name such as "cs_CZ.UTF-8",
// "sr_RS@latin" or "zh_TW.Big5": 1250 Central European, 1251 Cyrillic, 1252 Western European, and so on.
// A name without a language ("C", "POSIX", "C.UTF-8") or with one not known here gives 1250, the code
// page of the program's own Czech texts.
int AnsiCodePageOf(std::string_view localeName);

// The locale the C library takes for character handling: LC_ALL, else LC_CTYPE, else LANG.
std::string CharacterLocaleName();
