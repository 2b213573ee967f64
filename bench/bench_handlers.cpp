// What one run of each busy handler costs, and what loading a text file costs by size and encoding.

#include "Unit1.h"
#include "animations/CanvasAnimations.h"
#include "animations/RunningTexts.h"
#include "viewer/SourceViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* workDir = nullptr;

void ProcessRepaints()
{
    QCoreApplication::processEvents();
}

void BM_Timer1Timer(benchmark::State& state)
{
    for (auto _ : state)
        Form1->Timer1Timer(Form1->Timer1);
}
BENCHMARK(BM_Timer1Timer);

// The tick as the running program has it: the three widgets take their new texts at the next turn.
void BM_Timer1TimerWithRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        Form1->Timer1Timer(Form1->Timer1);
        ProcessRepaints();
    }
}
BENCHMARK(BM_Timer1TimerWithRepaint);

// The same tick with every one of its 63 writes going straight to the widgets, as it would without
// the toolkit's deferred texts: the gain of deferring is the difference to the row above.
void BM_Timer1TimerWritingWidgetsDirectly(benchmark::State& state)
{
    auto* label = qobject_cast<QLabel*>(Form1->Label2->Widget());
    auto* edit = qobject_cast<QLineEdit*>(Form1->Edit2->Widget());
    auto* button = qobject_cast<QPushButton*>(Form1->Button2->Widget());
    int offset = 0;
    for (auto _ : state) {
        offset = offset < 60 ? offset + 1 : 20;
        label->setText(QString());
        edit->setText(QString());
        button->setText(QString());
        for (int i = 0; i < 20; ++i) {
            label->setText(label->text() + LabelText[offset + i]);
            label->resize(label->sizeHint());
        }
        for (int i = 0; i < 20; ++i)
            edit->setText(edit->text() + EditText[offset + i]);
        for (int i = 0; i < 20; ++i)
            button->setText(button->text() + ButtonText[offset + i]);
        ProcessRepaints();
    }
}
BENCHMARK(BM_Timer1TimerWritingWidgetsDirectly);

void BM_Timer2Timer(benchmark::State& state)
{
    for (auto _ : state)
        Form1->Timer2Timer(Form1->Timer2);
}
BENCHMARK(BM_Timer2Timer);

void BM_Timer2TimerWithRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        Form1->Timer2Timer(Form1->Timer2);
        ProcessRepaints();
    }
}
BENCHMARK(BM_Timer2TimerWithRepaint);

void BM_ShowCreditLetterWithRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        ShowCreditLetter();
        ProcessRepaints();
    }
}
BENCHMARK(BM_ShowCreditLetterWithRepaint);

// A Czech text of about the given size, in one of the three encodings the viewer reads.
QByteArray TextOfSize(qsizetype bytes, const QString& encoding)
{
    const QString line = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy; Form1->Memo2->SetText(\"x\");\r\n");
    QString text;
    while (text.size() * 2 < bytes)
        text += line;
    if (encoding == "utf8")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (encoding == "utf16le") {
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return out;
    }
    return text.toLocal8Bit(); // the locale's own code page, without a mark
}

// A load as the learner sees it: read, decode, and the memo laid out with the new text.
void BM_LoadSourceFile(benchmark::State& state, const char* encoding, qsizetype bytes)
{
    const QString name = QString("bench_%1_%2.txt").arg(encoding).arg(bytes);
    QFile file(workDir->filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(TextOfSize(bytes, encoding));
    file.close();
    for (auto _ : state) {
        LoadSourceFile(name);
        ProcessRepaints(); // the memo takes the text in and lays it out
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf8_1KB, "utf8", 1 << 10);
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf8_1MB, "utf8", 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf8_20MB, "utf8", 20 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf16le_1KB, "utf16le", 1 << 10);
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf16le_1MB, "utf16le", 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSourceFile, utf16le_20MB, "utf16le", 20 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSourceFile, ansi_1KB, "ansi", 1 << 10);
BENCHMARK_CAPTURE(BM_LoadSourceFile, ansi_1MB, "ansi", 1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSourceFile, ansi_20MB, "ansi", 20 << 20)->Unit(benchmark::kMillisecond);

void BM_FormCreate(benchmark::State& state)
{
    TForm1* kept = Form1;
    for (auto _ : state) {
        Application->CreateForm(Form1);
        state.PauseTiming();
        delete Form1;
        // What creating and freeing it posted is handled, as the event loop would between two runs;
        // left to pile up, every later object would search the pile when it goes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    Form1 = kept;
}
BENCHMARK(BM_FormCreate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.SetOnException([](TObject*, const Exception& error) { qFatal("%s", error.what()); });

    QTemporaryDir dir;
    workDir = &dir;
    for (const QString& name : QDir(KOMPONENTY_SOURCE_DIR "/data").entryList({"*.txt"}))
        QFile::copy(KOMPONENTY_SOURCE_DIR "/data/" + name, dir.filePath(name));
    QDir::setCurrent(dir.path());

    Application->CreateForm(Form1);
    for (TTimer* timer : {Form1->Timer1, Form1->Timer2, Form1->Timer3})
        timer->SetEnabled(false);
    Form1->Show();
    ProcessRepaints();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
