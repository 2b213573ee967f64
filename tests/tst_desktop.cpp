// A desktop program among others: its icon, what a screen reader hears, and the keyboard alone.

#include "TestSupport.h"

#include <QAccessible>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndProgramCarryTheIcon()
    {
        FormFixture fixture;
        const QIcon icon = Form1->Widget()->windowIcon();
        QVERIFY(!icon.isNull());
        for (int size : {16, 32}) {
            const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
        }
        QCOMPARE(QApplication::windowIcon().cacheKey() != 0, true);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void missingClassicFontsGiveWayToCloseOnes()
    {
        FormFixture fixture;
        const QFontInfo window(Form1->Widget()->font());
        if (window.family() != "Tahoma")
            QVERIFY2(window.family() == "Liberation Sans" || window.family() == "DejaVu Sans", qPrintable(window.family()));
        QFont credit = Form1->Canvas()->Font()->ToQFont();
        credit.setFamily("Courier New");
        const QFontInfo creditInfo(credit);
        QVERIFY(creditInfo.fixedPitch());
        QVERIFY(QFontMetrics(credit).horizontalAdvance(QChar(u'W')) <= 14); // the credit's step
    }

    void captionsFitTheirStoredWidths()
    {
        FormFixture fixture;
        for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "CheckBox1",
                                 "CheckBox2", "CheckBox3"})
            QVERIFY2(CaptionFits(Form1->FindComponent<TControl>(name)->Widget()), name);
        for (const char* name : {"Button1", "Button2"}) {
            QWidget* widget = Form1->FindComponent<TControl>(name)->Widget();
            QVERIFY2(widget->sizeHint().width() <= widget->width(), name);
        }
        auto* box = qobject_cast<QGroupBox*>(Form1->GroupBox2->Widget());
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->title()) < box->width());
    }

    void everyControlHasANameAndItsHintAsDescription_data()
    {
        QTest::addColumn<QString>("name");
        auto row = [](const char* control, const char* name) { QTest::newRow(control) << QString::fromUtf8(name); };
        row("Edit1", "Edit1");
        row("Memo2", "Memo2");
        row("Image2", "Image2");
        row("Gauge1", "Gauge1");
        row("TrackBar1", "TrackBar1");
        row("ProgressBar1", "ProgressBar1");
        row("SpinEdit1", "SpinEdit1");
        row("Button1", "Button1");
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
        QCOMPARE(accessible->text(QAccessible::Description), control->Hint());
    }

    void keyboardAloneLoadsEachSamplesSource_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("function");
        QTest::newRow("Button2") << "Button2" << int(Qt::Key_Space) << "Button2Click";
        QTest::newRow("CheckBox2") << "CheckBox2" << int(Qt::Key_Space) << "CheckBox2Click";
        QTest::newRow("RadioButton3") << "RadioButton3" << int(Qt::Key_Space) << "RadioButton3Click";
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
        Form1->Memo3->SetText("");
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY2(Form1->Memo3->Text().contains(function), qPrintable(Form1->Memo3->Text().left(80)));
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
        FormFixture fixture({.files = {"t16_zadani.txt"}});
        fixture.Show();
        QApplication::setActiveWindow(Form1->Widget());
        QVERIFY(QTest::qWaitForWindowActive(Form1->Widget()));
        Form1->CheckBox3->SetChecked(true);
        QCoreApplication::processEvents();
        const QString assignment = Form1->Memo3->Text();
        QVERIFY(assignment.startsWith(QString::fromUtf8("Zadání")));

        QWidget* target = Form1->ComponentNamed<TControl>(control)->Widget();
        auto holdsFocus = [target] {
            QWidget* focused = QApplication::focusWidget();
            // Shift+Tab into a group of radio buttons may land on either of them.
            const bool sameGroup = qobject_cast<QRadioButton*>(target) && focused &&
                                   focused->parentWidget() == target->parentWidget();
            return focused == target || target->isAncestorOf(focused) || sameGroup;
        };
        auto tabStop = [target](QWidget* from, bool forward) {
            do
                from = forward ? from->nextInFocusChain() : from->previousInFocusChain();
            while (!(from->focusPolicy() & Qt::TabFocus) || !from->isVisible() || target->isAncestorOf(from));
            return from;
        };
        tabStop(target, false)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(holdsFocus());
        tabStop(target, true)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(holdsFocus());
        for (int i = 0; i < 16; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 16; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();

        QCOMPARE(TakeErrors(), QStringList());
        QCOMPARE(Form1->Memo3->Text(), assignment);
        QCOMPARE(Form1->Memo2->Text(), QString::fromUtf8("Komponenta Memo slouží k výpisu víceřádkových údajů na monitor"));
        QCOMPARE(Form1->Memo2->Color(), clWindow);
        QCOMPARE(Form1->Memo2->Font()->Color(), clWindowText);
        QVERIFY(!Form1->Memo2->Font()->Style().Contains(fsStrikeOut));
        QCOMPARE(Form1->Memo2->Font()->Height(), -11);

        // A key that means a click still is one.
        fixture.WriteFile("t16_Butt.txt", "\xEF\xBB\xBF" "Button2Click");
        Form1->Button1->Widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Form1->Memo3->Text(), QString("Button2Click"));
        QCOMPARE(TakeErrors(), QStringList());
    }

    void arrowsChooseTheNextRadioButtonOnceOneIsChosen()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        Form1->RadioButton3->Widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->RadioButton3->Widget(), Qt::Key_Space);
        QVERIFY(Form1->RadioButton3->Checked());
        Form1->Memo3->SetText("");
        QTest::keyClick(Form1->RadioButton3->Widget(), Qt::Key_Down);
        QVERIFY(Form1->RadioButton4->Checked());
        QVERIFY(Form1->Memo3->Text().contains("RadioButton4Click"));
    }

    void focusFromAMouseClickOrTheWindowLoadsOnlyOnce()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        int loads = 0;
        Form1->Edit1->OnClick = [&](TObject*) { ++loads; };
        ClickOn(Form1->Edit1); // the click, not the focus it brings
        Form1->Edit1->Widget()->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(loads, 1);
    }
};

KOMPONENTY_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
