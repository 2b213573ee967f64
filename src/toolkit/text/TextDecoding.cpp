#include "text/TextDecoding.h"

#include "text/CodePage.h"

#include <QStringDecoder>
#include <optional>

namespace {

constexpr char16_t ReplacementCharacter = u'\uFFFD';

// Surrogates that are not part of a pair do not decode to any character.
String ReplaceLoneSurrogates(String text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            text[i] = QChar(ReplacementCharacter);
    }
    return text;
}

String DecodeUnicode(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless: an incomplete sequence at the end becomes U+FFFD instead of vanishing.
    // ConvertInitialBom: a second mark after the one skipped is text and stays.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const bool oddUtf16 = (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) &&
                          bytes.size() % 2 != 0;
    if (encoding == QStringConverter::Utf8)
        return decoder.decode(bytes);
    // Qt's UTF-16 decoder passes lone surrogates through and drops a lone last byte even when stateless.
    if (!oddUtf16)
        return ReplaceLoneSurrogates(decoder.decode(bytes));
    return ReplaceLoneSurrogates(decoder.decode(bytes.chopped(1))) + QChar(ReplacementCharacter);
}

// The text, when the bytes are valid UTF-8 throughout.
std::optional<String> DecodeValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    String text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

String DecodeText(QByteArrayView bytes, int ansiCodePage)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUnicode(bytes.sliced(3), QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16BE);
    // Unmarked text is often UTF-8 too; text in an ANSI code page with accented letters is
    // practically never valid UTF-8.
    if (std::optional<String> text = DecodeValidUtf8(bytes))
        return *std::move(text);
    return DecodeInCodePage(bytes, ansiCodePage);
}
