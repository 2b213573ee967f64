// What makes a click: the left button pressed and released over the same control. The gestures go
// to the window as the window system sends them, so the control that took the press keeps the
// pointer until the release, as on a real desktop.

#include "TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <stdexcept>

namespace {

enum class Gesture {
    LeftClick,              // pressed and released over the control
    RightClick,             // the other buttons make no click
    MiddleClick,
    DragOff,                // pressed over the control, released on the form beside it
    PressBesideReleaseOver, // pressed on the form, released over the control
    DragOffAndBack,         // pressed over the control, out onto the form, back, released over it
};

// A point of the form's own ground, on no control: found by looking, so that the layout may change.
QPoint FormGround()
{
    QWidget* window = Form1->Widget();
    for (int y = window->height() - 4; y > 0; y -= 4)
        for (int x = window->width() - 4; x > 0; x -= 4)
            if (QWidget* under = window->childAt(x, y); !under || under == Form1->ClientWidget())
                return QPoint(x, y);
    throw std::runtime_error("the form shows no ground of its own");
}

// Where the learner points at a control, in the window's coordinates: the middle of the widget that
// takes the mouse, or, in a group box, its own ground beside the radio buttons.
QPoint PointOver(TControl* control)
{
    QWidget* target = MouseTarget(control);
    const QPoint at = dynamic_cast<TGroupBox*>(control) ? BesideTheRadioButtons : target->rect().center();
    return target->mapTo(Form1->Widget(), at);
}

// Performs the gesture through the window. A context menu that the right button opens is closed
// as soon as it shows, as the learner would close it.
void Perform(Gesture gesture, TControl* control)
{
    QWindow* window = Form1->Widget()->windowHandle();
    const QPoint over = PointOver(control), beside = FormGround();
    QTimer menuCloser;
    QObject::connect(&menuCloser, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    menuCloser.start(0);
    switch (gesture) {
    case Gesture::LeftClick:
        QTest::mouseClick(window, Qt::LeftButton, {}, over);
        break;
    case Gesture::RightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, over);
        break;
    case Gesture::MiddleClick:
        QTest::mouseClick(window, Qt::MiddleButton, {}, over);
        break;
    case Gesture::DragOff:
        QTest::mousePress(window, Qt::LeftButton, {}, over);
        QTest::mouseMove(window, beside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, beside);
        break;
    case Gesture::PressBesideReleaseOver:
        QTest::mousePress(window, Qt::LeftButton, {}, beside);
        QTest::mouseMove(window, over);
        QTest::mouseRelease(window, Qt::LeftButton, {}, over);
        break;
    case Gesture::DragOffAndBack:
        QTest::mousePress(window, Qt::LeftButton, {}, over);
        QTest::mouseMove(window, beside);
        QTest::mouseMove(window, over);
        QTest::mouseRelease(window, Qt::LeftButton, {}, over);
        break;
    }
    QCoreApplication::processEvents();
    menuCloser.stop();
}

} // namespace

Q_DECLARE_METATYPE(Gesture)

class PointerTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // Each control that raises a click, from its own widget or as the button Qt draws, against each
    // gesture. Whether its handler ran is read from what the learner sees: the source pane, which then
    // shows the control's source text, and for the check box the window, which its handler greys.
    void onlyALeftClickOverTheControlRunsItsHandler_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("sourceFile");
        QTest::addColumn<bool>("greysTheWindow");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<bool>("handlerRuns");
        const struct {
            const char* control;
            const char* sourceFile;
            bool greysTheWindow;
        } controls[] = {
            {"Label1", "t16_label.txt", false},     {"Image1", "t16_Imag2.txt", false},
            {"GroupBox2", "t16_groupbox.txt", false}, {"Edit1", "t16_edit.txt", false},
            {"Memo1", "t16_memo.txt", false},       {"SpinEdit1", "t16_spinedit.txt", false},
            {"Button1", "t16_Butt.txt", false},     {"CheckBox2", "t16_checkbox.txt", true},
        };
        const struct {
            const char* name;
            Gesture gesture;
            bool handlerRuns;
        } gestures[] = {
            {"left click", Gesture::LeftClick, true},
            {"right click", Gesture::RightClick, false},
            {"middle click", Gesture::MiddleClick, false},
            {"dragged off", Gesture::DragOff, false},
            {"pressed beside, released over", Gesture::PressBesideReleaseOver, false},
            {"dragged off and back", Gesture::DragOffAndBack, true},
        };
        for (const auto& control : controls)
            for (const auto& gesture : gestures)
                QTest::addRow("%s, %s", control.control, gesture.name)
                    << control.control << control.sourceFile << control.greysTheWindow << gesture.gesture
                    << gesture.handlerRuns;
    }

    void onlyALeftClickOverTheControlRunsItsHandler()
    {
        QFETCH(QString, control);
        QFETCH(QString, sourceFile);
        QFETCH(bool, greysTheWindow);
        QFETCH(Gesture, gesture);
        QFETCH(bool, handlerRuns);
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        const QString untouched = "nothing clicked yet";
        Form1->Memo3->SetText(untouched);
        const QPoint ground = FormGround();
        const QColor windowBefore = ShownAt(Form1, ground), grey(220, 220, 220);
        QVERIFY(windowBefore != grey);

        Perform(gesture, Form1->FindComponent<TControl>(control));
        QCOMPARE(Shown(Form1->Memo3), handlerRuns ? DataFileText(sourceFile) : untouched);
        QCOMPARE(ShownAt(Form1, ground), handlerRuns && greysTheWindow ? grey : windowBefore);
    }
};

KOMPONENTY_TEST_MAIN(PointerTest)
#include "tst_pointer.moc"
