// The source-text pane: which operation loads which file, and what a missing file does.

#include "TestSupport.h"

#include "viewer/SourceViewer.h"

namespace {

// Leaves out t16_zadani.txt, so the load test below can overwrite each file on this list while
// that one keeps its own text.
QStringList SampleFileNames()
{
    QStringList names = DataFileNames();
    names.removeAll("t16_zadani.txt");
    return names;
}

// How the learner operates a control: a click in its middle, a click inside a group box beside its
// radio buttons, or a move of the track bar from the keyboard.
void Click(TControl* control) { ClickOn(control); }
void ClickBesideTheRadioButtons(TControl* box) { ClickOn(box, BesideTheRadioButtons); }
void PressRight(TControl* control) { QTest::keyClick(control->Widget(), Qt::Key_Right); }

using Operation = void (*)(TControl*);

} // namespace

// QFETCH and addColumn carry values through QVariant, so the pointer type has to be declared to
// the meta-type system. The macro specialises a Qt template and must therefore stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class ViewerTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void eachOperationLoadsItsFileWhileTheSwitchIsTicked_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Operation>("operate");
        QTest::addColumn<QString>("file");
        // The control's name serves both as the row's tag and as the key the test looks the
        // component up by. QTest turns the plain literals into QString for the QString columns.
        auto row = [](const char* control, Operation operate, const char* file) {
            QTest::newRow(control) << control << operate << file;
        };
        row("Label1", Click, "t16_label.txt");
        row("Label2", Click, "t16_label.txt");
        row("Edit1", Click, "t16_edit.txt");
        row("Edit2", Click, "t16_edit.txt");
        row("Button1", Click, "t16_Butt.txt");
        row("Button2", Click, "t16_Butt.txt");
        row("GroupBox1", ClickBesideTheRadioButtons, "t16_groupbox.txt");
        row("GroupBox2", ClickBesideTheRadioButtons, "t16_groupbox.txt");
        row("RadioButton3", Click, "t16_RadioButton.txt");
        row("RadioButton4", Click, "t16_RadioButton.txt");
        row("CheckBox2", Click, "t16_checkbox.txt");
        row("Memo1", Click, "t16_memo.txt");
        row("Memo2", Click, "t16_memo.txt");
        row("Image1", Click, "t16_Imag2.txt");
        row("Image2", Click, "t16_Imag2.txt");
        row("TrackBar1", PressRight, "t16_trackbar.txt");
        row("SpinEdit1", Click, "t16_spinedit.txt");
    }

    void eachOperationLoadsItsFileWhileTheSwitchIsTicked()
    {
        QFETCH(QString, control);
        QFETCH(Operation, operate);
        QFETCH(QString, file);
        {
            FormFixture fixture;
            // Each file is made to hold its own name after a UTF-8 byte order mark, so the pane's
            // text tells which file was loaded: a click on Label1 must show "t16_label.txt". The
            // bare name is expected, so the mark must not reach the pane.
            for (const QString& name : SampleFileNames())
                fixture.WriteFile(name, "\xEF\xBB\xBF" + name.toUtf8());
            Form1->CheckBox3->SetChecked(true);
            operate(Form1->ComponentNamed<TControl>(control));
            QCOMPARE(Shown(Form1->Memo3), file);
            QCOMPARE(TakeErrors(), QStringList());
        }
        {
            // Unticked, nothing is loaded and nothing fails, even with every file missing.
            FormFixture fixture({.files = {"t16_zadani.txt"}});
            // The text shown at the start is kept as the yardstick, so the check doesn't depend on
            // what the file says.
            const QString assignment = Shown(Form1->Memo3);
            operate(Form1->ComponentNamed<TControl>(control));
            QCOMPARE(Shown(Form1->Memo3), assignment);
            QCOMPARE(TakeErrors(), QStringList());
        }
    }

    void tickingTheSwitchAloneLoadsNothing()
    {
        FormFixture fixture;
        const QString assignment = Shown(Form1->Memo3);
        // A real click, unlike SetChecked elsewhere, since the click itself is under test. The
        // later click on Label1 proves that the switch did take effect.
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
        // A marker that any load would replace. Without it, a second load of the same file would
        // leave the same text and go unnoticed.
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
        // The element type is spelled out because the three pointers have different types and none
        // could be deduced from them.
        for (TControl* control : std::initializer_list<TControl*>{Form1->Memo3, Form1->Gauge1, Form1->ProgressBar1})
            ClickOn(control);
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));
        // A failed load leaves the text alone too, so only the empty error list shows that none
        // was tried.
        QCOMPARE(TakeErrors(), QStringList());
    }

    void missingFileIsReportedAndTriedAgainNextTime()
    {
        QStringList files = DataFileNames();
        files.removeAll("t16_label.txt");
        FormFixture fixture({.files = files});
        Form1->CheckBox3->SetChecked(true);
        Form1->Memo3->SetText("typed by the learner");

        ClickOn(Form1->Label2);
        const QString expected = MissingFileError(fixture.Path("t16_label.txt"));
        // Taking the errors also empties the list; the last check of this test relies on that.
        QCOMPARE(TakeErrors(), QStringList{expected});
        QCOMPARE(TApplication::BoxMessage(expected), expected + ".");
        QCOMPARE(Shown(Form1->Memo3), QString("typed by the learner"));

        // The mark has a literal of its own because a hex escape swallows every hex digit after
        // it, so text beginning with a to f would change the last byte.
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
        // The colour must be there although the load raised. A raise skips the rest of the handler
        // it leaves, so a colour set after the load in the same handler would be lost.
        QCOMPARE(Form1->Color(), RGB(220, 220, 220));
        QCOMPARE(TakeErrors().size(), 1);
    }

};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it.
KOMPONENTY_TEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
