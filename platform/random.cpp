#include "platform/random.h"

#include <chrono>

void Randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    SetRandSeed(static_cast<std::uint32_t>(ticks));
}
