// Defines one global integer with external linkage, zero before any code runs.
int a;
