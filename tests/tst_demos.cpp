// The spin edit drives the progress bar; "Světlo/Tma", the group boxes and the memos change colours and style.

#include "TestSupport.h"

#include "kernel/Sound.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <limits>

namespace {

// The spin box edits its text in an inner QLineEdit, found here among the widget's children. Keys,
// selection and pasting go to that child, since the box itself offers no paste.
QLineEdit* SpinText()
{
    return Form1->SpinEdit1->Widget()->findChild<QLineEdit*>();
}

// Reads the Qt bar itself, because Position() may lie outside the range the bar can draw: at 150
// the position stays 150 while this gives 100.
int BarShows()
{
    return qobject_cast<QProgressBar*>(Form1->ProgressBar1->Widget())->value();
}

// Whether a control shows pixels of exactly that colour.
bool ShowsPixelsOf(TControl* control, const QColor& color)
{
    // grab() renders the widget into an image even when the window isn't on screen. The match is
    // exact, so pixels blended by antialiasing don't count, and the scan ends at the first hit.
    const QImage shown = control->Widget()->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

// Each test builds its own FormFixture, so text, colours and fonts changed by one test don't reach
// the next.
class DemosTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // "value" is what both the spin edit and the bar's Position() must give, "shown" what the bar
    // draws after limiting it to 0..100. So -3 stays -3 as a value but draws as 0, and text that
    // isn't a whole number counts as 0.
    void spinEditTextDrivesTheProgressBar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("in range") << "35" << 35 << 35;
        QTest::newRow("above the bar") << "150" << 150 << 100;
        QTest::newRow("negative") << "-3" << -3 << 0;
        QTest::newRow("plus sign") << "+7" << 7 << 7;
        QTest::newRow("lone minus") << "-" << 0 << 0;
        QTest::newRow("lone plus") << "+" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("letters") << "abc" << 0 << 0;
        QTest::newRow("trailing letter") << "12a" << 0 << 0;
        // Too large for an int, so it counts as no number and gives 0; it isn't cut down to the
        // largest int, which the next row shows is still accepted.
        QTest::newRow("beyond 32 bits") << "99999999999" << 0 << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647 << 100;
    }

    void spinEditTextDrivesTheProgressBar()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, shown);
        FormFixture fixture;
        // Starting from 50 gives the rows that expect 0 their meaning: if bad text were merely
        // ignored, the value would stay 50 and the compare would fail.
        Form1->SpinEdit1->SetText("50");
        // With the viewer switched on, a load would show in Memo3. Its text is taken after the
        // switch and before the change, so the last compare sees only what the change did.
        Form1->CheckBox3->SetChecked(true);
        const QString viewer = Shown(Form1->Memo3);
        Form1->SpinEdit1->SetText(text);
        QCOMPARE(Form1->SpinEdit1->Value(), value);
        QCOMPARE(Form1->ProgressBar1->Position(), value);
        QCOMPARE(BarShows(), shown);
        QCOMPARE(Shown(Form1->Memo3), viewer); // a change of value loads nothing
    }

    void spinEditTakesOnlyNumberKeys()
    {
        FormFixture fixture;
        // With everything selected, the first accepted key replaces the old text instead of adding
        // to it.
        SpinText()->selectAll();
        // Of the six keys only 1, 5 and 0 get through, which leaves "150"; the bar then stands at
        // its upper end, 100.
        QTest::keyClicks(SpinText(), "1a5x0!");
        QCOMPARE(Form1->SpinEdit1->Text(), QString("150"));
        QCOMPARE(BarShows(), 100);
        QTest::keyClick(SpinText(), Qt::Key_Return);
        QCOMPARE(Form1->SpinEdit1->Text(), QString("150"));

        // Pasted text goes through the same filter.
        QGuiApplication::clipboard()->setText("-2b");
        SpinText()->selectAll();
        // The minus and the 2 are kept and the b is dropped, so the value is -2 and the bar shows
        // its lower end, 0.
        SpinText()->paste();
        QCOMPARE(Form1->SpinEdit1->Text(), QString("-2"));
        QCOMPARE(BarShows(), 0);
    }

    // Keys as the platform sends them: X11 gives Delete the text U+007F and Backspace U+0008.
    void spinEditTakesEditingKeysWhateverTextTheyCarry()
    {
        FormFixture fixture;
        fixture.Show();
        int beeps = 0;
        // Counting beeps tells a refused key from one that was accepted or handled quietly; the
        // text alone would look the same for a refused key and for Escape.
        SetBeepSound([&] { ++beeps; });
        Form1->SpinEdit1->Widget()->setFocus(Qt::MouseFocusReason);
        // Events go to whichever widget really holds the focus, as a user's keys would. There is
        // one only once the form is shown and the focus set, hence the check for null.
        QWidget* keys = QApplication::focusWidget();
        QVERIFY(keys);
        // The events are built by hand so that each key carries exactly the text given. sendEvent
        // delivers at once, which lets the events live on the stack.
        auto press = [keys](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
            QApplication::sendEvent(keys, &down);
            QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(keys, &up);
        };
        press(Qt::Key_A, "\x01", Qt::ControlModifier); // select all
        press(Qt::Key_1, "1");
        press(Qt::Key_2, "2");
        press(Qt::Key_3, "3");
        QCOMPARE(Form1->SpinEdit1->Text(), QString("123"));
        // Home puts the caret before the 1, so Delete turns "123" into "23"; End and Backspace
        // then take the 3 and leave "2".
        press(Qt::Key_Home, "");
        press(Qt::Key_Delete, "\x7f");
        QCOMPARE(Form1->SpinEdit1->Text(), QString("23"));
        QCOMPARE(BarShows(), 23);
        press(Qt::Key_End, "");
        press(Qt::Key_Backspace, "\b");
        QCOMPARE(Form1->SpinEdit1->Text(), QString("2"));
        // The locale's decimal separator: "." in the C locale of the Linux tests, "," on a Czech Windows.
        const QString separator = QLocale().decimalPoint();
        // The key has to agree with the separator's text, so both follow the locale. The separator
        // is accepted even though "2." is not a whole number.
        press(separator == "," ? Qt::Key_Comma : Qt::Key_Period, separator);
        QCOMPARE(Form1->SpinEdit1->Text(), "2" + separator);
        press(Qt::Key_Escape, "\x1b");
        // Still zero after the digits, the editing keys, the separator and Escape: control
        // characters in a key's text must not be mistaken for refused input.
        QCOMPARE(beeps, 0);

        // From here on each key is refused and adds exactly one beep, so the count runs from 1 to
        // 4. Return, Enter and Space count as refused too.
        press(Qt::Key_A, "a");
        QCOMPARE(beeps, 1);
        press(Qt::Key_Return, "\r");
        QCOMPARE(beeps, 2);
        press(Qt::Key_Enter, "\r", Qt::KeypadModifier);
        QCOMPARE(beeps, 3);
        press(Qt::Key_Space, " ");
        QCOMPARE(beeps, 4);
        QCOMPARE(Form1->SpinEdit1->Text(), "2" + separator); // none of them was taken
        SetBeepSound(nullptr);
    }

    void arrowsStepWithoutLimitsButStopAtThe32BitEnds()
    {
        FormFixture fixture;
        auto* box = qobject_cast<QAbstractSpinBox*>(Form1->SpinEdit1->Widget());
        Form1->SpinEdit1->SetValue(1);
        // Three steps down from 1 pass 0 and end at -2. The bar's Position() follows below zero
        // although the bar can't draw it.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(Form1->SpinEdit1->Value(), -2);
        QCOMPARE(Form1->ProgressBar1->Position(), -2);
        box->stepUp();
        QCOMPARE(Form1->SpinEdit1->Value(), -1);

        // One step beyond either end of int would overflow; the value has to stay where it is and
        // not wrap round to the other end.
        Form1->SpinEdit1->SetValue(std::numeric_limits<int>::max());
        box->stepUp();
        QCOMPARE(Form1->SpinEdit1->Value(), std::numeric_limits<int>::max());
        Form1->SpinEdit1->SetValue(std::numeric_limits<int>::min());
        box->stepDown();
        QCOMPARE(Form1->SpinEdit1->Value(), std::numeric_limits<int>::min());
        Form1->SpinEdit1->SetText("12a"); // not a number: steps from 0
        box->stepUp();
        QCOMPARE(Form1->SpinEdit1->Value(), 1);
    }

    void lightDarkSwitchRecoloursTheWindowAndItsFollowers()
    {
        FormFixture fixture;
        // Sampled from the pixels before the first click, to compare with what is drawn once the
        // second click has switched back.
        const QColor storedFace = GroundShown(Form1);
        const QColor grey(220, 220, 220);
        ClickOn(Form1->CheckBox2);
        QCOMPARE(Form1->Color(), RGB(220, 220, 220));
        for (TControl* follower : std::initializer_list<TControl*>{Form1->Label1, Form1->Label2, Form1->GroupBox1,
                                                                   Form1->GroupBox2, Form1->CheckBox1, Form1->RadioButton1,
                                                                   Form1->RadioButton4, Form1->CheckBox3})
            QCOMPARE(GroundShown(follower), grey);
        // The edit and the memos have a ground of their own, so they stay white while the window
        // and its followers turn grey.
        for (TControl* own : std::initializer_list<TControl*>{Form1->Edit1, Form1->Memo1, Form1->Memo3})
            QCOMPARE(GroundShown(own), QColor(255, 255, 255));
        // A point of the bare window near its left edge, taken from a picture of the whole form,
        // shows that the window's own ground is painted as well.
        QCOMPARE(Form1->Widget()->grab().toImage().pixelColor(2, 590), grey);

        ClickOn(Form1->CheckBox2);
        QCOMPARE(Form1->Color(), clBtnFace); // the stored colour, as such
        QCOMPARE(GroundShown(Form1), storedFace);
        QCOMPARE(GroundShown(Form1->GroupBox1), storedFace);
    }

    void groupBoxClickAlternatesTheSecondBoxsColour()
    {
        FormFixture fixture;
        QCOMPARE(Form1->GroupBox2->Color(), clBtnFace); // following the window
        // Clicks on either box count alike: the order 1, 2, 2, 1 still gives clMenu, clTeal,
        // clMenu, clTeal. It is always the second box that changes, and the first keeps clBtnFace.
        const QList<TControl*> clicks = {Form1->GroupBox1, Form1->GroupBox2, Form1->GroupBox2, Form1->GroupBox1};
        const QList<TColor> colours = {clMenu, clTeal, clMenu, clTeal};
        for (int i = 0; i < clicks.size(); ++i) {
            // The point must miss the radio buttons, because a click on one of them belongs to the
            // button and leaves the box's colour alone.
            ClickOn(clicks[i], BesideTheRadioButtons);
            QCOMPARE(Form1->GroupBox2->Color(), colours[i]);
            QCOMPARE(Form1->GroupBox1->Color(), clBtnFace);
        }
        QCOMPARE(GroundShown(Form1->GroupBox2), QColor(0, 128, 128));
        // A radio button has no ground of its own here and shows the colour of the box it sits in.
        QCOMPARE(GroundShown(Form1->RadioButton3), QColor(0, 128, 128));

        ClickOn(Form1->CheckBox2); // no longer follows the window
        QCOMPARE(Form1->GroupBox2->Color(), clTeal);
        QCOMPARE(Form1->GroupBox1->Color(), RGB(220, 220, 220));

        ClickOn(Form1->RadioButton3, QPoint(100, 8)); // beside its caption: the button's click, not the box's
        QVERIFY(Form1->RadioButton3->Checked());
        QCOMPARE(Form1->GroupBox2->Color(), clTeal);
    }

    // After one click the second box has the menu colour of its own (the same RGB as the button face),
    // so the light/dark switch no longer reaches it.
    void groupBoxClickedOnceNoLongerFollowsTheWindow()
    {
        FormFixture fixture;
        ClickOn(Form1->GroupBox2, BesideTheRadioButtons);
        QCOMPARE(Form1->GroupBox2->Color(), clMenu);
        ClickOn(Form1->CheckBox2);
        QCOMPARE(Form1->Color(), RGB(220, 220, 220));
        QCOMPARE(Form1->GroupBox2->Color(), clMenu);
        // The pixels tell the two cases apart: 239 is the menu colour that the clicked box keeps,
        // 220 the grey that the first box still takes from the window.
        QCOMPARE(GroundShown(Form1->GroupBox2), QColor(239, 239, 239));
        QCOMPARE(GroundShown(Form1->GroupBox1), QColor(220, 220, 220));
    }

    void memoClickRestylesTheSecondMemo()
    {
        FormFixture fixture;
        const QFont firstFont = Form1->Memo1->Widget()->font();
        Form1->Memo2->Widget()->setFocus();
        // Typed text comes first so that the click has something to replace; without it the final
        // text could simply be the one the memo started with.
        QTest::keyClicks(Form1->Memo2->Widget(), "my own text ");
        QVERIFY(Shown(Form1->Memo2).startsWith("my own text "));

        // The second round expects the same result as the first: the click sets the style and
        // doesn't switch it on and off.
        for (int click = 0; click < 2; ++click) {
            ClickOn(Form1->Memo1);
            QCOMPARE(Form1->Memo2->Font()->Size(), 10);
            QCOMPARE(Form1->Memo2->Font()->Color(), clBlue);
            QCOMPARE(Form1->Memo2->Font()->Style(), TFontStyles() + fsStrikeOut);
            QCOMPARE(Form1->Memo2->Font()->Name(), QString("Tahoma"));
            QCOMPARE(Form1->Memo2->Color(), RGB(255, 255, 205));
            QCOMPARE(Shown(Form1->Memo2), QString("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor"));
            // The checks go from the Font() object to the Qt font and on to the painted pixels, so
            // a setting that is stored but never reaches the widget fails.
            const QFont shown = Form1->Memo2->Widget()->font();
            QCOMPARE(shown.pointSize(), 10);
            QVERIFY(shown.strikeOut());
            QVERIFY(ShowsPixelsOf(Form1->Memo2, QColor(0, 0, 255))); // the strike-out line, at least
            QCOMPARE(GroundShown(Form1->Memo2), QColor(255, 255, 205));
        }
        // The first memo is left as it was.
        QCOMPARE(Form1->Memo1->Widget()->font(), firstFont);
        QCOMPARE(Shown(Form1->Memo1), QString("Memo1"));
        QCOMPARE(Form1->Memo1->Color(), clWindow);

        // Bold joins the strike-out left by the loop. The compare is of whole sets, so after the
        // click both styles must be there and no third one.
        Form1->Memo2->Font()->SetStyle(Form1->Memo2->Font()->Style() + fsBold);
        ClickOn(Form1->Memo2);
        QCOMPARE(Form1->Memo2->Font()->Style(), TFontStyles() + fsBold + fsStrikeOut); // other styles kept
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc code is included below, after the
// definition it needs.
KOMPONENTY_TEST_MAIN(DemosTest)
#include "tst_demos.moc"
