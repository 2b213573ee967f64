#pragma once
// Turning the bytes of a text file into text: by its byte-order mark; without one, as UTF-8 when the
// bytes are valid UTF-8, and otherwise in the system's ANSI code page (see CodePage.h).

#include "toolkit/Types.h"

#include <QByteArrayView>

// EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian; the mark is skipped.
// Without a mark: UTF-8 when the bytes are valid UTF-8, otherwise the given ANSI code page.
// Bytes that do not decode become U+FFFD; nothing is left out.
String DecodeText(QByteArrayView bytes, int ansiCodePage);
