// The counted-block decoder's pass 64 bytes at a time (text_io.cpp, textDecode): shared by
// the library's unit and by a unit of its own built for processors with AVX2, which takes the
// bytes' classes 32 at a time. Only those two units include this; everything here has
// internal linkage, so that no function built for AVX2 can stand in for the other unit's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace text_chunks {
namespace {

constexpr unsigned char kBlockCR = 0xBD;   // the encoded CR and LF of a counted block
constexpr unsigned char kBlockLF = 0xBC;

// The bytes of a 64-byte piece that the decoder looks at, one bit a byte.
struct PieceClasses {
    uint64_t quotes, backslashes, cr, lf;
};

// Bit i: the parity of bits 0 to i.
inline uint64_t prefixParity(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// The classes 16 bytes at a time (what every x86-64 processor has), or byte by byte.
struct Sse2Classes {
    static uint64_t prefixParity(uint64_t x) { return text_chunks::prefixParity(x); }
    static PieceClasses of(const char* p) {
        PieceClasses c{0, 0, 0, 0};
#ifdef __SSE2__
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                      cr = _mm_set1_epi8((char)kBlockCR), lf = _mm_set1_epi8((char)kBlockLF);
        for (int i = 0; i < 4; i++) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const int at = 16 * i;
            c.quotes |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, quote)) << at;
            c.backslashes |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, backslash))
                             << at;
            c.cr |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, cr)) << at;
            c.lf |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, lf)) << at;
        }
#else
        for (int i = 0; i < 64; i++) {
            const uint64_t bit = uint64_t(1) << i;
            if (p[i] == '"') c.quotes |= bit;
            if (p[i] == '\\') c.backslashes |= bit;
            if (p[i] == (char)kBlockCR) c.cr |= bit;
            if (p[i] == (char)kBlockLF) c.lf |= bit;
        }
#endif
        return c;
    }
};

// The classes of the piece of a text at r (64 bytes, or the rest): the last piece of a longer
// text from the text's last 64 bytes, its bits moved down (those above it are 0); that of a
// short text from a copy padded with NUL bytes, which match nothing.
template <class Classes>
inline PieceClasses classesAt(const char* text, size_t len, size_t r) {
    const size_t k = len - r < 64 ? len - r : 64;
    if (k == 64) return Classes::of(text + r);
    if (len >= 64) {
        const PieceClasses c = Classes::of(text + len - 64);
        const unsigned shift = (unsigned)(64 - k);
        return PieceClasses{c.quotes >> shift, c.backslashes >> shift, c.cr >> shift,
                            c.lf >> shift};
    }
    char tail[64];
    std::memset(tail, 0, sizeof tail);
    std::memcpy(tail, text + r, k);
    return Classes::of(tail);
}

// The decoder's pass (0xBD becomes a space and 0xBC a LF outside quoted strings, a run of
// 0xBC kept to two) over a text decodableByChunks accepts, 64 bytes at a time: the quoted
// stretches come from the parity of the unescaped quotes before each byte, and only the
// markers outside them are touched. Gives what replaceOutsideQuotes gives with those rules.
// A piece's bytes are read before any of them is changed: what the pass writes lies below it.
template <class Classes>
inline void decodeByChunksWith(char* text, size_t len) {
    bool quoted = false;
    char prev1 = 0, prev2 = 0;  // the two input bytes before the chunk
    int run = 0;                // 0xBC bytes outside quotes just before the chunk
    size_t r = 0, w = 0;
    while (r < len) {
        const size_t k = len - r < 64 ? len - r : 64;
        const char* in = text + r;
        const PieceClasses classes = classesAt<Classes>(text, len, r);
        const uint64_t quotes = classes.quotes, backslashes = classes.backslashes;
        const uint64_t cr = classes.cr, lf = classes.lf;
        const char last1 = in[k - 1], last2 = k >= 2 ? in[k - 2] : prev1;
        if (!(quotes | cr | lf)) {  // nothing to change: moved when bytes were deleted before
            if (w != r) std::memmove(text + w, text + r, k);
            w += k;
            r += k;
            prev1 = last1;
            prev2 = last2;
            run = 0;
            continue;
        }
        // A quote after a backslash that does not itself follow a backslash is escaped (from
        // the text's third byte on).
        // (Without a backslash in the piece or just before it, none is.)
        uint64_t escaped = 0;
        if (backslashes || prev1 == '\\') {
            const uint64_t after1 = (backslashes << 1) | (prev1 == '\\' ? 1u : 0u);
            const uint64_t after2 =
                (backslashes << 2) | (prev1 == '\\' ? 2u : 0u) | (prev2 == '\\' ? 1u : 0u);
            escaped = after1 & ~after2;
            if (r == 0) escaped &= ~uint64_t(3);  // the text's first two bytes are never escaped
        }
        const uint64_t toggles = quotes & ~escaped;
        const uint64_t parity = Classes::prefixParity(toggles);
        const uint64_t inside = quoted ? ~parity : parity;
        const uint64_t crOut = cr & ~inside, lfOut = lf & ~inside;
        // The third and later 0xBC of a run outside quotes are deleted.
        const uint64_t lf1 = (lfOut << 1) | (run >= 1 ? 1u : 0u);
        const uint64_t lf2 = (lfOut << 2) | (run >= 1 ? 2u : 0u) | (run >= 2 ? 1u : 0u);
        const uint64_t dropped = lfOut & lf1 & lf2;
        // The markers replaced where they stand, then the chunk moved down without the
        // deleted bytes.
        for (uint64_t b = crOut; b; b &= b - 1) text[r + (size_t)__builtin_ctzll(b)] = ' ';
        for (uint64_t b = lfOut; b; b &= b - 1) text[r + (size_t)__builtin_ctzll(b)] = '\n';
        size_t from = 0;
        for (uint64_t b = dropped; b; b &= b - 1) {
            const size_t at = (size_t)__builtin_ctzll(b);
            if (w != r + from) std::memmove(text + w, text + r + from, at - from);
            w += at - from;
            from = at + 1;
        }
        if (w != r + from) std::memmove(text + w, text + r + from, k - from);
        w += k - from;
        r += k;
        // The parity of all of the chunk's quotes (the padding of a last piece holds none).
        quoted = quoted != ((parity >> 63) & 1);
        prev1 = last1;
        prev2 = last2;
        // The run of 0xBC outside quotes that ends the chunk, joined to the one before it (none
        // when the chunk's last byte is not one).
        if ((lfOut >> (k - 1)) & 1) {
            const uint64_t ending = ~(lfOut << (64 - k));  // valid bits moved to the top
            const int tailRun = ending == 0 ? 64 : __builtin_clzll(ending);
            run = tailRun == (int)k ? run + (int)k : tailRun;
            if (run > 2) run = 2;
        } else {
            run = 0;
        }
    }
    text[w] = 0;
}

}  // namespace

#ifdef CRV_TEXT_AVX2
// text_decode_avx2.cpp: decodeByChunksWith with the classes 32 bytes at a time; call only
// where the processor has AVX2 and carry-less multiplication.
void decodeByChunksAvx2(char* text, size_t len);
// decodableByChunks 32 bytes at a time.
bool decodableAvx2(const char* text, size_t len);
// What copyDecodeAvx2 gives for a text the pass may not take.
constexpr size_t kRefused = SIZE_MAX;
// The len bytes at from (avail >= len bytes may be read there) decoded into to, which has
// room for len + 64 bytes, in one reading: the decoded length (to ends with a NUL there), or
// kRefused when decodableAvx2 refuses the text (to then holds nothing of use).
size_t copyDecodeAvx2(char* to, const char* from, size_t len, size_t avail);
#endif

}  // namespace text_chunks
