#pragma once
// Drawing straight on surfaces: pixel noise on Image2 and the credit line typed along the window's bottom.

#include "toolkit/Types.h"

// The credit line, exactly 20 characters.
extern const String CreditText;
// The position last written, from 1; 0 before the first letter.
extern int CreditPos;
// Back to the state at program start, before the first letter.
void ResetCreditLine();

// Writes the next letter of the credit line on the window's own surface.
void ShowCreditLetter();
