// Whatever lies beside the program under a sample's file name: it never crashes, hangs or loses text.

#include "TestSupport.h"

#include "toolkit/TextDecoding.h"

class BadFilesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void oddContentIsShownDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QChar replacement(0xFFFD);
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QString();
        QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFE" "a\0b", 5) << QString("a") + replacement;
        QTest::newRow("lone high surrogate") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6) << replacement + QString("a");
        QTest::newRow("low before high") << QByteArray("\xFF\xFE\x00\xDC\x00\xD8", 6) << QString(2, replacement);
        QTest::newRow("surrogate pair") << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << QString::fromUtf8("😀");
        // Not UTF-8, so read in Windows-1250 (the tests run under C.UTF-8): 0xFF is the dot above.
        QTest::newRow("invalid UTF-8 without mark") << QByteArray("a\xFF" "b") << QString::fromUtf8("a˙b");
        QTest::newRow("byte undefined in the code page") << QByteArray("a\x98" "b") << QString("a") + replacement + "b";
        QTest::newRow("NUL bytes") << QByteArray("\xEF\xBB\xBF" "a\0b\0", 7) << QString("a") + QChar(0) + "b" + QChar(0);
    }

    void oddContentIsShownDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        FormFixture fixture;
        fixture.WriteFile("t16_label.txt", bytes);
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->Label1);
        QCOMPARE(TakeErrors(), QStringList());
        QCOMPARE(Shown(Form1->Memo3), shown);
    }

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
        QCOMPARE(TakeErrors(),
                 QStringList{"Cannot open file \"" + fixture.Path("t16_label.txt") + "\". No such file or directory"});
        QCOMPARE(Shown(Form1->Memo3), loaded);
    }
};

KOMPONENTY_TEST_MAIN(BadFilesTest)
#include "tst_badfiles.moc"
