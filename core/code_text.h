// Operations on C++ source text (user code kept in the database, generated sources and
// parenthesised definition files): balanced blocks and their arguments, comments, the marked
// blocks of generated sources ("//>>" tag ... "//<<" and "//@@ BEGIN" ... "//@@ END"),
// line insertion and deletion, and the token-wise replacement of user-code shorthands.
// Results are temporary strings (core/temp_strings.h) unless a line says otherwise; "the
// constant empty string" must not be written to. A null text gives a null or false result.
#pragma once

// The balanced block that begins at the first occurrence of pattern in *pos: parentheses
// outside double quotes are counted. On success *pos moves past the closing parenthesis and
// the one character after it. The constant empty string when the pattern is absent or the
// block is not closed (then "strGetBlock(<pattern>... is not closed!" is printed).
char* strGetBlock(const char* pattern, const char** pos);
char* strGetBlock(const char* pattern, char** pos);
// The argument after pattern, up to the first ')' or the second '"', leading blanks and
// every '"' removed; the constant empty string when absent or not ended.
char* strGetArg(const char* pattern, const char* text);
// From the first '(' (included) up to the next space or ')' (excluded); "" when none.
char* strGetParen(const char* text);
// Copy without everything from each marker through the next LF, trimmed of blanks.
char* strStripLineMarker(const char* text, const char* marker);
// Without comments (leadingOnly 0), or the text from its first code character on (1).
char* strStripComments(const char* text, int leadingOnly);
char* strStripBlockComments(const char* text, int leadingOnly);
// True when the first characters other than spaces and tabs are "//" or "/*".
bool isCommentLine(const char* text);
// Copy without every generated-code block carrying tag ("//>>" tag ... the "//<<" line).
char* strRemoveCodeBlock(const char* tag, const char* text);
// The user code between a leading "//@@ BEGIN" line and "//@@ END". Ends the caller's text
// in place at the end marker.
char* strGetUserBlock(char* text);
// In place: deletes every line holding pattern (atLineStart: only lines beginning with it).
char* strDeleteLinesWith(const char* pattern, char* text, int atLineStart);
// Copy without the line holding the first occurrence of pattern from startPattern on (anywhere
// when startPattern is null); text itself when there is none.
char* strDeleteLineWith(const char* pattern, const char* text, const char* startPattern);
// strDeleteLineWith while an occurrence lies from startPattern on and before endPattern.
char* strDeleteLinesBetween(const char* pattern, const char* text, const char* startPattern,
                            const char* endPattern);
// Pointer to the start of the line holding where (a place inside text) or the first occurrence
// of the pattern where; null when the pattern is absent.
char* strLineStart(const char* text, const char* where);
// The whole line (without its LF) holding that place; "" when the pattern is absent.
char* strGetLineFrom(const char* text, const char* where);
bool strHasAt(const char* text, int index, const char* str);
// The word just before the first (last) occurrence of pattern, blanks between skipped; "" when
// the occurrence starts the text; null when the pattern is absent or longer than the text.
char* strWordBefore(const char* text, const char* pattern);
char* strWordBeforeLast(const char* text, const char* pattern);
// Copy with the insertion after the first, n-th (1-based) or last occurrence of pattern, or
// with atLineEnd at the end of that occurrence's line (before its CR or LF); appended when
// the occurrence or its line end is missing.
char* strInsertAfter(const char* insertion, const char* text, const char* pattern, int atLineEnd);
char* strInsertAfterNth(const char* insertion, const char* text, const char* pattern, int n,
                        int atLineEnd);
char* strInsert(const char* insertion, const char* text, const char* pattern, int atLineEnd);
// Copy with the insertion at index; text itself for index 0 or an index at or past the end.
char* strInsertAt(const char* insertion, const char* text, int index);
// Copy with the span from the first start pattern through the end of the first end pattern
// replaced; text itself when either is absent.
char* strReplaceBetween(const char* startPattern, const char* endPattern,
                        const char* replacement, const char* text);
// strReplaceAll; with tokenOnly an occurrence after a letter, digit or '"' (unless it starts
// the text), or directly followed by '/', ':' or '\\' (wherever it stands), is kept.
char* strReplaceToken(const char* pattern, const char* replacement, const char* text,
                      int tokenOnly);
// Every token pattern + type name + "):" becomes "((type*)accessor())->". Type names longer
// than 75 characters end the expansion.
char* expandTypedShortcut(const char* text, const char* pattern, const char* accessor);
// Copy with every LF (from the second character on, not after '>') and every 0xB5 as "<br>".
char* strNewlinesToBr(const char* text);
