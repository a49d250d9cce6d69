// Operations on C++ source text. See code_text.h.
#include "core/code_text.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/temp_strings.h"

namespace {

// A writable array rather than a literal because the functions here return char*. All of them
// share it, so a write through one result would change every other empty result.
char kEmpty[1] = {0};  // the constant empty string

// Copies n characters, which need not be terminated in the source. When strGetNew gives null the
// result is the shared empty string, so callers in this file need no null check, but they cannot
// tell that case from an empty result.
char* temp(const char* s, size_t n) {
    char* out = strGetNew((int)n);
    if (!out) return kEmpty;
    memcpy(out, s, n);
    out[n] = 0;
    return out;
}

char* temp(const std::string& s) { return temp(s.data(), s.size()); }

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// True when p points into text (its terminator included).
bool pointsInto(const char* text, const char* p) {
    // Compared as integers because the order of pointers into different objects is unspecified in
    // C++, and p may well belong to another string.
    uintptr_t t = (uintptr_t)text;
    uintptr_t q = (uintptr_t)p;
    return q >= t && q <= t + strlen(text);
}

// The place where names: a place inside text, or the first occurrence of a pattern.
const char* placeOf(const char* text, const char* where) {
    if (!text || !where) return nullptr;
    // The address is tested before the characters: a place inside text is used exactly, even if
    // the same characters also occur earlier. Equal characters stored elsewhere are searched for
    // as a pattern.
    if (pointsInto(text, where)) return where;
    return strstr(text, where);
}

// Searches case-sensitively, then without regard to case.
const char* findEitherCase(const char* text, const char* pattern) {
    // An exact match anywhere wins over an earlier one in another case: searching "END" in "end
    // END" gives index 4, not 0.
    const char* p = strstr(text, pattern);
    if (p) return p;
    size_t n = strlen(pattern);
    for (const char* q = text; *q; q++) {
        size_t i = 0;
        while (i < n && q[i] &&
               std::tolower((unsigned char)q[i]) == std::tolower((unsigned char)pattern[i]))
            i++;
        if (i == n) return q;
    }
    return nullptr;
}

// The occurrence of pattern from the first occurrence of start on (start included); the
// whole text when start is null. Null when start is given but absent.
const char* findFromStart(const char* text, const char* pattern, const char* start) {
    const char* from = text;
    if (start) {
        // The search begins at the start pattern itself, not behind it, so a pattern that overlaps
        // it can still match.
        from = strstr(text, start);
        if (!from) return nullptr;
    }
    return strstr(from, pattern);
}

// Walks backwards in two steps: first over the blanks before at, then over the word until
// isWordDelimiter accepts a character or the text begins. If a delimiter stands right before the
// blanks, the word is empty.
char* wordBefore(const char* text, const char* at) {
    if (at == text) return kEmpty;
    const char* end = at;
    while (end > text && isBlank(end[-1])) end--;
    const char* begin = end;
    while (begin > text && !isWordDelimiter(begin[-1])) begin--;
    return temp(begin, (size_t)(end - begin));
}

// Copy of text with insertion at the place after (or, with atLineEnd, at the end of the line
// holding) the occurrence at occ of length len; appended when occ is null or has no line end.
char* insertAtOccurrence(const char* insertion, const char* text, const char* occ, size_t len,
                         int atLineEnd) {
    std::string out(text);
    // npos stands for "append" and survives when there is no occurrence or, with atLineEnd, no
    // line end after it.
    size_t at = std::string::npos;
    if (occ) {
        if (atLineEnd) {
            // The insertion lands before the line end and brings no line feed of its own. In
            // "a;\nb;" with the occurrence at 0, e is 2, so inserting "x" gives "a;x\nb;". To
            // start a new line, the insertion must begin with a line feed.
            size_t e = strcspn(occ, "\r\n");
            if (occ[e]) at = (size_t)(occ - text) + e;
        } else {
            at = (size_t)(occ - text) + len;
        }
    }
    if (at == std::string::npos)
        out += insertion;
    else
        out.insert(at, insertion);
    return temp(out);
}

}  // namespace

// The pattern should begin with '(', since the scan starts on its first character and stops as
// soon as the depth is 0; with another first character the block would be just that character. For
// pattern "(a" in "(a (b)) x" the depth goes 1, 2, 1, 0, the block is "(a (b))" and *pos ends on
// 'x', ready for a call that reads the next block.
char* strGetBlock(const char* pattern, const char** pos) {
    if (!pattern || !pos || !*pos) return kEmpty;
    const char* occ = strstr(*pos, pattern);
    if (!occ) return kEmpty;
    int depth = 0;
    bool quoted = false;
    for (const char* p = occ; *p; p++) {
        if (*p == '"')
            quoted = !quoted;
        else if (!quoted && *p == '(')
            depth++;
        else if (!quoted && *p == ')')
            depth--;
        if (depth == 0) {
            char* block = temp(occ, (size_t)(p - occ + 1));
            const char* next = p + 1;
            // Steps over one more character only if there is one, so *pos can reach the terminator
            // but not pass it.
            if (*next) next++;  // the line end or blank after the block
            *pos = next;
            return block;
        }
    }
    // *pos is left where it was, so a caller that loops must stop on the empty result and not wait
    // for the position to move.
    if (*pattern) printf("strGetBlock(%s... is not closed!\n", pattern);
    return kEmpty;
}

// This overload exists because C++ does not convert char** to const char** implicitly. The cast
// adds const only for the call; the position written back still points into the caller's own text.
char* strGetBlock(const char* pattern, char** pos) {
    return strGetBlock(pattern, const_cast<const char**>(pos));
}

char* strGetArg(const char* pattern, const char* text) {
    if (!pattern || !text) return kEmpty;
    // The keyword may be written in either case, with an exact match preferred.
    const char* occ = findEitherCase(text, pattern);
    if (!occ) return kEmpty;
    const char* start = occ + strlen(pattern);
    int quotes = 0;
    const char* p = start;
    for (; *p; p++) {
        if (*p == ')') break;
        // The second quote ends the argument, so a quoted value may contain blanks: for pattern
        // "(name" the text (name "Big Tank") gives Big Tank.
        if (*p == '"' && ++quotes == 2) break;
    }
    // Reaching the terminator means that neither end mark was found, and a partial argument is not
    // returned.
    if (!*p) return kEmpty;
    while (start < p && isBlank(*start)) start++;
    std::string out;
    for (const char* q = start; q < p; q++)
        if (*q != '"') out += *q;
    return temp(out);
}

char* strGetParen(const char* text) {
    if (!text) return kEmpty;
    const char* open = strchr(text, '(');
    if (!open) return kEmpty;
    // Stops at a space or ')', so "(type Tank)" gives "(type" with its parenthesis. If neither
    // follows, the scan ends on the terminator and the result is empty.
    size_t n = strcspn(open, " )");
    if (!open[n]) return kEmpty;
    return temp(open, n);
}

char* strStripLineMarker(const char* text, const char* marker) {
    if (!text) return nullptr;
    std::string out;
    // A null or empty marker has length 0 and disables the search, so the text is only trimmed.
    size_t mlen = marker ? strlen(marker) : 0;
    const char* p = text;
    while (*p) {
        const char* m = mlen ? strstr(p, marker) : nullptr;
        if (!m) {
            out += p;
            break;
        }
        out.append(p, (size_t)(m - p));
        // The line feed goes together with the marked part, which joins the next line to what
        // stood before the marker: with marker "//", "a //x\nb" becomes "a b". Without a line feed
        // the rest of the text is dropped.
        const char* lf = strchr(m + mlen, '\n');
        if (!lf) break;
        p = lf + 1;
    }
    size_t b = 0;
    while (b < out.size() && isBlank(out[b])) b++;
    size_t e = out.size();
    while (e > b && isBlank(out[e - 1])) e--;
    return temp(out.substr(b, e - b));
}

char* strStripComments(const char* text, int leadingOnly) {
    if (!text) return nullptr;
    std::string out;
    out.reserve(strlen(text));
    bool lineComment = false;
    int depth = 0;
    bool lineHasCode = false;  // the current output line holds more than blanks
    size_t lineStart = 0;      // where the current output line begins
    for (const char* p = text; *p; p++) {
        char c = *p;
        if (lineComment) {
            if (c != '\n') continue;
            lineComment = false;
            // After code the line feed falls through and is copied, so "x; // c\n" keeps its line
            // end. A line with only blanks before the comment is cut back to lineStart and
            // vanishes.
            if (!lineHasCode) {
                // A line that held only a comment goes with its blanks and its line end.
                out.resize(lineStart);
                continue;
            }
        } else if (depth == 0 && c == '/' && p[1] == '/') {
            lineComment = true;
            p++;
            continue;
        } else if (c == '/' && p[1] == '*') {
            depth++;
            p++;
            continue;
        } else if (c == '*' && p[1] == '/') {
            if (depth > 0) depth--;  // never below 0; the mark itself is never copied
            p++;
            continue;
        } else if (depth > 0) {
            continue;
        }
        // Outside every comment.
        if (leadingOnly && !(c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            // The text from its first code character on, later comments kept.
            size_t e = strlen(p);
            while (e > 0 && isBlank(p[e - 1])) e--;
            return temp(p, e);
        }
        out += c;
        if (c == '\n') {
            lineHasCode = false;
            lineStart = out.size();
        } else if (!isBlank(c) && c != '\r') {
            lineHasCode = true;
        }
    }
    // Nothing but blanks, line ends and comments was found, so there is no code to return.
    if (leadingOnly) return temp("", 0);
    size_t b = 0;
    while (b < out.size() && isBlank(out[b])) b++;
    size_t e = out.size();
    while (e > b && isBlank(out[e - 1])) e--;
    return temp(out.substr(b, e - b));
}

// Uses the same nesting depth as strStripComments, but "//" has no meaning here: line comments are
// copied like code, and the result is not trimmed.
char* strStripBlockComments(const char* text, int leadingOnly) {
    if (!text) return nullptr;
    std::string out;
    out.reserve(strlen(text));
    int depth = 0;
    for (const char* p = text; *p; p++) {
        char c = *p;
        if (c == '/' && p[1] == '*') {
            depth++;
            p++;
            continue;
        }
        if (c == '*' && p[1] == '/') {
            if (depth > 0) depth--;
            p++;
            continue;
        }
        if (depth > 0) continue;
        if (leadingOnly && !(c == ' ' || c == '\t' || c == '\r' || c == '\n'))
            return temp(p, strlen(p));
        out += c;
    }
    if (leadingOnly) return temp("", 0);
    return temp(out);
}

// Looks only at how the text begins, so a line in the middle of a block comment is not recognised
// unless it starts with a mark itself.
bool isCommentLine(const char* text) {
    if (!text) return false;
    while (isBlank(*text)) text++;
    return text[0] == '/' && (text[1] == '/' || text[1] == '*');
}

char* strRemoveCodeBlock(const char* tag, const char* text) {
    if (!text) return nullptr;
    // An empty tag would be found at every marker and remove all blocks, so it returns a plain
    // copy instead.
    if (!tag || !*tag) return temp(text, strlen(text));
    std::string cur(text);
    size_t from = 0;
    for (;;) {
        // The next marker that carries the tag within 10 characters.
        size_t marker = std::string::npos;
        size_t tagAt = std::string::npos;
        for (size_t m = cur.find("//>>", from); m != std::string::npos;
             m = cur.find("//>>", m + 4)) {
            // The distance is counted from the first '/' of the marker, so at most 6 characters
            // may stand between "//>>" and the tag. A marker whose tag is further away belongs to
            // another block and is passed over.
            size_t t = cur.find(tag, m);
            if (t != std::string::npos && t - m <= 10) {
                marker = m;
                tagAt = t;
                break;
            }
        }
        if (marker == std::string::npos) break;
        std::string kept = cur.substr(0, marker);
        size_t close = cur.find("//<<", tagAt + strlen(tag));
        if (close != std::string::npos) {
            // The line end of the closing line is kept, so a removed block leaves an empty line:
            // with tag "T", "a\n//>> T\nx\n//<<\nb" becomes "a\n\nb". If the closing mark is
            // missing, everything from the marker on is dropped.
            size_t lineEnd = cur.find_first_of("\r\n", close);
            if (lineEnd != std::string::npos) kept += cur.substr(lineEnd);
        }
        cur.swap(kept);
        from = marker;  // the text before it holds no counting marker
    }
    return temp(cur);
}

// Needs a writable text, because a zero is stored over the end marker. The result is a separate
// copy, so it does not depend on the caller's buffer afterwards.
char* strGetUserBlock(char* text) {
    if (!text) return nullptr;
    char* p = text;
    while (isBlank(*p)) p++;
    if (strncmp(p, "//@@ BEGIN", 10) == 0) {
        char* lf = strchr(p, '\n');
        // Moves to the line below the begin marker; if that line has no line feed, p stands on the
        // terminator and the block is empty.
        p = lf ? lf + 1 : p + strlen(p);
    }
    // Searched only from behind the begin line, and in either case, while the begin marker must
    // match exactly.
    char* end = const_cast<char*>(findEitherCase(p, "//@@ END"));
    if (end) *end = 0;
    return temp(p, strlen(p));
}

// Works inside the caller's buffer and returns the same pointer; the text can only get shorter, so
// no room is needed.
char* strDeleteLinesWith(const char* pattern, char* text, int atLineStart) {
    if (!text || !pattern || !*pattern) return text;
    size_t from = 0;
    for (;;) {
        char* occ = strstr(text + from, pattern);
        if (!occ) break;
        if (atLineStart && occ != text && occ[-1] != '\n') {
            // Moves one character past an occurrence in mid-line, otherwise the same one would be
            // found again. For "#" in "x # y\n# z\n" the one at 2 is passed over and the one at 6
            // deletes its line.
            from = (size_t)(occ - text) + 1;
            continue;
        }
        char* begin = occ;
        while (begin > text && begin[-1] != '\n') begin--;
        char* lf = strchr(occ, '\n');
        if (lf)
            memmove(begin, lf + 1, strlen(lf + 1) + 1);
        else
            *begin = 0;
        // Searching resumes where the deleted line began, so the line that moved up is examined
        // too.
        from = (size_t)(begin - text);
    }
    return text;
}

char* strDeleteLineWith(const char* pattern, const char* text, const char* startPattern) {
    // Returning the very same pointer tells the caller that nothing was deleted;
    // strDeleteLinesBetween relies on this to stop.
    if (!text || !pattern || !*pattern) return const_cast<char*>(text);
    const char* occ = findFromStart(text, pattern, startPattern);
    if (!occ) return const_cast<char*>(text);
    size_t at = (size_t)(occ - text);
    std::string copy(text);
    size_t begin = copy.rfind('\n', at);
    begin = (begin == std::string::npos) ? 0 : begin + 1;
    size_t lf = copy.find('\n', at);
    // The line feed is erased with its line; on a last line without one, everything to the end
    // goes.
    copy.erase(begin, lf == std::string::npos ? std::string::npos : lf + 1 - begin);
    return temp(copy);
}

char* strDeleteLinesBetween(const char* pattern, const char* text, const char* startPattern,
                            const char* endPattern) {
    if (!text || !pattern || !*pattern) return const_cast<char*>(text);
    const char* cur = text;
    for (;;) {
        const char* occ = findFromStart(cur, pattern, startPattern);
        if (!occ) break;
        if (endPattern) {
            // Looked up again in every round because each deletion yields a new string, in which
            // the old positions are no longer valid.
            const char* end = strstr(cur, endPattern);
            if (!end || occ >= end) break;
        }
        const char* next = strDeleteLineWith(pattern, cur, startPattern);
        // An unchanged pointer means no progress, so stopping here prevents an endless loop.
        if (next == cur) break;
        cur = next;
    }
    return const_cast<char*>(cur);
}

// The result points into text and is not a copy, so it lives only as long as text does. Only LF
// separates lines.
char* strLineStart(const char* text, const char* where) {
    const char* at = placeOf(text, where);
    if (!at) return nullptr;
    while (at > text && at[-1] != '\n') at--;
    return const_cast<char*>(at);
}

char* strGetLineFrom(const char* text, const char* where) {
    const char* begin = strLineStart(text, where);
    if (!begin) return kEmpty;
    return temp(begin, strcspn(begin, "\n"));
}

bool strHasAt(const char* text, int index, const char* str) {
    // An index equal to the length is allowed and then matches only an empty str. strncmp stops at
    // the terminator, so a str longer than the rest is simply unequal.
    if (!text || !str || index < 0 || (size_t)index > strlen(text)) return false;
    return strncmp(text + index, str, strlen(str)) == 0;
}

char* strWordBefore(const char* text, const char* pattern) {
    if (!text || !pattern || strlen(pattern) > strlen(text)) return nullptr;
    const char* occ = strstr(text, pattern);
    if (!occ) return nullptr;
    return wordBefore(text, occ);
}

char* strWordBeforeLast(const char* text, const char* pattern) {
    if (!text || !pattern || strlen(pattern) > strlen(text)) return nullptr;
    const char* last = nullptr;
    // Steps by one character, so overlapping occurrences count: the last "aa" in "aaa" is at index
    // 1.
    for (const char* p = strstr(text, pattern); p; p = strstr(p + 1, pattern)) {
        last = p;
        // An empty pattern also matches at the terminator; going on from p + 1 would read past the
        // text.
        if (!*p) break;  // an empty pattern
    }
    if (!last) return nullptr;
    return wordBefore(text, last);
}

char* strInsertAfterNth(const char* insertion, const char* text, const char* pattern, int n,
                        int atLineEnd) {
    if (!text) return nullptr;
    if (!insertion) return const_cast<char*>(text);
    const char* occ = nullptr;
    size_t len = pattern ? strlen(pattern) : 0;
    if (len) {
        const char* p = text;
        // Any n below 1 is treated as 1. Occurrences are counted without overlap, as the search
        // resumes behind the previous one: the second "aa" in "aaaa" is at index 2.
        for (int i = 0; i < (n < 1 ? 1 : n); i++) {
            occ = strstr(p, pattern);
            // With fewer than n occurrences occ becomes null, and the insertion is appended
            // instead of going after the last one found.
            if (!occ) break;
            p = occ + len;
        }
    }
    return insertAtOccurrence(insertion, text, occ, len, atLineEnd);
}

char* strInsertAfter(const char* insertion, const char* text, const char* pattern,
                     int atLineEnd) {
    return strInsertAfterNth(insertion, text, pattern, 1, atLineEnd);
}

char* strInsert(const char* insertion, const char* text, const char* pattern, int atLineEnd) {
    if (!text) return nullptr;
    if (!insertion) return const_cast<char*>(text);
    const char* last = nullptr;
    size_t len = pattern ? strlen(pattern) : 0;
    // Unlike the counting in strInsertAfterNth, this advances by one character and so can settle
    // on an overlapping occurrence. An empty pattern skips the search, and the insertion is
    // appended.
    if (len)
        for (const char* p = strstr(text, pattern); p; p = strstr(p + 1, pattern)) last = p;
    return insertAtOccurrence(insertion, text, last, len, atLineEnd);
}

char* strInsertAt(const char* insertion, const char* text, int index) {
    if (!text) return nullptr;
    if (!insertion || index <= 0 || (size_t)index >= strlen(text)) return const_cast<char*>(text);
    std::string out(text);
    out.insert((size_t)index, insertion);
    return temp(out);
}

char* strReplaceBetween(const char* startPattern, const char* endPattern,
                        const char* replacement, const char* text) {
    if (!text || !startPattern || !endPattern) return const_cast<char*>(text);
    const char* s = strstr(text, startPattern);
    // Both searches begin at the start of text. With "(" and ")" in "f(a) g(b)" they find 1 and 3,
    // so the replacement "X" gives "fX g(b)"; both patterns go with the span.
    const char* e = strstr(text, endPattern);
    if (!s || !e) return const_cast<char*>(text);
    const char* eEnd = e + strlen(endPattern);
    if (eEnd < s) return const_cast<char*>(text);  // the end lies before the start
    std::string out(text, (size_t)(s - text));
    out += replacement ? replacement : "";
    out += eEnd;
    return temp(out);
}

char* strReplaceToken(const char* pattern, const char* replacement, const char* text,
                      int tokenOnly) {
    // An empty pattern would match without moving p forward, and the loop below would not end.
    if (!text || !pattern || !*pattern) return const_cast<char*>(text);
    if (!replacement) replacement = "";
    size_t len = strlen(pattern);
    std::string out;
    bool changed = false;
    const char* p = text;
    for (const char* occ = strstr(p, pattern); occ; occ = strstr(p, pattern)) {
        bool keep = false;
        if (tokenOnly) {
            // Inside an identifier or right after a quote (not at the start of the text) ...
            if (occ != text) {
                // The cast matters because isalpha and isdigit are undefined for negative values,
                // which a plain char above 127 may have.
                unsigned char before = (unsigned char)occ[-1];
                // This is what keeps "T:" from breaking "NET:x": the occurrence at 2 follows the
                // letter 'E' and is copied as it stands.
                keep = std::isalpha(before) || std::isdigit(before) || before == '"';
            }
            // ... or followed by '/', ':' or '\\' (a path, "A::init", "C:\\"), wherever it
            // stands: a scope at the start of the text is a scope too.
            char after = occ[len];
            keep = keep || after == '/' || after == ':' || after == '\\';
        }
        out.append(p, (size_t)(occ - p));
        if (keep) {
            out.append(occ, len);
        } else {
            out += replacement;
            changed = true;
        }
        p = occ + len;
    }
    // Without a replacement the original pointer is returned and no temporary string is used.
    if (!changed) return const_cast<char*>(text);
    out += p;
    return temp(out);
}

char* expandTypedShortcut(const char* text, const char* pattern, const char* accessor) {
    if (!text || !pattern || !*pattern || !accessor) return const_cast<char*>(text);
    const size_t kLongestTypeName = 75;
    size_t plen = strlen(pattern);
    std::string cur(text);
    bool changed = false;
    // The bound guarantees an end even if a type or accessor made an expansion contain the pattern
    // again.
    for (size_t guard = 0; guard <= strlen(text); guard++) {
        size_t occ = cur.find(pattern);
        if (occ == std::string::npos) break;
        size_t nameAt = occ + plen;
        // The name must close on its own line: meeting a line end before ')' stops the expansion.
        size_t close = cur.find_first_of(")\r\n", nameAt);
        if (close == std::string::npos || cur[close] != ')') break;
        if (close + 1 >= cur.size() || cur[close + 1] != ':') break;
        std::string type = cur.substr(nameAt, close - nameAt);
        if (type.empty() || type.size() > kLongestTypeName) break;
        // For "P(Tank):pos" with accessor "ply" the name starts at 2 and closes at 6, the token is
        // "P(Tank):" and the result is "((Tank*)ply())->pos". One round replaces all tokens of
        // that type, so the next round meets a different one.
        std::string token = std::string(pattern) + type + "):";
        std::string expansion = "((" + type + "*)" + accessor + "())->";
        std::string next;
        size_t from = 0;
        for (size_t t = cur.find(token); t != std::string::npos; t = cur.find(token, from)) {
            next.append(cur, from, t - from);
            next += expansion;
            // Continues behind the token in the old string, so the expansion just written to next
            // is not scanned in this round.
            from = t + token.size();
        }
        next.append(cur, from, std::string::npos);
        cur.swap(next);
        changed = true;
    }
    if (!changed) return const_cast<char*>(text);
    return temp(cur);
}

char* strNewlinesToBr(const char* text) {
    if (!text) return nullptr;
    std::string out;
    for (size_t i = 0; text[i]; i++) {
        // Unsigned so that the comparison with 0xB5 can match; where char is signed, that byte
        // would be negative.
        unsigned char c = (unsigned char)text[i];
        // A line feed at index 0 or after '>' is copied unchanged, so a line already ending in a
        // tag gets no second break: "a\nb<br>\nc" becomes "a<br>b<br>\nc".
        if ((c == '\n' && i > 0 && text[i - 1] != '>') || c == 0xB5)
            out += "<br>";
        else
            out += (char)c;
    }
    return temp(out);
}
