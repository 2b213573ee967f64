/*
 * Two timer handlers draw on different surfaces: one scatters random pixels over an image, the
 * other writes the credit line letter by letter and starts over at its end.
 */
#include "CanvasAnimations.h"

#include "../Unit1.h"

const String CreditText = "Výuka: komponenty UI";
int CreditPos = 0;

void ResetCreditLine()
{
    CreditPos = 0;
}

void TForm1::Timer2Timer(TObject* Sender)
{
    const int x = Random(Form1->Image2->Width());
    const int y = Random(Form1->Image2->Height());
    const int r = Random(255);
    const int g = Random(255);
    const int b = Random(255);
    Form1->Image2->Canvas()->SetPixel(x, y, TColor(r + g * 256 + b * 65536));
    Form1->Image2->Canvas()->TextOut(2, 2, "Image");
}

void TForm1::Timer3Timer(TObject* Sender)
{
    ShowCreditLetter();
}

void ShowCreditLetter()
{
    Form1->Canvas()->Font()->SetName("Courier New");
    CreditPos = CreditPos + 1;
    // After letter 20 the position becomes 21 and wraps to 1, so the first pass keeps the font's
    // colour.
    if (CreditPos > CreditText.length()) {
        CreditPos = 1;
        // A new shade from black to full red for every pass.
        Form1->Canvas()->Font()->SetColor(RGB(Random(256), 0, 0));
    }
    // Letters stand 14 pixels apart, from 136 left of the window's middle to 130 right of it.
    Form1->Canvas()->TextOut(Form1->Width() / 2 - 150 + CreditPos * 14, Form1->Height() - 48,
                             CreditText[CreditPos - 1]);
}
