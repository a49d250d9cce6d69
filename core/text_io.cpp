// Database text line primitives. See text_io.h for the byte forms.
#include "core/text_io.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"
#include "core/text_decode_chunks.h"
#include "platform/fs.h"
#include "platform/large_pages.h"
#include "platform/stream_buffer.h"
#include "core/whole_file.h"

namespace {

constexpr int kLineBufferSize = 2048;  // the shared line buffer
constexpr int kSeekLineChars = 511;    // longest line piece fileSeekLine reads at once
constexpr size_t kSharedMinSize = 1048576;
constexpr size_t kReadBufferSize = 65536;  // stream buffer of the files fileOpen opens to read

constexpr unsigned char kTokenCR = 0xA3;
constexpr unsigned char kTokenLF = 0xAC;
using text_chunks::kBlockCR;   // the counted block's encoded CR and LF
using text_chunks::kBlockLF;

char g_line[kLineBufferSize];

char* g_shared = nullptr;
size_t g_sharedSize = 0;

// The whitespace of the C library's scan in the default locale.
struct ScanSpaces {
    bool is[257] = {};  // indexed by a byte + 1, so that EOF (-1) has its place
    constexpr ScanSpaces() {
        for (int c : {' ', '\t', '\n', '\v', '\f', '\r'}) is[c + 1] = true;
    }
};
constexpr ScanSpaces kScanSpaces;
// c: a byte (0 to 255) or EOF.
inline bool isScanSpace(int c) { return kScanSpaces.is[c + 1]; }

inline int lowerByte(int c) { return std::tolower((unsigned char)c); }

bool equalNoCase(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (lowerByte(a[i]) != lowerByte(b[i])) return false;
    return true;
}

inline int readByte(FILE* f) { return streamReadByte(f); }

// Skips whitespace; leaves the first other character unread.
void skipSpaceSlowly(FILE* f);
inline void skipSpace(FILE* f) {
    // Most fields follow their line end at once: nothing to skip, or only that line end.
    const char* bytes;
    const size_t held = streamBuffered(f, &bytes);
    if (held > 0 && !isScanSpace((unsigned char)bytes[0])) return;
    if (held > 1 && bytes[0] == '\n' && !isScanSpace((unsigned char)bytes[1])) {
        streamConsume(f, 1);
        return;
    }
    skipSpaceSlowly(f);
}
void skipSpaceSlowly(FILE* f) {
    for (;;) {
        const char* bytes;
        const size_t held = streamBuffered(f, &bytes);
        if (held > 0) {
            size_t k = 0;
            while (k < held && isScanSpace((unsigned char)bytes[k])) k++;
            streamConsume(f, k);
            if (k < held) return;
            continue;
        }
        const int c = readByte(f);  // refills the buffer
        if (c == EOF) return;
        if (!isScanSpace(c)) {
            ungetc(c, f);
            return;
        }
    }
}

// Reads one line of at most maxChars characters into buf (which holds maxChars + 1 bytes),
// keeping its LF; a CR LF line end is read as LF. False at the end of the file when nothing
// was read.
bool readLinePiece(FILE* f, char* buf, int maxChars) {
    int n = 0;
    int c = 0;
    while (n < maxChars && (c = readByte(f)) != EOF) {
        if (c == '\r') {
            int d = readByte(f);
            if (d == '\n') {
                buf[n++] = '\n';
                break;
            }
            if (d != EOF) ungetc(d, f);
            buf[n++] = '\r';
            continue;
        }
        buf[n++] = (char)c;
        if (c == '\n') break;
    }
    buf[n] = 0;
    return n > 0;
}

// Reads the rest of an open file into *buf (heap, grown as needed; *cap its size), dropping
// the CR of every CR LF pair. Returns the number of bytes kept, or (size_t)-1 when the heap
// refuses. The file is read in pieces, and each piece is searched for CRs while it is still
// in the cache (a second pass over a large file costs as much as reading it); the text
// between two CRs is moved whole, and a file without CRs is only searched. A large buffer
// asks for huge pages before it is filled: its first touch then costs a fault per 2 MiB.
size_t readRest(FILE* f, char** buf, size_t* cap, size_t hint) {
    constexpr size_t kPiece = 256 * 1024;
    if (*cap < hint + 1) {
        char* grown = (char*)std::realloc(*buf, hint + 1);
        if (!grown) return (size_t)-1;
        *buf = grown;
        *cap = hint + 1;
        memAdviseLargePages(*buf, *cap);
    }
    size_t len = 0;   // bytes read
    size_t scan = 0;  // bytes examined
    size_t kept = 0;  // bytes kept, at the front
    for (;;) {
        if (len + 1 >= *cap) {
            // Full: grow only when the file really holds more.
            int c = readByte(f);
            if (c != EOF) {
                ungetc(c, f);
                size_t newCap = *cap < 4096 ? 8192 : *cap * 2;
                char* grown = (char*)std::realloc(*buf, newCap);
                if (!grown) return (size_t)-1;
                *buf = grown;
                *cap = newCap;
                memAdviseLargePages(*buf, *cap);
            }
        }
        size_t room = *cap - 1 - len;
        size_t n = room > 0 ? fread(*buf + len, 1, room < kPiece ? room : kPiece, f) : 0;
        len += n;
        const bool atEnd = n == 0;
        char* text = *buf;
        while (scan < len) {
            const char* cr = static_cast<const char*>(memchr(text + scan, '\r', len - scan));
            const size_t stop = cr ? (size_t)(cr - text) : len;
            if (kept != scan) memmove(text + kept, text + scan, stop - scan);
            kept += stop - scan;
            scan = stop;
            if (!cr) break;
            if (scan + 1 == len && !atEnd) break;  // the byte after it is not read yet
            if (!(scan + 1 < len && text[scan + 1] == '\n')) text[kept++] = '\r';
            scan++;
        }
        if (atEnd) break;
    }
    (*buf)[kept] = 0;
    return kept;
}

char* heapEmpty() {
    char* s = (char*)std::malloc(1);
    if (s) s[0] = 0;
    return s;
}

void freeSharedBuffer() {
    std::free(g_shared);
    g_shared = nullptr;
    g_sharedSize = 0;
}

}  // namespace

FILE* fileOpen(const char* path, const char* mode) {
    FILE* f = fsOpen(path, mode);
    // Readers take a database file a few bytes at a time: a larger stream buffer reads it
    // with a sixteenth of the system calls. Nothing has been read yet, so the position and
    // everything else the callers see is as with the default buffer.
    if (f && mode && (strcmp(mode, "r") == 0 || strcmp(mode, "rb") == 0))
        streamUseReadBuffer(f, kReadBufferSize);
    return f;
}

// --- token lines ---------------------------------------------------------------------------------

void fileWriteString(FILE* f, const char* str) {
    if (!f) return;
    const char* s = (str && *str) ? str : "***";
    size_t len = strlen(s);
    if (len > kLineBufferSize - 1) {
        fprintf(stderr,
                "fileWriteString: a string of %zu bytes does not fit a token line; "
                "written cut to %d bytes\n",
                len, kLineBufferSize - 1);
        len = kLineBufferSize - 1;
    }
    for (size_t i = 0; i < len; i++) {
        unsigned char c = (unsigned char)s[i];
        if (c == '\r')
            c = kTokenCR;
        else if (c == '\n')
            c = kTokenLF;
        else if (isScanSpace(c))  // space, and the tab, VT and FF that would split the token
            c = '@';
        g_line[i] = (char)c;
    }
    g_line[len] = '\n';
    fwrite(g_line, 1, len + 1, f);
    g_line[len] = 0;
}

namespace {

// Bytes up to the first scan space (or all held).
size_t tokenSpan(const char* bytes, size_t held) {
    size_t k = 0;
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i four = _mm_set1_epi8(4);
    for (; k + 16 <= held; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
        // A space, or a byte from tab to CR (9 to 13): v - 9 is at most 4 as an unsigned byte.
        const __m128i t = _mm_sub_epi8(v, tab);
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(_mm_min_epu8(t, four), t));
        if (const unsigned bits = (unsigned)_mm_movemask_epi8(hit))
            return k + (size_t)__builtin_ctz(bits);
    }
#endif
    while (k < held && !isScanSpace((unsigned char)bytes[k])) k++;
    return k;
}

// A token line's bytes back to text in place: '@' a space, the token CR and LF marks CR and LF.
void decodeToken(char* text, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i at = _mm_set1_epi8('@'), cr = _mm_set1_epi8((char)kTokenCR),
                  lf = _mm_set1_epi8((char)kTokenLF);
    const __m128i space = _mm_set1_epi8(' '), rc = _mm_set1_epi8('\r'), nl = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        __m128i* p = reinterpret_cast<__m128i*>(text + i);
        const __m128i v = _mm_loadu_si128(p);
        const __m128i isAt = _mm_cmpeq_epi8(v, at), isCr = _mm_cmpeq_epi8(v, cr),
                      isLf = _mm_cmpeq_epi8(v, lf);
        const __m128i any = _mm_or_si128(isAt, _mm_or_si128(isCr, isLf));
        if (!_mm_movemask_epi8(any)) continue;
        const __m128i put =
            _mm_or_si128(_mm_and_si128(isAt, space),
                         _mm_or_si128(_mm_and_si128(isCr, rc), _mm_and_si128(isLf, nl)));
        _mm_storeu_si128(p, _mm_or_si128(_mm_andnot_si128(any, v), put));
    }
#endif
    for (; i < n; i++) {
        const unsigned char ch = (unsigned char)text[i];
        if (ch == '@')
            text[i] = ' ';
        else if (ch == kTokenCR)
            text[i] = '\r';
        else if (ch == kTokenLF)
            text[i] = '\n';
    }
}

// A whole token from the stream's buffer, 16 bytes at a time: each piece decoded as it is
// copied to out, until the space that ends the token. The token's length, or SIZE_MAX when
// the buffer ends first or the token would not leave room for a piece in out (room bytes)
// before its space (the byte walk then reads it). Bytes after the token may be written to
// out.
size_t copyDecodeToken(const char* bytes, size_t held, char* out, size_t room) {
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), four = _mm_set1_epi8(4);
    const __m128i at = _mm_set1_epi8('@'), cr = _mm_set1_epi8((char)kTokenCR),
                  lf = _mm_set1_epi8((char)kTokenLF);
    const __m128i rc = _mm_set1_epi8('\r'), nl = _mm_set1_epi8('\n');
    for (size_t k = 0; k + 16 <= held && k + 16 <= room; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
        // A space, or a byte from tab to CR (9 to 13): v - 9 is at most 4 as an unsigned byte.
        const __m128i t = _mm_sub_epi8(v, tab);
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(_mm_min_epu8(t, four), t));
        const __m128i isAt = _mm_cmpeq_epi8(v, at), isCr = _mm_cmpeq_epi8(v, cr),
                      isLf = _mm_cmpeq_epi8(v, lf);
        const __m128i any = _mm_or_si128(isAt, _mm_or_si128(isCr, isLf));
        const __m128i put =
            _mm_or_si128(_mm_and_si128(isAt, space),
                         _mm_or_si128(_mm_and_si128(isCr, rc), _mm_and_si128(isLf, nl)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_or_si128(_mm_andnot_si128(any, v), put));
        if (const unsigned bits = (unsigned)_mm_movemask_epi8(ends))
            return k + (size_t)__builtin_ctz(bits);
    }
#else
    (void)bytes;
    (void)held;
    (void)out;
    (void)room;
#endif
    return SIZE_MAX;
}

}  // namespace

char* fileReadString(FILE* f) {
    g_line[0] = 0;
    if (!f) return g_line;
    skipSpace(f);
    {
        const char* bytes = nullptr;
        const size_t held = streamBuffered(f, &bytes);
        const size_t k = copyDecodeToken(bytes, held, g_line, kLineBufferSize - 1);
        if (k != SIZE_MAX) {
            streamConsume(f, k + 1);  // the token and the space that ends it
            g_line[k] = 0;
            skipSpace(f);
            if (k == 3 && memcmp(g_line, "***", 3) == 0) g_line[0] = 0;
            return g_line;
        }
    }
    size_t n = 0;
    size_t dropped = 0;
    int c = 0;
    for (;;) {
        // Whole runs of the token from the stream's buffer, then a byte at a time.
        const char* bytes;
        const size_t held = streamBuffered(f, &bytes);
        if (held > 0) {
            const size_t k = tokenSpan(bytes, held);
            const size_t kept = k < kLineBufferSize - 1 - n ? k : kLineBufferSize - 1 - n;
            memcpy(g_line + n, bytes, kept);
            n += kept;
            dropped += k - kept;
            if (k < held) {
                c = (unsigned char)bytes[k];  // the space that ends the token, read
                streamConsume(f, k + 1);
                break;
            }
            streamConsume(f, k);
            continue;
        }
        c = readByte(f);
        if (c == EOF || isScanSpace(c)) break;
        if (n < kLineBufferSize - 1)
            g_line[n++] = (char)c;
        else
            dropped++;
    }
    g_line[n] = 0;
    if (c != EOF) skipSpace(f);
    if (dropped)
        fprintf(stderr,
                "fileReadString: a token line of %zu bytes is longer than %d; "
                "kept its first %d bytes\n",
                n + dropped, kLineBufferSize - 1, kLineBufferSize - 1);
    if (n == 3 && memcmp(g_line, "***", 3) == 0) {
        g_line[0] = 0;
        return g_line;
    }
    decodeToken(g_line, n);
    return g_line;
}

void fileWriteChar(FILE* f, char c) {
    if (!f) return;
    fprintf(f, "%c\n", c == ' ' ? (char)kTokenCR : c);
}

char fileReadChar(FILE* f) {
    if (!f) return 0;
    int c = readByte(f);
    if (c == EOF) return 0;
    skipSpace(f);
    return c == kTokenCR ? ' ' : (char)c;
}

int fileReadFilledLine(FILE* f, char* buf, int size) {
    if (!f || !buf || size < 2) return 0;
    for (;;) {
        if (!fgets(buf, size, f)) return 0;
        size_t len = strlen(buf);
        if (len > 0 && buf[len - 1] != '\n' && !feof(f)) {
            int c;
            while ((c = readByte(f)) != EOF && c != '\n') {
            }
        }
        while (len > 0 && (buf[len - 1] == '\n' || buf[len - 1] == '\r')) buf[--len] = 0;
        for (size_t i = 0; i < len; i++)
            if (buf[i] != ' ' && buf[i] != '\t' && buf[i] != '\r') return 1;
    }
}

// --- counted blocks --------------------------------------------------------------------------------

namespace {

// One replacement of strReplaceOutsideQuotes: a becomes b, runs longer than limit shortened.
struct QuoteRule {
    char a;
    char b;
    int limit;
};

// True for the '"' of a C character literal '"': it opens no quoted string. (Taken as an
// opening quote it ran to the line end, which was then closed by overwriting the user's last
// character of that line.)
bool isCharLiteralQuote(char before, char after) {
    return before == '\'' && after == '\'';
}

// True when a CR or LF stands inside a quoted string, so that a pass would close it there.
bool hasLineEndInQuotes(const char* text) {
    if (!strpbrk(text, "\r\n")) return false;
    bool quoted = false;
    size_t r = 0;
    for (;;) {
        r += quoted ? strcspn(text + r, "\"\r\n") : strcspn(text + r, "\"");
        char c = text[r];
        if (!c) return false;
        if (c != '"') return true;  // a line end inside quotes
        bool escaped = r >= 2 && text[r - 1] == '\\' && text[r - 2] != '\\';
        if (!escaped && !(quoted ? false : isCharLiteralQuote(r >= 1 ? text[r - 1] : 0, text[r + 1]))) quoted = !quoted;
        r++;
    }
}

// A few stop bytes, found in a text many bytes at a time.
class StopSet {
public:
    // The terminator stops every span, so that a text ends at its first NUL byte.
    explicit StopSet(const char* stops) {
        byte_[count_++] = 0;
        for (const char* p = stops; *p && count_ < kMaxStops; p++)
            byte_[count_++] = (unsigned char)*p;
#ifdef __SSE2__
        // Unused places repeat the terminator, so that the scan compares a fixed number.
        for (int k = 0; k < kMaxStops; k++) vector_[k] = _mm_set1_epi8((char)byte_[k]);
#endif
    }
    // Bytes from text[from] up to the first stop byte, at most up to text[len].
    size_t span(const char* text, size_t from, size_t len) const {
        size_t i = from;
        for (; i + 16 <= len; i += 16)
            if (const unsigned bits = hits16(text + i))
                return i + (size_t)__builtin_ctz(bits) - from;
        for (; i < len; i++)
            if (isStop((unsigned char)text[i])) break;
        return i - from;
    }
    // One bit per byte of the 16 at p that is a stop.
    unsigned hits16(const char* p) const {
#ifdef __SSE2__
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i* stops = vector_;
        __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, stops[0]), _mm_cmpeq_epi8(v, stops[1])),
            _mm_or_si128(_mm_cmpeq_epi8(v, stops[2]), _mm_cmpeq_epi8(v, stops[3])));
        if (count_ > 4)
            hit = _mm_or_si128(
                hit, _mm_or_si128(
                         _mm_or_si128(_mm_cmpeq_epi8(v, stops[4]), _mm_cmpeq_epi8(v, stops[5])),
                         _mm_or_si128(_mm_cmpeq_epi8(v, stops[6]), _mm_cmpeq_epi8(v, stops[7]))));
        return (unsigned)_mm_movemask_epi8(hit);
#else
        unsigned bits = 0;
        for (int i = 0; i < 16; i++)
            if (isStop((unsigned char)p[i])) bits |= 1u << i;
        return bits;
#endif
    }
    bool has(unsigned char c) const { return isStop(c); }

private:
    bool isStop(unsigned char c) const {
        for (int k = 0; k < count_; k++)
            if (byte_[k] == c) return true;
        return false;
    }
    static constexpr int kMaxStops = 8;
    unsigned char byte_[kMaxStops] = {};
    int count_ = 0;
#ifdef __SSE2__
    __m128i vector_[kMaxStops];
#endif
};

// Walks the stops of a text in order: the positions of any of a few bytes, found 64 at a time
// and kept as a bit mask, so that finding the next one costs a few instructions. Bytes before
// the position asked for may change meanwhile; those after it must not.
class StopCursor {
public:
    StopCursor(const char* text, size_t len, const StopSet& stops)
        : text_(text), len_(len), stops_(stops) {}
    // The first stop at or after from (len when none before the end).
    size_t next(size_t from) {
        while (from < len_) {
            if (from < base_ || from >= base_ + 64) load(from - from % 64);
            const uint64_t ahead = mask_ & (~uint64_t(0) << (from - base_));
            if (ahead) return base_ + (size_t)__builtin_ctzll(ahead);
            from = base_ + 64;
        }
        return len_;
    }

private:
    void load(size_t base) {
        base_ = base;
        mask_ = 0;
        size_t i = 0;
        for (; i < 64 && base + i + 16 <= len_; i += 16)
            mask_ |= (uint64_t)stops_.hits16(text_ + base + i) << i;
        for (; i < 64 && base + i < len_; i++)
            if (stops_.has((unsigned char)text_[base + i])) mask_ |= uint64_t(1) << i;
    }
    const char* text_;
    size_t len_;
    const StopSet& stops_;
    size_t base_ = SIZE_MAX / 2;
    uint64_t mask_ = 0;
};

// Applies the rules as one strReplaceOutsideQuotes pass per rule in turn. When no quoted
// string is open at a line end, and no rule touches '"' or '\\' or makes a later rule's
// character, the passes see the same quotes and runs and are made as one. Otherwise (a
// string closed at a line end can become an escaped quote for the next pass) they are made
// one after the other, as stored files were always written.
char* replaceOutsideQuotes(char* text, const QuoteRule* rules, int count,
                           size_t knownLength = SIZE_MAX) {
    if (!text) return text;
    const size_t len = knownLength != SIZE_MAX ? knownLength : strlen(text);
    if (count > 1 && StopSet("\r\n").span(text, 0, len) < len && hasLineEndInQuotes(text)) {
        for (int i = 0; i < count; i++) replaceOutsideQuotes(text, &rules[i], 1);
        return text;
    }
    // Spans without a stop character are copied whole. Outside quotes the stops are '"' and
    // the rules' characters; inside, '"' and the line ends. The terminator stops both.
    StopSet stopsInside("\"\r\n");
    char outside[8] = "\"";
    for (int i = 0, k = 1; i < count && k < 7; i++) {
        bool known = false;
        for (int j = 0; j < k; j++) known = known || outside[j] == rules[i].a;
        if (!known) outside[k++] = rules[i].a;
    }
    StopSet stopsOutside(outside);
    // Every stop of both states; a stop of the other state is passed over.
    char anyStop[12] = "\"\r\n";
    for (int k = 1, a = 3; outside[k] && a < 11; k++)
        if (outside[k] != '\r' && outside[k] != '\n') anyStop[a++] = outside[k];
    const StopSet stopsAny(anyStop);
    // The rule of a character (the last one given for it), or null.
    auto ruleOf = [rules, count](char c) -> const QuoteRule* {
        for (int i = count - 1; i >= 0; i--)
            if (rules[i].a == c) return &rules[i];
        return nullptr;
    };
    StopCursor cursor(text, len, stopsAny);
    bool quoted = false;
    size_t quoteAt = 0;  // output position of the opening quote
    int run = 0;         // length of the current run of one rule's character
    char runChar = 0;
    char prev1 = 0;  // the two input characters before the current one
    char prev2 = 0;
    size_t r = 0;
    size_t w = 0;
    for (;;) {
        size_t at = cursor.next(r);
        while (at < len && !(quoted ? stopsInside : stopsOutside).has((unsigned char)text[at]))
            at = cursor.next(at + 1);
        size_t n = at - r;
        if (n > 0) {
            char last1 = text[r + n - 1];
            char last2 = n >= 2 ? text[r + n - 2] : prev1;
            if (w != r) memmove(text + w, text + r, n);
            w += n;
            r += n;
            prev1 = last1;
            prev2 = last2;
            run = 0;  // any other character ends a run
        }
        char c = text[r];
        if (!c) break;
        bool escaped = r >= 2 && prev1 == '\\' && prev2 != '\\';
        if (quoted) {
            if (c == '\r' || c == '\n') {
                // A quoted string still open at a line end is closed there; the line end is
                // then treated as outside.
                if (w - quoteAt > 1)
                    text[w - 1] = '"';
                else
                    text[quoteAt] = ' ';
                quoted = false;
                continue;
            }
            text[w++] = c;  // '"'
            if (!escaped) quoted = false;
        } else if (const QuoteRule* rule = ruleOf(c)) {
            if (c != runChar || run == 0) {
                runChar = c;
                run = 0;
            }
            run++;
            if (run <= rule->limit) text[w++] = rule->b;  // further members are deleted
        } else {  // '"'
            run = 0;
            text[w] = c;
            if (!escaped && !isCharLiteralQuote(prev1, text[r + 1])) {
                quoted = true;
                quoteAt = w;
            }
            w++;
        }
        prev2 = prev1;
        prev1 = c;
        r++;
    }
    text[w] = 0;
    return text;
}

}  // namespace

char* strReplaceOutsideQuotes(char a, char b, char* text, int limit) {
    if (a == 0) return text;
    const QuoteRule rule = {a, b, limit};
    return replaceOutsideQuotes(text, &rule, 1);
}

char* textEncode(char* text) {
    if (!text) return text;
    for (char* p = text; *p == ' '; p++) *p = '\r';
    if (char* cr = strchr(text, '\r')) {  // CR LF becomes LF
        size_t w = (size_t)(cr - text);
        size_t r = w;
        for (;;) {
            size_t n = strcspn(text + r, "\r");  // copy up to the next CR
            if (n && w != r) memmove(text + w, text + r, n);
            w += n;
            r += n;
            if (!text[r]) break;
            if (text[r + 1] != '\n') text[w++] = '\r';
            r++;
        }
        text[w] = 0;
    }
    // Marker bytes already in the text become spaces, then CR and LF become the markers:
    // four passes of strReplaceOutsideQuotes, made in one.
    static const QuoteRule rules[] = {{(char)kBlockCR, ' ', 999999},
                                      {(char)kBlockLF, ' ', 999999},
                                      {'\r', (char)kBlockCR, 999999},
                                      {'\n', (char)kBlockLF, 999999}};
    return replaceOutsideQuotes(text, rules, 4);
}

namespace {

// True when the decoder's one pass may take the text 64 bytes at a time: no CR, LF or NUL
// byte (no quoted string is closed at a line end, the text ends at its length) and no '"'
// beside a '\'' (a character literal '"' opens no string, which only the byte walk knows).
// Runs of 0xBD longer than the pass's limit cannot occur below a million bytes.
#ifdef CRV_TEXT_AVX2
// Whether the decoder's unit for AVX2 and carry-less multiplication may run here (asked once).
bool avx2Decoder() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
    return has;
}
#endif

bool decodableByChunks(const char* text, size_t len) {
    if (len >= 999999) return false;
#ifdef CRV_TEXT_AVX2
    if (avx2Decoder()) return text_chunks::decodableAvx2(text, len);
#endif
    static const StopSet stops("\r\n'");
    for (size_t at = 0;;) {
        at += stops.span(text, at, len);
        if (at >= len) return true;
        if (text[at] != '\'') return false;  // CR, LF or NUL
        if ((at > 0 && text[at - 1] == '"') || (at + 1 < len && text[at + 1] == '"')) return false;
        at++;
    }
}

// The decoder's pass over a text decodableByChunks accepts (text_decode_chunks.h), with the
// classes of its bytes taken 32 bytes at a time where the processor has AVX2.
void decodeByChunks(char* text, size_t len) {
#ifdef CRV_TEXT_AVX2
    if (avx2Decoder()) {
        text_chunks::decodeByChunksAvx2(text, len);
        return;
    }
#endif
    text_chunks::decodeByChunksWith<text_chunks::Sse2Classes>(text, len);
}

// n bytes of a block copied from `from` to `to`, and whether they may take the decoder's
// pass (decodableByChunks of the copy).
bool copyBlock(char* to, const char* from, size_t n) {
    memcpy(to, from, n);
    return decodableByChunks(to, n);
}

// textDecode of a text of known length (a NUL byte before it still ends the text) whose
// decodableByChunks is known.
char* decodeChecked(char* text, size_t length, bool decodable) {
    if (!text) return text;
    if (decodable) {
        decodeByChunks(text, length);
        return text;
    }
    // 0xBD becomes a space, then 0xBC a LF (at most two in a row): two passes in one.
    static const QuoteRule rules[] = {{(char)kBlockCR, ' ', 999999}, {(char)kBlockLF, '\n', 2}};
    return replaceOutsideQuotes(text, rules, 2, length);
}

// textDecode of a text of known length.
char* decodeText(char* text, size_t length) {
    return decodeChecked(text, length, text && decodableByChunks(text, length));
}

}  // namespace

char* textDecode(char* text) { return decodeText(text, text ? strlen(text) : 0); }

char* textNormalize(char* text) { return textDecode(textEncode(text)); }

void fileWriteText(FILE* f, char* text) {
    if (!f) return;
    if (!text) {
        fputs("0\n", f);
        return;
    }
    textEncode(text);
    size_t len = strlen(text);
    fprintf(f, "%zu\n", len);
    fwrite(text, 1, len, f);
    textDecode(text);
}

namespace {
char* readBlock(FILE* f, size_t want);
}  // namespace

char* fileReadText(FILE* f) {
    if (!f) return nullptr;
    // The length: whitespace before it is skipped, as by a number scan.
    skipSpace(f);
    long long len = 0;
    // Most lengths stand whole in the stream's buffer: a few digits and a LF.
    const char* digits;
    const size_t held = streamBuffered(f, &digits);
    size_t n = 0;
    while (n < held && n < 9 && digits[n] >= '0' && digits[n] <= '9')
        len = len * 10 + (digits[n++] - '0');
    if (n > 0 && n < held && digits[n] == '\n') {
        streamConsume(f, n + 1);
        if (len == 0) return nullptr;
        return readBlock(f, (size_t)len);
    }
    len = 0;
    int c = readByte(f);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = readByte(f);
    }
    if (c == EOF) return nullptr;
    if (c < '0' || c > '9') {
        ungetc(c, f);
        fprintf(stderr, "fileReadText: no block length at byte %ld; no text read\n", ftell(f));
        return nullptr;
    }
    while (c >= '0' && c <= '9') {
        if (len <= INT_MAX) len = len * 10 + (c - '0');
        c = readByte(f);
    }
    // Exactly one line end after the length, so that a block beginning with whitespace
    // keeps it.
    if (c == '\r') {
        int d = readByte(f);
        if (d != '\n' && d != EOF) ungetc(d, f);
    } else if (c != '\n' && c != EOF) {
        ungetc(c, f);
    }
    if (negative || len > INT_MAX) {
        fprintf(stderr, "fileReadText: bad block length %s%lld at byte %ld; no text read\n",
                negative ? "-" : "", len, ftell(f));
        return nullptr;
    }
    if (len == 0) return nullptr;
    return readBlock(f, (size_t)len);
}

namespace {

// The want bytes of a counted block after its length line, decoded (want > 0).
char* readBlock(FILE* f, size_t want) {
#ifdef CRV_TEXT_AVX2
    // A block the stream's buffer holds whole (most are short) is decoded from there in one
    // reading of its bytes; one the pass may not take is copied and decoded with care.
    const char* buffered;
    const size_t bufferedCount = streamBuffered(f, &buffered);
    if (avx2Decoder() && want <= kSharedMinSize && bufferedCount >= want) {
        char* text = (char*)std::malloc(want + 64);
        if (!text) {
            fprintf(stderr, "fileReadText: no memory for a block of %zu bytes\n", want);
            return nullptr;
        }
        const bool decoded = text_chunks::copyDecodeAvx2(text, buffered, want, bufferedCount) !=
                             text_chunks::kRefused;
        if (!decoded) memcpy(text, buffered, want);
        streamConsume(f, want);
        if (decoded) return text;
        text[want] = 0;
        return decodeChecked(text, want, false);
    }
#endif
    // Grow with what arrives, so that a length larger than the file allocates no more than
    // the file holds (plus one step).
    size_t cap = (want < kSharedMinSize ? want : kSharedMinSize) + 1;
    char* buf = (char*)std::malloc(cap);
    if (!buf) {
        fprintf(stderr, "fileReadText: no memory for a block of %zu bytes\n", want);
        return nullptr;
    }
    size_t got = 0;
    // A block the stream's buffer holds whole (most are short) is taken from there at once.
    const char* held;
    int decodable = -1;   // not known yet
    if (want < cap && streamBuffered(f, &held) >= want) {
        decodable = copyBlock(buf, held, want) ? 1 : 0;
        streamConsume(f, want);
        got = want;
    }
    while (got < want) {
        if (got + 1 >= cap) {
            size_t newCap = cap * 2 > want + 1 ? want + 1 : cap * 2;
            char* grown = (char*)std::realloc(buf, newCap);
            if (!grown) {
                fprintf(stderr, "fileReadText: no memory for a block of %zu bytes\n", want);
                break;
            }
            buf = grown;
            cap = newCap;
        }
        size_t chunk = cap - 1 - got;
        if (chunk > want - got) chunk = want - got;
        size_t n = fread(buf + got, 1, chunk, f);
        got += n;
        if (n < chunk) break;
    }
    buf[got] = 0;
    if (got < want)
        fprintf(stderr,
                "fileReadText: block of %zu bytes cut short at %zu bytes by the end of the "
                "file; kept what was read\n",
                want, got);
    return decodable < 0 ? decodeText(buf, got) : decodeChecked(buf, got, decodable == 1);
}

}  // namespace

// --- line searches --------------------------------------------------------------------------------

char* fileFindLine(FILE* f, const char* pattern, int size) {
    if (!f || !pattern || size < 2) return nullptr;
    char* buf = strGetNew(size - 1);
    if (!buf) return nullptr;
    while (readLinePiece(f, buf, size - 1))
        if (strstr(buf, pattern)) return buf;
    return nullptr;
}

int fileSeekLine(FILE* f, int count, ...) {
    std::vector<const char*> patterns;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; i++) {
        const char* p = va_arg(args, const char*);
        if (!p) continue;
        bool seen = false;
        for (const char* q : patterns) seen = seen || strcmp(q, p) == 0;
        if (!seen) patterns.push_back(p);
    }
    va_end(args);
    if (patterns.empty()) return 0;
    for (const char* p : patterns)
        if (strstr(g_line, p)) return 1;
    if (!f) return 0;
    while (readLinePiece(f, g_line, kSeekLineChars))
        for (const char* p : patterns)
            if (strstr(g_line, p)) return 1;
    return 0;
}

char* lineBuffer() { return g_line; }

void lineBufferClear() { g_line[0] = 0; }

int fileHasLine(const char* path, const char* pattern) {
    if (!path || !*path || !pattern) return 0;
    FILE* f = fileOpen(path, "r");
    if (!f) return 0;
    // The line of an earlier search belongs to another file: start by reading.
    lineBufferClear();
    int found = fileSeekLine(f, 1, pattern);
    fclose(f);
    return found;
}

char* fileSeekValue(FILE* f, const char* pattern) {
    if (!pattern || !fileSeekLine(f, 1, pattern)) return nullptr;
    const char* at = strstr(g_line, pattern);
    const char* sp = at ? strchr(at, ' ') : nullptr;
    if (!sp) return heapEmpty();
    while (*sp == ' ' || *sp == '\t') sp++;
    size_t len = strcspn(sp, ")");
    char* out = (char*)std::malloc(len + 1);
    if (!out) return nullptr;
    size_t w = 0;
    for (size_t i = 0; i < len; i++)
        if (sp[i] != '"') out[w++] = sp[i];
    out[w] = 0;
    return out;
}

// --- stream scanning --------------------------------------------------------------------------------

int streamSeekName(FILE* f, const char* name) {
    if (!f || !name || !*name) return -1;
    size_t len = strlen(name);
    std::vector<char> rest(len);
    int c;
    while ((c = readByte(f)) != EOF) {
        if (lowerByte(c) != lowerByte(name[0])) continue;
        size_t n = fread(rest.data(), 1, len - 1, f);
        if (n == len - 1 && equalNoCase(rest.data(), name + 1, len - 1)) return 1;
        if (n < len - 1) return 0;
    }
    return 0;
}

char* streamReadUntil(FILE* f, const char* name) {
    size_t cap = 1024;
    size_t len = 0;
    char* out = (char*)std::malloc(cap);
    if (!out) return nullptr;
    out[0] = 0;
    if (!f) return out;
    size_t nameLen = name ? strlen(name) : 0;
    std::vector<char> rest(nameLen + 1);
    // Appends n bytes, growing by doubling so that long streams stay linear.
    auto append = [&](const char* bytes, size_t n) -> bool {
        if (len + n + 1 > cap) {
            size_t newCap = cap;
            while (len + n + 1 > newCap) newCap *= 2;
            char* grown = (char*)std::realloc(out, newCap);
            if (!grown) return false;
            out = grown;
            cap = newCap;
        }
        memcpy(out + len, bytes, n);
        len += n;
        return true;
    };
    int c;
    while ((c = readByte(f)) != EOF) {
        char ch = (char)c;
        if (nameLen > 0 && lowerByte(c) == lowerByte(name[0])) {
            size_t n = fread(rest.data(), 1, nameLen - 1, f);
            if (n == nameLen - 1 && equalNoCase(rest.data(), name + 1, nameLen - 1)) break;
            if (!append(&ch, 1) || !append(rest.data(), n)) break;
            if (n < nameLen - 1) break;
            continue;
        }
        if (!append(&ch, 1)) break;
    }
    out[len] = 0;
    return out;
}

namespace {

// Reads until the marker's bytes have just been read (1) or the end of the file (0). With
// before, every byte read ahead of the marker is appended to it.
int scanForMarker(FILE* f, const char* marker, std::string* before) {
    const size_t len = strlen(marker);
    std::string window;
    int c;
    while ((c = getc(f)) != EOF) {
        window.push_back(static_cast<char>(c));
        if (window.size() > len) {
            if (before) before->push_back(window.front());
            window.erase(0, 1);
        }
        if (window.size() == len && window.compare(0, len, marker) == 0) return 1;
    }
    if (before) before->append(window);
    return 0;
}

}  // namespace

int fileSkipUntil(FILE* f, const char* marker) {
    if (!f || !marker || !*marker) return -1;
    return scanForMarker(f, marker, nullptr);
}

char* fileReadUntil(FILE* f, const char* marker) {
    if (!f || !marker || !*marker) return nullptr;
    std::string before;
    scanForMarker(f, marker, &before);
    char* out = static_cast<char*>(std::malloc(before.size() + 1));
    if (!out) return nullptr;
    memcpy(out, before.data(), before.size());
    out[before.size()] = 0;
    return out;
}

// --- whole files ------------------------------------------------------------------------------------

char* fileReadAll(const char* path) {
    if (!path || !*path) return heapEmpty();
    FILE* f = fileOpen(path, "r");
    if (!f) {
        fprintf(stderr, "fileReadAll: cannot open %s; empty text returned\n", path);
        return heapEmpty();
    }
    FsInfo info;
    size_t hint = fsStat(path, &info) && info.size > 0 ? (size_t)info.size : 0;
    char* buf = nullptr;
    size_t cap = 0;
    size_t len = readRest(f, &buf, &cap, hint);
    fclose(f);
    if (len == (size_t)-1) {
        std::free(buf);
        fprintf(stderr, "fileReadAll: no memory to read %s; empty text returned\n", path);
        return heapEmpty();
    }
    return buf;
}

char* fileReadShared(const char* path) {
    if (!path) {
        freeSharedBuffer();
        return nullptr;
    }
    if (!g_shared) {
        g_shared = (char*)std::malloc(kSharedMinSize);
        if (!g_shared) return nullptr;
        g_sharedSize = kSharedMinSize;
        utilAddCleanup(freeSharedBuffer);
    }
    g_shared[0] = 0;
    if (!*path) return g_shared;
    FILE* f = fileOpen(path, "r");
    if (!f) {
        fprintf(stderr, "fileReadShared: cannot open %s; empty text returned\n", path);
        return g_shared;
    }
    FsInfo info;
    size_t hint = fsStat(path, &info) && info.size > 0 ? (size_t)info.size : 0;
    size_t len = readRest(f, &g_shared, &g_sharedSize, hint);
    fclose(f);
    if (len == (size_t)-1) {
        fprintf(stderr, "fileReadShared: no memory to read %s; empty text returned\n", path);
        g_shared[0] = 0;
        return g_shared;
    }
    return g_shared;
}

int fileWriteAll(const char* path, const char* text) {
    if (!path || !*path) {
        fprintf(stderr, "fileWriteAll: no file name given; nothing written\n");
        return 0;
    }
    FILE* f = wholeFileCreate(path);
    if (!f) {
        fprintf(stderr, "fileWriteAll: cannot create %s; nothing written\n", path);
        return 0;
    }
    const char* p = text ? text : "";
    while (*p) {
        size_t n = strcspn(p, "\r");
        if (n) fwrite(p, 1, n, f);
        p += n;
        if (*p == '\r') p++;
    }
    bool ok = !ferror(f);
    ok = wholeFileFinish(f, ok);
    if (!ok) fprintf(stderr, "fileWriteAll: writing %s failed; the file may be incomplete\n", path);
    return ok ? 1 : 0;
}
