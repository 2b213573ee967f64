// A desktop program among others: its icon, what a screen reader hears, and the keyboard alone.

#include "TestSupport.h"

#include <QAccessible>
#include <QGroupBox>
#include <QIcon>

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
        // Controls without a key for a click are operated by entering them with Tab.
        QTest::newRow("Edit2") << "Edit2" << int(Qt::Key_Tab) << "Edit2Click";
        QTest::newRow("Memo1") << "Memo1" << int(Qt::Key_Tab) << "Memo2Click";
        QTest::newRow("SpinEdit1") << "SpinEdit1" << int(Qt::Key_Tab) << "SpinEdit1Click";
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
        if (key == Qt::Key_Tab) {
            // Start on whatever stands before the control in the tab order.
            QWidget* before = target->previousInFocusChain();
            while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
                before = before->previousInFocusChain();
            before->setFocus(Qt::OtherFocusReason);
            Form1->Memo3->SetText("");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused == target || target->isAncestorOf(focused));
        } else {
            target->setFocus(Qt::OtherFocusReason);
            Form1->Memo3->SetText("");
            QTest::keyClick(target, Qt::Key(key));
        }
        QVERIFY2(Form1->Memo3->Text().contains(function), qPrintable(Form1->Memo3->Text().left(80)));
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
