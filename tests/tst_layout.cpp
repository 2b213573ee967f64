// The window's stored layout: every component at its place with its text, parent and tab order.

#include "TestSupport.h"

namespace {

// The template gives one plain function per component class, so a table row can carry the expected
// class as an ordinary function pointer. The cast accepts derived classes too and yields false for
// null.
template <class Kind>
bool Is(TComponent* component)
{
    return dynamic_cast<Kind*>(component) != nullptr;
}

using KindCheck = bool (*)(TComponent*);

} // namespace

// QTest hands column values around by their registered meta type, so the pointer type is declared
// here, outside the unnamed namespace as the macro requires.
Q_DECLARE_METATYPE(KindCheck)

class LayoutTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // The stored layout's places, texts, parents and tab orders are written out here as literals on
    // purpose: they pin the stored values, so a change to the stored table shows up as a failure here.
    void controlsStandWhereStored_data()
    {
        QTest::addColumn<KindCheck>("isKind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tabOrder");
        // The braces in the rows become QRect(left, top, width, height). Texts go through fromUtf8
        // because some captions hold Czech letters. The row's name doubles as the component's
        // name, which the test looks up.
        auto row = [](const char* name, KindCheck kind, const char* parent, QRect bounds, const char* text, int tab) {
            QTest::newRow(name) << kind << QString(parent) << bounds << QString::fromUtf8(text) << tab;
        };
        // A label's width and height are listed but not compared, since the label sizes itself;
        // only its corner counts. Labels, images and the gauge are expected to report a tab order
        // of -1.
        row("Label1", Is<TLabel>, "Form1", {16, 8, 37, 16}, "Label1", -1);
        row("Label2", Is<TLabel>, "Form1", {190, 8, 37, 16}, "Label2", -1);
        row("Image1", Is<TImage>, "Form1", {16, 336, 121, 97}, "", -1);
        row("Image2", Is<TImage>, "Form1", {190, 336, 136, 97}, "", -1);
        row("Gauge1", Is<TGauge>, "Form1", {190, 449, 136, 26}, "", -1);
        row("Edit1", Is<TEdit>, "Form1", {16, 40, 121, 21}, "Edit1", 0);
        row("Edit2", Is<TEdit>, "Form1", {190, 40, 136, 21}, "Edit2", 1);
        row("Button1", Is<TButton>, "Form1", {16, 80, 121, 25}, "Button1", 2);
        row("Button2", Is<TButton>, "Form1", {190, 80, 136, 25}, "Button2", 3);
        row("GroupBox1", Is<TGroupBox>, "Form1", {16, 128, 121, 65}, "GroupBox1", 4);
        // Places are relative to the parent: (8, 16) inside GroupBox1 at (16, 128) is (24, 144) in
        // the window. Tab orders start again from 0 inside each group box.
        row("RadioButton1", Is<TRadioButton>, "GroupBox1", {8, 16, 113, 17}, "RadioButton1", 0);
        row("RadioButton2", Is<TRadioButton>, "GroupBox1", {8, 40, 113, 17}, "RadioButton2", 1);
        row("GroupBox2", Is<TGroupBox>, "Form1", {190, 128, 136, 65}, "Volba barvy komp. Gauge", 5);
        row("RadioButton3", Is<TRadioButton>, "GroupBox2", {8, 16, 113, 17}, "Guage černá", 0);
        row("RadioButton4", Is<TRadioButton>, "GroupBox2", {8, 40, 113, 17}, "Guage barevná", 1);
        row("CheckBox1", Is<TCheckBox>, "Form1", {16, 208, 97, 17}, "CheckBox1", 6);
        row("CheckBox2", Is<TCheckBox>, "Form1", {190, 208, 97, 17}, "Světlo/Tma", 7);
        row("Memo1", Is<TMemo>, "Form1", {16, 231, 121, 89}, "Memo1", 8);
        row("Memo2", Is<TMemo>, "Form1", {190, 231, 136, 89}, "Memo2", 9);
        row("TrackBar1", Is<TTrackBar>, "Form1", {16, 449, 121, 33}, "", 10);
        row("ProgressBar1", Is<TProgressBar>, "Form1", {190, 510, 136, 25}, "", 11);
        row("SpinEdit1", Is<TSpinEdit>, "Form1", {16, 500, 121, 33}, "0", 12);
        row("Memo3", Is<TMemo>, "Form1", {368, 40, 409, 495}, "Memo3", 13);
        row("CheckBox3", Is<TCheckBox>, "Form1", {480, 16, 121, 17}, "CheckBox3", 14);
    }

    void controlsStandWhereStored()
    {
        QFETCH(KindCheck, isKind);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(int, tabOrder);
        // The form's creation handler is left out, so that what is compared comes from the stored
        // layout and not from code that runs afterwards.
        FormFixture fixture({.runFormCreate = false});
        const QString name = QTest::currentDataTag();

        // A failing QVERIFY returns from the test, so the lines below may use the pointer without
        // a check of their own.
        auto* control = Form1->FindComponent<TControl>(name);
        QVERIFY(control);
        QVERIFY(isKind(control));
        QCOMPARE(control->Owner(), Form1);
        QCOMPARE(control->Parent()->Name(), parent);
        // The parent is checked in both trees, the components' and Qt's. A widget placed under the
        // wrong Qt parent would show up at another spot although its component names the right
        // parent.
        QCOMPARE(control->Widget()->parentWidget(), control->Parent()->Widget());
        QCOMPARE(control->Widget()->objectName(), name);
        QCOMPARE(control->TabOrder(), tabOrder);
        // For a button the painted caption is judged, so its row goes through ButtonShows; the
        // other kinds have their text read by ShownText.
        if (auto* button = dynamic_cast<TButton*>(control))
            QVERIFY2(ButtonShows(button, text), "the button paints another caption");
        else
            QCOMPARE(ShownText(control), text);
        if (Is<TLabel>(control)) {
            // Labels size themselves to their caption from the stored corner.
            QCOMPARE(control->Widget()->pos(), bounds.topLeft());
            // The size hint depends on the fonts at hand, so a fixed width such as Label1's 37
            // could not be demanded everywhere.
            QCOMPARE(control->Widget()->size(), control->Widget()->sizeHint());
        } else {
            // geometry() is relative to the parent widget, as the rows are, so no mapping is
            // needed for controls inside a group box.
            QCOMPARE(control->Widget()->geometry(), bounds);
        }
    }

    // The places that the scripts and the browser's tests click or read (tools/window-places.txt) lie
    // on what they are named for, nothing else over them: a moved component fails here.
    void placesTheScriptsUseLieOnTheirComponents_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QRect>("place");
        // The path is joined by the compiler from two adjacent literals, so the macro must expand
        // to a string literal.
        QFile file(KOMPONENTY_SOURCE_DIR "/tools/window-places.txt");
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!file.atEnd()) {
            // A line reads: place name, component, left, top, width, height. Blank lines, lines
            // with fewer than six fields and lines starting with # give no row. The line break
            // left on the last field does no harm, as toInt ignores surrounding white space.
            const QStringList fields = QString::fromUtf8(file.readLine()).split(' ', Qt::SkipEmptyParts);
            if (fields.size() < 6 || fields[0].startsWith('#'))
                continue;
            QTest::newRow(qPrintable(fields[0]))
                << fields[1] << QRect(fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt());
        }
    }

    void placesTheScriptsUseLieOnTheirComponents()
    {
        QFETCH(QString, component);
        QFETCH(QRect, place);
        FormFixture fixture({.runFormCreate = false});
        QWidget* window = Form1->Widget();
        // toInt gives 0 for a field that is no number, so an unreadable width or height ends up as
        // an invalid rectangle and fails here.
        QVERIFY(place.isValid());
        QVERIFY2(window->rect().contains(place), "outside the window's client area");
        // childAt finds the deepest child at the point, or null on bare window. Only the centre of
        // the place is probed for what lies on top.
        QWidget* under = window->childAt(place.center());
        if (component == "window")
            return;
        // A dash means that the place must be bare window. The walk upwards skips Qt's inner
        // widgets, such as a memo's viewport, only to name the component in the failure message;
        // the verdict rests on what childAt found.
        if (component == "-") {
            QWidget* named = under;
            while (named && named->objectName().startsWith("qt_"))
                named = named->parentWidget();
            QVERIFY2(!under, qPrintable("on " + (named ? named->objectName() : QString())));
            return;
        }
        auto* control = Form1->FindComponent<TControl>(component);
        QVERIFY(control);
        // Mapping to the window is needed because a radio button's own position is relative to its
        // group box, while the places are in window coordinates.
        const QRect bounds(control->Widget()->mapTo(window, QPoint(0, 0)), control->Widget()->size());
        QVERIFY2(bounds.contains(place), "beside the component");
        // The deepest child may be an inner part of the component, as a memo's viewport is, so
        // descendants count as the component itself.
        QVERIFY2(under && (under == control->Widget() || control->Widget()->isAncestorOf(under)),
                 "another component lies over it");
    }

    void windowAndValueControlsKeepTheirStoredSettings()
    {
        FormFixture fixture({.runFormCreate = false});
        QCOMPARE(Form1->Name(), QString("Form1"));
        QCOMPARE(Form1->Caption(), QString("Form1"));
        QCOMPARE(Form1->ClientWidth(), 792);
        QCOMPARE(Form1->ClientHeight(), 566);
        QCOMPARE(Form1->Color(), clBtnFace);
        QCOMPARE(Form1->Font()->Name(), QString("Tahoma"));
        // A negative height gives the character height in pixels. At 96 pixels per inch, 11 pixels
        // are 11 * 72 / 96 = 8.25 points, which is read as size 8.
        QCOMPARE(Form1->Font()->Height(), -11);
        QCOMPARE(Form1->Font()->Size(), 8);
        QCOMPARE(Form1->Label1->Font()->Height(), -13);
        QCOMPARE(Form1->SpinEdit1->Font()->Height(), -19);
        // The height of -19 must reach the Qt font as 19 pixels, without its sign.
        QCOMPARE(Form1->SpinEdit1->Widget()->font().pixelSize(), 19);
        QCOMPARE(Form1->Edit1->Font()->Height(), -11); // the window's font

        QCOMPARE(Form1->Gauge1->MinValue(), 0);
        QCOMPARE(Form1->Gauge1->MaxValue(), 20);
        QCOMPARE(Form1->Gauge1->Progress(), 0);
        QCOMPARE(Form1->Gauge1->ForeColor(), clBlack);
        QCOMPARE(Form1->Gauge1->BackColor(), clWhite);
        QCOMPARE(Form1->TrackBar1->Max(), 20);
        QCOMPARE(Form1->TrackBar1->Position(), 0);
        QCOMPARE(Form1->ProgressBar1->Min(), 0);
        QCOMPARE(Form1->ProgressBar1->Max(), 100);
        QCOMPARE(Form1->ProgressBar1->Position(), 0);
        QCOMPARE(Form1->SpinEdit1->Value(), 0);
        QCOMPARE(Form1->SpinEdit1->MinValue(), 0);
        QCOMPARE(Form1->SpinEdit1->MaxValue(), 0);
        QCOMPARE(Form1->Timer1->Interval(), 100);
        QCOMPARE(Form1->Timer2->Interval(), 1);
        QCOMPARE(Form1->Timer3->Interval(), 100);
        for (TRadioButton* radio : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4})
            QVERIFY(!radio->Checked());
        for (TCheckBox* box : {Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3})
            QVERIFY(!box->Checked());
    }

    void timersRunFromCreation()
    {
        // The timers must be left running here, and Enabled is read before any handler is
        // replaced.
        FormFixture fixture({.runFormCreate = false, .stopTimers = false});
        for (TTimer* timer : {Form1->Timer1, Form1->Timer2, Form1->Timer3})
            QVERIFY(timer->Enabled());
        int ticks[3] = {};
        // Counters take the place of the program's handlers, so the ticks are counted without the
        // work that the form does on them.
        Form1->Timer1->OnTimer = [&](TObject*) { ++ticks[0]; };
        Form1->Timer2->OnTimer = [&](TObject*) { ++ticks[1]; };
        Form1->Timer3->OnTimer = [&](TObject*) { ++ticks[2]; };
        // The wait runs the event loop until the counts are reached or the time runs out. Asking
        // for more than one tick shows that a timer repeats and does not fire just once.
        QTRY_VERIFY(ticks[0] > 1 && ticks[1] > 3 && ticks[2] > 1);
    }

    void tabbingFollowsTheTabOrder()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->Edit1->Widget()->setFocus();
        // The window system may activate the window late, so the focus is waited for before the
        // first key.
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1->Widget());

        // A group of radio buttons is one stop, as on classic desktops; the arrow keys move inside it.
        const QStringList expected = {"Edit2",     "Button1",   "Button2",   "RadioButton1", "RadioButton3",
                                      "CheckBox1", "CheckBox2", "Memo1",     "Memo2",        "TrackBar1",
                                      "SpinEdit1", "Memo3",     "CheckBox3", "Edit1"};
        QStringList visited;
        // Fourteen presses go once round the window and must end on Edit1, where they began.
        // ProgressBar1 has a tab order, 11, but is no stop. The memos must pass Tab on instead of
        // typing it.
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The spin edit's text field takes the focus on its behalf.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            visited << (focused ? focused->objectName() : QString("(none)"));
        }
        // The whole round is compared at once, so a failure names the first stop that differs.
        QCOMPARE(visited, expected);

        // RadioButton4 was no Tab stop above; the Down key must still reach it from its neighbour
        // in the group.
        Form1->RadioButton3->Widget()->setFocus();
        QTest::keyClick(Form1->RadioButton3->Widget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Form1->RadioButton4->Widget());
    }
};

KOMPONENTY_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"
