#include "core/random.h"

#include <cstdint>

namespace {
// Linear congruential generator, multiplier 214013, increment 2531011; bits 16..30 are the draw.
uint32_t rand15State = 1;
}  // namespace

int rand15() {
    rand15State = rand15State * 214013u + 2531011u;
    return static_cast<int>((rand15State >> 16) & 0x7FFFu);
}

void srand15(unsigned seed) { rand15State = seed; }
