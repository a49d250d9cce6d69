// User code kept in the database: CodeItem (one text with its name and its owner's identity,
// its file block and the old-version upgrades), CodeParts (the five code parts include,
// init, source, variables and inline of a coded object, each with a default text) and
// DisplayCode (the ".sim"/".gui" code pair of scenarios and entities, type code 151).
// A code item owns its text unless `shared` is set (then the text belongs to another holder),
// and always owns its name and owner name. Code texts may be wrapped in generated sources
// between "//@@ BEGIN" and "//@@ END" marker lines so that they can be read back.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/base_item.h"

// Process-wide switches (0 by default). omitCode: every code item writes an empty block in
// place of its text (set by the runtime-export writer while it writes). codeMarkers: getText
// wraps texts in marker lines (off in rundesk; for tools that write sources to be edited).
extern int omitCode;
extern int codeMarkers;

class CodeItem {
 public:
  CodeItem() = default;
  ~CodeItem();
  CodeItem(const CodeItem&) = delete;
  CodeItem& operator=(const CodeItem&) = delete;

  // Stores the owner identity (ownerName as a heap copy). 1 when omitCode is set or id >= 0;
  // otherwise logs "CodeItem type: %d (%s) tag %d id == -1!" and returns 0 (fields stored).
  // In an engine: does nothing and returns 1.
  int setOwner(int type, int id, int tag, const char* ownerName, int kind);
  // setOwner with the object's type and id; owner name "<object name>.<suffix>".
  int attachTo(BaseItem* object, int tag, const char* suffix, int kind);
  // Empty for null, a text of at most one character or a text equal to defaultText; else
  // the caller's text is normalised in place (as a save and reload would) and copied.
  void setText(char* text, const char* defaultText);
  // The text ("" when none), wrapped in marker lines while codeMarkers is on and the item has
  // an owner (type not 0, id >= 1). A temporary string when wrapped.
  const char* getText();
  int isBlank();                          // no text, or nothing but comments and blanks
  void copyTo(CodeItem* target);          // text and name (owner fields are not copied)
  // Occurrences of pattern (case-sensitive); with replace set they are also replaced.
  int searchReplace(const char* pattern, const char* replacement, int replace);
  int replaceText(const char* pattern, const char* replacement);
  int differs(const char* other);         // not equal ignoring case; missing texts differ
  int countLines();
  int maxLineLength();
  int write(FILE* f);                     // block, name, "%d\t%d\t%d\n", owner name
  // Reads a block written by write (older versions lack name and owner fields). 1 done;
  // 0 when the block is cut short (the item is then unchanged).
  int read(FILE* f, int version);

  // Takes over other's text, names and owner fields (other ends empty); frees own first.
  void takeFrom(CodeItem& other);
  void freeText();                        // frees the text unless shared; text = null

  // Fields, in order.
  char* text = nullptr;        // NULL when empty; owned unless shared
  char* name = nullptr;        // owned
  int32_t ownerId = 0;         // markers need at least 1
  int16_t ownerType = 0;       // 0: no owner
  int16_t tag = 0;             // which code of the owner (parts 1-5, display 10/11 ...)
  int16_t kind = 0;            // given at setOwner; cleared by read
  int16_t shared = 0;          // text belongs to another holder
  char* ownerName = nullptr;   // owned; "object.init" and the like

 private:
  void setTextOwned(char* heapText);
};

class Base;

class CodeParts {
 public:
  CodeParts();
  explicit CodeParts(CodeParts* source);   // empty parts, then source->copyTo(this)
  ~CodeParts();
  CodeParts(const CodeParts&) = delete;
  CodeParts& operator=(const CodeParts&) = delete;

  // Virtual operations, in slot order.
  virtual void clear();                     // frees the five texts (each unless shared)
  virtual void copyTo(CodeParts* target);   // owner, callbackKind and the five items
  virtual const char* getInclude();         // the part's text, else its default
  virtual const char* getInit();
  virtual const char* getSource();
  virtual const char* getVariables();
  virtual const char* getInline();
  virtual const char* defaultInclude();     // temporary strings with the default texts
  virtual const char* defaultInit();
  virtual const char* defaultSource();
  virtual const char* defaultVariables();
  virtual const char* defaultInline();

  // Set a part (a text equal to its default leaves it empty). In an engine the part is only
  // emptied.
  void setInclude(char* text);
  void setInit(char* text);
  void setSource(char* text);
  void setVariables(char* text);
  void setInline(char* text);
  // Owner identity of the five parts: tags 1-5, owner names "<name>.include" ... or the
  // bare part names for a null name.
  void setTags(int type, int id, const char* name);
  void tagOwner(BaseItem* object, const char* suffix);   // name "<object>,<suffix>"
  int searchReplace(const char* pattern, const char* replacement, int replace);
  int replaceText(const char* pattern, const char* replacement);
  const char* getOwnerName();
  int write(FILE* f);   // "%d\n" callbackKind, then include, variables, inline, init, source
  int read(FILE* f, int version);   // inline only from version 20; 0 on a cut-short file

  // Fields, in order.
  Base* owner = nullptr;        // the coded object (link)
  ItemRoot root;                // copies reset its mark
  int32_t callbackKind = -1;    // selects the default init template (32 instance, 33 EXIT)
  CodeItem include;             // tag 1
  CodeItem init;                // tag 2
  CodeItem source;              // tag 3
  CodeItem variables;           // tag 4
  CodeItem inlineCode;          // tag 5 (the "inline" part)
};

// Replaces in user code every occurrence of from that stands as a whole token (an occurrence
// that begins with an identifier character does not follow one, one that ends with an
// identifier character is not followed by one), so that an upgrade applied to text that
// already holds the new form ("TN_Loop", "FlightManager") changes nothing.
void codeReplaceTokens(std::string& text, const char* from, const char* to);
// A code text as a reader takes it from a file of that version: the upgrades of code written
// by older versions applied and the "//@@ BEGIN" and "//@@ END" marker lines deleted (what
// CodeItem::read does with its block). Heap string (caller frees); null for null.
char* codeFromFile(const char* text, int version);

// Default texts of the code parts.
extern const char* const CODE_DEFAULT_INCLUDE;
extern const char* const CODE_DEFAULT_SOURCE;
extern const char* const CODE_DEFAULT_VARIABLES;
extern const char* const CODE_DEFAULT_INLINE;
// Init templates, a switch over the run phases with a case for each: of the code parts,
// instance (callbackKind 32) and callback ("%s" is "EXIT" or "CLEAN"); of a coded object,
// instance (type codes 32 and 64) and callback (every other type code).
const char* codeInstanceTemplate();
const char* codeCallbackTemplate();
const char* objectInstanceTemplate();
const char* objectCallbackTemplate();

class DisplayCode {
 public:
  typedef const char* (*DefaultText)();

  DisplayCode() = default;
  ~DisplayCode();
  DisplayCode(const DisplayCode&) = delete;
  DisplayCode& operator=(const DisplayCode&) = delete;

  void clear();                                   // frees both texts, forgets the defaults
  void setDefaults(DefaultText simText, DefaultText guiText);
  // sim: type 151, tag 10, "<owner>.sim"; gui: tag 11, "<owner>.gui" ("sim"/"gui" for null).
  void setOwner(int id, const char* ownerName);
  void copyTo(DisplayCode* target);
  int searchReplace(const char* pattern, const char* replacement, int replace);
  int write(FILE* f);                             // sim block, then gui block
  int read(FILE* f, int version);                 // gui block only from version 25

  CodeItem sim;                     // tag 10
  CodeItem gui;                     // tag 11
  DefaultText simDefault = nullptr;
  DefaultText guiDefault = nullptr;
};
