// Random numbers for scenario logic and models.
// rand15 is the system's own 15-bit generator (values 0..RAND15_MAX = 32767), used wherever a
// draw relies on that range; a uniform number u = rand15() / 32767.0 lies in [0, 1].
// The generator state and the spare of randomNormal are process-wide and unguarded: call these
// from one thread (the GUI's main thread or an engine's simulation thread).
#pragma once

constexpr int RAND15_MAX = 32767;

// Next value of the 15-bit generator, 0..32767.
int rand15();
// Restarts the 15-bit generator; the same seed gives the same sequence (the default seed is 1).
void srand15(unsigned seed);

// Normal draw by Marsaglia's polar method on rand15; every second call returns the spare value
// of the pair drawn before, scaled by its own mean and sigma.
double randomNormal(double mean, double sigma);
// Normal draw from a freshly seeded 32-bit Mersenne twister (a new seed from the operating
// system's random device on every call); not reproducible by srand15.
double randomNormalStd(double mean, double sigma);
// Triangular distribution on [min, max] with its peak at mode (one uniform draw).
double randomTriangular(double min, double max, double mode);
// Laplace distribution about mean with the given scale (two draws: magnitude, then side).
double randomLaplace(double mean, double scale);
