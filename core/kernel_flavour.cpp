/*
 * Keeps one process-wide flag; any non-zero setting is stored as 1.
 */
#include "core/kernel_flavour.h"

namespace {
int engineFlavour = 0;
}

void kernelSetEngine(int on) { engineFlavour = on ? 1 : 0; }

int kernelIsEngine() { return engineFlavour; }
