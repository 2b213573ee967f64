/*
 * The desktop's fixed answer: an expose event calls for drawing anew.
 */
#include "WindowSystem.h"

bool ExposeMeansUncovered()
{
    return true;
}
