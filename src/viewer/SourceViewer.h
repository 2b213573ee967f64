#pragma once
// The source-text pane: Memo3 shows the text file that belongs to the sample just operated.

#include "toolkit/Types.h"

// Replaces the whole content of Memo3 with the named file from the working directory.
// Raises EFOpenError, leaving Memo3 as it was, when the file cannot be opened.
void LoadSourceFile(const String& FileName);

// Loads the named file only while "Zobrazit zdrojový kód" (CheckBox3) is ticked.
void ShowSourceText(const String& FileName);
