// A small line-oriented XML reader and writer for the system's own XML files (flight plans,
// SVG layers, HLA object models, STANAG message sets): one element per line, tags found by text
// search, results in temporary strings (core/temp_strings.h) unless said otherwise.
// Global state, one per process, not thread-safe: the attributes of the tag parsed last
// (xmlTagList), the names of the elements the writer opened (xmlPile), the writer's indentation
// (5 spaces per open element, at most 256) and a 1024-byte line buffer for the readers (lines
// are read 1023 characters at a time; a longer line comes in pieces). Readers accept CR LF.
#pragma once

#include <cstdio>

#include "core/array.h"

// One attribute of the tag parsed last; both texts are temporary strings.
struct XmlAttribute {
  char* name;
  char* value;
};

// The attributes of the tag parsed last (owning: a parse deletes the previous records). A tag
// without attributes gives one record: its name and the element's text on that line.
extern DArray<XmlAttribute> xmlTagList;
// Heap copies of the names of the elements opened by the writer, newest first (freed).
extern Array<char> xmlPile;

// Name of the line's first tag (at most 511 characters; a longer name is cut); fills
// xmlTagList. A closing tag gives "/name", "<?xml" gives "?xml"; "" when the line has no tag.
char* xmlParseTag(const char* line);
// Value of attribute record index of xmlTagList; "" outside the list.
const char* xmlAttrValue(int index);
// The text between the two double quotes after the first "name=" in text; null when "name="
// does not occur or no quoted value follows it.
char* xmlGetAttrIn(const char* text, const char* name);

// Writer: one line each, after the current indentation. A null file writes nothing and
// changes nothing.
// "<name>"; stacks the name and indents 5 more. 1 when the name was stacked, else 0.
int xmlOpenTag(FILE* file, const char* name);
// "</name>" at the current indentation (that of the element's contents); then unstacks one
// name and indents 5 less (never below 0).
void xmlCloseTag(FILE* file, const char* name);
void xmlWriteLong(FILE* file, const char* name, long value);        // "<name>%ld</name>"
void xmlWriteDouble(FILE* file, const char* name, double value);    // "<name>%lf</name>"
void xmlWriteText(FILE* file, const char* name, const char* text);  // null: empty element
// Starts a writing run: frees the line buffer, empties xmlPile, indentation 0.
void xmlWriteReset();

// Readers.
// 1 when some "<" in the line is directly followed by name (a prefix: "FPoint" matches
// "<FPoints"), else 0.
int xmlLineHasTag(const char* line, const char* name);
// Reads the next line; 1 when it has the tag, and the file is set back to the start of that
// line; 0 when not (the line is consumed) or at the end of the file.
int xmlPeekTag(FILE* file, const char* name);
// Reads lines until one has the tag and sets the file back to its start (1); 0 at the end.
int xmlFindTag(FILE* file, const char* name);
// Reads the next line and returns the text between its first "<" and the next ">" ("/name"
// for a closing tag, attributes included); "" when the line has no complete tag.
char* xmlNextTag(FILE* file);
// 1 when xmlNextTag gives a text equal to name (case ignored), else 0.
int xmlNextTagIs(FILE* file, const char* name);
// Reads the next line and returns xmlLineValue of it.
char* xmlReadValue(FILE* file, const char* name);
// The element's text on the line: after the first tag up to the next "<" (without one, the
// rest of the line with its line break, a CR LF read as LF), blanks and tabs trimmed. "" when
// the line has no tag, or name is given and the tag is not name (case ignored; a tag with
// attributes never equals a plain name).
char* xmlLineValue(const char* line, const char* name);
// The next tag, read character by character from the first "<": up to and including ">", or
// up to a line break once something has been collected (a tag going on on the next line is
// cut there). The brackets are kept when keepBrackets is set. With heapResult set the result
// is a heap string the caller frees (null at the end of the file before a complete tag);
// otherwise a temporary string ("" at the end of the file).
char* xmlReadTag(FILE* file, int keepBrackets, int heapResult);
// The next item of a tag-by-tag reader: skips to the next "<" and returns the text up to and
// including the first ">", or up to the end of the line when the tag is not closed there;
// brackets kept when asked. Null at the end of the file (also for a temporary result); a
// heap result is freed by the caller.
char* xmlReadItem(FILE* file, int keepBrackets, int heapResult);
