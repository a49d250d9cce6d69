// Changing this process's environment (reading it is plain getenv). Names and values are
// copied by the system; the change is seen by later getenv calls and by child processes.
#pragma once

// 1 when the variable now holds the value, 0 on failure (null or empty name, no memory).
int envSet(const char* name, const char* value);
// 1 when the variable is now absent, 0 on failure.
int envUnset(const char* name);
