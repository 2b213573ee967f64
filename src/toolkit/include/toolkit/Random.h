#pragma once
// The one program-wide pseudo-random generator, seeded once from a high-resolution clock.

#include <cstdint>

// A uniform integer from 0 to range - 1; 0 when range is not positive.
int Random(int range);

// Restarts the generator from a fixed seed, so that a test sees the same sequence every run.
void RandSeed(std::uint32_t seed);
