// Hours in a classroom, compressed: the busy handlers and the loads run many times and memory stays flat.

#include "TestSupport.h"

#include "animations/CanvasAnimations.h"
#include "viewer/SourceViewer.h"

#include <QElapsedTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Memory the program holds, in kilobytes: its resident memory (the working set on Windows). Under a
// user-mode emulator (qemu, for another architecture), the process's resident memory is the
// emulator's, which grows with the code it translates: there the heap in use, which is what a leak
// grows, stands in for it.
qint64 ResidentKb()
{
#ifdef __GLIBC__
    if (qEnvironmentVariableIsSet("KOMPONENTY_UNDER_EMULATOR")) {
        const struct mallinfo2 heap = mallinfo2();
        return qint64((heap.uordblks + heap.hblkhd) / 1024);
    }
#endif
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return qint64(counters.WorkingSetSize / 1024);
#else
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
#endif
}

// Runs step count times, giving the window a turn of its event loop every so often as it would have.
void Repeat(int count, int turnEvery, const std::function<void()>& step)
{
    for (int i = 1; i <= count; ++i) {
        step();
        if (i % turnEvery == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

TControl* Control(const char* name)
{
    return Form1->FindComponent<TControl>(name);
}

// One load of every sample file through the handler that loads it, and of the assignment.
void LoadEveryFile()
{
    static const char* const triggers[] = {"Label1", "Edit1", "Button1", "GroupBox1", "Memo1", "Image1", "SpinEdit1"};
    for (const char* name : triggers) {
        auto* control = Control(name);
        Dispatch(control->OnClick, control);
    }
    Form1->RadioButton3Click(Form1->RadioButton3);
    Form1->CheckBox2Click(Form1->CheckBox2);
    Form1->TrackBar1Change(Form1->TrackBar1);
    LoadSourceFile("t16_zadani.txt");
}

} // namespace

class SoakTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void memoryStaysFlat()
    {
        FormFixture fixture;
        fixture.Show();
        Form1->CheckBox3->SetChecked(true);
        auto runAll = [](int scale) {
            Repeat(1'000'000 / scale, 1000, [] { Form1->Timer2Timer(Form1->Timer2); });
            Repeat(100'000 / scale, 10, [] { Form1->Timer1Timer(Form1->Timer1); });
            Repeat(100'000 / scale, 10, [] { ShowCreditLetter(); });
            Repeat(10'000 / scale, 10, LoadEveryFile);
        };

        runAll(100); // warm-up: caches, fonts, the picture and the memo's document are made
        const qint64 before = ResidentKb();
        QElapsedTimer clock;
        clock.start();
        runAll(1);
        const qint64 after = ResidentKb();
        qInfo("soak: %lld ms, resident %lld kB before, %lld kB after", clock.elapsed(), before, after);

        QCOMPARE(TakeErrors(), QStringList());
        QVERIFY(before > 0);
#ifndef __SANITIZE_ADDRESS__
        // AddressSanitizer holds freed memory back on purpose; there the run looks for memory errors only.
        QVERIFY2(after - before <= 2048, qPrintable(QString("grew by %1 kB").arg(after - before)));
#endif
    }
};

KOMPONENTY_TEST_MAIN(SoakTest)
#include "tst_soak.moc"
