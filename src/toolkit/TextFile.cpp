/*
 * Passes a file's raw bytes straight on to the decoder.
 */
#include "TextFile.h"

#include "CodePage.h"
#include "FileBytes.h"
#include "TextDecoding.h"

String ReadTextFile(const String& fileName)
{
    // The code page counts only for unmarked bytes that are not valid UTF-8.
    return DecodeText(ReadFileBytes(fileName), SystemAnsiCodePage());
}
