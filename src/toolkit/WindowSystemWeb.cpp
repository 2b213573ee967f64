/*
 * The browser's fixed answer: an expose event does not mean lost content.
 */
#include "WindowSystem.h"

bool ExposeMeansUncovered()
{
    return false;
}

