// Helpers shared by the readers of the layers' own files (".vgm", ".geo"): one line to the
// process log, and the check that a count read from a file can be held by what is left of it,
// so that no count from a file sizes a loop or an allocation beyond the file.
#pragma once

#include "maps/map_text.h"

// printf-style line to the process log (when open), flushed.
void layerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// 1 when n entries of at least two bytes each fit in the rest of the file; otherwise a line in
// the process log naming what, and the reader fails (in.fail) with 0.
int layerCountFits(MapIn& in, const char* what, int n);
