#include "platform/stream_buffer.h"

#include <cstdlib>
#include <mutex>
#include <vector>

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

bool streamUseReadBuffer(FILE* f, size_t size) {
    static std::mutex guard;
    // Per descriptor number: the buffer and its size.
    static std::vector<std::pair<char*, size_t>>* buffers =
        new std::vector<std::pair<char*, size_t>>;
    const int fd = f ? fileno(f) : -1;
    if (fd < 0 || size == 0) return false;
    char* buffer = nullptr;
    {
        std::lock_guard<std::mutex> lock(guard);
        if ((size_t)fd >= buffers->size()) buffers->resize((size_t)fd + 1, {nullptr, 0});
        auto& slot = (*buffers)[(size_t)fd];
        if (slot.second < size) {
            char* grown = static_cast<char*>(std::realloc(slot.first, size));
            if (!grown) return false;
            slot = {grown, size};
        }
        buffer = slot.first;
    }
    return setvbuf(f, buffer, _IOFBF, size) == 0;
}
