/*
 * Builds the messages of the two file errors and trims system text for use in them.
 */
#include "text/FileBytes.h"

#include "toolkit/Exceptions.h"

#include <QDir>

namespace {

// The path as the system writes it: C:\Users\... on Windows.
String FullPath(const String& fileName)
{
    // Made absolute before cleaning, so leading dots resolve too: ../x.txt in /a/b gives /a/x.txt.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(fileName)));
}

} // namespace

void RaiseCannotOpen(const String& fileName, const String& reason)
{
    throw EFOpenError(QString("Cannot open file \"%1\". %2").arg(FullPath(fileName), reason));
}

void RaiseCannotRead(const String& fileName, const String& reason)
{
    throw EReadError(QString("Cannot read file \"%1\". %2").arg(FullPath(fileName), reason));
}

String TrimmedSystemText(const String& text)
{
    qsizetype length = text.size();
    // Blanks and stops go in any mix: "Denied. \r\n" leaves "Denied", and only blanks leave
    // nothing.
    while (length > 0 && (text[length - 1].isSpace() || text[length - 1] == u'.'))
        --length;
    return text.left(length);
}
