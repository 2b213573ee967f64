#include "toolkit/TextFile.h"

#include "toolkit/CodePage.h"
#include "toolkit/FileBytes.h"
#include "toolkit/TextDecoding.h"

String ReadTextFile(const String& fileName)
{
    return DecodeText(ReadFileBytes(fileName), SystemAnsiCodePage());
}
