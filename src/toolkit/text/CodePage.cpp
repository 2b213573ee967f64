#include "text/CodePage.h"

#include <QStringDecoder>

namespace {
constexpr int Utf8CodePage = 65001;
}

String DecodeInCodePage(QByteArrayView bytes, int codePage)
{
    // A byte code page's decoder would take UTF-8's lead and trail bytes one by one.
    if (codePage == Utf8CodePage)
        return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).decode(bytes);
    return DecodeInByteCodePage(bytes, codePage);
}
