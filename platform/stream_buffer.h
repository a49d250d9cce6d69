// Reading straight from a stream's own buffer: the bytes a stream opened to read already holds
// beyond its position, and a move of the position over some of them. What the stream's other
// readers (getc, fread, fscanf, ftell) see afterwards is as if those bytes had been read one
// by one. Where the C library keeps its buffer out of reach, nothing is ever buffered here and
// callers read byte by byte as before.
#pragma once

#include <cstddef>
#include <cstdio>

// The buffered bytes at the stream's position (none while a write is pending): their count,
// and in *bytes where they are. 0 when none are buffered now (a read refills the buffer).
// Inline: readers ask for a few bytes at a time.
inline size_t streamBuffered(FILE* f, const char** bytes) {
#if defined(__GLIBC__)
    if (f && bytes && f->_IO_write_ptr <= f->_IO_write_base && f->_IO_read_ptr &&
        f->_IO_read_end > f->_IO_read_ptr) {
        *bytes = f->_IO_read_ptr;
        return (size_t)(f->_IO_read_end - f->_IO_read_ptr);
    }
#else
    (void)f;
    (void)bytes;
#endif
    return 0;
}
// Moves the position over n of the bytes streamBuffered gave (n no more than their count).
inline void streamConsume(FILE* f, size_t n) {
#if defined(__GLIBC__)
    if (f && n <= (size_t)(f->_IO_read_end - f->_IO_read_ptr)) f->_IO_read_ptr += n;
#else
    (void)f;
    (void)n;
#endif
}
// The next byte of a stream that only this thread reads (or EOF), without the per-call lock.
inline int streamReadByte(FILE* f) { return getc_unlocked(f); }
// Gives a stream just opened to read (nothing read yet) a buffer of size bytes, so that it
// reads its file in pieces of that size. The buffer belongs to the stream's descriptor number
// and is kept for the life of the process: a descriptor belongs to one stream at a time, and
// a stream left open at exit still points at its own. False when none could be given (the
// stream keeps its default buffer).
bool streamUseReadBuffer(FILE* f, size_t size);
