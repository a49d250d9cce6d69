/*
 * Keeps user code as text items and builds the default templates shown for empty ones. A CodeItem
 * holds one text; CodeParts groups five items and DisplayCode two, passing most work on to them.
 * Reading goes through temporary items: the block is read, upgraded from its file version and
 * stripped of marker lines, and takeFrom moves it into place only when the whole record is in. A
 * part equal to its default is stored as no text, and the CodeParts getters then supply the
 * default. In an engine, owner identities are not stored and part setters only empty.
 */
#include "dbobj/code_item.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/code_text.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base.h"
#include "dbobj/services.h"

int omitCode = 0;
int codeMarkers = 0;

const char* const CODE_DEFAULT_INCLUDE = "// Declare here #include, #define and typedef\n\n";
const char* const CODE_DEFAULT_SOURCE = "// Implement here all your global methods\n\n";
const char* const CODE_DEFAULT_VARIABLES = "// Declare here your global classes\n\n";
const char* const CODE_DEFAULT_INLINE = "// Declare here all global inline functions\n\n";

namespace {

// One case of the phase switch of a default init part: the phase and what its braces hold.
struct PhaseCase {
  const char* phase;
  const char* body;
};
using PhaseCases = std::initializer_list<PhaseCase>;

// The bodies end in a newline and two spaces, so the closing brace lands under its "case": INIT
// with this body gives "  case INIT: {", then "  } break;".
const char* const kNothing = "\n  ";
const char* const kEntity = "\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  ";
const char* const kEntityIndented = "\n     Entity* ent = _udata(Entity);\n     (void) ent;\n  ";
const char* const kUdataLine = "// function udata() (returning void*) can be used.\n";

const PhaseCases kRunPhases = {{"START", "  // when SIM start\n  "},
                               {"PAUSE", "  // when SIM pause\n  "},
                               {"RESUME", " // when SIM resume\n  "},
                               {"STOP", "   // when SIM stop\n  "}};
const PhaseCases kStorePhases = {
    {"SNAPSHOT", kNothing}, {"RESTORE", kNothing}, {"REBUILD", kNothing}};
const PhaseCases kFocusPhases = {{"ENTITY_FOCUS", kEntity}, {"ENTITY_UNFOCUS", kEntityIndented}};
const PhaseCases kEntityPhases = {{"ADD_ENTITY", kEntity}, {"DEL_ENTITY", kEntity}};

// The heading lines, a blank line, then "switch (_phase) {" and the cases of the groups one
// blank line apart, and the closing brace.
std::string phaseSwitch(const std::string& heading, std::initializer_list<PhaseCases> groups) {
  std::string text = heading + "\nswitch (_phase) {\n";
  for (const PhaseCases& group : groups)
    for (const PhaseCase& c : group)
      text += std::string("\n  case ") + c.phase + ": {" + c.body + "} break;\n";
  return text + "}\n";
}

}  // namespace

const char* codeInstanceTemplate() {
  // Built on the first call and kept for the life of the process, so the returned pointer stays
  // valid and must not be freed.
  static const std::string text = phaseSwitch(
      std::string("// Instance Entity/Player callback part\n") + kUdataLine,
      {{{"INIT", kNothing}, {"RESET", kNothing}}, kRunPhases,
       {{"ENABLE", kNothing}, {"DISABLE", kNothing}}, kFocusPhases,
       {{"CLEAN", " // at exit\n  "}}, kStorePhases});
  return text.c_str();
}

const char* codeCallbackTemplate() {
  // This text is used as a printf format by CodeParts::defaultInit. It must hold exactly one "%s",
  // the name of a phase; another percent sign added to a case or heading would be taken as a
  // conversion.
  static const std::string text = phaseSwitch(
      std::string("// Callback part\n") + kUdataLine,
      {{{"INIT", kNothing}, {"RESET", kNothing}, {"%s", kNothing}}, kStorePhases, kEntityPhases,
       kFocusPhases});
  return text.c_str();
}

const char* objectInstanceTemplate() {
  static const std::string text = phaseSwitch(
      std::string("// Instance Entity/Player callback part\n") + kUdataLine,
      {{{"INIT", kNothing}, {"RESET", kNothing}}, kRunPhases,
       {{"ENABLE", kNothing}, {"DISABLE", kNothing}}, kFocusPhases,
       {{"CLEAN", "  // at exit\n  "}}, kStorePhases,
       {{"RESIZE", "  // called at cv_rtc->scenario->resize()\n  "}}});
  return text.c_str();
}

const char* objectCallbackTemplate() {
  static const std::string text = phaseSwitch(
      std::string("// Callback part\n") + kUdataLine + "// Use edata() to get the Event data\n" +
          "// Use ename() to get the Event name\n",
      {{{"INIT", kNothing}, {"RESET", kNothing}}, kRunPhases,
       {{"CLEAN", "  // at exit\n  "}, {"EXIT", kNothing}}, kStorePhases,
       {{"TIME_JUMP",
         "\n    int new_time = *_udata(int); // in seconds\n    (void) new_time;\n  "}},
       kEntityPhases, kFocusPhases});
  return text.c_str();
}

namespace {

const char* const kBeginMarker = "//@@ BEGIN";
const char* const kEndMarker = "//@@ END";

char* heapCopy(const char* text) { return text ? strAlloc(text) : nullptr; }

// Copies before freeing, so text may be the field's own current string. A null text leaves the
// field null.
void replaceHeap(char*& field, const char* text) {
  char* copy = heapCopy(text);
  free(field);
  field = copy;
}

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool isIdentChar(char c) { return isalnum((unsigned char)c) || c == '_'; }

// The upgrades of code written by older versions, by file version.
void upgradeCode(std::string& text, int version) {
  // The tests are independent, so old text passes through each step that applies, in this order.
  // Version 500, for example, skips the steps up to 428 but gets the ".since(" step and all those
  // after it.
  if (version < 127) codeReplaceTokens(text, "drawCone(", "drawPie(");
  if (version < 129) {
    codeReplaceTokens(text, "N_Loop", "TN_Loop");
    codeReplaceTokens(text, "N_Stop", "TN_Stop");
    codeReplaceTokens(text, "N_Continue", "TN_Continue");
  }
  if (version < 428) codeReplaceTokens(text, "getBaseFreq(", "getClockFreq(");
  // Two separate ranges need this step: versions below 483, and 500 to 508. Versions 483 to 499
  // and 509 onwards are left alone.
  if (version < 483 || (version >= 500 && version <= 508))
    codeReplaceTokens(text, ".since(", ".time(");
  if (version < 551) codeReplaceTokens(text, "FlightManage", "FlightManager");
  if (version < 573) {
    codeReplaceTokens(text, "dyn->forceHeading(", "dyn->heading.enforce(");
    codeReplaceTokens(text, "Dyn()->forceHeading(", "Dyn()->heading.enforce(");
    codeReplaceTokens(text, "dyn->forceSpeed(", "dyn->speed.enforce(");
    codeReplaceTokens(text, "Dyn()->forceSpeed(", "Dyn()->speed.enforce(");
    codeReplaceTokens(text, "dyn->forceAltitude(", "dyn->altitude.enforce(");
    codeReplaceTokens(text, "Dyn()->forceAltitude(", "Dyn()->altitude.enforce(");
  }
  if (version < 581) codeReplaceTokens(text, "// no break, RESET", "break; // ");
}

// Reads one counted block. 1 with the text (heap, or null for an empty block) in out; 0 with
// a diagnostic when the file ends before the block or inside it, or holds no block length.
int readBlock(FILE* f, char** out) {
  *out = nullptr;
  // Tested before the peek below, so that fgetc does not run at the end of the file.
  if (dbAtEnd(f)) {
    kernelReport("cannot read code text: file ends before the block length\n");
    return 0;
  }
  // Looks at one character and puts it back, so fileReadText still sees the whole length. Anything
  // but a digit means the stream is not at a block.
  int c = fgetc(f);
  ungetc(c, f);
  if (!isdigit(c)) {
    kernelReport("cannot read code text: no block length where one was expected\n");
    return 0;
  }
  char* text = fileReadText(f);
  // A null text is not an error here: it stands for an empty block and is returned as success.
  // Only a text that came back with the end of file reached is rejected, and it has to be freed
  // because the caller gets null.
  if (feof(f) && text != nullptr) {
    kernelReport("cannot read code text: block cut short by the end of the file\n");
    free(text);
    return 0;
  }
  *out = text;
  return 1;
}

}  // namespace

// Edits text in place, checking a neighbour only where the pattern's own edge is an identifier
// character. "FlightManage" is therefore not matched inside "FlightManager", because an "r"
// follows, while "drawCone(" ends in a bracket and may be followed by anything.
void codeReplaceTokens(std::string& text, const char* from, const char* to) {
  size_t fromLen = strlen(from);
  size_t toLen = strlen(to);
  // An empty pattern has no first or last character to inspect and would match at each position.
  if (fromLen == 0) return;
  bool checkBefore = isIdentChar(from[0]);
  bool checkAfter = isIdentChar(from[fromLen - 1]);
  size_t pos = text.find(from);
  while (pos != std::string::npos) {
    bool freeBefore = !checkBefore || pos == 0 || !isIdentChar(text[pos - 1]);
    bool freeAfter =
        !checkAfter || pos + fromLen >= text.size() || !isIdentChar(text[pos + fromLen]);
    if (freeBefore && freeAfter) {
      text.replace(pos, fromLen, to);
      // Resumes after the inserted text, so a replacement that contains the pattern is not
      // searched again. "N_Loop" at position 0 becomes "TN_Loop" and the search goes on from 7.
      pos = text.find(from, pos + toLen);
    } else {
      // A rejected match advances by one character only, so an overlapping match is still found.
      pos = text.find(from, pos + 1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// CodeItem

CodeItem::~CodeItem() {
  freeText();
  free(ownerName);
  free(name);
}

// Leaves the shared flag as it was. Code that stores a new text afterwards must set the flag too,
// as setTextOwned and copyTo do; otherwise an owned text would be treated as borrowed and not
// freed.
void CodeItem::freeText() {
  if (!shared) free(text);
  text = nullptr;
}

// Takes ownership of a heap string, or of null. It must not be the text currently held, which is
// freed first.
void CodeItem::setTextOwned(char* heapText) {
  freeText();
  text = heapText;
  shared = 0;
}

void CodeItem::takeFrom(CodeItem& other) {
  // Taking from itself would free the strings and then keep the dangling pointers.
  if (&other == this) return;
  freeText();
  free(name);
  free(ownerName);
  // The pointers move without copying, and shared moves with them, so a borrowed text stays
  // borrowed. Nulling other's pointers below keeps its destructor from freeing what now belongs
  // here.
  text = other.text;
  name = other.name;
  ownerName = other.ownerName;
  ownerId = other.ownerId;
  ownerType = other.ownerType;
  tag = other.tag;
  kind = other.kind;
  shared = other.shared;
  other.text = nullptr;
  other.name = nullptr;
  other.ownerName = nullptr;
  other.shared = 0;
}

int CodeItem::setOwner(int type, int id, int codeTag, const char* owner, int codeKind) {
  // Reported as success, although an engine stores none of the identity.
  if (kernelIsEngine()) return 1;
  tag = (int16_t)codeTag;
  kind = (int16_t)codeKind;
  ownerType = (int16_t)type;
  ownerId = id;
  replaceHeap(ownerName, owner);
  // An id of 0 passes here, but getText needs at least 1 before it adds markers.
  if (omitCode || id >= 0) return 1;
  kernelLog("CodeItem type: %d (%s) tag %d id == -1!\n", type, getTypeName(type), codeTag);
  return 0;
}

int CodeItem::attachTo(BaseItem* object, int codeTag, const char* suffix, int codeKind) {
  if (kernelIsEngine()) return 1;
  // With no object the identity becomes type 0 and id -1. That is logged and returns 0 unless
  // omitCode is set, and the suffix alone becomes the owner name.
  if (object == nullptr) return setOwner(0, -1, codeTag, suffix, codeKind);
  std::string owner = object->name ? object->name : "";
  if (suffix != nullptr) {
    owner += ".";
    owner += suffix;
  }
  return setOwner(object->type, object->id, codeTag, owner.c_str(), codeKind);
}

// The old text is freed first, so newText must not point into this item. It must also be writable,
// since it is normalised in place. The comparison with defaultText happens before that, on the
// exact characters the caller passed.
void CodeItem::setText(char* newText, const char* defaultText) {
  freeText();
  if (newText == nullptr || strlen(newText) <= 1) return;
  if (defaultText != nullptr && strcmp(newText, defaultText) == 0) return;
  textNormalize(newText);
  setTextOwned(heapCopy(newText));
}

// Markers are added only for those missing, so a text that already carries both comes back
// unchanged. With type 32, id 5, tag 2 and owner "door.init" the first line starts "//@@ BEGIN 32
// 5 2 (door.init)". The stored text is not modified.
const char* CodeItem::getText() {
  if (text == nullptr) return "";
  if (kernelIsEngine() || !codeMarkers || ownerType == 0 || ownerId < 1) return text;
  const char* owner = ownerName ? ownerName : "NULL";
  std::string begin = "//@@ BEGIN " + std::to_string(ownerType) + " " + std::to_string(ownerId) +
                      " " + std::to_string(tag) + " (" + owner + ") ----------- Do not remove!\n";
  std::string end = std::string("\n//@@ END ") + getTypeName(ownerType) + " (" + owner +
                    ") ----------- Do not remove!\n";
  bool hasBegin = strFind(kBeginMarker, text, 0) != nullptr;
  bool hasEnd = strFind(kEndMarker, text, 0) != nullptr;
  if (hasBegin && hasEnd) return text;
  std::string wrapped;
  if (!hasBegin) wrapped += begin;
  wrapped += text;
  if (!hasEnd) wrapped += end;
  // The local string ends with this function, so a duplicate is returned.
  return strDup(wrapped.c_str());
}

int CodeItem::isBlank() {
  if (text == nullptr) return 1;
  // Works on what remains after comments are removed, so a part holding only a commented-out
  // method counts as blank.
  const char* stripped = strStripComments(text, 0);
  if (stripped == nullptr) return 1;
  for (const char* p = stripped; *p; p++)
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return 0;
  return 1;
}

void CodeItem::copyTo(CodeItem* target) {
  if (target == nullptr || target == this) return;
  // A text the target only borrows belongs to another holder: it is dropped, not freed.
  target->freeText();
  // A borrowed source text becomes an owned copy in the target, which is why shared is cleared
  // next. The target's owner fields stay as they were.
  target->text = heapCopy(text);
  target->shared = 0;
  replaceHeap(target->name, name);
}

// Returns the number found whether or not it replaces, so a call with replace 0 serves as a plain
// search. An engine reports 0.
int CodeItem::searchReplace(const char* pattern, const char* replacement, int replace) {
  if (kernelIsEngine() || text == nullptr || pattern == nullptr || pattern[0] == '\0') return 0;
  if (strstr(text, pattern) == nullptr) return 0;
  int count = strCountPattern(text, pattern);
  if (replace && count > 0) {
    std::string replaced = strReplaceAll(pattern, replacement ? replacement : "", text);
    // setText frees the item's text and normalises its argument in place, so the result must live
    // in a separate writable buffer. Its length rule applies too: deleting "a" from "ab" leaves
    // one character, and the item ends up empty.
    std::string buffer = replaced;
    setText(&buffer[0], nullptr);
  }
  return count;
}

// Unlike searchReplace, this also runs in an engine, stores the result without normalising it, and
// returns 1 however many places changed. A one-character result is kept.
int CodeItem::replaceText(const char* pattern, const char* replacement) {
  if (text == nullptr || pattern == nullptr || pattern[0] == '\0') return 0;
  if (strFind(pattern, text, 0) == nullptr) return 0;
  std::string replaced = strReplaceAll(pattern, replacement ? replacement : "", text);
  setTextOwned(heapCopy(replaced.c_str()));
  return 1;
}

int CodeItem::differs(const char* other) { return strEqual(other, text) ? 0 : 1; }

int CodeItem::countLines() {
  if (text == nullptr) return 0;
  // Counts newlines plus one, so "a\nb" and "a\n" both give 2, and an empty but non-null text
  // gives 1.
  int lines = 1;
  for (const char* p = text; *p; p++)
    if (*p == '\n') lines++;
  return lines;
}

int CodeItem::maxLineLength() {
  if (text == nullptr) return 0;
  int longest = 0;
  int current = 0;
  for (const char* p = text; *p; p++) {
    if (*p == '\n') {
      if (current > longest) longest = current;
      current = 0;
    } else {
      current++;
    }
  }
  return longest;
}

// The sequence here is what read expects; changing one means changing the other and testing the
// file version. With omitCode the block is empty but the lines after it remain, so the record
// keeps its shape.
int CodeItem::write(FILE* f) {
  if (f == nullptr) return 0;
  fileWriteText(f, omitCode ? nullptr : text);
  fileWriteString(f, name);
  fprintf(f, "%d\t%d\t%d\n", ownerId, ownerType, tag);
  fileWriteString(f, ownerName);
  return ferror(f) ? 0 : 1;
}

int CodeItem::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // Everything is read into locals first. Each failure below frees the block and returns with the
  // item untouched.
  char* block = nullptr;
  if (!readBlock(f, &block)) return 0;
  std::string readName;
  std::string readOwner;
  int readId = 0;
  short readType = 0;
  short readTag = 0;
  // Owner fields came in at 546 and the name at 557, so files of versions 546 to 556 have an owner
  // line but no name.
  bool hasName = version >= 557;
  bool hasOwner = version >= 546;
  if (hasName && !dbReadToken(f, readName)) {
    kernelReport("cannot read code item: file ends before its name line\n");
    free(block);
    return 0;
  }
  if (hasOwner) {
    if (fscanf(f, "%d\t%hd\t%hd\n", &readId, &readType, &readTag) != 3 ||
        !dbReadToken(f, readOwner)) {
      kernelReport("cannot read code item <%s>: owner line missing or cut short\n",
                   readName.c_str());
      free(block);
      return 0;
    }
  }

  // The record is complete: replace the item's contents.
  freeText();
  free(ownerName);
  ownerName = nullptr;
  free(name);
  name = nullptr;
  kind = 0;
  if (hasName) name = heapCopy(readName.c_str());
  // For versions below 546 the id, type and tag keep their earlier values, while ownerName has
  // already been cleared above.
  if (hasOwner) {
    ownerId = readId;
    ownerType = readType;
    tag = readTag;
    ownerName = heapCopy(readOwner.c_str());
  }
  if (block == nullptr) return 1;
  // An engine keeps the block exactly as read, with no upgrades or marker removal. The block
  // itself is handed over, so it is not freed on this path.
  if (kernelIsEngine()) {
    setTextOwned(block);
    return 1;
  }
  char* result = codeFromFile(block, version);
  free(block);
  setTextOwned(result);
  return 1;
}

char* codeFromFile(const char* text, int version) {
  if (text == nullptr) return nullptr;
  std::string upgraded = text;
  upgradeCode(upgraded, version);
  char* result = heapCopy(upgraded.c_str());
  if (result != nullptr) {
    // Whole lines are deleted in place, so markers that getText wrapped round a text do not pile
    // up when it is saved and read back. The lines only shrink the text, so the heap copy is large
    // enough.
    strDeleteLinesWith(kBeginMarker, result, 1);
    strDeleteLinesWith(kEndMarker, result, 1);
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// CodeParts

CodeParts::CodeParts() = default;

CodeParts::CodeParts(CodeParts* source) {
  if (source != nullptr) source->copyTo(this);
}

CodeParts::~CodeParts() { CodeParts::clear(); }

// Only the texts go; item names and owner identities stay until the items are destroyed.
void CodeParts::clear() {
  include.freeText();
  init.freeText();
  source.freeText();
  variables.freeText();
  inlineCode.freeText();
}

void CodeParts::copyTo(CodeParts* target) {
  if (target == nullptr || target == this) return;
  target->root.mark = 0;
  // The copy points at the same owner object. The items' identities are not copied, so a copy for
  // another object needs setTags or tagOwner.
  target->owner = owner;
  target->callbackKind = callbackKind;
  CodeItem* from[5] = {&include, &init, &source, &variables, &inlineCode};
  CodeItem* to[5] = {&target->include, &target->init, &target->source, &target->variables,
                     &target->inlineCode};
  for (int i = 0; i < 5; i++) {
    // In an engine the target's texts and names are emptied instead of copied, even when this
    // object holds code.
    if (kernelIsEngine()) {
      to[i]->freeText();
      free(to[i]->name);
      to[i]->name = nullptr;
    } else {
      from[i]->copyTo(to[i]);
    }
  }
}

// Tests the text field itself, because getText turns a missing text into "" and would hide it. The
// default comes from a virtual method, so a derived class can supply its own.
const char* CodeParts::getInclude() {
  return include.text ? include.getText() : defaultInclude();
}
const char* CodeParts::getInit() { return init.text ? init.getText() : defaultInit(); }
const char* CodeParts::getSource() { return source.text ? source.getText() : defaultSource(); }
const char* CodeParts::getVariables() {
  return variables.text ? variables.getText() : defaultVariables();
}
const char* CodeParts::getInline() {
  return inlineCode.text ? inlineCode.getText() : defaultInline();
}

const char* CodeParts::defaultInclude() {
  return strDup(CODE_DEFAULT_INCLUDE);
}
const char* CodeParts::defaultSource() {
  return strDup(CODE_DEFAULT_SOURCE);
}
const char* CodeParts::defaultVariables() {
  return strDup(CODE_DEFAULT_VARIABLES);
}
const char* CodeParts::defaultInline() {
  return strDup(CODE_DEFAULT_INLINE);
}

const char* CodeParts::defaultInit() {
  // snprintf cuts anything beyond 799 characters. The instance template already takes over 700, so
  // lengthening it may mean raising this size.
  const int size = 800;
  char* out = strGetNew(size);
  if (out == nullptr) return "";
  // Kind 32 takes the instance template, printed as plain data. Any other kind uses the callback
  // template as the format: 33 fills in "EXIT", and the initial -1 gives "CLEAN".
  if (callbackKind == 32)
    snprintf(out, size, "%s", codeInstanceTemplate());
  else
    snprintf(out, size, codeCallbackTemplate(), callbackKind == 33 ? "EXIT" : "CLEAN");
  return out;
}

namespace {
// Sets a part: in an engine the part is only emptied; otherwise setText with the default.
void setPart(CodeItem& part, char* text, const char* defaultText) {
  if (kernelIsEngine()) {
    part.freeText();
    return;
  }
  // The default arrives as a temporary string, so it is copied to stay valid throughout setText.
  std::string def = defaultText ? defaultText : "";
  part.setText(text, def.c_str());
}
}  // namespace

void CodeParts::setInclude(char* text) { setPart(include, text, defaultInclude()); }
// The text is compared with the default for the current callbackKind, so set the kind first. A
// part left empty this way follows the kind later: getInit builds the template anew at each call.
void CodeParts::setInit(char* text) { setPart(init, text, defaultInit()); }
void CodeParts::setSource(char* text) { setPart(source, text, defaultSource()); }
void CodeParts::setVariables(char* text) { setPart(variables, text, defaultVariables()); }
void CodeParts::setInline(char* text) { setPart(inlineCode, text, defaultInline()); }

void CodeParts::setTags(int type, int id, const char* objectName) {
  static const char* const parts[5] = {"include", "init", "source", "variables", "inline"};
  // Position decides both the tag and the name, so the two arrays must stay in step. For "door"
  // the second item gets tag 2 and "door.init". This order is not the one used in the file.
  CodeItem* items[5] = {&include, &init, &source, &variables, &inlineCode};
  for (int i = 0; i < 5; i++) {
    std::string owner = objectName ? std::string(objectName) + "." + parts[i] : parts[i];
    items[i]->setOwner(type, id, i + 1, owner.c_str(), 0);
  }
}

void CodeParts::tagOwner(BaseItem* object, const char* suffix) {
  if (object == nullptr) {
    setTags(0, -1, nullptr);
    return;
  }
  std::string objectName = object->name ? object->name : "";
  // A comma joins the suffix, since setTags adds a dot and the part name: object "door" with
  // suffix "open" gives "door,open.include".
  if (suffix != nullptr) {
    objectName += ",";
    objectName += suffix;
  }
  setTags(object->type, object->id, objectName.c_str());
}

int CodeParts::searchReplace(const char* pattern, const char* replacement, int replace) {
  return include.searchReplace(pattern, replacement, replace) +
         init.searchReplace(pattern, replacement, replace) +
         source.searchReplace(pattern, replacement, replace) +
         variables.searchReplace(pattern, replacement, replace) +
         inlineCode.searchReplace(pattern, replacement, replace);
}

int CodeParts::replaceText(const char* pattern, const char* replacement) {
  // Each call adds 0 or 1, so the result is the number of parts changed, from 0 to 5, not the
  // number of occurrences.
  return include.replaceText(pattern, replacement) + init.replaceText(pattern, replacement) +
         source.replaceText(pattern, replacement) + variables.replaceText(pattern, replacement) +
         inlineCode.replaceText(pattern, replacement);
}

const char* CodeParts::getOwnerName() {
  return owner != nullptr && owner->name != nullptr ? owner->name : "";
}

int CodeParts::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", callbackKind);
  int ok = include.write(f);
  // "&=" does not short-circuit, so the later parts are still written after a failure and the
  // result remembers it.
  ok &= variables.write(f);
  ok &= inlineCode.write(f);
  ok &= init.write(f);
  ok &= source.write(f);
  return ok && !ferror(f) ? 1 : 0;
}

int CodeParts::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  int kindRead = -1;
  if (fscanf(f, "%d\n", &kindRead) != 1) {
    kernelReport("cannot read code parts: callback kind line missing; parts unchanged\n");
    return 0;
  }
  // Reads into temporary items, so a fault in the last part leaves the first four unchanged as
  // well; their destructors free what had been read.
  CodeItem parts[5];   // include, variables, inline, init, source
  bool withInline = version >= 20;
  for (int i = 0; i < 5; i++) {
    if (i == 2 && !withInline) continue;
    if (!parts[i].read(f, version)) {
      kernelReport("cannot read code parts: part %d of 5 cut short; parts unchanged\n", i + 1);
      return 0;
    }
  }
  callbackKind = kindRead;
  // takeFrom also replaces the owner fields. Files older than 546 carry none, so the parts then
  // have id 0 and type 0 until setTags or tagOwner is called again.
  include.takeFrom(parts[0]);
  variables.takeFrom(parts[1]);
  // Before version 20 there is no inline block, and the part keeps the text it had.
  if (withInline) inlineCode.takeFrom(parts[2]);
  init.takeFrom(parts[3]);
  source.takeFrom(parts[4]);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// DisplayCode

DisplayCode::~DisplayCode() { clear(); }

// The default functions are forgotten too, so setDefaults must be called again if they are needed
// after a clear.
void DisplayCode::clear() {
  sim.freeText();
  gui.freeText();
  simDefault = nullptr;
  guiDefault = nullptr;
}

void DisplayCode::setDefaults(DefaultText simText, DefaultText guiText) {
  simDefault = simText;
  guiDefault = guiText;
}

void DisplayCode::setOwner(int id, const char* ownerName) {
  std::string simName = ownerName ? std::string(ownerName) + ".sim" : "sim";
  std::string guiName = ownerName ? std::string(ownerName) + ".gui" : "gui";
  // The result of setOwner is ignored: a negative id is logged there but still stored.
  sim.setOwner(TT_DsplCode, id, 10, simName.c_str(), 0);
  gui.setOwner(TT_DsplCode, id, 11, guiName.c_str(), 0);
}

void DisplayCode::copyTo(DisplayCode* target) {
  if (target == nullptr || target == this) return;
  sim.copyTo(&target->sim);
  gui.copyTo(&target->gui);
  target->simDefault = simDefault;
  target->guiDefault = guiDefault;
}

int DisplayCode::searchReplace(const char* pattern, const char* replacement, int replace) {
  return sim.searchReplace(pattern, replacement, replace) +
         gui.searchReplace(pattern, replacement, replace);
}

int DisplayCode::write(FILE* f) {
  int ok = sim.write(f);
  ok &= gui.write(f);
  return ok;
}

int DisplayCode::read(FILE* f, int version) {
  CodeItem simRead;
  CodeItem guiRead;
  if (!simRead.read(f, version)) return 0;
  // Both blocks must be read before either is taken over, so a cut-short gui block leaves sim
  // unchanged too. Below version 25 gui is not touched at all.
  if (version >= 25 && !guiRead.read(f, version)) return 0;
  sim.takeFrom(simRead);
  if (version >= 25) gui.takeFrom(guiRead);
  return 1;
}
