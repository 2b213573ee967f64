#include "toolkit/TextDecoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <optional>
#include <vector>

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

class IconvHandle {
public:
    explicit IconvHandle(const char* from) : handle_(iconv_open("UTF-16LE", from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return handle_ != iconv_t(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// The bytes read in a code page known to iconv; bytes it leaves undefined become U+FFFD.
String DecodeInCodePage(QByteArrayView bytes, const char* codePage)
{
    static_assert(std::endian::native == std::endian::little, "UTF-16LE output is read as native char16_t");
    const IconvHandle converter(codePage);
    if (!converter.valid())
        return DecodeUnicode(bytes, QStringConverter::Latin1);

    std::vector<char16_t> out(std::size_t(bytes.size()) + 16);
    std::size_t written = 0; // UTF-16 units
    // Runs iconv on what is left of the input, or with no input to write out what a stateful code
    // page (1255, 1258) holds back for a combining mark that might follow.
    auto convert = [&](char** in, size_t* inLeft) {
        for (;;) {
            char* outNext = reinterpret_cast<char*>(out.data() + written);
            size_t outLeft = (out.size() - written) * sizeof(char16_t);
            const size_t result = iconv(converter.get(), in, inLeft, &outNext, &outLeft);
            const int error = errno;
            written = std::size_t(reinterpret_cast<char16_t*>(outNext) - out.data());
            if (result != size_t(-1))
                return 0;
            if (error != E2BIG)
                return error;
            out.resize(out.size() * 2);
        }
    };

    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0 && convert(&in, &inLeft) != 0) {
        // An invalid or unfinished sequence: what came before is written out, the byte becomes
        // U+FFFD and reading goes on after it.
        convert(nullptr, nullptr);
        if (written == out.size())
            out.resize(out.size() * 2);
        out[written++] = ReplacementCharacter;
        ++in;
        --inLeft;
    }
    convert(nullptr, nullptr);
    return String(reinterpret_cast<const QChar*>(out.data()), qsizetype(written));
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

struct LanguageCodePage {
    std::string_view language;
    int codePage;
};

// Languages by the code page of their script on a classic desktop. Serbian and Chinese depend on more
// than the language and are settled in AnsiCodePageOf.
constexpr LanguageCodePage LanguageCodePages[] = {
    {"cs", 1250}, {"sk", 1250}, {"pl", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250}, {"bs", 1250},
    {"ro", 1250}, {"sq", 1250},
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251},
    {"en", 1252}, {"de", 1252}, {"fr", 1252}, {"es", 1252}, {"it", 1252}, {"pt", 1252}, {"nl", 1252},
    {"da", 1252}, {"sv", 1252}, {"nb", 1252}, {"nn", 1252}, {"no", 1252}, {"fi", 1252}, {"is", 1252},
    {"ga", 1252}, {"ca", 1252}, {"eu", 1252}, {"gl", 1252}, {"af", 1252}, {"fo", 1252}, {"fy", 1252},
    {"gd", 1252}, {"lb", 1252}, {"ms", 1252}, {"id", 1252}, {"sw", 1252}, {"br", 1252}, {"oc", 1252},
    {"cy", 1252},
    {"el", 1253},
    {"tr", 1254}, {"az", 1254},
    {"he", 1255},
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
    {"et", 1257}, {"lv", 1257}, {"lt", 1257},
    {"vi", 1258},
    {"th", 874},
    {"ja", 932},
    {"ko", 949},
};

constexpr int OwnTextsCodePage = 1250;

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

int AnsiCodePageOf(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]
    const std::size_t modifierAt = localeName.find('@');
    const std::string modifier =
        modifierAt == std::string_view::npos ? std::string() : Lowercase(localeName.substr(modifierAt + 1));
    const std::string_view withoutModifier = localeName.substr(0, modifierAt);
    const std::string_view name = withoutModifier.substr(0, withoutModifier.find('.'));
    const std::size_t territoryAt = name.find('_');
    const std::string language = Lowercase(name.substr(0, territoryAt));
    const std::string territory =
        territoryAt == std::string_view::npos ? std::string() : Lowercase(name.substr(territoryAt + 1));

    if (language == "sr")
        return modifier == "latin" ? 1250 : 1251;
    if (language == "zh")
        return territory == "tw" || territory == "hk" || territory == "mo" ? 950 : 936;
    for (const LanguageCodePage& known : LanguageCodePages)
        if (known.language == language)
            return known.codePage;
    return OwnTextsCodePage;
}

std::string CharacterLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

String DecodeText(QByteArrayView bytes, int ansiCodePage)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUnicode(bytes.sliced(3), QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUnicode(bytes.sliced(2), QStringConverter::Utf16BE);
    // Unmarked text on this platform is UTF-8 by convention; text in a Windows code page with
    // accented letters is practically never valid UTF-8.
    if (std::optional<String> text = DecodeValidUtf8(bytes))
        return *std::move(text);
    return DecodeInCodePage(bytes, ("CP" + std::to_string(ansiCodePage)).c_str());
}
