#include "text/CodePage.h"

// Windows keeps an ANSI code page of its own, and MultiByteToWideChar decodes in it.

#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace {

constexpr QChar ReplacementCharacter(0xFFFD);

// Windows gives the bytes a code page leaves undefined (0x98 in 1250, 0x81 in 1252) as the C1
// control characters of the same number, which no text uses: they are taken as undefined.
bool IsC1Control(QChar c)
{
    return c.unicode() >= 0x80 && c.unicode() <= 0x9F;
}

// The text of one character's bytes, or nothing when the code page leaves them undefined.
// Asked strictly: without MB_ERR_INVALID_CHARS an undefined byte would pass as some private character.
std::optional<String> DecodeCharacter(const char* bytes, int length, UINT codePage)
{
    std::array<wchar_t, 4> text{};
    const int written = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, length, text.data(), int(text.size()));
    if (written <= 0 || (written == 1 && IsC1Control(QChar(text[0]))))
        return std::nullopt;
    return String::fromWCharArray(text.data(), written);
}

// The whole text at once, when every byte is defined: the usual case.
std::optional<String> DecodeWhole(QByteArrayView bytes, UINT codePage)
{
    if (bytes.size() > INT_MAX / 2)
        return std::nullopt;
    const int length = int(bytes.size());
    const int needed = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (needed <= 0)
        return std::nullopt;
    String text(needed, Qt::Uninitialized);
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), needed);
    if (std::any_of(text.cbegin(), text.cend(), IsC1Control))
        return std::nullopt;
    return text;
}

// Character by character: an undefined byte, or a lead byte without its trail, becomes U+FFFD and
// reading goes on after it. Single-byte code pages are looked up in a table made once per text.
String DecodeEachCharacter(QByteArrayView bytes, UINT codePage, const CPINFO& info)
{
    if (info.MaxCharSize == 1) {
        std::array<QChar, 256> byByte;
        for (int byte = 0; byte < 256; ++byte) {
            const char single = char(byte);
            const std::optional<String> character = DecodeCharacter(&single, 1, codePage);
            byByte[std::size_t(byte)] = character && character->size() == 1 ? character->front() : ReplacementCharacter;
        }
        String text(bytes.size(), Qt::Uninitialized);
        std::transform(bytes.begin(), bytes.end(), text.begin(),
                       [&byByte](char byte) { return byByte[std::size_t(static_cast<unsigned char>(byte))]; });
        return text;
    }
    String text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const bool pair = IsDBCSLeadByteEx(codePage, BYTE(bytes[at])) && at + 1 < bytes.size();
        const int length = pair ? 2 : 1;
        if (std::optional<String> character = DecodeCharacter(bytes.data() + at, length, codePage)) {
            text += *character;
            at += length;
        } else {
            text += ReplacementCharacter;
            ++at;
        }
    }
    return text;
}

} // namespace

int SystemAnsiCodePage()
{
    return int(GetACP());
}

String DecodeInByteCodePage(QByteArrayView bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    const UINT page = UINT(codePage);
    CPINFO info{};
    if (!GetCPInfo(page, &info))
        return QString::fromLatin1(bytes);
    if (std::optional<String> text = DecodeWhole(bytes, page))
        return *std::move(text);
    return DecodeEachCharacter(bytes, page, info);
}
