#pragma once
// Turning the bytes of a text file into text, by its byte-order mark or else the ANSI code page.

#include "toolkit/Types.h"

#include <QByteArray>
#include <QByteArrayView>

// The system's ANSI code page: on this platform the character set of the current locale.
QByteArray SystemAnsiCodePage();

// EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian; the mark is skipped.
// Without a mark the bytes are read in ansiCodePage. Bytes that do not decode become U+FFFD;
// nothing is left out.
String DecodeText(QByteArrayView bytes, const QByteArray& ansiCodePage);

// The bytes read in a code page known to iconv ("CP1250", "UTF-8", ...).
String DecodeInCodePage(QByteArrayView bytes, const QByteArray& codePage);
