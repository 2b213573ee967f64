/*
 * Plays the platform's beep unless a replacement function is set, which then runs instead.
 */
#include "kernel/Sound.h"

#include <QApplication>

namespace {
std::function<void()> replacedSound;
}

void Beep()
{
    if (replacedSound)
        replacedSound();
    else
        QApplication::beep();
}

void SetBeepSound(std::function<void()> sound) { replacedSound = std::move(sound); }
