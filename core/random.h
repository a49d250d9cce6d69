// Random numbers for scenario logic and models.
// rand15 is the system's own 15-bit generator (values 0..RAND15_MAX = 32767), used wherever a
// draw relies on that range; its state is process-wide and unguarded (one thread).
#pragma once

constexpr int RAND15_MAX = 32767;

// Next value of the 15-bit generator, 0..32767.
int rand15();
// Restarts the 15-bit generator; the same seed gives the same sequence (the default seed is 1).
void srand15(unsigned seed);
