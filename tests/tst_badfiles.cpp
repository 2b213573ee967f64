// Files that are huge or go away between two loads: the viewer never crashes, hangs or loses text.
// (What odd bytes decode to is the reading test's: tst_textfiles.)

#include "TestSupport.h"

class BadFilesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void largeFileIsShownWhole()
    {
        FormFixture fixture;
        const QString line = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy %1\n");
        QString text;
        int lines = 0;
        while (text.size() < 16'000'000)
            text += line.arg(lines++);
        const QByteArray bytes = "\xEF\xBB\xBF" + text.toUtf8();
        QVERIFY(bytes.size() > 20'000'000);
        fixture.WriteFile("t16_label.txt", bytes);
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->Label1);
        QCOMPARE(TakeErrors(), QStringList());
        const QString shown = Shown(Form1->Memo3);
        QCOMPARE(shown.size(), text.size());
        QCOMPARE(shown.section(u'\n', -2, -2), line.arg(lines - 1).chopped(1)); // the last line, whole
        QCOMPARE(shown, text);
    }

    void fileRemovedBetweenTwoLoads()
    {
        FormFixture fixture;
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->Label1);
        const QString loaded = Shown(Form1->Memo3);
        QVERIFY(loaded.contains("Label2Click"));
        QVERIFY(QFile::remove(fixture.Path("t16_label.txt")));
        ClickOn(Form1->Label1);
        QCOMPARE(TakeErrors(), QStringList{MissingFileError(fixture.Path("t16_label.txt"))});
        QCOMPARE(Shown(Form1->Memo3), loaded);
    }
};

KOMPONENTY_TEST_MAIN(BadFilesTest)
#include "tst_badfiles.moc"
