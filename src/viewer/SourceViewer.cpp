#include "viewer/SourceViewer.h"

#include "Unit1.h"
#include "viewer/TextDecoder.h"
#include "viewer/TextFileReader.h"

void LoadSourceFile(const String& FileName)
{
    const QByteArray bytes = ReadWholeFile(FileName);
    Form1->Memo3->SetText(DecodeText(bytes, SystemAnsiCodePage()));
}

void ShowSourceText(const String& FileName)
{
    if (Form1->CheckBox3->Checked())
        LoadSourceFile(FileName);
}
