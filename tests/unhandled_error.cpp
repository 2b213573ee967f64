// An error that reaches no error handler is not lost: it is written to standard error, and a build
// with assertions on stops there. unhandled_error.cmake runs this and checks both.

#include "toolkit/Dispatch.h"

int main()
{
    SetErrorHandler(nullptr);
    Dispatch([](TObject*) { throw EFOpenError("Cannot open file \"chybi.txt\". No such file or directory"); }, nullptr);
    return 0;
}
