// A desktop program among others: its icon, what a screen reader hears, and the keyboard alone.

#include "TestSupport.h"

#include <QAccessible>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "accessible/Accessibility.h"

namespace {

// Accessibility as a screen reader would switch it on: every update that the program lets through
// to the platform goes to handler instead.
struct AccessibilityOn {
    // QAccessible keeps a single update handler. The given one goes in first so that
    // InstallOwnAccessibles can put the program's rule in front of it; the other way round, the
    // given handler would replace the rule.
    explicit AccessibilityOn(QAccessible::UpdateHandler handler)
    {
        QAccessible::installUpdateHandler(handler);
        InstallOwnAccessibles();
        // Qt drops accessibility updates while accessibility is inactive, so without this nothing
        // would reach the handler and each test for quiet would pass without proving anything.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    // Switched off first, so that no update arrives while handlers change. Clearing the handler
    // removes the program's rule as well, which is why it is installed again for the tests that
    // follow.
    ~AccessibilityOn()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        InstallOwnAccessibles();
    }
};

// An UpdateHandler is a plain function pointer and can't capture, so what it sees has to be
// gathered at file level. Users clear the list before they listen.
QList<QObject*> namesChanged;

// The controls of which a screen reader would announce changes of text, caret, name or value: one a
// change.
QList<QObject*> announced;

// Focus, selection and state events fall through to the default, so merely reaching a control is
// not taken for an announcement of its text. A control is listed once for each event, so it may
// appear many times.
void RecordAnnouncement(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::NameChanged:
    case QAccessible::ValueChanged:
        announced << event->object();
        break;
    default:
        break;
    }
}

// The handler that Qt's accessibility updates go to first.
QAccessible::UpdateHandler InFront()
{
    // Qt gives the current handler only as the return value of installing another, so null is put
    // in for a moment and the old one straight back. No events are processed in between.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

// Events are processed before returning, so that updates Qt has queued reach the handler before
// the caller looks at the list.
void TypeInto(QWidget* widget, const char* word)
{
    widget->setFocus();
    QTest::keyClicks(widget, word);
    QCoreApplication::processEvents();
}

// Calls the timer's handler directly, so the test needn't wait for real time. Events are processed
// after each tick, so each step of the texts can send its own updates instead of all of them
// merging at the end.
void RunTheTexts(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        Form1->Timer1Timer(Form1->Timer1);
        QCoreApplication::processEvents();
    }
}

enum class Action {
    RunTheTexts, // twenty ticks of the running texts
    TypeInto,    // the learner types a word
};

} // namespace

// Lets Action serve as a column of test data, which is stored by meta type. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class DesktopTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void windowAndProgramCarryTheIcon()
    {
        FormFixture fixture;
        const QIcon icon = Form1->Widget()->windowIcon();
        QVERIFY(!icon.isNull());
        // QIcon doesn't enlarge a pixmap that is too small, so an exact size shows that the icon
        // holds a picture at least that large. The ratio 1.0 keeps the size in pixels the same on
        // a scaled screen.
        for (int size : {16, 32}) {
            const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
        }
        // A window without an icon of its own reports the application's, so the check above can't
        // tell which of the two was set. The application's icon is therefore checked by itself.
        QCOMPARE(QApplication::windowIcon().cacheKey() != 0, true);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void missingClassicFontsGiveWayToCloseOnes()
    {
        FormFixture fixture;
        // QFont holds the family asked for, QFontInfo the one actually found. Only the second
        // shows whether a substitute was taken.
        const QFontInfo window(Form1->Widget()->font());
        if (window.family() != "Tahoma")
            QVERIFY2(window.family() == "Liberation Sans" || window.family() == "DejaVu Sans", qPrintable(window.family()));
        QFont credit = Form1->Canvas()->Font()->ToQFont();
        // Only the family is replaced; size and style stay those of the canvas font, so the width
        // measured below belongs to the size in use.
        credit.setFamily("Courier New");
        const QFontInfo creditInfo(credit);
        // The substitute has to be a fixed-pitch font as well: then every letter is as wide as the
        // W measured next, and one check against 14 pixels covers them all.
        QVERIFY(creditInfo.fixedPitch());
        QVERIFY(QFontMetrics(credit).horizontalAdvance(QChar(u'W')) <= 14); // the credit's step
    }

    // Every family an install can end up with: the Debian package depends on Liberation, and Tahoma
    // is taken where it is installed, as on every Windows. DejaVu Sans is wider and cuts "Zobrazit
    // zdrojový kód".
    void captionsFitTheirStoredWidths_data()
    {
        // On Windows only the Tahoma row exists; elsewhere both do, and a missing Tahoma there
        // skips its row instead of failing it.
        QTest::addColumn<QString>("family");
#ifndef Q_OS_WIN
        QTest::newRow("Liberation Sans") << "Liberation Sans";
#endif
        QTest::newRow("Tahoma") << "Tahoma";
    }

    void captionsFitTheirStoredWidths()
    {
        QFETCH(QString, family);
        // Asking for a family that isn't installed gives another one, so a different name in
        // QFontInfo means it is missing. Measuring on would test the wrong font.
        if (QFontInfo(QFont(family)).family() != family) {
            if (family == "Liberation Sans")
                QFAIL("Liberation Sans is not installed, though the package depends on it");
#ifdef Q_OS_WIN
            QSKIP("Windows sets the captions in Tahoma, which is not installed here");
#else
            QSKIP("Tahoma is not installed here; Liberation Sans stands in for it");
#endif
        }
        FormFixture fixture;
        // The name is set on the form and must pass down to its controls. The compare below makes
        // sure that it did, since otherwise the widths would be those of the old font.
        Form1->Font()->SetName(family);
        QCOMPARE(QFontInfo(Form1->CheckBox3->Widget()->font()).family(), family);
        // The component's name is also the failure message, so a caption that is cut off can be
        // traced to its control.
        for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "CheckBox1",
                                 "CheckBox2", "CheckBox3"})
            QVERIFY2(CaptionFits(Form1->FindComponent<TControl>(name)->Widget()), name);
        for (TButton* button : {Form1->Button1, Form1->Button2}) {
            // A button paints its caption itself; a plain one with that caption says what it needs.
            QPushButton probe(button->Caption());
            // The size hint depends on the font, so the probe needs the button's before it is
            // asked. The hint includes the style's margins and frame, not just the text.
            probe.setFont(button->Widget()->font());
            QVERIFY2(probe.sizeHint().width() <= button->Width(), qPrintable(button->Name()));
        }
        // The title is drawn in the box's own font, so it is measured in that one; it has to be
        // narrower than the whole box.
        auto* box = qobject_cast<QGroupBox*>(Form1->GroupBox2->Widget());
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->title()) < box->width());
    }

    void everyControlHasANameAndItsHintAsDescription_data()
    {
        QTest::addColumn<QString>("name");
        // The row's tag doubles as the component's name, which the test reads back with
        // currentDataTag(). The expected name is decoded as UTF-8 because of the Czech letters.
        auto row = [](const char* control, const char* name) { QTest::newRow(control) << QString::fromUtf8(name); };
        row("Edit1", "Edit1");
        row("Memo2", "Memo2");
        row("Image2", "Image2");
        row("Gauge1", "Gauge1");
        row("TrackBar1", "TrackBar1");
        row("ProgressBar1", "ProgressBar1");
        row("SpinEdit1", "SpinEdit1");
        row("Button1", "Button1");
        // Check boxes and radio buttons are announced by their caption, while the rows for edits,
        // images and bars expect the component's name.
        row("CheckBox2", "Světlo/Tma");
        row("RadioButton4", "Guage barevná");
        row("Label1", "Label1");
        row("Memo3", "Zdrojový kód");
        row("CheckBox3", "Zobrazit zdrojový kód");
    }

    void everyControlHasANameAndItsHintAsDescription()
    {
        QFETCH(QString, name);
        FormFixture fixture;
        auto* control = Form1->FindComponent<TControl>(QTest::currentDataTag());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control->Widget());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // The expected description is read from the control's Hint(), so rewording a hint needs no
        // change here; the table of the next test holds such texts literally.
        QCOMPARE(accessible->text(QAccessible::Description), control->Hint());
    }

    void screenReaderMeetsRolesNamesAndValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QVariantList>("value"); // current, minimum, maximum; empty: no value
        // A row without the last two arguments states that the control has no value at all, and
        // the test then requires that there is no value interface.
        auto row = [](const char* control, QAccessible::Role role, const char* name, const char* description,
                      const QString& valueText = {}, const QVariantList& value = {}) {
            QTest::newRow(control) << QString(control) << int(role) << QString::fromUtf8(name)
                                   << QString::fromUtf8(description) << valueText << value;
        };
        row("Label2", QAccessible::StaticText, "Běžící text v komponentě Label",
            "Ukázka výstupu do komponenty Label - běžící text");
        row("Edit2", QAccessible::EditableText, "Běžící text v komponentě Edit",
            "Ukázka výstupu do komponenty Edit - běžící text");
        row("Button2", QAccessible::Button, "Běžící text v komponentě Button",
            "Ukázka popisu do komponenty Button, vlasnost Caption");
        // 150 is what the test types in. The minimum is written as -2147483647 - 1 because
        // 2147483648 doesn't fit in an int, and the minus would be applied to it only afterwards.
        row("SpinEdit1", QAccessible::SpinBox, "SpinEdit1", "Ukázka komponenty typu Spinedit", "150",
            {150, -2147483647 - 1, 2147483647});
        // The test moves TrackBar1 to 7, which the gauge follows; on its range of 0 to 20 that is
        // 7 / 20 = 35%.
        row("Gauge1", QAccessible::ProgressBar, "Gauge1", "Ukázka použití komponenty Gauge, vlasnost Progress", "35%",
            {7, 0, 20});
        row("Image1", QAccessible::Graphic, "Image1", "Ukázka komponenty typu Image");
        row("Image2", QAccessible::Graphic, "Image2", "Ukázka použití komponenty Image, metoda Pixels");
    }

    void screenReaderMeetsRolesNamesAndValues()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, valueText);
        QFETCH(QVariantList, value);
        FormFixture fixture;
        fixture.Show();
        // After a tick the label, edit and button show a passing piece of text. Their rows still
        // expect the fixed names, so a name taken from the shown text would fail.
        Form1->Timer1Timer(Form1->Timer1); // the running texts are on their way
        Form1->SpinEdit1->Widget()->setFocus();
        // Selecting everything makes the typed 150 replace the old number. The keys go to the
        // widget that holds the focus, as a pupil's would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "150");
        Form1->TrackBar1->SetPosition(7);
        QCoreApplication::processEvents();

        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Form1->ComponentNamed<TControl>(control)->Widget());
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QAccessibleValueInterface* valueOf = accessible->valueInterface();
        // Checks both directions: a control with a value must offer the interface and one without
        // must not. Past this line an interface also means that the row's list is filled, so its
        // three entries can be read.
        QCOMPARE(valueOf != nullptr, !value.isEmpty());
        if (valueOf) {
            QCOMPARE(accessible->text(QAccessible::Value), valueText);
            QCOMPARE(valueOf->currentValue().toInt(), value[0].toInt());
            QCOMPARE(valueOf->minimumValue().toInt(), value[1].toInt());
            QCOMPARE(valueOf->maximumValue().toInt(), value[2].toInt());
        }
    }

    void screenReaderMeetsTheWindowWithItsControls()
    {
        FormFixture fixture;
        fixture.Show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Form1->Widget());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8("Základní komponenty v Delphi"));
        QVERIFY(!accessible->valueInterface());
        QCOMPARE(accessible->childCount(), 20); // the window's own controls; the radio buttons are the boxes'
        // Children are met in a fixed order, with Label1 first; a screen reader walks through them
        // in that order.
        QCOMPARE(accessible->child(0)->text(QAccessible::Name), QString("Label1"));
        // The interface obtained earlier is asked again, so the name must be looked up afresh and
        // not kept from the first question.
        Form1->SetCaption("Jiný titulek");
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8("Jiný titulek"));
    }

    // Running texts change ten times a second; their names stay, so a screen reader stays quiet.
    void runningTextsSendNoNameChanges()
    {
        FormFixture fixture;
        fixture.Show();
        namesChanged.clear();
        {
            AccessibilityOn on([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::NameChanged)
                    namesChanged << event->object();
            });
            // Proves that the handler hears name changes at all, and exactly one for this caption.
            // Without it the empty list at the end could come from a handler that was never
            // called.
            Form1->Button1->SetCaption("Jiný popis"); // a button named by its caption does tell
            QCoreApplication::processEvents();
            QCOMPARE(namesChanged, QList<QObject*>{Form1->Button1->Widget()});
            namesChanged.clear();
            for (int tick = 0; tick < 20; ++tick) {
                Form1->Timer1Timer(Form1->Timer1);
                QCoreApplication::processEvents();
            }
        }
        // The ticks must have moved the text to 11 spaces and the first 9 letters; if nothing had
        // moved, silence would prove nothing.
        QVERIFY(ButtonShows(Form1->Button2, QString(11, u' ') + "Komponent")); // the texts did run
        QCOMPARE(namesChanged, QList<QObject*>());
    }

    // Text that the program runs on a timer is not announced change by change, while the focus rests
    // on it or elsewhere; what the learner types is, also into an edit whose text runs.
    void onlyTheLearnersTypingIsAnnounced_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("announced");
        // Edit2 stands in the table twice, quiet when the timer changes it and announced when
        // typed into: what counts is who makes the change, not which control it is in.
        QTest::newRow("Edit2, running") << "Edit2" << Action::RunTheTexts << false;
        QTest::newRow("Label2, running") << "Label2" << Action::RunTheTexts << false;
        QTest::newRow("Button2, running") << "Button2" << Action::RunTheTexts << false;
        QTest::newRow("Edit1, typed into") << "Edit1" << Action::TypeInto << true;
        QTest::newRow("Edit2, typed into") << "Edit2" << Action::TypeInto << true;
    }

    void onlyTheLearnersTypingIsAnnounced()
    {
        QFETCH(QString, control);
        QFETCH(Action, action);
        // This local bool hides the file-level list of the same name, which is why the list is
        // written with a leading :: below.
        QFETCH(bool, announced);
        FormFixture fixture;
        fixture.Show();
        auto* target = Form1->FindComponent<TControl>(control);
        QWidget* widget = target->Widget();
        // The focus is moved and its events are processed before the listening starts, so nothing
        // that comes from the focus itself can be recorded.
        widget->setFocus();
        QCoreApplication::processEvents();
        // What shows that the action happened: the running edit's text, or the text typed into.
        TControl* changes = action == Action::RunTheTexts ? Form1->Edit2 : target;
        const QString before = ShownText(changes);
        ::announced.clear();
        {
            AccessibilityOn on(RecordAnnouncement);
            switch (action) {
            case Action::RunTheTexts:
                RunTheTexts(20);
                break;
            case Action::TypeInto:
                TypeInto(widget, "ahoj");
                break;
            }
        }
        // Comes before the verdict, because a text that never changed would be quiet for the wrong
        // reason.
        QVERIFY(ShownText(changes) != before);
        // Only the control under test counts; the ticks and the typing may have made other
        // controls report something.
        QCOMPARE(::announced.contains(widget), announced);
    }

    // What a blind pupil does in turn: types into Edit1 (announced), tabs on to the running edit and
    // listens while the texts run (quiet), and types again (announced): the rule still holds after it
    // has handed the typing on.
    void theRunningTextsStayQuietAfterTheLearnerHasTyped()
    {
        FormFixture fixture;
        fixture.Show();
        QWidget* edit1 = Form1->Edit1->Widget();
        const QList<QObject*> running{Form1->Edit2->Widget(), Form1->Label2->Widget(), Form1->Button2->Widget()};
        // One listener spans all the turns on purpose. Making a new one would install the rule
        // again and so hide that it had been lost after the first typing.
        AccessibilityOn on(RecordAnnouncement);
        ::announced.clear();

        TypeInto(edit1, "ahoj");
        QVERIFY(::announced.contains(edit1));
        // Tabbing on may itself move a caret or be announced, so the list is cleared afterwards
        // and holds only what the ticks cause.
        QVERIFY(TabOnTo(Form1->Edit2->Widget()));
        ::announced.clear();
        const QString before = ShownText(Form1->Edit2);
        RunTheTexts(20);
        QVERIFY(ShownText(Form1->Edit2) != before);
        // All three running controls must be quiet, not just the focused edit, since each tick
        // changes their texts together.
        for (QObject* control : running)
            QVERIFY2(!::announced.contains(control), qPrintable(control->objectName() + " was announced"));

        TypeInto(edit1, "ahoj");
        QVERIFY(::announced.contains(edit1));
    }

    // With nothing beneath it but the platform's bridge (a screen reader listening): the rule hands the
    // pupil's typing on and stays in front of Qt's updates, through the same turns as above.
    void theRuleStaysInFrontOfThePlatformsBridge()
    {
        FormFixture fixture;
        fixture.Show();
        // With null as the handler beneath, whatever the rule passes on takes Qt's own way to the
        // platform instead of ending in a test function.
        AccessibilityOn on(nullptr);
        // Remembered before anything is typed, as the reference for the later checks; it must not
        // be null, or those would compare nothing with nothing.
        const QAccessible::UpdateHandler rule = InFront();
        QVERIFY(rule);

        TypeInto(Form1->Edit1->Widget(), "ahoj");
        // Checked straight after typing, because passing an update on is the moment at which the
        // rule could drop out of its place. The same check follows the ticks and a second round of
        // typing.
        QVERIFY(InFront() == rule);
        QVERIFY(TabOnTo(Form1->Edit2->Widget()));
        RunTheTexts(20);
        QVERIFY(InFront() == rule);
        TypeInto(Form1->Edit1->Widget(), "ahoj");
        QVERIFY(InFront() == rule);
    }

    void keyboardAloneLoadsEachSamplesSource_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("function");
        QTest::newRow("Button2") << "Button2" << int(Qt::Key_Space) << "Button2Click";
        QTest::newRow("CheckBox2") << "CheckBox2" << int(Qt::Key_Space) << "CheckBox2Click";
        QTest::newRow("RadioButton3") << "RadioButton3" << int(Qt::Key_Space) << "RadioButton3Click";
        // A track bar has no click, so an arrow key moves it by a step and its change handler does
        // the loading; the other rows use Space, which clicks.
        QTest::newRow("TrackBar1") << "TrackBar1" << int(Qt::Key_Right) << "TrackBar1Change";
    }

    void keyboardAloneLoadsEachSamplesSource()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, function);
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        QWidget* target = Form1->FindComponent<TControl>(control)->Widget();
        target->setFocus(Qt::OtherFocusReason);
        // Emptied after the viewer was switched on and the focus moved, so any source found below
        // was loaded by the key and not by one of those steps.
        Form1->Memo3->SetText("");
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY2(Shown(Form1->Memo3).contains(function), qPrintable(Shown(Form1->Memo3).left(80)));
    }

    void enteringAControlRunsNoHandler_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"Edit1", "Edit2", "Button1", "Button2", "RadioButton1", "RadioButton3", "CheckBox1",
                                 "CheckBox2", "Memo1", "Memo2", "TrackBar1", "SpinEdit1", "Memo3", "CheckBox3"})
            QTest::newRow(name) << name;
    }

    // With the viewer on and every sample's file missing, entering a control with Tab or Shift+Tab,
    // and going once round the whole window both ways, opens no box, restyles nothing and loads nothing.
    void enteringAControlRunsNoHandler()
    {
        QFETCH(QString, control);
        // Only the assignment's file exists. A handler that ran by mistake would look for its
        // sample's file, fail, and leave an error for TakeErrors() to report.
        FormFixture fixture({.files = {"t16_zadani.txt"}});
        fixture.Show();
        Form1->Widget()->activateWindow();
        // Tab moves the focus only within an active window, and activation happens asynchronously,
        // so the test has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(Form1->Widget()));
        Form1->CheckBox3->SetChecked(true);
        QCoreApplication::processEvents();
        // Kept for the compare after the tour: switching the viewer on has loaded the assignment,
        // and entering controls must not replace it.
        const QString assignment = Shown(Form1->Memo3);
        QVERIFY(assignment.startsWith(QString::fromUtf8("Zadání")));

        QWidget* target = Form1->ComponentNamed<TControl>(control)->Widget();
        auto holdsFocus = [target] {
            QWidget* focused = QApplication::focusWidget();
            // Shift+Tab into a group of radio buttons may land on either of them.
            const bool sameGroup = qobject_cast<QRadioButton*>(target) && focused &&
                                   focused->parentWidget() == target->parentWidget();
            // A compound control such as the spin edit may hand the focus to a child, so a focused
            // descendant counts as the control itself.
            return focused == target || target->isAncestorOf(focused) || sameGroup;
        };
        // Walks the focus chain from a widget to the nearest place where Tab would stop. It passes
        // over widgets that don't take Tab, hidden ones and the target's own children, which would
        // otherwise be taken for a neighbour.
        auto tabStop = [target](QWidget* from, bool forward) {
            do
                from = forward ? from->nextInFocusChain() : from->previousInFocusChain();
            while (!(from->focusPolicy() & Qt::TabFocus) || !from->isVisible() || target->isAncestorOf(from));
            return from;
        };
        // The focus is put on the stop before the target, so that one Tab must enter it; the
        // second half does the same from the stop after it, going backwards.
        tabStop(target, false)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus());
        tabStop(target, true)->setFocus(Qt::OtherFocusReason);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(holdsFocus());
        // Sixteen presses are more than the 14 controls in the table, and the same number leads
        // back again.
        for (int i = 0; i < 16; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 16; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();

        QCOMPARE(TakeErrors(), QStringList());
        QCOMPARE(Shown(Form1->Memo3), assignment);
        QCOMPARE(Shown(Form1->Memo2), QString::fromUtf8("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor"));
        // A click on Memo1 would give Memo2 a pale ground and a blue, struck-out font, so
        // unchanged values here show that passing through Memo1 wasn't taken for a click.
        QCOMPARE(Form1->Memo2->Color(), clWindow);
        QCOMPARE(Form1->Memo2->Font()->Color(), clWindowText);
        QVERIFY(!Form1->Memo2->Font()->Style().Contains(fsStrikeOut));
        QCOMPARE(Form1->Memo2->Font()->Height(), -11);

        // A key that means a click still is one.
        fixture.WriteFile("t16_Butt.txt", "\xEF\xBB\xBF" "Button2Click");
        Form1->Button1->Widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Shown(Form1->Memo3), QString("Button2Click"));
        QCOMPARE(TakeErrors(), QStringList());
    }

    void arrowsChooseTheNextRadioButtonOnceOneIsChosen()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        Form1->RadioButton3->Widget()->setFocus(Qt::TabFocusReason);
        // Space makes the first choice in the box, which the arrow can then move on. Memo3 is
        // emptied after it, so the source found at the end can only come from the arrow.
        QTest::keyClick(Form1->RadioButton3->Widget(), Qt::Key_Space);
        QVERIFY(Form1->RadioButton3->Checked());
        Form1->Memo3->SetText("");
        QTest::keyClick(Form1->RadioButton3->Widget(), Qt::Key_Down);
        QVERIFY(Form1->RadioButton4->Checked());
        QVERIFY(Shown(Form1->Memo3).contains("RadioButton4Click"));
    }

    void focusFromAMouseClickOrTheWindowLoadsOnlyOnce()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        int loads = 0;
        // Counts in place of the handler that the form had, so each call stands for one load.
        Form1->Edit1->OnClick = [&](TObject*) { ++loads; };
        ClickOn(Form1->Edit1); // the click, not the focus it brings
        // This is how the focus returns when the window becomes active again. The count must stay
        // at 1: the mouse click gave one call, and neither the focus it brought nor this one may
        // add another.
        Form1->Edit1->Widget()->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(loads, 1);
    }
};

KOMPONENTY_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
