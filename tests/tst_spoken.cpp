// What the window says itself where a screen reader hears the page and not the platform's bridge (in
// the browser): along the tab chain each control's name, role, state and hint; the focused control's
// changes; what the learner types; the first line of a source shown; and nothing of the running texts.

#include "TestSupport.h"

#include "Spoken.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Everything said while it lives, in order; with accessibility on, as a listening screen reader
// switches it on (Qt tells of some changes only then).
class Listener {
public:
    Listener()
        : before_(InstallSpeaker([this](const QString& utterance) { said_ << utterance; }))
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Listener()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        InstallSpeaker(before_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    QStringList Take() { return std::exchange(said_, {}); }

private:
    Speaker before_;
    QStringList said_;
};

} // namespace

class SpokenTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void theFocusReachingAControlSaysIt_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("said");
        auto row = [](const char* control, const char* said) { QTest::newRow(control) << control << QString::fromUtf8(said); };
        row("Button1", "Button1, tlačítko. Ukázka komponenty typu Button.");
        row("Button2", "Běžící text v komponentě Button, tlačítko. Ukázka popisu do komponenty Button, vlasnost Caption.");
        row("RadioButton1", "GroupBox1, panel. RadioButton1, rádiové tlačítko, nevybráno. Ukázka komponenty typu RadioButton.");
        row("RadioButton3", "Volba barvy komp. Gauge, panel. Guage černá, rádiové tlačítko, nevybráno. Ukázka využití přepínačů.");
        row("CheckBox2", "Světlo/Tma, zaškrtávací políčko, nezaškrtnuto. Ukázka použití komponenty CheckBox, vlastnost Checked.");
        row("Memo1", "Memo1, text, Memo1. Ukázka komponenty typu Memo.");
        row("TrackBar1", "TrackBar1, posunovač, 0. Ukázka komponenty typu TrackBar.");
        row("SpinEdit1", "SpinEdit1, otáčecí tlačítko, 0. Ukázka komponenty typu Spinedit.");
        row("CheckBox3", "Zobrazit zdrojový kód, zaškrtávací políčko, nezaškrtnuto.");
        row("Edit1", "Edit1, text, Edit1. Ukázka  komponenty typu Edit.");
    }

    void theFocusReachingAControlSaysIt()
    {
        QFETCH(QString, control);
        QFETCH(QString, said);
        FormFixture fixture;
        fixture.Show();
        Listener listener;
        QVERIFY(TabOnTo(Form1->FindComponent<TControl>(control)->Widget()));
        const QStringList heard = listener.Take();
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), said);
    }

    // Once round the tab chain: one utterance a stop, each for the control that has the focus.
    void everyStopIsSaidOnce()
    {
        FormFixture fixture;
        fixture.Show();
        QVERIFY(TabOnTo(Form1->Button1->Widget()));
        Listener listener;
        QStringList names;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name);
        } while (QApplication::focusWidget() != Form1->Button1->Widget() && names.size() < 40);
        const QStringList said = listener.Take();
        QCOMPARE(said.size(), names.size());
        for (qsizetype stop = 0; stop < said.size(); ++stop)
            QVERIFY2(said[stop].contains(names[stop] + ", "), qPrintable(said[stop] + " for " + names[stop]));
    }

    void whatChangesWhereTheFocusIsIsSaid_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key"); // pressed; or none, and typed is typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("CheckBox2 ticked") << "CheckBox2" << int(Qt::Key_Space) << "" << QStringList{"zaškrtnuto"};
        QTest::newRow("RadioButton3 chosen") << "RadioButton3" << int(Qt::Key_Space) << "" << QStringList{"vybráno"};
        QTest::newRow("TrackBar1 moved") << "TrackBar1" << int(Qt::Key_Right) << "" << QStringList{"1"};
        QTest::newRow("SpinEdit1 stepped") << "SpinEdit1" << int(Qt::Key_Up) << "" << QStringList{"1"};
        QTest::newRow("SpinEdit1 typed into") << "SpinEdit1" << 0 << "12" << QStringList{"12"};
        QTest::newRow("Edit1 typed into") << "Edit1" << 0 << "ahoj" << QStringList{"a", "h", "o", "j"};
    }

    void whatChangesWhereTheFocusIsIsSaid()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        FormFixture fixture;
        fixture.Show();
        QVERIFY(TabOnTo(Form1->FindComponent<TControl>(control)->Widget()));
        Listener listener;
        if (key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        else
            QTest::keyClicks(QApplication::focusWidget(), typed);
        QCoreApplication::processEvents();
        QCOMPARE(listener.Take(), said);
    }

    // The running texts tick on with the focus on each of them or elsewhere, and nothing is said.
    void theRunningTextsSayNothing_data()
    {
        QTest::addColumn<QString>("focused");
        for (const char* name : {"Edit2", "Button2", "Button1"})
            QTest::newRow(name) << name;
    }

    void theRunningTextsSayNothing()
    {
        QFETCH(QString, focused);
        FormFixture fixture;
        fixture.Show();
        QVERIFY(TabOnTo(Form1->FindComponent<TControl>(focused)->Widget()));
        const QString before = ShownText(Form1->Edit2);
        Listener listener;
        for (int tick = 0; tick < 20; ++tick) {
            Form1->Timer1Timer(Form1->Timer1);
            Form1->Timer2Timer(Form1->Timer2);
            QCoreApplication::processEvents();
        }
        QVERIFY(ShownText(Form1->Edit2) != before);
        QCOMPARE(listener.Take(), QStringList());
    }

    // With the viewer on, a sample operated from the keyboard shows its source: its first line is said.
    void theSourceShownIsSaid()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        QVERIFY(TabOnTo(Form1->Button1->Widget()));
        Listener listener;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        const QString firstLine = Shown(Form1->Memo3).section('\n', 0, 0).trimmed();
        QVERIFY(!firstLine.isEmpty());
        QCOMPARE(listener.Take(), QStringList{QString::fromUtf8("Zdrojový kód: ") + firstLine});
    }
};

KOMPONENTY_TEST_MAIN(SpokenTest)
#include "tst_spoken.moc"
