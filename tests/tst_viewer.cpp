// The source-text pane: which operation loads which file, how files are decoded, and what fails how.

#include "TestSupport.h"

#include "viewer/SourceViewer.h"
#include "toolkit/TextDecoding.h"
#include "toolkit/TextFile.h"

#include <QElapsedTimer>
#include <sys/stat.h>

namespace {

QStringList SampleFileNames()
{
    QStringList names = DataFileNames();
    names.removeAll("t16_zadani.txt");
    return names;
}

// Operates a control as the learner would: a click, or a move of the track bar from the keyboard.
void Operate(const QString& control)
{
    auto* target = Form1->FindComponent<TControl>(control);
    if (control.startsWith("GroupBox"))
        ClickOn(target, QPoint(4, 60)); // inside the box, beside its radio buttons
    else if (control == "TrackBar1")
        QTest::keyClick(target->Widget(), Qt::Key_Right);
    else
        ClickOn(target);
}

} // namespace

class ViewerTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void eachOperationLoadsItsFileWhileTheSwitchIsTicked_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        auto row = [](const char* control, const char* file) { QTest::newRow(control) << control << file; };
        row("Label1", "t16_label.txt");
        row("Label2", "t16_label.txt");
        row("Edit1", "t16_edit.txt");
        row("Edit2", "t16_edit.txt");
        row("Button1", "t16_Butt.txt");
        row("Button2", "t16_Butt.txt");
        row("GroupBox1", "t16_groupbox.txt");
        row("GroupBox2", "t16_groupbox.txt");
        row("RadioButton3", "t16_RadioButton.txt");
        row("RadioButton4", "t16_RadioButton.txt");
        row("CheckBox2", "t16_checkbox.txt");
        row("Memo1", "t16_memo.txt");
        row("Memo2", "t16_memo.txt");
        row("Image1", "t16_Imag2.txt");
        row("Image2", "t16_Imag2.txt");
        row("TrackBar1", "t16_trackbar.txt");
        row("SpinEdit1", "t16_spinedit.txt");
    }

    void eachOperationLoadsItsFileWhileTheSwitchIsTicked()
    {
        QFETCH(QString, control);
        QFETCH(QString, file);
        {
            FormFixture fixture;
            for (const QString& name : SampleFileNames())
                fixture.WriteFile(name, "\xEF\xBB\xBF" + name.toUtf8());
            Form1->CheckBox3->SetChecked(true);
            Operate(control);
            QCOMPARE(Shown(Form1->Memo3), file);
            QCOMPARE(TakeErrors(), QStringList());
        }
        {
            // Unticked, nothing is loaded and nothing fails, even with every file missing.
            FormFixture fixture({.files = {"t16_zadani.txt"}});
            const QString assignment = Shown(Form1->Memo3);
            Operate(control);
            QCOMPARE(Shown(Form1->Memo3), assignment);
            QCOMPARE(TakeErrors(), QStringList());
        }
    }

    void tickingTheSwitchAloneLoadsNothing()
    {
        FormFixture fixture;
        const QString assignment = Shown(Form1->Memo3);
        ClickOn(Form1->CheckBox3);
        QVERIFY(Form1->CheckBox3->Checked());
        QCOMPARE(Shown(Form1->Memo3), assignment);
        ClickOn(Form1->Label1);
        QVERIFY(Shown(Form1->Memo3).contains("Label2Click"));
    }

    void onlyANewChoiceOfRadioButtonLoads()
    {
        FormFixture fixture;
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->RadioButton3);
        QVERIFY(Shown(Form1->Memo3).contains("RadioButton3Click"));
        Form1->Memo3->SetText("typed by the learner");
        ClickOn(Form1->RadioButton3); // already chosen: no choice happens
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));
        ClickOn(Form1->RadioButton4);
        QVERIFY(Shown(Form1->Memo3).contains("RadioButton4Click"));
        // Neither plain radio button has a file.
        Form1->Memo3->SetText("typed by the learner");
        ClickOn(Form1->RadioButton1);
        ClickOn(Form1->CheckBox1);
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));
    }

    // The viewer itself, the gauge and the progress bar have no file: clicking them loads nothing.
    void controlsWithoutAFileLoadNothing()
    {
        FormFixture fixture;
        Form1->CheckBox3->SetChecked(true);
        Form1->Memo3->SetText("typed by the learner");
        for (TControl* control : std::initializer_list<TControl*>{Form1->Memo3, Form1->Gauge1, Form1->ProgressBar1})
            ClickOn(control);
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));
        QCOMPARE(TakeErrors(), QStringList());
    }

    void textsAreDecodedByTheirMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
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
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QString();
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE") << QString();
        QTest::newRow("second mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + "x";
        QTest::newRow("invalid UTF-8 after mark") << QByteArray("\xEF\xBB\xBF" "a\xC3(b") << QString::fromUtf16(u"a\uFFFD(b");
        QTest::newRow("cut UTF-8 at the end") << QByteArray("\xEF\xBB\xBF" "a\xC5") << QString::fromUtf16(u"a\uFFFD");
        QTest::newRow("odd UTF-16 byte at the end") << QByteArray("\xFF\xFE" "a\0b", 5) << QString::fromUtf16(u"a\uFFFD");
        QTest::newRow("byte undefined in CP1250") << QByteArray("a\x98z") << QString::fromUtf16(u"a\uFFFDz");
    }

    void textsAreDecodedByTheirMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeText(bytes, 1250), text);
    }

    void everyKindOfLineEndEndsALine()
    {
        FormFixture fixture;
        fixture.WriteFile("t16_label.txt", "\xEF\xBB\xBF" "jedna\r\ndva\ntri\rctyri\r\n");
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->Label1);
        QCOMPARE(Shown(Form1->Memo3), QString("jedna\ndva\ntri\nctyri\n"));
    }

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

    void missingFileIsReportedAndTriedAgainNextTime()
    {
        QStringList files = DataFileNames();
        files.removeAll("t16_label.txt");
        FormFixture fixture({.files = files});
        Form1->CheckBox3->SetChecked(true);
        Form1->Memo3->SetText("typed by the learner");

        ClickOn(Form1->Label2);
        const QString expected = "Cannot open file \"" + fixture.Path("t16_label.txt") + "\". No such file or directory";
        QCOMPARE(TakeErrors(), QStringList{expected});
        QCOMPARE(TApplication::BoxMessage(expected), expected + ".");
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));

        fixture.WriteFile("t16_label.txt", "\xEF\xBB\xBF" "now here");
        ClickOn(Form1->Label2);
        QCOMPARE(Shown(Form1->Memo3), QString("now here"));
        QCOMPARE(TakeErrors(), QStringList());
    }

    void demoEffectStandsWhenItsFileIsMissing()
    {
        QStringList files = DataFileNames();
        files.removeAll("t16_checkbox.txt");
        FormFixture fixture({.files = files});
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->CheckBox2);
        QCOMPARE(Form1->Color(), RGB(220, 220, 220));
        QCOMPARE(TakeErrors().size(), 1);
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
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("directory") << "directory" << "Is a directory";
        QTest::newRow("FIFO without writer") << "fifo" << "Not a regular file";
        QTest::newRow("device") << "device" << "Not a regular file";
        QTest::newRow("dangling link") << "dangling" << "No such file or directory";
    }

    void namesThatAreNoRegularFileFailAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QStringList files = DataFileNames();
        files.removeAll("t16_label.txt");
        FormFixture fixture({.files = files});
        const QString path = fixture.Path("t16_label.txt");
        if (kind == "directory")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else
            QVERIFY(QFile::link(fixture.Path("gone.txt"), path));

        Form1->CheckBox3->SetChecked(true);
        const QString before = Shown(Form1->Memo3);
        QElapsedTimer clock;
        clock.start();
        ClickOn(Form1->Label1);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(TakeErrors(), QStringList{"Cannot open file \"" + path + "\". " + reason});
        QCOMPARE(Shown(Form1->Memo3), before);
    }
};

KOMPONENTY_TEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
