/*
 * Reads the whole file before decoding any of it; read errors pass through to the caller.
 */
#include "text/TextFile.h"

#include "text/CodePage.h"
#include "text/FileBytes.h"
#include "text/TextDecoding.h"

String ReadTextFile(const String& fileName)
{
    return DecodeText(ReadFileBytes(fileName), SystemAnsiCodePage());
}
