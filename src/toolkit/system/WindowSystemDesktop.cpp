/*
 * Answers both window questions with a fixed yes, consulting no state.
 */
#include "kernel/WindowSystem.h"

bool ExposeMeansUncovered()
{
    return true;
}

bool WindowIconShown()
{
    return true;
}
