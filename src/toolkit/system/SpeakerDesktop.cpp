#include "accessible/Speaker.h"

// A desktop screen reader hears the window from the platform's bridge (AT-SPI, UI Automation).
Speaker SystemSpeaker()
{
    return nullptr;
}
