// Label2, Edit2 and Button2 show a 20-character window that runs through their sentences.

#include "TestSupport.h"

#include "animations/RunningTexts.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Calls the form's timer handler directly, so a test moves the texts by an exact number of steps
// without waiting for real time. The counts hold only while Timer1 does not fire by itself, since
// the label and edit checks below run the event loop.
void Tick(int times = 1)
{
    for (int i = 0; i < times; ++i)
        Form1->Timer1Timer(Form1->Timer1);
}

// An empty string stands for a match, which is what VERIFY_SHOWN tests. The text is returned
// rather than checked here because QVERIFY2 leaves only the function it stands in, so the check
// has to expand inside the test itself.
QString Mismatch(const QString& shown, const QString& expected)
{
    return shown == expected ? QString() : "shows \"" + shown + "\" instead of \"" + expected + "\"";
}

// What the widgets show once the event loop has run: nothing when they show the expected text,
// else what they show instead.
QString LabelMismatch(const QString& expected)
{
    QCoreApplication::processEvents();
    return Mismatch(qobject_cast<QLabel*>(Form1->Label2->Widget())->text(), expected);
}

QString EditMismatch(const QString& expected)
{
    QCoreApplication::processEvents();
    return Mismatch(qobject_cast<QLineEdit*>(Form1->Edit2->Widget())->text(), expected);
}

// The button paints its caption itself: its pixels must be those of a plain button with the text.
QString ButtonMismatch(const QString& expected)
{
    return ButtonShows(Form1->Button2, expected) ? QString() : "does not paint \"" + expected + "\"";
}

// One running text: the text it runs through, its offset, and a look at its widget.
struct Channel {
    // Text and offset are held by address, so a test that dereferences the offset after a tick
    // reads the value the handler has just left there.
    const String* text;
    int* offset;
    QString (*mismatch)(const QString& expected);
};

const Channel Label{&LabelText, &LabelOffset, LabelMismatch};
const Channel Edit{&EditText, &EditOffset, EditMismatch};
const Channel Button{&ButtonText, &ButtonOffset, ButtonMismatch};

} // namespace

// Lets a Channel be a column type in the test tables and be read back with QFETCH. It has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Channel)

// Fails unless the channel's widget shows the expected text.
#define VERIFY_SHOWN(channel, expected)                                                                \
    do {                                                                                               \
        const QString mismatch = (channel).mismatch(expected);                                         \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                            \
    } while (false)

class RunningTextsTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void channelsRunInCycles_data()
    {
        QTest::addColumn<Channel>("channel");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("firstPass");
        QTest::addColumn<int>("laterPass");
        // The first pass has length - 20 ticks, with offsets 1 to 65 for the label's 85
        // characters. Later passes start at offset 20, not 0, so they have 19 ticks fewer: 20 to
        // 65 makes 46.
        QTest::newRow("label") << Label << 85 << 65 << 46;
        QTest::newRow("edit") << Edit << 127 << 107 << 88;
        QTest::newRow("button") << Button << 123 << 103 << 84;
    }

    void channelsRunInCycles()
    {
        QFETCH(Channel, channel);
        QFETCH(int, length);
        QFETCH(int, firstPass);
        QFETCH(int, laterPass);
        FormFixture fixture;
        QCOMPARE(channel.text->length(), length);

        QList<int> offsets;
        // One first pass and three later ones show the wrap three times: 65 + 3 * 46 = 203 ticks
        // for the label.
        for (int tick = 0; tick < firstPass + 3 * laterPass; ++tick) {
            Tick();
            offsets << *channel.offset;
            // The widget always shows characters offset + 1 to offset + 20.
            VERIFY_SHOWN(channel, channel.text->mid(*channel.offset, 20));
        }
        for (int tick = 0; tick < firstPass; ++tick)
            QCOMPARE(offsets[tick], tick + 1);
        // The tick after the last offset of a pass must give 20 at once: for the label, tick 65
        // leaves 65 and tick 66 leaves 20.
        for (int pass = 0; pass < 3; ++pass)
            for (int tick = 0; tick < laterPass; ++tick)
                QCOMPARE(offsets[firstPass + pass * laterPass + tick], 20 + tick);
        // The literal 20s in these tests and the pass lengths in the table rest on this width.
        QCOMPARE(RunWidth, 20);
    }

    void sentencesAreTheFixedCzechTexts_data()
    {
        QTest::addColumn<Channel>("channel");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("label") << Label << QString::fromUtf8("Komponenta label slouží k výpisu údajů na monitor");
        QTest::newRow("edit") << Edit
                              << QString::fromUtf8(
                                     "Komponenta Edit slouží rovněž k výpisu údajů na monitor, ale také k zadávání údaju počítači");
        QTest::newRow("button")
            << Button << QString::fromUtf8("Komponenta Button slouží k vvolání udalosti, kterou je nutno následně ošetřit programem");
    }

    void sentencesAreTheFixedCzechTexts()
    {
        QFETCH(Channel, channel);
        QFETCH(QString, sentence);
        // The 31 leading blanks set when the first letter appears, and the 5 trailing ones how far
        // the sentence's end has moved in when a pass ends. For the label 31 + 49 + 5 gives the 85
        // characters checked above.
        QCOMPARE(*channel.text, QString(31, u' ') + sentence + QString(5, u' '));
    }

    // Each text enters from the right, leaves to the left and comes back partly in view.
    void widgetsShowTheirWindowAtEveryStage_data()
    {
        QTest::addColumn<Channel>("channel");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        const QString blank(20, u' ');
        // At offset 12 the window covers indices 12 to 31, and the sentence starts at index 31: 19
        // blanks, then its first letter.
        const QString firstLetter = QString(19, u' ') + "K";
        // At offset 20, where later passes start, 31 - 20 = 11 blanks remain and nine letters are
        // in view.
        const QString partlyInView = QString(11, u' ') + "Komponent";
        QTest::newRow("label, 1st tick") << Label << 1 << blank;
        QTest::newRow("label, 12th tick") << Label << 12 << firstLetter;
        // Offset 65 covers indices 65 to 84: the sentence's last 15 characters and the 5 closing
        // blanks.
        QTest::newRow("label, end of the first pass") << Label << 65 << QString::fromUtf8("dajů na monitor     ");
        QTest::newRow("label, start of the second pass") << Label << 66 << partlyInView;
        QTest::newRow("edit, 1st tick") << Edit << 1 << blank;
        QTest::newRow("edit, 12th tick") << Edit << 12 << firstLetter;
        QTest::newRow("edit, end of the first pass") << Edit << 107 << QString::fromUtf8(" údaju počítači     ");
        QTest::newRow("edit, start of the second pass") << Edit << 108 << partlyInView;
        QTest::newRow("button, 1st tick") << Button << 1 << blank;
        QTest::newRow("button, 2nd tick") << Button << 2 << blank;
        QTest::newRow("button, 12th tick") << Button << 12 << firstLetter;
        QTest::newRow("button, 13th tick") << Button << 13 << QString(18, u' ') + "Ko";
        QTest::newRow("button, end of the first pass") << Button << 103 << QString::fromUtf8("etřit programem     ");
        QTest::newRow("button, start of the second pass") << Button << 104 << partlyInView;
    }

    void widgetsShowTheirWindowAtEveryStage()
    {
        QFETCH(Channel, channel);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        FormFixture fixture;
        fixture.Show();
        Tick(ticks);
        VERIFY_SHOWN(channel, shown);
    }

    void typedTextIsReplacedAtTheNextTick()
    {
        FormFixture fixture;
        Tick(40);
        QCoreApplication::processEvents(); // keys reach the window on a later turn of its event loop
        Form1->Edit2->Widget()->setFocus();
        QTest::keyClicks(Form1->Edit2->Widget(), "napsal jsem");
        // Looks for the typed words anywhere in the edit, because they join the running text
        // already there. Without this check the test would also pass if no key had arrived.
        QVERIFY(qobject_cast<QLineEdit*>(Form1->Edit2->Widget())->text().contains("napsal jsem"));
        Tick();
        // Tick 41 leaves offset 41, ten characters into the sentence, so the window opens with the
        // blank after its first word.
        VERIFY_SHOWN(Edit, QString::fromUtf8(" Edit slouží rovněž "));
    }

    void labelWidthFollowsItsCaption()
    {
        FormFixture fixture;
        Tick();
        const int blankWidth = Form1->Label2->Width();
        // Ticks add up within a fixture: this makes 41 in all, far enough for the sentence to fill
        // the window. Both captions have 20 characters, so a differing width comes from the
        // letters and not from the count.
        Tick(40); // now full of letters
        QVERIFY(Form1->Label2->Width() != blankWidth);
        QCOMPARE(Form1->Label2->Widget()->size(), Form1->Label2->Widget()->sizeHint());
    }

    void timerDrivesTheTextsEvery100ms()
    {
        FormFixture fixture;
        QCOMPARE(Form1->Timer1->Interval(), 100);
        Form1->Timer1->SetEnabled(true);
        // Waits in the event loop for the timer's own ticks. At offset 12 the first letter is in
        // view, so the comparison below is not one of blanks alone.
        QTRY_VERIFY(LabelOffset >= 12);
        // Stopped before the comparison, which runs the event loop: a tick there would move the
        // label on after the expected text had been taken from LabelOffset.
        Form1->Timer1->SetEnabled(false);
        VERIFY_SHOWN(Label, LabelText.mid(LabelOffset, 20));
    }
};

KOMPONENTY_TEST_MAIN(RunningTextsTest)
#include "tst_runningtexts.moc"
