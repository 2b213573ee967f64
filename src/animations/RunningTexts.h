#pragma once
// Label2, Edit2 and Button2 show a 20-character window into a long sentence that runs
// from right to left, one character further on every tick of Timer1.

#include "toolkit/Types.h"

// The window width in characters.
extern int RunWidth;
// How far each window has moved into its text; positions count from 1.
extern int LabelOffset;
extern int EditOffset;
extern int ButtonOffset;
// Back to the state at program start: the width 20, every offset 0.
void ResetRunningTexts();

extern const String LabelText;
extern const String EditText;
extern const String ButtonText;
