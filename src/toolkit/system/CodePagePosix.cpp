#include "system/CodePagePosix.h"

#include "text/CodePage.h"

// Systems without a code page of their own: iconv decodes, and the locale's language picks the page.

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr char16_t ReplacementCharacter = u'\uFFFD';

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
String DecodeInIconvCodePage(QByteArrayView bytes, const char* codePage)
{
    static_assert(std::endian::native == std::endian::little, "UTF-16LE output is read as native char16_t");
    const IconvHandle converter(codePage);
    if (!converter.valid())
        return QString::fromLatin1(bytes);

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

int SystemAnsiCodePage()
{
    return AnsiCodePageOf(CharacterLocaleName());
}

String DecodeInByteCodePage(QByteArrayView bytes, int codePage)
{
    return DecodeInIconvCodePage(bytes, ("CP" + std::to_string(codePage)).c_str());
}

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
