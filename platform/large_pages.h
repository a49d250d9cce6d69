// Large heap buffers backed by huge pages where the kernel offers them on request.
#pragma once

#include <cstddef>

// Asks the kernel to back the whole huge pages (2 MiB on x86-64) inside the n bytes at p with
// huge pages, before they are first written. A buffer filled once and read through (a whole
// file in memory) then takes one page fault per huge page instead of one per 4 KiB page, which
// on a virtual machine costs about as much as reading the file. Only an advice: nothing
// changes for the caller, and it does nothing for buffers under 4 MiB or where the kernel
// refuses. Safe to call again on the same or an overlapping range.
void memAdviseLargePages(void* p, size_t n);
