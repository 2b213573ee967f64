#pragma once
// The warning sound of a refused key.

#include <functional>

// The platform's warning sound, or what replaces it.
void Beep();
// Replaces the platform's sound, for example in tests; an empty function gives it back.
void SetBeepSound(std::function<void()> sound);
