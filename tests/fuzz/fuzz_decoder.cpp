// libFuzzer target for the text decoder: any bytes must decode without a crash, a hang or lost text,
// whatever code page unmarked text falls back to.

#include "text/TextDecoding.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstdlib>

namespace {

bool StartsWithMark(const std::uint8_t* data, std::size_t size)
{
    return (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ||
           (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF)));
}

bool IsValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const String central = DecodeText(bytes, 1250);
    const String cyrillic = DecodeText(bytes, 1251);
    const String vietnamese = DecodeText(bytes, 1258); // stateful: holds back base letters
    const String japanese = DecodeText(bytes, 932);    // multi-byte
    if (StartsWithMark(data, size) || IsValidUtf8(bytes)) {
        // With a mark, or as valid UTF-8, the code page plays no part.
        if (central != cyrillic || central != vietnamese || central != japanese)
            std::abort();
        return 0;
    }
    // A single-byte code page gives one character per byte: nothing is cut off.
    if (central.size() != qsizetype(size) || cyrillic.size() != qsizetype(size))
        std::abort();
    // Every byte ends up in a character or a replacement; combining may join two into one.
    if (japanese.isEmpty() || japanese.size() > qsizetype(size) || vietnamese.isEmpty() ||
        vietnamese.size() > qsizetype(size))
        std::abort();
    return 0;
}
