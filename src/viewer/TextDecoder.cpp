/*
 * Turns raw bytes into UTF-16 text, putting U+FFFD where a sequence cannot be decoded. DecodeText
 * looks for a byte-order mark, strips it and hands the rest to Qt's decoder; unmarked bytes go
 * through iconv in the given code page. If iconv does not know that code page, the bytes come back
 * to Qt's decoder as Latin-1. No state is kept between calls.
 */
#include "viewer/TextDecoder.h"

#include <QStringDecoder>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <vector>

namespace {

constexpr char16_t ReplacementCharacter = u'\uFFFD';

// Surrogates that are not part of a pair do not decode to any character.
String ReplaceLoneSurrogates(String text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A valid pair is stepped over whole, so its low half is not taken for a lone one: D83D
        // DE00 stays, while D83D 0041 becomes FFFD 0041.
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
    // For example, 41 00 42 in little-endian gives "A" from the first two bytes, then U+FFFD for
    // the odd 42.
    return ReplaceLoneSurrogates(decoder.decode(bytes.chopped(1))) + QChar(ReplacementCharacter);
}

class IconvHandle {
public:
    explicit IconvHandle(const char* from) : handle_(iconv_open("UTF-16LE", from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(handle_);
    }
    // A copy would close the same descriptor twice.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    // iconv_open reports failure as -1, not as a null pointer.
    bool valid() const { return handle_ != iconv_t(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

} // namespace

QByteArray SystemAnsiCodePage()
{
    // Copied at once, because a later nl_langinfo or setlocale call may overwrite the C library's
    // string.
    return QByteArray(nl_langinfo(CODESET));
}

String DecodeInCodePage(QByteArrayView bytes, const QByteArray& codePage)
{
    static_assert(std::endian::native == std::endian::little, "UTF-16LE output is read as native char16_t");
    const IconvHandle converter(codePage.constData());
    if (!converter.valid())
        return DecodeUnicode(bytes, QStringConverter::Latin1);

    // One unit per byte suits single-byte code pages; the extra 16 keep the size above zero, so
    // doubling always grows it.
    std::vector<char16_t> out(std::size_t(bytes.size()) + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    std::size_t written = 0; // UTF-16 units

    while (inLeft > 0) {
        // Worked out anew on each pass, since a resize may move the buffer.
        char* outNext = reinterpret_cast<char*>(out.data() + written);
        size_t outLeft = (out.size() - written) * sizeof(char16_t);
        const size_t result = iconv(converter.get(), &in, &inLeft, &outNext, &outLeft);
        written = std::size_t(reinterpret_cast<char16_t*>(outNext) - out.data());
        if (result != size_t(-1))
            break;
        // iconv has already moved in and inLeft past what it converted, so the next pass resumes
        // there with more room.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // An invalid or unfinished sequence: one byte becomes U+FFFD and reading goes on.
            if (written == out.size())
                out.resize(out.size() * 2);
            // In UTF-8, 41 FF 42 gives "A", U+FFFD, "B"; dropping one byte each time guarantees
            // that the loop ends.
            out[written++] = ReplacementCharacter;
            ++in;
            --inLeft;
            // Returns the converter to its initial state, so the broken sequence does not affect
            // the bytes after it.
            iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return String(reinterpret_cast<const QChar*>(out.data()), qsizetype(written));
}

String DecodeText(QByteArrayView bytes, const QByteArray& ansiCodePage)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUnicode(bytes.sliced(3), QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16BE);
    return DecodeInCodePage(bytes, ansiCodePage);
}
