// The component layer: colours, colour following, the one error handler, labels, the generator.

#include "TestSupport.h"

#include "components/StoredProperties.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

Q_DECLARE_METATYPE(TColor)
Q_DECLARE_METATYPE(TTimer::ClockKind)

namespace {

// A form of its own, apart from Form1, with a few controls to try the layer on.
struct Playground {
    TForm form{nullptr};
    TGroupBox* box = new TGroupBox(&form);
    TRadioButton* radio = new TRadioButton(&form);
    TLabel* label = new TLabel(&form);
    TEdit* edit = new TEdit(&form);
    TMemo* memo = new TMemo(&form);

    Playground()
    {
        box->SetParent(&form);
        radio->SetParent(box);
        label->SetParent(&form);
        edit->SetParent(&form);
        memo->SetParent(&form);
        // Side by side, so that each shows its own ground.
        box->SetBounds(0, 0, 130, 65);
        radio->SetBounds(8, 16, 113, 17);
        label->SetBounds(140, 0, 40, 16);
        edit->SetBounds(140, 30, 100, 21);
        memo->SetBounds(140, 60, 100, 60);
        form.SetColor(clBtnFace);
    }
};

// What can raise an event; each Fire... raises one and returns its sender (none if it did not come).
struct EventSources {
    TButton* button;
    TTrackBar* track;
    TTimer* timer;
    const int* handled; // how often the handler has started
};

TObject* FireClick(const EventSources& sources)
{
    QTest::mouseClick(sources.button->Widget(), Qt::LeftButton);
    return sources.button;
}

TObject* FireChange(const EventSources& sources)
{
    sources.track->SetPosition(sources.track->Position() + 1);
    return sources.track;
}

TObject* FireTimer(const EventSources& sources)
{
    const int before = *sources.handled;
    sources.timer->SetEnabled(true);
    const bool ticked = QTest::qWaitFor([&] { return *sources.handled > before; });
    sources.timer->SetEnabled(false);
    return ticked ? sources.timer : nullptr;
}

using Fire = TObject* (*)(const EventSources&);

} // namespace

Q_DECLARE_METATYPE(Fire)

class ToolkitTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void colorsAreStoredValues_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<uint>("stored");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QColor>("shown"); // under Fusion's light palette
        QTest::newRow("red") << clRed << 0x0000FFu << false << QColor(255, 0, 0);
        QTest::newRow("blue") << clBlue << 0xFF0000u << false << QColor(0, 0, 255);
        QTest::newRow("teal") << clTeal << 0x808000u << false << QColor(0, 128, 128);
        QTest::newRow("light yellow") << RGB(255, 255, 205) << (255u + 255u * 256 + 205u * 65536) << false
                                      << QColor(255, 255, 205);
        QTest::newRow("menu") << clMenu << 0xFF000004u << true << QColor(239, 239, 239);
        QTest::newRow("button face") << clBtnFace << 0xFF00000Fu << true << QColor(239, 239, 239);
    }

    void colorsAreStoredValues()
    {
        QFETCH(TColor, color);
        QFETCH(uint, stored);
        QFETCH(bool, system);
        QFETCH(QColor, shown);
        QCOMPARE(color.Value(), stored);
        QCOMPARE(color.IsSystemColor(), system);
        QCOMPARE(ResolveColor(color), shown);
    }

    // A system colour shows the desktop palette's colour of its role: Fusion's light palette here,
    // and whatever palette the desktop switches to. It is never stored as the RGB value it shows.
    void systemColorsFollowTheDesktopPalette_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("underOwnPalette");
        QTest::newRow("menu") << clMenu << QColor(239, 239, 239) << QColor(10, 20, 30);
        QTest::newRow("button face") << clBtnFace << QColor(239, 239, 239) << QColor(10, 20, 30);
        QTest::newRow("window") << clWindow << QColor(255, 255, 255) << QColor(40, 50, 60);
        QTest::newRow("window text") << clWindowText << QColor(0, 0, 0) << QColor(70, 80, 90);
    }

    void systemColorsFollowTheDesktopPalette()
    {
        QFETCH(TColor, color);
        QFETCH(QColor, light);
        QFETCH(QColor, underOwnPalette);
        QCOMPARE(ResolveColor(color), light);
        QVERIFY(color != RGB(light.red(), light.green(), light.blue()));

        QPalette own = QGuiApplication::palette();
        own.setColor(QPalette::Window, QColor(10, 20, 30));
        own.setColor(QPalette::Base, QColor(40, 50, 60));
        own.setColor(QPalette::WindowText, QColor(70, 80, 90));
        const DesktopPalette desktop;
        desktop.Switch(own);
        QCOMPARE(ResolveColor(color), underOwnPalette);
    }

    void followersTakeTheParentsColorUntilGivenTheirOwn()
    {
        Playground p;
        p.form.SetColor(RGB(220, 220, 220));
        const QColor grey(220, 220, 220);
        QCOMPARE(p.label->Color(), RGB(220, 220, 220));
        QCOMPARE(GroundShown(p.label), grey);
        QCOMPARE(GroundShown(p.box), grey);
        QCOMPARE(GroundShown(p.radio), grey);
        // Edits and memos keep the window colour of their own.
        QCOMPARE(p.edit->Color(), clWindow);
        QCOMPARE(GroundShown(p.edit), QColor(255, 255, 255));
        QCOMPARE(GroundShown(p.memo), QColor(255, 255, 255));

        p.box->SetColor(clTeal);
        QVERIFY(!p.box->ParentColor());
        p.form.SetColor(clBtnFace);
        QCOMPARE(p.box->Color(), clTeal);
        QCOMPARE(GroundShown(p.box), QColor(0, 128, 128));
        QCOMPARE(p.radio->Color(), clTeal); // the radio button follows its box
        QCOMPARE(GroundShown(p.radio), QColor(0, 128, 128));
        QCOMPARE(GroundShown(p.label), QColor(239, 239, 239));
    }

    void errorsReachTheOneHandlerAndTheProgramGoesOn_data()
    {
        QTest::addColumn<Fire>("fire");
        QTest::newRow("click") << Fire(FireClick);
        QTest::newRow("change") << Fire(FireChange);
        QTest::newRow("timer") << Fire(FireTimer);
    }

    void errorsReachTheOneHandlerAndTheProgramGoesOn()
    {
        QFETCH(Fire, fire);
        TForm form(nullptr);
        auto* button = new TButton(&form);
        button->SetParent(&form);
        auto* track = new TTrackBar(&form);
        track->SetParent(&form);
        auto* timer = new TTimer(&form);
        timer->SetEnabled(false);
        timer->SetInterval(1);

        auto* memo = new TMemo(&form);
        memo->SetParent(&form);
        int started = 0;
        int finished = 0;
        // A step that raises through the toolkit, as a handler's load of a missing file does;
        // the step after it must not run.
        TNotifyEvent failing = [&](TObject*) {
            ++started;
            memo->Lines()->LoadFromFile("chybi.txt");
            ++finished;
        };
        TObject* raisedBy = nullptr;
        QStringList messages;
        const ScopedErrorHandler handler([&](TObject* sender, const Exception& error) {
            raisedBy = sender;
            messages << error.Message();
        });

        button->OnClick = failing;
        track->OnChange = failing;
        timer->OnTimer = failing;

        const EventSources sources{button, track, timer, &started};
        TObject* source = fire(sources);
        QVERIFY(source);
        QCOMPARE(fire(sources), source); // the program carries on and the handler runs again

        // A 1 ms timer may tick more than once while the test waits; every tick is caught alike.
        QVERIFY(started >= 2);
        QCOMPARE(finished, 0);
        QCOMPARE(messages.size(), started);
        QCOMPARE(messages.count(MissingFileError(QDir::current().filePath("chybi.txt"))), started);
        QCOMPARE(raisedBy, source);
    }

    void boxMessageEndsWithFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "No such file or directory" << "No such file or directory.";
        QTest::newRow("full stop") << "Hotovo." << "Hotovo.";
        QTest::newRow("closing parenthesis") << "(chyba)" << "(chyba)";
        QTest::newRow("blank") << "chyba " << "chyba ";
        QTest::newRow("quotation mark") << "soubor \"x\"" << "soubor \"x\"";
        QTest::newRow("accented letter") << "Chyba souboru č" << "Chyba souboru č.";
        QTest::newRow("empty") << "" << "";
    }

    void boxMessageEndsWithFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(TApplication::BoxMessage(message), shown);
    }

    // Setting a control's font gives it a font of its own, also when the value equals the window's
    // it followed: the window's later changes no longer reach it.
    void settingAFontEndsFollowingTheWindowsWhateverItsValue()
    {
        FormFixture fixture;
        Form1->Edit1->Font()->SetName("Tahoma"); // the window's own name
        Form1->Font()->SetHeight(-20);
        QCOMPARE(Form1->Edit1->Widget()->font().pixelSize(), 11);
        QCOMPARE(Form1->Edit2->Widget()->font().pixelSize(), 20); // left alone, it follows
    }

    void defaultHandlerShowsAModalErrorBox()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        {
            const ScopedErrorHandler errorBox(nullptr);
            Dispatch([](TObject*) { throw Exception("Cannot open file"); }, nullptr);
        }

        QCOMPARE(title, Application->Title());
        QCOMPARE(title, QString("tst_toolkit")); // the executable's name without extension
        QCOMPARE(text, QString("Cannot open file."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // Texts set many times in one turn reach their widget once, yet read back and measure as set.
    void textsSetManyTimesInOneTurnReachTheWidgetOnce()
    {
        Playground p;
        QCoreApplication::processEvents();
        auto* line = qobject_cast<QLineEdit*>(p.edit->Widget());
        auto* memo = qobject_cast<QPlainTextEdit*>(p.memo->Widget());
        QSignalSpy lineChanges(line, &QLineEdit::textChanged);
        QSignalSpy memoChanges(memo, &QPlainTextEdit::textChanged);
        for (int i = 1; i <= 21; ++i) {
            p.edit->SetText(QString(i, u'x'));
            p.memo->SetText(QString(i, u'y'));
        }
        QCOMPARE(p.edit->Text(), QString("xxxxxxxxxxxxxxxxxxxxx"));
        QCOMPARE(p.memo->Text(), QString("yyyyyyyyyyyyyyyyyyyyy"));
        QCOMPARE(lineChanges.count(), 0);
        QCOMPARE(memoChanges.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(lineChanges.count(), 1);
        QCOMPARE(memoChanges.count(), 1);
        QCOMPARE(line->text(), QString("xxxxxxxxxxxxxxxxxxxxx"));
        QCOMPARE(memo->toPlainText(), QString("yyyyyyyyyyyyyyyyyyyyy"));

        // A label's size is read after its new caption, before the event loop has run.
        p.label->SetCaption("Ab");
        QCoreApplication::processEvents();
        const int narrow = p.label->Width();
        auto* label = qobject_cast<QLabel*>(p.label->Widget());
        p.label->SetCaption("Ab");
        p.label->SetCaption("Abababababababababab");
        QCOMPARE(label->text(), QString("Ab")); // the widget has not been written yet
        QVERIFY(p.label->Width() > narrow * 5);
        QCOMPARE(label->text(), QString("Abababababababababab"));
    }

    void labelSizesItselfToItsCaption()
    {
        Playground p;
        p.label->SetBounds(10, 10, 37, 16);
        p.label->SetCaption("Label");
        const int shortWidth = p.label->Width();
        p.label->SetCaption("Komponenta label slouží k výpisu");
        QVERIFY(p.label->Width() > shortWidth * 3);
        QCOMPARE(p.label->Widget()->size(), p.label->Widget()->sizeHint());
        p.label->Font()->SetHeight(-26);
        QVERIFY(p.label->Height() > 26);
        QCOMPARE(p.label->Left(), 10);
        QCOMPARE(p.label->Widget()->focusPolicy(), Qt::NoFocus);
    }

    void ownersFreeTheirComponents()
    {
        auto* form = new TForm(nullptr);
        auto* label = new TLabel(form);
        label->SetName("Label1");
        label->SetParent(form);
        QPointer<QWidget> labelWidget = label->Widget();
        QCOMPARE(form->FindComponent<TLabel>("Label1"), label);
        QCOMPARE(form->ComponentNamed<TLabel>("Label1"), label);
        QCOMPARE(labelWidget->objectName(), QString("Label1"));
        // A misspelt name, or the wrong kind, is an error rather than a null to stumble over later.
        QVERIFY_THROWS_EXCEPTION(Exception, form->ComponentNamed<TLabel>("Lable1"));
        QVERIFY_THROWS_EXCEPTION(Exception, form->ComponentNamed<TEdit>("Label1"));
        delete label; // freed on its own: the owner lets go
        QVERIFY(!form->FindComponent("Label1"));
        QVERIFY(labelWidget->isHidden()); // gone from the screen at once, deleted when the event loop is back
        QTRY_VERIFY(labelWidget.isNull());
        delete form;
    }

    // A stored setting is set through its kind's one table; a name the kind lacks raises, and a table
    // that names a setting twice is refused when it is made.
    void storedSettingsComeFromTheKindsTable()
    {
        TForm form(nullptr);
        auto* gauge = new TGauge(&form);
        gauge->SetName("Gauge1");
        gauge->SetStoredProperty("MaxValue", 40);
        QCOMPARE(gauge->MaxValue(), 40);
        auto* timer = new TTimer(&form);
        timer->SetName("Timer1");
        timer->SetStoredProperty("Interval", 250);
        QCOMPARE(timer->Interval(), 250);
        QVERIFY_THROWS_EXCEPTION(Exception, timer->SetStoredProperty("MaxValue", 40)); // the gauge's, not the timer's
        QCOMPARE(gauge->MaxValue(), 40);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (StoredPropertyTable<TTimer>{{"Interval", &TTimer::SetInterval},
                                                                                {"Interval", &TTimer::SetInterval}}));
    }

    void timerTicksAtItsIntervalAndStopsWhenDisabled_data()
    {
        QTest::addColumn<TTimer::ClockKind>("kind");
        QTest::newRow("kernel clock") << TTimer::ClockKind::Kernel;
        QTest::newRow("event-loop clock") << TTimer::ClockKind::EventLoop;
    }

    void timerTicksAtItsIntervalAndStopsWhenDisabled()
    {
        QFETCH(TTimer::ClockKind, kind);
        TForm form(nullptr);
        TTimer::SetClockKind(kind);
        auto* timer = new TTimer(&form);
        TTimer::SetClockKind(TTimer::ClockKind::Kernel);
        QCOMPARE(timer->RunningClock(), kind);
        int ticks = 0;
        timer->OnTimer = [&](TObject*) { ++ticks; };
        timer->SetInterval(5);
        QVERIFY(timer->Enabled()); // from creation
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY(ticks >= 10);
        QVERIFY(clock.elapsed() >= 40); // not faster than its interval
        timer->SetEnabled(false);
        const int stoppedAt = ticks;
        QTest::qWait(50);
        QCOMPARE(ticks, stoppedAt);
        timer->SetEnabled(true);
        timer->SetInterval(0); // an interval of 0 does not run
        QTest::qWait(30);
        QCOMPARE(ticks, stoppedAt);
    }

    void randomStaysInRangeAndRepeatsFromASeed_data()
    {
        QTest::addColumn<int>("range");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("97") << 97;
        QTest::newRow("255") << 255;
        QTest::newRow("256") << 256;
    }

    void randomStaysInRangeAndRepeatsFromASeed()
    {
        QFETCH(int, range);
        RandSeed(7);
        QList<int> first;
        QSet<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int value = Random(range);
            QVERIFY2(value >= 0 && value < range, qPrintable(QString::number(value)));
            first << value;
            seen << value;
        }
        QCOMPARE(seen.size(), range); // every value comes up
        RandSeed(7);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(Random(range), first[i]);
        QCOMPARE(Random(0), 0);
    }
};

KOMPONENTY_TEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
