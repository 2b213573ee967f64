// libFuzzer target for the text decoder: any bytes must decode without a crash, a hang or lost text.

#include "toolkit/TextDecoding.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool StartsWithMark(const std::uint8_t* data, std::size_t size)
{
    return (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ||
           (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const String windows = DecodeText(bytes, "CP1250");
    const String utf8 = DecodeText(bytes, "UTF-8");
    if (!StartsWithMark(data, size)) {
        // A single-byte code page gives one character per byte: nothing is cut off.
        if (windows.size() != qsizetype(size))
            std::abort();
        // Every byte of UTF-8 ends up in a character or a replacement.
        if (utf8.size() > qsizetype(size) || (size > 0 && utf8.isEmpty()))
            std::abort();
    } else if (windows != utf8) {
        std::abort(); // with a mark the code page plays no part
    }
    return 0;
}
