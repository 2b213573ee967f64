// Reading the text files beside the program: decoding by mark and by the locale's code page, line ends,
// the system's words when a file cannot be read, and names that are no regular file.

#include "TestSupport.h"

#include "toolkit/Exceptions.h"
#include "text/CodePage.h"
#include "text/FileBytes.h"
#include "text/TextFile.h"

#include <QElapsedTimer>

#ifndef Q_OS_WIN
#include "system/CodePagePosix.h"

#include <sys/stat.h>
#endif

namespace {

// Loads t16_label.txt into the viewer as a click on Label1 does.
void LoadLabelFile()
{
    Form1->CheckBox3->SetChecked(true);
    ClickOn(Form1->Label1);
}

// What stands under the file's name instead of a regular file.
bool MakeDirectory(const QString& path, const FormFixture&) { return QDir().mkdir(path); }
#ifndef Q_OS_WIN
bool MakeFifo(const QString& path, const FormFixture&)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}
bool LinkToDevice(const QString& path, const FormFixture&) { return QFile::link("/dev/zero", path); }
bool LinkToNothing(const QString& path, const FormFixture& fixture)
{
    return QFile::link(fixture.Path("gone.txt"), path);
}
#endif

using MakeInstead = bool (*)(const QString& path, const FormFixture& fixture);

} // namespace

Q_DECLARE_METATYPE(MakeInstead)

class TextFilesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
#ifdef Q_OS_WIN
    // The rows below expect a Czech system, as the classrooms' are; Wine takes it from LC_ALL.
    void initTestCase() { QCOMPARE(SystemAnsiCodePage(), 1250); }
#endif

    // Whatever the bytes, the viewer shows them decoded, whole, and nothing fails. Text without a
    // mark is read in code page 1250: on Windows the Czech system's, elsewhere that of C.UTF-8,
    // under which the tests run.
    void contentIsShownDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QChar replacement(0xFFFD);
        const QString czech = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy");
        QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
        for (QChar c : czech) {
            utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + czech.toUtf8() << czech;
        QTest::newRow("UTF-16 LE with mark") << utf16le << czech;
        QTest::newRow("UTF-16 BE with mark") << utf16be << czech;
        QTest::newRow("CP1250 without mark")
            << QByteArray("P\xF8\xED\x6C\x69\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y")
            << czech;
        QTest::newRow("valid UTF-8 without mark") << QByteArray("P\xC5\x99\xC3\xAD") << QString::fromUtf8("Pří");
        QTest::newRow("UTF-8 cut short without mark is CP1250") << QByteArray("P\xC5") << QString::fromUtf8("PĹ");
        // Not UTF-8, so read in Windows-1250: 0xFF is the dot above.
        QTest::newRow("invalid UTF-8 without mark") << QByteArray("a\xFF" "b") << QString::fromUtf8("a˙b");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QString();
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE") << QString();
        QTest::newRow("second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + "x";
        QTest::newRow("invalid UTF-8 after mark") << QByteArray("\xEF\xBB\xBF" "a\xC3(b") << QString::fromUtf16(u"a\uFFFD(b");
        QTest::newRow("cut UTF-8 at the end") << QByteArray("\xEF\xBB\xBF" "a\xC5") << QString::fromUtf16(u"a\uFFFD");
        QTest::newRow("odd UTF-16 byte at the end") << QByteArray("\xFF\xFE" "a\0b", 5) << QString("a") + replacement;
        QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6) << replacement + QString("a");
        QTest::newRow("low before high") << QByteArray("\xFF\xFE\x00\xDC\x00\xD8", 6) << QString(2, replacement);
        QTest::newRow("surrogate pair") << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << QString::fromUtf8("😀");
        QTest::newRow("byte undefined in CP1250") << QByteArray("a\x98z") << QString("a") + replacement + "z";
        QTest::newRow("NUL bytes") << QByteArray("\xEF\xBB\xBF" "a\0b\0", 7) << QString("a") + QChar(0) + "b" + QChar(0);
    }

    void contentIsShownDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        FormFixture fixture;
        fixture.WriteFile("t16_label.txt", bytes);
        LoadLabelFile();
        QCOMPARE(TakeErrors(), QStringList());
        QCOMPARE(Shown(Form1->Memo3), shown);
    }

    void everyKindOfLineEndEndsALine()
    {
        FormFixture fixture;
        fixture.WriteFile("t16_label.txt", "\xEF\xBB\xBF" "jedna\r\ndva\ntri\rctyri\r\n");
        LoadLabelFile();
        QCOMPARE(Shown(Form1->Memo3), QString("jedna\ndva\ntri\nctyri\n"));
    }

    // Each code page reads its own bytes; what it leaves undefined, or cuts short, becomes U+FFFD.
    void eachCodePageReadsItsBytes_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString replacement(QChar(0xFFFD));
        QTest::newRow("1250 Czech") << 1250 << QByteArray("P\xF8\xED\x6C\x69\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2")
                                    << QString::fromUtf8("Příliš žluťoučký kůň");
        QTest::newRow("1250 undefined byte") << 1250 << QByteArray("a\x98z") << "a" + replacement + "z";
        QTest::newRow("1251 Russian") << 1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QString::fromUtf8("Привет");
        QTest::newRow("1252 German") << 1252 << QByteArray("Gr\xFC\xDF" "e") << QString::fromUtf8("Grüße");
        QTest::newRow("932 Japanese") << 932 << QByteArray("\x93\xFA\x96\x7B\x8C\xEA") << QString::fromUtf8("日本語");
        QTest::newRow("932 lead byte at the end") << 932 << QByteArray("\x93\xFA\x93") << QString::fromUtf8("日") + replacement;
        QTest::newRow("932 lead byte before a blank") << 932 << QByteArray("\x81 a") << replacement + " a";
        // A system set to UTF-8: only the bytes that are not UTF-8 are lost.
        QTest::newRow("65001 stray byte") << 65001 << QByteArray("P\xC5\x99\xC3\xAD\xFFli\xC5\xA1")
                                          << QString::fromUtf8("Pří") + replacement + QString::fromUtf8("liš");
        QTest::newRow("65001 cut short") << 65001 << QByteArray("\xC5\xBE\xC5") << QString::fromUtf8("ž") + replacement;
    }

    void eachCodePageReadsItsBytes()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeInCodePage(bytes, codePage), text);
    }

#ifndef Q_OS_WIN
    // Windows has a code page of its own (see initTestCase); only other systems go by locale names.
    void codePageFollowsTheLanguageOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("codePage");
        auto row = [](const char* locale, int codePage) { QTest::newRow(locale) << locale << codePage; };
        row("cs_CZ.UTF-8", 1250);
        row("sk_SK", 1250);
        row("pl_PL.UTF-8", 1250);
        row("sr_RS@latin", 1250);
        row("cs_CZ.ISO-8859-2", 1250);
        row("ru_RU.UTF-8", 1251);
        row("sr_RS.UTF-8", 1251);
        row("de_DE.UTF-8", 1252);
        row("en_GB", 1252);
        row("nb_NO.UTF-8", 1252);
        row("el_GR.UTF-8", 1253);
        row("tr_TR.UTF-8", 1254);
        row("he_IL.UTF-8", 1255);
        row("ar_EG.UTF-8", 1256);
        row("lt_LT.UTF-8", 1257);
        row("vi_VN", 1258);
        row("th_TH.UTF-8", 874);
        row("ja_JP.UTF-8", 932);
        row("zh_CN.UTF-8", 936);
        row("zh_SG.GBK", 936);
        row("ko_KR.UTF-8", 949);
        row("zh_TW.UTF-8", 950);
        row("zh_HK.Big5-HKSCS", 950);
        row("C", 1250);
        row("POSIX", 1250);
        row("C.UTF-8", 1250);
        row("tlh_XX.UTF-8", 1250);
        row("", 1250);
    }

    void codePageFollowsTheLanguageOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, codePage);
        QCOMPARE(AnsiCodePageOf(locale.toStdString()), codePage);
    }

    void unmarkedTextIsReadInTheCodePageOfTheLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QByteArray czech1250("P\xF8\xED\x6C\x69\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2");
        const QString czech = QString::fromUtf8("Příliš žluťoučký kůň");
        QTest::newRow("Windows-1250 under cs_CZ") << QByteArray("cs_CZ.UTF-8") << czech1250 << czech;
        QTest::newRow("Windows-1250 under C.UTF-8") << QByteArray("C.UTF-8") << czech1250 << czech;
        QTest::newRow("Windows-1252 under de_DE")
            << QByteArray("de_DE.UTF-8") << QByteArray("Gr\xFC\xDF" "e") << QString::fromUtf8("Grüße");
        QTest::newRow("Windows-1251 under ru_RU")
            << QByteArray("ru_RU.UTF-8") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QString::fromUtf8("Привет");
        QTest::newRow("Shift-JIS under ja_JP")
            << QByteArray("ja_JP.UTF-8") << QByteArray("\x93\xFA\x96\x7B\x8C\xEA") << QString::fromUtf8("日本語");
        QTest::newRow("Windows-1250 under de_DE reads as Western")
            << QByteArray("de_DE.UTF-8") << QByteArray("\xE8\xE1") << QString::fromUtf8("èá");
        for (const char* locale : {"cs_CZ.UTF-8", "C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", "ja_JP.UTF-8"})
            QTest::addRow("valid UTF-8 under %s", locale)
                << QByteArray(locale) << QByteArray("\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD") << QString::fromUtf8("Žluťoučký");
    }

    // The locale is read at each load, so the test sets it for the process; it need not be generated.
    void unmarkedTextIsReadInTheCodePageOfTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        FormFixture fixture;
        fixture.WriteFile("t16_label.txt", bytes);
        Form1->CheckBox3->SetChecked(true);
        const QByteArray previous = qgetenv("LC_ALL");
        qputenv("LC_ALL", locale);
        ClickOn(Form1->Label1);
        qputenv("LC_ALL", previous);
        QCOMPARE(Shown(Form1->Memo3), text);
    }
#endif

    // A working directory in a user's folder, whose path has Czech letters and blanks (or letters no
    // code page of a Czech system holds): the files load from it, and an error names the file by its
    // full path, every letter intact, in the message and in the box.
    void filesLoadFromAFolderWithCzechLetters_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Windows user's downloads") << QString::fromUtf8("Jiří Novák/Stažené soubory");
        QTest::newRow("Linux home's downloads") << QString::fromUtf8("jiří/Stažené soubory");
        QTest::newRow("beyond code page 1250") << QString::fromUtf8("Ελληνικά/Новая папка");
    }

    void filesLoadFromAFolderWithCzechLetters()
    {
        QFETCH(QString, folder);
        FormFixture fixture({.folder = folder});
        QCOMPARE(Shown(Form1->Memo3), DataFileText("t16_zadani.txt"));
        LoadLabelFile();
        QCOMPARE(Shown(Form1->Memo3), DataFileText("t16_label.txt"));
        QCOMPARE(TakeErrors(), QStringList());

        QVERIFY(QFile::remove(fixture.Path("t16_label.txt")));
        LoadLabelFile();
        const QString path = QDir::toNativeSeparators(fixture.Root() + "/" + folder + "/t16_label.txt");
        const QStringList errors = TakeErrors();
        QCOMPARE(errors, QStringList{MissingFileError(path)});
        QVERIFY(TApplication::BoxMessage(errors.value(0)).contains("\"" + path + "\""));
    }

    void systemTextLosesTrailingBlanksLineBreaksAndFullStops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("full stop") << "Permission denied." << "Permission denied";
        QTest::newRow("line break") << "Permission denied\n" << "Permission denied";
        QTest::newRow("CR LF after full stop") << "Access is denied.\r\n" << "Access is denied";
        QTest::newRow("blanks and stops mixed") << "Soubor nenalezen. . \t" << "Soubor nenalezen";
        QTest::newRow("ellipsis") << "Try again..." << "Try again";
        QTest::newRow("inner full stops stay") << "File v1.2 is busy" << "File v1.2 is busy";
        QTest::newRow("leading blanks stay") << "  busy" << "  busy";
        QTest::newRow("nothing but stops") << ". .\n" << "";
        QTest::newRow("empty") << "" << "";
    }

    void systemTextLosesTrailingBlanksLineBreaksAndFullStops()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimmedSystemText(text), trimmed);
    }

    void namesThatAreNoRegularFileFailAtOnce_data()
    {
        QTest::addColumn<MakeInstead>("makeInstead");
        QTest::addColumn<QString>("reason");
        QTest::newRow("directory") << MakeInstead(MakeDirectory) << "Is a directory";
#ifndef Q_OS_WIN
        // Links and FIFOs need privileges or do not exist on Windows; its devices are tested below.
        QTest::newRow("FIFO without writer") << MakeInstead(MakeFifo) << "Not a regular file";
        QTest::newRow("device") << MakeInstead(LinkToDevice) << "Not a regular file";
        QTest::newRow("dangling link") << MakeInstead(LinkToNothing) << "No such file or directory";
#endif
    }

    void namesThatAreNoRegularFileFailAtOnce()
    {
        QFETCH(MakeInstead, makeInstead);
        QFETCH(QString, reason);
        QStringList files = DataFileNames();
        files.removeAll("t16_label.txt");
        FormFixture fixture({.files = files});
        const QString path = fixture.Path("t16_label.txt");
        QVERIFY(makeInstead(path, fixture));

        const QString before = Shown(Form1->Memo3);
        QElapsedTimer clock;
        clock.start();
        LoadLabelFile();
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(TakeErrors(), QStringList{"Cannot open file \"" + QDir::toNativeSeparators(path) + "\". " + reason});
        QCOMPARE(Shown(Form1->Memo3), before);
    }

#ifdef Q_OS_WIN
    // Names Windows gives no file in any folder: devices, which are never opened (reading the
    // console would wait for a keyboard), and names with characters it refuses.
    void windowsNamesOfNoFileFailAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("console") << "CON" << "Not a regular file";
        QTest::newRow("null device") << "NUL" << "Not a regular file";
        QTest::newRow("serial port") << "COM1" << "Not a regular file";
        // ERROR_INVALID_NAME in Wine's words, in the locale the Windows tests run in (cs_CZ.UTF-8).
        const QString invalidName = QString::fromUtf8("Neplatný název");
        QTest::newRow("angle bracket") << "t16<label.txt" << invalidName;
        QTest::newRow("question mark") << "t16_label?.txt" << invalidName;
    }

    void windowsNamesOfNoFileFailAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        FormFixture fixture;
        QElapsedTimer clock;
        clock.start();
        QString message;
        try {
            ReadTextFile(name);
        } catch (const EFOpenError& error) {
            message = error.Message();
        }
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(message, "Cannot open file \"" + QDir::toNativeSeparators(fixture.Path(name)) + "\". " + reason);
    }
#endif
};

KOMPONENTY_TEST_MAIN(TextFilesTest)
#include "tst_textfiles.moc"
