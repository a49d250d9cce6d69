// The counted-block decoder's pass with the bytes' classes taken 32 at a time, built for
// processors with AVX2 and carry-less multiplication (text_io.cpp asks the processor before it
// calls this).
#include "core/text_decode_chunks.h"

#ifdef CRV_TEXT_AVX2
#include <immintrin.h>

namespace text_chunks {
namespace {

struct Avx2Classes {
    // The prefix parity as a carry-less product with all ones (every AVX2 processor has it).
    static uint64_t prefixParity(uint64_t x) {
        const __m128i product =
            _mm_clmulepi64_si128(_mm_set_epi64x(0, (long long)x), _mm_set1_epi8(-1), 0);
        return (uint64_t)_mm_cvtsi128_si64(product);
    }
    static PieceClasses of(const char* p) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        auto bits = [lo, hi](char c) {
            const __m256i v = _mm256_set1_epi8(c);
            return (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, v)) |
                   (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, v)) << 32;
        };
        return PieceClasses{bits('"'), bits('\\'), bits((char)kBlockCR), bits((char)kBlockLF)};
    }
};

}  // namespace

void decodeByChunksAvx2(char* text, size_t len) { decodeByChunksWith<Avx2Classes>(text, len); }

namespace {

// The tests of decodableAvx2 on the 64 bytes lo, hi of a text from at (or its last 64 bytes,
// the bits of those before at dropped by shift): true when they keep the text from the pass.
// A NUL, CR or LF byte refuses it; an apostrophe only beside a '"'. Both are rare in a block,
// so that the 64 bytes are first asked for either at once.
inline bool refuses(const char* text, size_t len, size_t at, __m256i lo, __m256i hi,
                    unsigned shift) {
    const __m256i nul = _mm256_setzero_si256(), cr = _mm256_set1_epi8('\r'),
                  lf = _mm256_set1_epi8('\n'), apostrophe = _mm256_set1_epi8('\'');
    auto refusing = [=](__m256i v) {
        return _mm256_or_si256(_mm256_cmpeq_epi8(v, nul),
                               _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf)));
    };
    auto mask = [](__m256i a, __m256i b) {
        return (uint64_t)(uint32_t)_mm256_movemask_epi8(a) |
               (uint64_t)(uint32_t)_mm256_movemask_epi8(b) << 32;
    };
    const __m256i badLo = refusing(lo), badHi = refusing(hi);
    const __m256i aposLo = _mm256_cmpeq_epi8(lo, apostrophe);
    const __m256i aposHi = _mm256_cmpeq_epi8(hi, apostrophe);
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(badLo, badHi), _mm256_or_si256(aposLo, aposHi));
    if (_mm256_testz_si256(any, any)) return false;
    if (mask(badLo, badHi) >> shift) return true;
    for (uint64_t b = mask(aposLo, aposHi) >> shift; b; b &= b - 1) {
        const size_t i = at + (size_t)__builtin_ctzll(b);
        if ((i > 0 && text[i - 1] == '"') || (i + 1 < len && text[i + 1] == '"')) return true;
    }
    return false;
}

// decodableAvx2 of the text's bytes from at on (at a multiple of 64).
bool decodableFrom(const char* text, size_t len, size_t at) {
    char tail[64];
    for (; at < len; at += 64) {
        const char* p = text + at;
        unsigned shift = 0;
        if (len - at < 64) {
            if (len >= 64) {  // the last piece of a longer text: the text's last 64 bytes
                shift = (unsigned)(64 - (len - at));
                p = text + len - 64;
            } else {  // a short text, padded with a byte that stops nothing
                std::memset(tail, 'a', sizeof tail);
                std::memcpy(tail, p, len);
                p = tail;
            }
        }
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        if (refuses(text, len, at, lo, hi, shift)) return false;
    }
    return true;
}

}  // namespace

bool decodableAvx2(const char* text, size_t len) { return decodableFrom(text, len, 0); }

bool copyDecodableAvx2(char* to, const char* from, size_t len) {
    bool decodable = true;
    size_t at = 0;
    for (; at + 64 <= len; at += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), lo);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at + 32), hi);
        if (decodable && refuses(from, len, at, lo, hi, 0)) decodable = false;
    }
    if (at < len) {
        std::memcpy(to + at, from + at, len - at);
        if (decodable) decodable = decodableFrom(from, len, at);
    }
    return decodable;
}

}  // namespace text_chunks
#endif
