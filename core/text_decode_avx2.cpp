// The counted-block decoder's pass with the bytes' classes taken 32 at a time, and the same
// pass made as a block is copied from the stream's buffer, built for processors with AVX2 and
// carry-less multiplication (text_io.cpp asks the processor before it calls this).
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

namespace {

// 64 bytes, one a bit of m, as bytes of all ones (bit i of m) or zero: lo from bits 0 to 31,
// hi from bits 32 to 63.
inline void byteMasks(uint64_t m, __m256i* lo, __m256i* hi) {
    // Byte i of a half takes the mask's byte i / 8, then asks for its bit i % 8.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                            2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i bit = _mm256_set1_epi64x((long long)0x8040201008040201ULL);
    auto half = [&](uint32_t bits) {
        const __m256i bytes = _mm256_shuffle_epi8(_mm256_set1_epi32((int)bits), spread);
        return _mm256_cmpeq_epi8(_mm256_and_si256(bytes, bit), bit);
    };
    *lo = half((uint32_t)m);
    *hi = half((uint32_t)(m >> 32));
}

// The bytes the fused pass looks at, by class, found from the two halves of a byte by two
// table look-ups whose results are ANDed (no other byte has a bit in both). A marker's class
// holds the marker bit and one of its own; a quote's is the top bit, which movemask takes as
// it is.
enum : uint8_t {
    kQuoteBit = 0x80,       // '"'
    kMarkerBit = 0x40,      // 0xBD or 0xBC
    kApostropheBit = 0x20,  // '\''
    kRefusingBit = 0x10,    // NUL, CR, LF
    kMarkLfBit = 0x08,      // 0xBC
    kMarkCrBit = 0x04,      // 0xBD
    kBackslashBit = 0x02,   // '\\'
    kClassMarkCr = kMarkerBit | kMarkCrBit,
    kClassMarkLf = kMarkerBit | kMarkLfBit
};

inline __m256i classesOf(__m256i v) {
    // By the low half of a byte (0x00, 0x22, 0x27, 0x0A, 0x5C/0xBC, 0x0D/0xBD)...
    const __m256i byLow = _mm256_setr_epi8(
        kRefusingBit, 0, (char)kQuoteBit, 0, 0, 0, 0, kApostropheBit, 0, 0, kRefusingBit, 0,
        kBackslashBit | kClassMarkLf, kClassMarkCr | kRefusingBit, 0, 0, kRefusingBit, 0,
        (char)kQuoteBit, 0, 0, 0, 0, kApostropheBit, 0, 0, kRefusingBit, 0,
        kBackslashBit | kClassMarkLf, kClassMarkCr | kRefusingBit, 0, 0);
    // ...and by the high half (0x0., 0x2., 0x5., 0xB.).
    const __m256i byHigh = _mm256_setr_epi8(
        kRefusingBit, 0, (char)(kQuoteBit | kApostropheBit), 0, 0, kBackslashBit, 0, 0, 0, 0, 0,
        kClassMarkCr | kClassMarkLf, 0, 0, 0, 0, kRefusingBit, 0,
        (char)(kQuoteBit | kApostropheBit), 0, 0, kBackslashBit, 0, 0, 0, 0, 0,
        kClassMarkCr | kClassMarkLf, 0, 0, 0, 0);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(byLow, low), _mm256_shuffle_epi8(byHigh, high));
}

// The bytes of 64 classes (lo, hi) with a class bit, one bit a byte.
template <uint8_t kBit>
inline uint64_t classBits(__m256i lo, __m256i hi) {
    // The bit moved to the top of each byte (a 16-bit shift moves no bit of one byte into the
    // top of the other).
    constexpr int shift = 7 - __builtin_ctz(kBit);
    return (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_slli_epi16(lo, shift)) |
           (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_slli_epi16(hi, shift)) << 32;
}

// The fused pass: the decoder's pass of decodeByChunksWith made while the bytes are copied,
// with the check of decodableAvx2 in the same reading. Its state between pieces.
class FusedPass {
public:
    FusedPass(char* to, const char* from, size_t len) : to_(to), from_(from), len_(len) {}

    // The piece of k bytes (64 unless it is the last) at the text's byte r_, whose bytes are
    // at p (the text itself, or a padded copy); 64 bytes may be read at p. False when the text
    // may not take the pass.
    template <bool kFull>
    bool piece(const char* p, size_t k) {
        const uint64_t valid = kFull ? ~uint64_t(0) : (uint64_t(1) << k) - 1;
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i classLo = classesOf(lo), classHi = classesOf(hi);
        __m256i* out = reinterpret_cast<__m256i*>(to_ + w_);
        const __m256i any = _mm256_or_si256(classLo, classHi);
        uint64_t quotes = 0, marks = 0, lfs = 0, backslashes = 0;
        if (!_mm256_testz_si256(any, any)) {
            // A NUL, CR or LF byte refuses the pass; an apostrophe beside a '"' too. These
            // and backslashes are rare in a block.
            const __m256i rare = _mm256_and_si256(
                any, _mm256_set1_epi8(kRefusingBit | kApostropheBit | kBackslashBit));
            if (!_mm256_testz_si256(rare, rare)) {
                if (classBits<kRefusingBit>(classLo, classHi) & valid) return false;
                for (uint64_t b = classBits<kApostropheBit>(classLo, classHi) & valid; b;
                     b &= b - 1) {
                    const size_t i = r_ + (size_t)__builtin_ctzll(b);
                    if ((i > 0 && from_[i - 1] == '"') || (i + 1 < len_ && from_[i + 1] == '"'))
                        return false;
                }
                backslashes = classBits<kBackslashBit>(classLo, classHi) & valid;
            }
            quotes = classBits<kQuoteBit>(classLo, classHi) & valid;
            marks = classBits<kMarkerBit>(classLo, classHi) & valid;
            lfs = classBits<kMarkLfBit>(classLo, classHi) & valid;
        }
        if (!(quotes | marks)) {  // nothing to change
            _mm256_storeu_si256(out, lo);
            _mm256_storeu_si256(out + 1, hi);
            w_ += k;
            r_ += k;
            backslashesBefore_ = backslashes >> 62;
            lineEndsBefore_ = 0;
            return true;
        }
        // The escaped quotes, the quoted stretches from the parity of the others, the
        // markers outside them, the third and later 0xBC of a run, as decodeByChunksWith.
        // (The bits shifted in are those of the previous piece's last two bytes; the text's
        // first two bytes are never escaped.)
        uint64_t escaped = 0;
        if (backslashes | backslashesBefore_) {
            const uint64_t after1 = (backslashes << 1) | (backslashesBefore_ >> 1);
            const uint64_t after2 = (backslashes << 2) | backslashesBefore_;
            escaped = after1 & ~after2;
            if (r_ == 0) escaped &= ~uint64_t(3);
        }
        const uint64_t parity = quotes ? Avx2Classes::prefixParity(quotes & ~escaped) : 0;
        const uint64_t inside = parity ^ quoted_;
        const uint64_t lfOut = lfs & ~inside;
        const uint64_t lf1 = (lfOut << 1) | (lineEndsBefore_ >> 1);
        const uint64_t lf2 = (lfOut << 2) | lineEndsBefore_;
        const uint64_t dropped = lfOut & lf1 & lf2;
        // A marker outside quotes becomes its byte by an exclusive or with the marker's
        // table entry (0xBD ^ ' ', 0xBC ^ '\n'), looked up by its class's low half (a quote's
        // class, with its top bit set, looks up nothing).
        const __m256i flips = _mm256_setr_epi8(
            0, 0, 0, 0, (char)(kBlockCR ^ ' '), 0, 0, 0, (char)(kBlockLF ^ '\n'), 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, (char)(kBlockCR ^ ' '), 0, 0, 0, (char)(kBlockLF ^ '\n'), 0, 0, 0,
            0, 0, 0, 0);
        __m256i flipLo = _mm256_shuffle_epi8(flips, classLo);
        __m256i flipHi = _mm256_shuffle_epi8(flips, classHi);
        if (inside & marks) {  // markers inside quotes stay
            __m256i insideLo, insideHi;
            byteMasks(inside, &insideLo, &insideHi);
            flipLo = _mm256_andnot_si256(insideLo, flipLo);
            flipHi = _mm256_andnot_si256(insideHi, flipHi);
        }
        const __m256i outLo = _mm256_xor_si256(lo, flipLo);
        const __m256i outHi = _mm256_xor_si256(hi, flipHi);
        if (dropped) {
            // The piece without its deleted bytes: the stretches between them copied down,
            // 32 bytes at a time, from a copy with room after it (what is written beyond the
            // piece's kept bytes lies within the room after the text and is overwritten).
            alignas(32) char piece[96];
            _mm256_store_si256(reinterpret_cast<__m256i*>(piece), outLo);
            _mm256_store_si256(reinterpret_cast<__m256i*>(piece + 32), outHi);
            _mm256_store_si256(reinterpret_cast<__m256i*>(piece + 64), _mm256_setzero_si256());
            size_t next = 0;  // the first byte of the piece not yet copied or deleted
            for (uint64_t b = dropped;; b &= b - 1) {
                const size_t at = b ? (size_t)__builtin_ctzll(b) : k;
                for (size_t c = next; c < at; c += 32)
                    _mm256_storeu_si256(
                        reinterpret_cast<__m256i*>(to_ + w_ + (c - next)),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(piece + c)));
                w_ += at - next;
                if (!b) break;
                next = at + 1;
            }
        } else {
            _mm256_storeu_si256(out, outLo);
            _mm256_storeu_si256(out + 1, outHi);
            w_ += k;
        }
        r_ += k;
        // What the next piece needs of this one (only a full piece has a next one): whether
        // its end is inside quotes, and which of its last two bytes are backslashes and
        // 0xBC outside quotes.
        quoted_ = (uint64_t)((int64_t)inside >> 63);
        backslashesBefore_ = backslashes >> 62;
        lineEndsBefore_ = lfOut >> 62;
        return true;
    }

    size_t read() const { return r_; }
    size_t written() const { return w_; }

private:
    char* to_;
    const char* from_;
    size_t len_;
    uint64_t quoted_ = 0;  // all ones when the piece begins inside quotes
    // The previous piece's last two bytes, the last as bit 1: backslashes, and 0xBC outside
    // quotes.
    uint64_t backslashesBefore_ = 0, lineEndsBefore_ = 0;
    size_t r_ = 0, w_ = 0;  // bytes read and written
};

}  // namespace

size_t copyDecodeAvx2(char* to, const char* from, size_t len, size_t avail) {
    if (len >= 999999) return kRefused;
    FusedPass pass(to, from, len);
    while (len - pass.read() >= 64)
        if (!pass.piece<true>(from + pass.read(), 64)) return kRefused;
    if (const size_t k = len - pass.read()) {
        // The bytes after the text are read where they are there (their bits are dropped);
        // a last piece at the end of what may be read is taken from a padded copy.
        const char* p = from + pass.read();
        alignas(32) char tail[64];
        if (avail - pass.read() < 64) {
            std::memset(tail, 'a', sizeof tail);
            std::memcpy(tail, p, k);
            p = tail;
        }
        if (!pass.piece<false>(p, k)) return kRefused;
    }
    to[pass.written()] = 0;
    return pass.written();
}

}  // namespace text_chunks
#endif
