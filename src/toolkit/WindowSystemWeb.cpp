#include "WindowSystem.h"

#include <QDirIterator>
#include <QFontDatabase>

bool ExposeMeansUncovered()
{
    return false;
}

// The build puts Liberation Sans and Liberation Mono, which stand in for Tahoma and Courier New on
// Linux too, into the program's resources (cmake/Web.cmake): the page's Qt knows only DejaVu, wider,
// with which captions would not fit their stored sizes.
void AddFontsOfTheProgram()
{
    for (QDirIterator fonts(":/program-fonts"); fonts.hasNext();)
        QFontDatabase::addApplicationFont(fonts.next());
}
