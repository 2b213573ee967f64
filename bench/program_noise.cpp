// The pixel noise of the program itself: the window as the program starts it, with its noise timer's
// handler counted. Prints the ticks per second after a second of start-up.
//
// Usage (in data/, the program's working directory): program_noise [seconds]   prints "<n> ticks/s"
#include "Unit1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);

    long ticks = 0;
    const TNotifyEvent noise = Form1->Timer2->OnTimer;
    Form1->Timer2->OnTimer = [&](TObject* Sender) {
        ++ticks;
        noise(Sender);
    };
    QElapsedTimer measuring;
    QTimer::singleShot(1000, [&] {
        ticks = 0;
        measuring.start();
        QTimer::singleShot(int(seconds * 1000), [&] {
            std::printf("%.0f ticks/s\n", ticks / (measuring.nsecsElapsed() / 1e9));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    });
    return Application->Run();
}
