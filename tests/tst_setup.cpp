// What the window looks like once it has been created: caption, size, hints, first image, texts.

#include "TestSupport.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// Only brightness counts, as qGray weighs red, green and blue and ignores alpha. A grey of 127 is
// dark and one of 128 is not, so the paler edge pixels of smoothed letters are left out.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

} // namespace

// Each test builds its own FormFixture first and then reaches the window through the global Form1.
// The _data slots only fill the table; Qt Test runs the slot of the same name once for each row.
class SetupTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // The size is compared before and after Show, so a layout or window system that resizes the
    // form on showing is noticed.
    void windowIsTitledAndSized()
    {
        FormFixture fixture;
        QCOMPARE(Form1->Caption(), QString("Základní komponenty v Delphi"));
        QCOMPARE(Form1->Width(), 800);
        QCOMPARE(Form1->Height(), 600);
        fixture.Show();
        QCOMPARE(Form1->Width(), 800);
        QCOMPARE(Form1->Height(), 600);
        QCOMPARE(Form1->Widget()->windowTitle(), QString("Základní komponenty v Delphi"));
    }

    void textsAreSetAndTheAssignmentIsLoaded()
    {
        FormFixture fixture;
        QCOMPARE(Shown(Form1->Memo2), QString("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor"));
        // Read from the Qt widget itself, so the text checked is the displayed one. The cast needs
        // CheckBox3 to be backed by a QAbstractButton.
        QCOMPARE(qobject_cast<QAbstractButton*>(Form1->CheckBox3->Widget())->text(), QString("Zobrazit zdrojový kód"));
        QVERIFY(Shown(Form1->Memo3).startsWith("Zadání"));
        QVERIFY(!Shown(Form1->Memo3).startsWith(QChar(0xFEFF))); // the mark is not text
        QCOMPARE(TakeErrors(), QStringList());
    }

    // The hint texts are written out here as literals on purpose: they pin the stored texts
    // character for character, double blank and misspellings included.
    void samplesCarryTheirHints_data()
    {
        QTest::addColumn<QString>("hint");
        // The control's name doubles as the row's tag, and the test looks the component up by that
        // tag, so it must match exactly.
        auto row = [](const char* control, const char* hint) { QTest::newRow(control) << QString::fromUtf8(hint); };
        row("Edit1", "Ukázka  komponenty typu Edit");
        row("Edit2", "Ukázka výstupu do komponenty Edit - běžící text");
        row("Label1", "Ukázka komponenty typu Label");
        row("Label2", "Ukázka výstupu do komponenty Label - běžící text");
        row("Button1", "Ukázka komponenty typu Button");
        row("Button2", "Ukázka popisu do komponenty Button, vlasnost Caption");
        row("TrackBar1", "Ukázka komponenty typu TrackBar");
        row("ProgressBar1", "Ukázka použití komponenty ProgressBar, vlasnost Position");
        row("SpinEdit1", "Ukázka komponenty typu Spinedit");
        row("Gauge1", "Ukázka použití komponenty Gauge, vlasnost Progress");
        row("Memo1", "Ukázka komponenty typu Memo");
        row("Memo2", "Ukázka použití komponenty Memo, vlasnost Text");
        row("Image1", "Ukázka komponenty typu Image");
        row("Image2", "Ukázka použití komponenty Image, metoda Pixels");
        row("CheckBox1", "Ukázka komponenty typu CheckBox");
        row("CheckBox2", "Ukázka použití komponenty CheckBox, vlastnost Checked");
        row("GroupBox1", "Ukázka komponenty typu GropBox");
        row("GroupBox2", "Ukázka komponenty typu GropBox, slučuje komponenty RadioButton");
        row("RadioButton1", "Ukázka komponenty typu RadioButton");
        row("RadioButton2", "Ukázka komponenty typu RadioButton");
        row("RadioButton3", "Ukázka využití přepínačů");
        row("RadioButton4", "Ukázka využití přepínačů");
        row("Memo3", "");
        row("CheckBox3", "");
    }

    void samplesCarryTheirHints()
    {
        QFETCH(QString, hint);
        FormFixture fixture;
        auto* control = Form1->FindComponent<TControl>(QTest::currentDataTag());
        QCOMPARE(control->Hint(), hint);
        // The empty rows, Memo3 and CheckBox3, expect ShowHint to be off; every other row expects
        // it on.
        QCOMPARE(control->ShowHint(), !hint.isEmpty());
        QCOMPARE(control->Widget()->toolTip(), hint);
    }

    void restingMouseShowsTheHint_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("hinted label") << "Label1";
        QTest::newRow("hinted gauge") << "Gauge1";
        QTest::newRow("viewer") << "Memo3";
        QTest::newRow("viewer switch") << "CheckBox3";
    }

    void restingMouseShowsTheHint()
    {
        QFETCH(QString, control);
        FormFixture fixture;
        fixture.Show();
        auto* sample = Form1->FindComponent<TControl>(control);
        QWidget* widget = sample->Widget();
        const QPoint at = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        // Sending the help event directly stands in for the resting mouse, so the test does not
        // depend on the pointer or on the tooltip delay.
        QApplication::sendEvent(widget, &help);
        if (sample->Hint().isEmpty()) {
            // Absence cannot be polled for, so a tooltip that comes late gets 50 ms to appear
            // before the check.
            QTest::qWait(50);
            QVERIFY(!QToolTip::isVisible());
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), sample->Hint());
        }
        // QToolTip is shared by the whole application; a tip left open would make the next row's
        // visibility checks see the wrong one.
        QToolTip::hideText();
    }

    void firstImageHasAnOpenFrameAndItsName()
    {
        FormFixture fixture;
        const QImage picture = Form1->Image1->Picture();
        QCOMPARE(picture.size(), QSize(121, 97));
        // Top, left and bottom sides are drawn; the right side (at x = 135) lies outside the picture.
        for (int x = 0; x < 121; ++x) {
            QCOMPARE(picture.pixel(x, 0), qRgb(0, 0, 0));
            QCOMPARE(picture.pixel(x, 96), qRgb(0, 0, 0));
        }
        for (int y = 0; y < 97; ++y) {
            QCOMPARE(picture.pixel(0, y), qRgb(0, 0, 0));
            // Column 120 is black only where the top and bottom lines cross it: at y = 0 and y =
            // 96 both sides are true, at y = 50 both are false.
            QCOMPARE(picture.pixel(120, y) == qRgb(0, 0, 0), y == 0 || y == 96);
        }
        // "Image1" in dark letters near the top-left corner, and white elsewhere inside.
        int darkInText = 0;
        // The area starts at 2 to keep clear of the frame. Each dark pixel adds 1, and more than
        // 20 of the 602 must be dark, which leaves room for different fonts.
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 45; ++x)
                darkInText += IsDark(picture.pixel(x, y));
        QVERIFY(darkInText > 20);
        // Rows 16 to 19 go unchecked as a margin below the letters. The ranges skip the left and
        // bottom lines but include column 120, where no side is drawn.
        for (int y = 20; y < 96; ++y)
            for (int x = 1; x < 121; ++x)
                QCOMPARE(picture.pixel(x, y), qRgb(255, 255, 255));
    }

    // The box for a missing assignment comes while the window is still hidden; Run shows it after.
    void windowIsShownOnlyAfterFormCreate()
    {
        // With no files the assignment cannot load, which provokes the error whose timing is
        // recorded below.
        FormFixture fixture({.files = {}, .runFormCreate = false});
        delete Form1;
        // The handler tests Form1 before using it, so the pointer must not be left at the deleted
        // form.
        Form1 = nullptr;
        QStringList seen;
        {
            const ScopedErrorHandler handler([&](TObject*, const Exception&) {
                seen << (Form1 && Form1->Widget()->isVisible() ? "error while shown" : "error while hidden");
            });
            Application->CreateForm(Form1);
        }
        seen << (Form1->Widget()->isVisible() ? "shown after creation" : "hidden after creation");
        // A zero timer fires only once an event loop turns, here the one in Run. Its quit is what
        // lets Run return.
        QTimer::singleShot(0, [&] {
            seen << (Form1->Widget()->isVisible() ? "shown by Run" : "hidden in Run");
            QCoreApplication::quit();
        });
        Application->Run();
        // Comparing the whole list checks the order and also that the error came exactly once.
        QCOMPARE(seen, (QStringList{"error while hidden", "hidden after creation", "shown by Run"}));
    }

    void missingAssignmentShowsOneErrorAndTheWindowStillWorks()
    {
        QStringList files = DataFileNames();
        // Only the assignment is taken away; the file for Label1 stays, as the click at the end
        // needs it.
        files.removeAll("t16_zadani.txt");
        FormFixture fixture({.files = files});

        const QString path = QDir(QDir::currentPath()).absoluteFilePath("t16_zadani.txt");
        QCOMPARE(TakeErrors(), QStringList({MissingFileError(path)}));
        // Steps before the load stand, the step after it did not run.
        QCOMPARE(Form1->Caption(), QString("Základní komponenty v Delphi"));
        QCOMPARE(Shown(Form1->Memo2), QString("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor"));
        QVERIFY(Form1->Label1->ShowHint());
        // CheckBox3 and Memo3 still show their own names, because the failed load left the memo
        // alone and the new caption is set only after it.
        QCOMPARE(Form1->CheckBox3->Caption(), QString("CheckBox3"));
        QCOMPARE(Shown(Form1->Memo3), QString("Memo3"));

        // The viewer has to be switched on before the click for the sample's source to be shown.
        Form1->CheckBox3->SetChecked(true);
        ClickOn(Form1->Label1);
        QVERIFY(Shown(Form1->Memo3).contains("Label2Click"));
    }
};

KOMPONENTY_TEST_MAIN(SetupTest)
#include "tst_setup.moc"
