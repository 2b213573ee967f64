/*
 * Fills Memo3 through the global Form1, which must exist before either call.
 */
#include "SourceViewer.h"

#include "../Unit1.h"

void LoadSourceFile(const String& FileName)
{
    Form1->Memo3->Lines()->LoadFromFile(FileName);
}

void ShowSourceText(const String& FileName)
{
    if (Form1->CheckBox3->Checked())
        LoadSourceFile(FileName);
}
