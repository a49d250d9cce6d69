#include "platform/stream_buffer.h"

size_t streamBuffered(FILE* f, const char** bytes) {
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

void streamConsume(FILE* f, size_t n) {
#if defined(__GLIBC__)
    if (f && n <= (size_t)(f->_IO_read_end - f->_IO_read_ptr)) f->_IO_read_ptr += n;
#else
    (void)f;
    (void)n;
#endif
}
