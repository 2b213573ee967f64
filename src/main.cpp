// komponenty: a teaching aid that shows the basic user-interface components with Czech texts.

#include "Unit1.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    return Application->Run();
}
