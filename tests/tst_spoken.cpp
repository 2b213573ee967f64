// What the window says itself where a screen reader hears the page and not the platform's bridge (in
// the browser): along the tab chain each control's name, role, state and hint; the focused control's
// changes; what the learner types; the first line of a source shown; and nothing of the running texts.

#include "TestSupport.h"

#include "accessible/Accessibility.h"
#include "accessible/Speaker.h"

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

// What the program lets through to the platform's bridge while it lives (the updates beneath the
// announcement rule), as a screen reader listening over AT-SPI or UI Automation would hear them.
class Bridge {
public:
    Bridge()
    {
        QAccessible::installUpdateHandler(Record);
        InstallOwnAccessibles();
    }
    ~Bridge()
    {
        QAccessible::installUpdateHandler(nullptr);
        InstallOwnAccessibles();
        heard.clear();
    }
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // The controls of which the bridge was told a change of text or value, one a change.
    QList<QObject*> Take() { return std::exchange(heard, {}); }

private:
    static inline QList<QObject*> heard;
    static void Record(QAccessibleEvent* event)
    {
        switch (event->type()) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::NameChanged:
        case QAccessible::ValueChanged:
            heard << event->object();
            break;
        default:
            break;
        }
    }
};

void RunTheTexts(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        Form1->Timer1Timer(Form1->Timer1);
        Form1->Timer2Timer(Form1->Timer2);
        QCoreApplication::processEvents();
    }
}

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

    // The running texts tick on with the focus on each of them or elsewhere, also after the learner has
    // emptied or typed into the running edit (its next tick then writes the whole running text into it
    // anew): nothing of them reaches the speaker, nor the platform's bridge.
    void theRunningTextsSayNothing_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("typed"); // before the ticks; "\b" empties the edit
        for (const char* name : {"Edit2", "Button2", "Button1"})
            QTest::newRow(name) << name << "";
        QTest::newRow("Edit2 emptied") << "Edit2" << "\b";
        QTest::newRow("Edit2 typed into") << "Edit2" << "ahoj";
    }

    void theRunningTextsSayNothing()
    {
        QFETCH(QString, focused);
        QFETCH(QString, typed);
        FormFixture fixture;
        fixture.Show();
        QVERIFY(TabOnTo(Form1->FindComponent<TControl>(focused)->Widget()));
        Listener listener;
        Bridge bridge;
        QWidget* edit2 = Form1->Edit2->Widget();
        if (typed == "\b") {
            QTest::keyClick(edit2, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit2, Qt::Key_Delete);
            QCOMPARE(ShownText(Form1->Edit2), QString());
        } else if (!typed.isEmpty()) {
            QTest::keyClicks(edit2, typed);
            QCOMPARE(listener.Take(), typed.split(QString(), Qt::SkipEmptyParts));
        }
        QCoreApplication::processEvents();
        listener.Take();
        bridge.Take();
        const QString before = ShownText(Form1->Edit2);
        RunTheTexts(20);
        QVERIFY(ShownText(Form1->Edit2) != before);
        QCOMPARE(listener.Take(), QStringList());
        const QList<QObject*> told = bridge.Take();
        for (TControl* running : {static_cast<TControl*>(Form1->Edit2), static_cast<TControl*>(Form1->Label2),
                                  static_cast<TControl*>(Form1->Button2)})
            QVERIFY2(!told.contains(running->Widget()), qPrintable(running->Name() + " reached the bridge"));
    }

    // The group box is said once, as the focus enters it: not again at a move inside it by the arrow
    // keys, nor at the first control after it; again when the focus comes back into it.
    void aGroupIsSaidAsTheFocusEntersIt_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("group");
        QTest::newRow("GroupBox1") << "RadioButton1" << "RadioButton2" << "GroupBox1, panel.";
        QTest::newRow("GroupBox2") << "RadioButton3" << "RadioButton4" << "Volba barvy komp. Gauge, panel.";
    }

    void aGroupIsSaidAsTheFocusEntersIt()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, group);
        FormFixture fixture;
        fixture.Show();
        Listener listener;
        QVERIFY(TabOnTo(Form1->FindComponent<TControl>(first)->Widget()));
        QVERIFY2(listener.Take().constLast().startsWith(group), qPrintable(first));
        // Chosen with the space bar, then the arrows move on to the next one and choose it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(listener.Take(), QStringList{QString::fromUtf8("vybráno")});
        const auto nameOf = [](const QString& control) {
            return QAccessible::queryAccessibleInterface(Form1->FindComponent<TControl>(control)->Widget())
                ->text(QAccessible::Name);
        };
        for (const auto& [key, reached] :
             {std::pair{Qt::Key_Down, second}, std::pair{Qt::Key_Up, first}, std::pair{Qt::Key_Down, second}}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), Form1->FindComponent<TControl>(reached)->Widget());
            // One utterance, the radio button reached, chosen: not the group again, nor the state of
            // the one left behind.
            const QStringList said = listener.Take();
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(nameOf(reached) + QString::fromUtf8(", rádiové tlačítko, vybráno.")),
                     qPrintable(said[0]));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!Form1->FindComponent<TControl>(group.startsWith("GroupBox1") ? "GroupBox1" : "GroupBox2")
                     ->Widget()
                     ->isAncestorOf(QApplication::focusWidget()));
        const QString out = listener.Take().join(' ');
        QVERIFY2(!out.isEmpty() && !out.contains(group), qPrintable(out));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCoreApplication::processEvents();
        const QString back = listener.Take().join(' ');
        QVERIFY2(back.startsWith(group), qPrintable(back));
    }

    // With the viewer on, a sample operated from the keyboard shows its source: its first line is said,
    // and only that, whatever follows it in the file a teacher wrote.
    void theSourceShownIsSaid_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("said");
        const QString heading = QString::fromUtf8("Zdrojový kód: ");
        QTest::newRow("as shipped") << QByteArray() << QString();
        QTest::newRow("more text at once") << QByteArray("void TForm1::Button1Click(TObject *Sender)\r\n{\r\n}\r\n")
                                           << heading + "void TForm1::Button1Click(TObject *Sender)";
        QTest::newRow("an empty line next") << QByteArray("Tla\xC4\x8D\xC3\xADtko\n\nButton1->Caption = \"Ahoj\";\n")
                                            << heading + QString::fromUtf8("Tlačítko");
        QTest::newRow("one line") << QByteArray("  Jen jeden \xC5\x99\xC3\xA1" "dek  ") << heading + QString::fromUtf8("Jen jeden řádek");
    }

    void theSourceShownIsSaid()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, said);
        FormFixture fixture;
        if (!file.isEmpty())
            fixture.WriteFile("t16_Butt.txt", "\xEF\xBB\xBF" + file);
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        QVERIFY(TabOnTo(Form1->Button1->Widget()));
        Listener listener;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        if (said.isEmpty()) { // the shipped file: its first line, as the pane shows it
            said = Shown(Form1->Memo3).section('\n', 0, 0).trimmed();
            QVERIFY(!said.isEmpty());
            said.prepend(QString::fromUtf8("Zdrojový kód: "));
        }
        QCOMPARE(listener.Take(), QStringList{said});
    }

    // The error box as it comes up: its kind, title and message once, then its button as the focus
    // reaches it, as a desktop screen reader says them.
    void theErrorBoxIsSaidWithItsMessage()
    {
        FormFixture fixture;
        fixture.Show();
        Listener listener;
        QStringList saidWhileShown;
        QTimer::singleShot(0, [&] {
            QCoreApplication::processEvents();
            saidWhileShown = listener.Take();
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        {
            const ScopedErrorHandler errorBox(nullptr);
            Dispatch([](TObject*) { throw Exception("Cannot open file \"/t16_zadani.txt\". No such file or directory"); },
                     nullptr);
        }
        QCOMPARE(saidWhileShown,
                 (QStringList{QString::fromUtf8("upozornění tst_spoken. Cannot open file \"/t16_zadani.txt\". No such file "
                                                "or directory."),
                              QString::fromUtf8("OK, tlačítko.")}));
    }
};

KOMPONENTY_TEST_MAIN(SpokenTest)
#include "tst_spoken.moc"
