// Components freed while the window lives on: nothing that stays behind reaches a freed component.
// The sanitizer pass shows what a plain run may survive by luck.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"

#include <QAccessibleValueInterface>
#include <QExposeEvent>
#include <QWindow>

namespace {

int WhitePixelsIn(const QRect& area)
{
    const QImage window = Form1->Widget()->grab().toImage();
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            white += window.pixel(x, y) == qRgb(255, 255, 255);
    return white;
}

} // namespace

class LifetimesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void widgetOutlivingItsControlIsHarmless_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("Gauge1") << "Gauge1";
        QTest::newRow("SpinEdit1") << "SpinEdit1";
    }

    // The widget waits for the event loop to be deleted; until then it may still be painted or asked
    // by a screen reader, and knows nothing more of its value.
    void widgetOutlivingItsControlIsHarmless()
    {
        QFETCH(QString, control);
        FormFixture fixture;
        fixture.Show();
        QPointer<QWidget> widget = Form1->ComponentNamed<TControl>(control)->Widget();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible && accessible->valueInterface());
        QVERIFY(accessible->valueInterface()->currentValue().isValid());

        delete Form1->ComponentNamed<TControl>(control);
        QVERIFY(widget);
        QVERIFY(!accessible->valueInterface()->currentValue().isValid());
        QVERIFY(!accessible->valueInterface()->maximumValue().isValid());
        QVERIFY(accessible->text(QAccessible::Value).isEmpty());
        widget->grab();
        QTRY_VERIFY(widget.isNull());
        QVERIFY(TakeErrors().isEmpty());
    }

    void freeingAGroupBoxFreesItsRadioButtons()
    {
        FormFixture fixture;
        fixture.Show();
        delete Form1->GroupBox2;
        QCOMPARE(Form1->FindComponent("RadioButton3"), nullptr);
        QCOMPARE(Form1->FindComponent("RadioButton4"), nullptr);
        QVERIFY(Form1->FindComponent<TRadioButton>("RadioButton1")); // another box's stay
        QCoreApplication::processEvents();
        Form1->Widget()->grab();
        QVERIFY(TakeErrors().isEmpty());
    }

    void handlerMayFreeItsOwnSender_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("button (clicked)") << "Button1";
        QTest::newRow("label (click filter)") << "Label1";
        QTest::newRow("check box (toggled)") << "CheckBox1";
        QTest::newRow("memo (click filter on its text area)") << "Memo1";
    }

    void handlerMayFreeItsOwnSender()
    {
        QFETCH(QString, control);
        FormFixture fixture;
        fixture.Show();
        auto* sender = Form1->ComponentNamed<TControl>(control);
        QPointer<QWidget> widget = sender->Widget();
        int ran = 0;
        // The handler's own state must last until it returns, though its slot is freed with the sender.
        sender->OnClick = [&ran, words = QString("uvolní odesílatele")](TObject* Sender) {
            delete Sender;
            ran += int(words.size());
        };
        ClickOn(sender);
        QCOMPARE(ran, 18);
        QCOMPARE(Form1->FindComponent(control), nullptr);
        QTRY_VERIFY(widget.isNull());
        QVERIFY(TakeErrors().isEmpty());
    }

    // A handler that frees its sender and then raises hands the error handler no sender at all,
    // not the freed one.
    void errorAfterFreeingTheSenderNamesNoSender()
    {
        FormFixture fixture;
        TObject* told = Form1->Button1;
        QStringList messages;
        const ScopedErrorHandler handler([&](TObject* sender, const Exception& error) {
            told = sender;
            messages << error.Message();
        });
        Form1->Button1->OnClick = [](TObject* Sender) {
            delete Sender;
            throw Exception("raised after freeing the sender");
        };
        ClickOn(Form1->Button1);
        QCOMPARE(messages, QStringList{"raised after freeing the sender"});
        QCOMPARE(told, nullptr);
    }

    // Qt tells hidden widgets of a desktop palette change too: the window of a freed form, waiting
    // for its deferred delete, calls nothing of the form (which would colour it anew).
    void paletteChangeBeforeAFreedWindowGoesRunsNothing()
    {
        FormFixture fixture;
        fixture.Show();
        QPointer<QWidget> window = Form1->Widget();
        const QColor shown = window->palette().color(QPalette::Window);
        delete Form1;
        Form1 = nullptr;
        QVERIFY(window);

        const DesktopPalette desktop;
        QPalette other = desktop.Before();
        other.setColor(QPalette::Window, QColor(40, 40, 40));
        desktop.Switch(other);
        QVERIFY(window);
        QCOMPARE(window->palette().color(QPalette::Window), shown);
        QTRY_VERIFY(window.isNull());
    }

    // A native window made anew (here by re-parenting the window and back) is still watched: the
    // window system's expose wipes what the credit line drew there.
    void surfaceFollowsARecreatedWindow()
    {
        FormFixture fixture;
        fixture.Show();
        QPointer<QWindow> first = Form1->Widget()->windowHandle();
        QWidget holder;
        Form1->Widget()->setParent(&holder);
        Form1->Widget()->setParent(nullptr, Qt::Window);
        Form1->Widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Widget()));
        QVERIFY(first.isNull());
        QTest::qWait(50); // the window system settles the new window's size, which wipes the surface

        ShowCreditLetter();
        QWindow* window = Form1->Widget()->windowHandle();
        const QRect letter(264, 552, 14, 14);
        QTRY_VERIFY(WhitePixelsIn(letter) > 10); // the letter's white cell
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QExposeEvent expose(letter);
        QT_WARNING_POP
        QCoreApplication::sendEvent(window, &expose);
        QTRY_COMPARE(WhitePixelsIn(letter), 0);
        QVERIFY(TakeErrors().isEmpty());
    }
};

KOMPONENTY_TEST_MAIN(LifetimesTest)
#include "tst_lifetimes.moc"
