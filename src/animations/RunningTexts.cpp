/*
 * Each timer tick moves three offsets one step and rebuilds three captions from the 20 characters
 * that follow them. The texts are padded with blanks once, at program start. Each offset wraps by
 * its own text's length, so the three passes do not stay in step.
 */
#include "RunningTexts.h"

#include "../Unit1.h"

namespace {

// 31 blanks lead the sentence in from the right; 5 trail it out.
String Running(const char* sentence)
{
    return String(31, u' ') + String::fromUtf8(sentence) + String(5, u' ');
}

// One character further; after the last window the next pass restarts at RunWidth, not at 0.
void Advance(int& offset, const String& text)
{
    // The label's text has 31 + 49 + 5 = 85 characters, so its offset climbs to 65, where the
    // window ends on the last character, then falls back to 20: 11 blanks and the sentence's first
    // 9 letters.
    if (offset < text.length() - RunWidth)
        offset = offset + 1;
    else
        offset = RunWidth;
}

} // namespace

int RunWidth = 20;
int LabelOffset = 0;
int EditOffset = 0;
int ButtonOffset = 0;

void ResetRunningTexts()
{
    RunWidth = 20;
    LabelOffset = EditOffset = ButtonOffset = 0;
}

const String LabelText = Running("Komponenta label slouží k výpisu údajů na monitor");
const String EditText =
    Running("Komponenta Edit slouží rovněž k výpisu údajů na monitor, ale také k zadávání údaju počítači");
const String ButtonText =
    Running("Komponenta Button slouží k vvolání udalosti, kterou je nutno následně ošetřit programem");

void TForm1::Timer1Timer(TObject* Sender)
{
    RunWidth = 20;
    Advance(LabelOffset, LabelText);
    Advance(EditOffset, EditText);
    Advance(ButtonOffset, ButtonText);

    // Emptied first, because the loops below append to what the controls hold.
    Form1->Label2->SetCaption("");
    Form1->Edit2->SetText("");
    Form1->Button2->SetCaption("");

    for (int i = 1; i <= RunWidth; i++)
        Form1->Label2->SetCaption(Form1->Label2->Caption() + LabelText[LabelOffset + i - 1]);
    for (int i = 1; i <= RunWidth; i++)
        Form1->Edit2->SetText(Form1->Edit2->Text() + EditText[EditOffset + i - 1]);
    for (int i = 1; i <= RunWidth; i++)
        Form1->Button2->SetCaption(Form1->Button2->Caption() + ButtonText[ButtonOffset + i - 1]);
}
