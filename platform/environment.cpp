/*
 * Wraps setenv (always overwriting) and unsetenv, turning unusable arguments and system failures
 * alike into 0.
 */
#include "platform/environment.h"

#include <stdlib.h>

int envSet(const char* name, const char* value) {
  if (name == nullptr || name[0] == '\0' || value == nullptr) return 0;
  return setenv(name, value, 1) == 0 ? 1 : 0;
}

int envUnset(const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  return unsetenv(name) == 0 ? 1 : 0;
}
