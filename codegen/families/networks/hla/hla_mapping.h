// The line filters that user code of a federation item's SOM entries passes through before it
// reaches the generated federate: comments and blank lines dropped, and "mapping lines" (the
// short forms the entries' help text teaches, such as  "foo" <- (float) &foo;  or
//  "foo" <- (&foo, sizeof(float));  ) rewritten into a call of the RTI's parameter container
// for the RTI kind (1 Pitch IEEE 1516, 2 Pitch HLA 1.3, 3 Pitch IEEE 1516-2010, 4 MAK IEEE
// 1516, 5 MAK HLA 1.3, 7 KD HLA 1.3) or replaced by an empty line. Results are plain strings
// without length limits (cast types and values of any length are kept whole).
#pragma once

#include <string>

class SomEntry;

// The container a rewritten line fills: the interaction's parameters (what mapping lines
// always meant) or the object's attributes (the automatic-value attribute path).
enum HlaContainer { HC_Parameters, HC_Attributes };

// The kept lines of text (comments removed, leading spaces and tabs removed, blank lines
// dropped), each followed by one LF; "" for null or a text without code.
std::string codeStripComments(const char* text);
// The same with every mapping line rewritten by codeRewriteAssignment for the class entry and
// the RTI kind. A mapping whose quoted name is followed by no '(' cannot be rewritten: its line
// is written as a comment ("// " and the line) and a note naming the item, the class and the
// member entry is left for the generator's report (genNote).
std::string codeMapAssignments(const char* text, const SomEntry* classEntry,
                               const SomEntry* member, int rtiKind);
// The kept lines, every mapping line replaced by an empty line (only its LF remains).
std::string codeReplaceAssignments(const char* text);

// True for a kept line that begins with '"' or holds "<-".
bool isMappingLine(const char* line);

// One mapping line rewritten (without line end) for the class entry (its name and publish
// flag) and the RTI kind; the line unchanged when it holds no usable trigger or the kind has
// no container form. *unfinished (may be null) is set when a mapping's quoted name is followed
// by no '(' (the returned text is then the line unchanged).
std::string codeRewriteAssignment(const char* line, const SomEntry* classEntry, int rtiKind,
                                  bool* unfinished = nullptr);
// The same with the class given by name and publish flag, for either container.
std::string codeRewriteAssignment(const char* line, const char* className, bool published,
                                  int rtiKind, HlaContainer container, bool* unfinished);
