/*
 * Gives a stdio stream a full buffer of a chosen size, from memory kept per descriptor number and
 * reused by later streams that get the same number.
 */
#include "platform/stream_buffer.h"

#include <cstdlib>
#include <mutex>
#include <vector>

bool streamUseReadBuffer(FILE* f, size_t size) {
    // Guards the table, which is never deleted, so streams still open at exit keep valid buffers.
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
        // Buffers only grow: after 65536, a request for 4096 reuses the same block.
        if (slot.second < size) {
            char* grown = static_cast<char*>(std::realloc(slot.first, size));
            if (!grown) return false;
            slot = {grown, size};
        }
        buffer = slot.first;
    }
    // setvbuf has to come before any other operation on the stream, so call this right after
    // opening it.
    return setvbuf(f, buffer, _IOFBF, size) == 0;
}
