// The pixel noise of the program itself: the window as the program starts it, with its noise timer's
// handler counted. Prints the ticks per second after a second of start-up.
//
// To find where ticks go, parts of the program can be left out: the names of timers to stop (Timer1,
// the running texts; Timer3, the credit line), the same with ":idle" to leave them ticking but doing
// nothing, "only:Label2" (or Edit2, Button2) to run that one control's text alone, and "dots", a noise
// handler that only draws the dot. "warm-up=S" counts from S seconds after the start (NoiseRate.h).
//
// Usage (in data/, the program's working directory):
//   program_noise [seconds] [Timer1[:idle]] [Timer3[:idle]] [only:CONTROL] [dots] [warm-up=S]
//   prints "<n> ticks/s", then the ticks per second of the running texts' and the credit line's clocks
#include "NoiseRate.h"
#include "Unit1.h"
#include "animations/RunningTexts.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);

    TNotifyEvent noise = Form1->Timer2->OnTimer;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "Timer1") == 0)
            Form1->Timer1->SetEnabled(false);
        else if (std::strcmp(argv[i], "Timer3") == 0)
            Form1->Timer3->SetEnabled(false);
        else if (std::strcmp(argv[i], "Timer1:idle") == 0)
            Form1->Timer1->OnTimer = [](TObject*) {};
        else if (std::strcmp(argv[i], "Timer3:idle") == 0)
            Form1->Timer3->OnTimer = [](TObject*) {};
        else if (std::strncmp(argv[i], "only:", 5) == 0)
            Form1->Timer1->OnTimer = [which = QString(argv[i] + 5), offset = 0](TObject*) mutable {
                offset = (offset + 1) % 60;
                if (which == "Label2")
                    Form1->Label2->SetCaption(LabelText.mid(offset, 20));
                else if (which == "Edit2")
                    Form1->Edit2->SetText(EditText.mid(offset, 20));
                else if (which == "Button2")
                    Form1->Button2->SetCaption(ButtonText.mid(offset, 20));
            };
        else if (std::strcmp(argv[i], "dots") == 0)
            noise = [](TObject*) {
                Form1->Image2->Canvas()->SetPixel(Random(Form1->Image2->Width()), Random(Form1->Image2->Height()),
                                                  TColor(Random(255) + Random(255) * 256 + Random(255) * 65536));
            };
    }
    long ticks = 0;
    Form1->Timer2->OnTimer = [&](TObject* Sender) {
        ++ticks;
        noise(Sender);
    };
    // The other two clocks, which must keep their 100 ms wherever the noise runs.
    long runningTexts = 0, creditLine = 0;
    const auto counted = [](TTimer* timer, long& count) {
        timer->OnTimer = [&count, handler = timer->OnTimer](TObject* Sender) {
            ++count;
            handler(Sender);
        };
    };
    counted(Form1->Timer1, runningTexts);
    counted(Form1->Timer3, creditLine);
    PrintTickRateAfterStart(ticks, seconds, {{"running texts", &runningTexts}, {"credit line", &creditLine}});
    return Application->Run();
}
