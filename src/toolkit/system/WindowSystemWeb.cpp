/*
 * Answers both window questions with a fixed no, consulting no state.
 */
#include "kernel/WindowSystem.h"

bool ExposeMeansUncovered()
{
    return false;
}


bool WindowIconShown()
{
    return false;
}
