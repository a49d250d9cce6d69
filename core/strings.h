// String operations on zero-terminated byte strings. Each function says what it returns:
//   temporary - a buffer from the ring of core/temp_strings.h, never freed by the caller;
//   heap      - from the C heap, freed by the caller with free;
//   in place  - the argument itself, changed;
//   pointer   - a place inside an argument.
// A null string argument gives a null, false or 0 result and is never an error. Bytes are
// compared as bytes; case rules are those of the C library in the default locale.
// Fixed sizes: strExplode fields are cut at 511 characters, strSplitStatic keeps at most 255
// fields of at most 255 characters, strScopedName at most 255 characters, strSplitVersion
// parts at most 14, strExtractNameNumber parts at most 79.
#pragma once

#include <cstdint>
#include <string>

#include "core/array.h"

// ---- Copies, buffers and number texts ----
char* strDup(const char* s);                   // temporary copy; null gives null
char* strDupTemp(const char* s);               // temporary copy (null gives "")
char* strDupN(const char* s, int n);           // temporary copy of at most n characters
char* strNCopy(char* dst, const char* src, int n);  // zero-fills n bytes, copies up to n
char* strAlloc(const char* s);                 // heap copy; null gives null
char* strNewBuffer(int size);                  // heap buffer of size bytes holding ""
char* strFromChar(char c);                     // temporary one-character string
char* strFill(int n, char c);                  // temporary: n copies of c
char* strSpaces(int n);                        // temporary: n spaces, at most 256
char* strEllipsis(const char* s, int n);       // s when shorter than n, else first n-3 + "..."
char* trimFloat(float value);                  // temporary: "%f" without trailing zeros/point
char* trimInt(int value);                      // temporary: "%d"
char* trimLong(int32_t value);                 // temporary: "%ld" of a 32-bit value
char* trimBool(int flag);                      // temporary: "true" or "false"

// ---- Joining (temporaries; a null part counts as empty) ----
char* strAdd(const char* a, const char* b);
char* strAdd(const char* a, const char* b, const char* c);
char* strAddChar(const char* s, char c);
char* strJoinBlank(const char* a, const char* b);    // "a b"; strAdd when either is null
char* strScopedName(const char* scope, const char* name);  // "A::B" scope -> "A_B_name"
// Replaces *var (a heap string or null) by a new heap string of it followed by text.
char* strAppendTo(char** var, const char* text);

// ---- Comparison and truth words ----
bool strEqual(const char* a, const char* b);        // equal, or equal in lower case
bool strEqualNoCase(const char* a, const char* b);  // same length, equal ignoring case
int strCompare(const char* a, const char* b);       // -1, 0, 1 in signed byte order
// Ordered as strcasecmp (ASCII letters folded to lower case, then unsigned bytes), over at most
// n bytes as strncasecmp.
int strCompareNoCase(const char* a, const char* b, size_t n = SIZE_MAX);
bool strMatchStar(const char* pattern, const char* text);  // "*" or exactly equal
bool strIsInList(const char* list, const char* text, char separator);
char* strDiffFrom(const char* a, const char* b);     // pointer: where a and b first differ
bool strBeginsWith(const char* s, const char* prefix);
bool strStartWith(const char* pattern, const char* s, int exact);  // only blanks before it
bool strEndWith(const char* pattern, const char* s, int exact);
bool strIsWordOf(const char* text, const char* name);  // name is text or one of its words
int strEditDistance(const char* a, const char* b);
bool strMeansTrue(const char* text);   // "1", "true", "yes", "ok", "on"
bool strMeansFalse(const char* text);  // "0", "false", "off", "no"
bool strSameTruth(const char* a, const char* b);
bool isIpText(const char* text);       // "localhost" or at most 15 characters with three '.'
bool strIsNumber(const char* text);    // the whole text is one strtod number
bool strIsDecimal(const char* text);   // digits with at least one '.'
int strCountLetters(const char* text);
int strCountDigits(const char* text);
int hexDigitValue(char c);
int strScanf(const char* text, const char* format, ...);  // sscanf; 0 for a null text

// ---- Search and counting (pointers into the searched string) ----
// exact 0: when the case-sensitive search finds nothing, the search is repeated without
// regard to case.
bool isWordDelimiter(char c);
char* strFind(const char* pattern, const char* s, int exact);
char* strFindInFirstLine(const char* pattern, const char* s, int exact);
char* strFindBetween(const char* pattern, const char* s, const char* start, const char* end,
                     int exact);
char* strFindWord(const char* pattern, const char* s, int exact);
char* strFindChar(char c, const char* s);
char* strSkipTo(const char* s, char c);    // just after the first c; null when absent
char* strAfterLast(const char* s, char c);  // just after the last c; s when absent
char strLastChar(const char* s);
int strCount(const char* pattern, const char* s, int exact);  // overlapping occurrences
int strCountPattern(const char* s, const char* pattern);      // non-overlapping
int strCountChar(const char* s, char c);
int strCountCharIn(char c, const char* s);
int strCountWords(const char* text);  // space-separated words
int strCountLines(const char* text);  // 1 + CR/LF before the last other character
int strLongestLine(const char* text);
int strByteSum(const char* text);     // sum of the characters as signed bytes

// ---- In-place edits (the string itself is changed and returned) ----
char* strRemoveAll(char c, char* s);
char* strRemoveCharAll(char* s, char c);
char* strRemoveCharBetween(char c, char* s, const char* start, const char* end);
char* strReplaceChar(char a, char b, char* s);
char* strBlankNewlines(char* s, char c);  // CR, LF and c become spaces
char* strCollapseBlanks(char* s);         // tabs to spaces, runs of spaces to one
void collapseBlanks(std::string* text);   // the same on a string (null: nothing)
char* strCloseGaps(const char* pattern, char* s);
char* strTrimLeft(char* s, char c);       // leading spaces and c
char* strTrimRight(char* s, char c);      // trailing spaces and c
char* strTrimLeftChar(char* s, char c);   // leading c only
char* strTrimChar(char* s, char c);       // trailing c only
char* strCutAtChar(char* s, char c);      // ends s at the first c
char* strCutAfterChar(char* s, char c);   // ends s just after the first c
char* strRemoveNewlines(char* text);      // trailing LF, then trailing CR

// ---- New copies with changes (temporaries unless the argument is returned) ----
char* strBlankTo(char c, const char* s);  // spaces become c; s itself without spaces
char* strRemove(const char* s, const char* pattern);  // without the first occurrence
char* strRemoveChar(const char* s, char c);
char* strRemoveBetweenChars(const char* s, char open, char close, int drop);
char* strCutLastRun(const char* s, char c);
char* strLower(const char* s);
char* strUpper(const char* s);
char* strUncapitalize(const char* s);
char* strCapitalize(const char* s);
char* strCapitalizeWords(const char* s);
char* strToggleFirstCase(const char* s);
char* strVersionDir5To6(const char* path);     // "/5/" -> "/6/" (either separator)
char* strUpgradeVersionDir(const char* path);  // "/5/" -> "/6/", then "/6/" -> "/7/"

// ---- Extraction (temporaries unless stated) ----
char* strSub(const char* s, int start, int n);
char* strGetField(const char* text, int n, char separator);  // 1-based; "" when absent
char* strBetween(const char* text, char start, char end, int keep);
char* strBetweenChars(const char* text, char open, char close);
char* strBetweenPatterns(const char* text, const char* start, const char* end);
char* strAfterPattern(const char* text, const char* pattern);
char* strBeforePattern(const char* text, const char* pattern);
char* strBeforeLast(const char* text, const char* pattern);
char* strBefore(const char* text, char c);      // null when c is absent
char* strBeforeChar(const char* text, char c);  // "" when c is absent
char* strAfterChar(const char* text, char c);   // "" when c is absent
char* strGetWord(int n, const char* text);      // 1-based; null when there is none
char* strFirstWord(const char* text);
char* strLastWord(const char* text);
// The next word; *next receives the place just after it (where the search stopped when
// there is none).
char* strNextWord(const char* text, const char** next);
char* strIdentifier(const char* text);
char* strGetNumber(int n, const char* text);  // 1-based; "" when there is no such number
char* strNextNumber(const char* text, const char** next);
char* strNumberAt(const char* text, int n);
char* strFirstNumber(const char* text);
void strSplitVersion(const char* text, char** number, char** letters);
// Name part and trailing number part in two static 80-byte buffers (valid until the next
// call); see the implementation notes for the null cases.
void strExtractNameNumber(const char* name, char** namePart, char** numberPart);
char* strGetLine(const char* text, int n);  // 1-based; runs of CR/LF are one break

// ---- Replacement (temporaries; inserted text is never searched again) ----
char* strReplace(const char* pattern, const char* replacement, const char* text, int once);
char* strReplaceAll(const char* pattern, const char* replacement, const char* text);
char* strReplaceOnce(const char* pattern, const char* replacement, const char* text);
char* strReplaceWord(const char* pattern, const char* replacement, const char* text);

// ---- Splitting into lists ----
// A new array (mode MFREE, the caller deletes it) of heap copies of the non-empty fields;
// the separator and tab end fields, LF is dropped; empty for a null text.
Array<char>* strExplode(const char* text, char separator, int dropLeadingSpaces);
// The same into an existing array, first cleaned with its own mode. Returns the field count.
int strExplodeInto(const char* text, char separator, Array<char>* array, int dropLeadingSpaces);
// Appends a heap copy of every LF-ended line (CR kept); returns the lines appended.
int strSplitLines(const char* text, Array<char>* array);
// The fields of the text in the split table (at most 255); *count receives their number.
char** strSplitStatic(const char* text, char separator, int* count);
char* strSplitField(int index);  // field 0-255 of the split table; null beyond
