// Label2, Edit2 and Button2 show a 20-character window that runs through their sentences.

#include "TestSupport.h"

#include "animations/RunningTexts.h"

namespace {

void Tick(int times = 1)
{
    for (int i = 0; i < times; ++i)
        Form1->Timer1Timer(Form1->Timer1);
}

int& OffsetOf(const QString& channel)
{
    return channel == "label" ? LabelOffset : channel == "edit" ? EditOffset : ButtonOffset;
}

const String& TextOf(const QString& channel)
{
    return channel == "label" ? LabelText : channel == "edit" ? EditText : ButtonText;
}

String ShownBy(const QString& channel)
{
    return channel == "label" ? Form1->Label2->Caption()
           : channel == "edit" ? Form1->Edit2->Text()
                               : Form1->Button2->Caption();
}

} // namespace

class RunningTextsTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void channelsRunInCycles_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("firstPass");
        QTest::addColumn<int>("laterPass");
        QTest::newRow("label") << "label" << 85 << 65 << 46;
        QTest::newRow("edit") << "edit" << 127 << 107 << 88;
        QTest::newRow("button") << "button" << 123 << 103 << 84;
    }

    void channelsRunInCycles()
    {
        QFETCH(QString, channel);
        QFETCH(int, length);
        QFETCH(int, firstPass);
        QFETCH(int, laterPass);
        FormFixture fixture;
        QCOMPARE(TextOf(channel).length(), length);

        QList<int> offsets;
        for (int tick = 0; tick < firstPass + 3 * laterPass; ++tick) {
            Tick();
            offsets << OffsetOf(channel);
            // The target always shows characters offset + 1 to offset + 20.
            QCOMPARE(ShownBy(channel), TextOf(channel).mid(OffsetOf(channel), 20));
        }
        for (int tick = 0; tick < firstPass; ++tick)
            QCOMPARE(offsets[tick], tick + 1);
        for (int pass = 0; pass < 3; ++pass)
            for (int tick = 0; tick < laterPass; ++tick)
                QCOMPARE(offsets[firstPass + pass * laterPass + tick], 20 + tick);
        QCOMPARE(RunWidth, 20);
    }

    void sentencesAreTheFixedCzechTexts_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("lastWindow"); // shown at the end of the first pass
        QTest::newRow("label") << "label" << QString::fromUtf8("Komponenta label slouží k výpisu údajů na monitor")
                               << QString::fromUtf8("dajů na monitor     ");
        QTest::newRow("edit")
            << "edit"
            << QString::fromUtf8("Komponenta Edit slouží rovněž k výpisu údajů na monitor, ale také k zadávání údaju počítači")
            << QString::fromUtf8(" údaju počítači     ");
        QTest::newRow("button")
            << "button" << QString::fromUtf8("Komponenta Button slouží k vvolání udalosti, kterou je nutno následně ošetřit programem")
            << QString::fromUtf8("etřit programem     ");
    }

    void sentencesAreTheFixedCzechTexts()
    {
        QFETCH(QString, channel);
        QFETCH(QString, sentence);
        QFETCH(QString, lastWindow);
        FormFixture fixture;
        QCOMPARE(TextOf(channel), QString(31, u' ') + sentence + QString(5, u' '));
        Tick(TextOf(channel).length() - 20);
        QCOMPARE(ShownBy(channel), lastWindow);
    }

    void labelEntersFromTheRightAndRestartsPartlyInView()
    {
        FormFixture fixture;
        Tick();
        QCOMPARE(Form1->Label2->Caption(), QString(20, u' '));
        Tick(11);
        QCOMPARE(Form1->Label2->Caption(), QString(19, u' ') + "K");
        Tick(65 - 12);
        QCOMPARE(Form1->Label2->Caption(), QString("dajů na monitor     "));
        Tick();
        QCOMPARE(Form1->Label2->Caption(), QString(11, u' ') + "Komponent");
    }

    void typedTextIsReplacedAtTheNextTick()
    {
        FormFixture fixture;
        Tick(40);
        QCoreApplication::processEvents(); // keys reach the window on a later turn of its event loop
        Form1->Edit2->Widget()->setFocus();
        QTest::keyClicks(Form1->Edit2->Widget(), "napsal jsem");
        QVERIFY(Form1->Edit2->Text().contains("napsal jsem"));
        Tick();
        QCOMPARE(Form1->Edit2->Text(), EditText.mid(EditOffset, 20));
    }

    void labelWidthFollowsItsCaption()
    {
        FormFixture fixture;
        Tick();
        const int blankWidth = Form1->Label2->Width();
        Tick(40); // now full of letters
        QVERIFY(Form1->Label2->Width() != blankWidth);
        QCOMPARE(Form1->Label2->Widget()->size(), Form1->Label2->Widget()->sizeHint());
    }

    void timerDrivesTheTextsEvery100ms()
    {
        FormFixture fixture;
        QCOMPARE(Form1->Timer1->Interval(), 100);
        Form1->Timer1->SetEnabled(true);
        QTRY_VERIFY(LabelOffset >= 2);
        QCOMPARE(Form1->Label2->Caption(), LabelText.mid(LabelOffset, 20));
    }
};

KOMPONENTY_TEST_MAIN(RunningTextsTest)
#include "tst_runningtexts.moc"
