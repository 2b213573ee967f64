#include "toolkit/Random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(
        std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

int Random(int range)
{
    if (range <= 0)
        return 0;
    // Scaling a 32-bit draw keeps the sequence the same on every standard library.
    return int((std::uint64_t(Generator()()) * std::uint64_t(range)) >> 32);
}

void RandSeed(std::uint32_t seed)
{
    Generator().seed(seed);
}
