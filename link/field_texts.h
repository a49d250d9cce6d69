// The fixed text fields of the records that come through shared memory, as a reader ends them.
#pragma once

#include <cstddef>

// Puts a NUL in the last byte of each fixed text field of a record that came through shared
// memory, so that each reads as a text whatever the writer left in it.
template <std::size_t... N>
void endFieldTexts(char (&... fields)[N]) {
  ((fields[N - 1] = '\0'), ...);
}
