/*
 * Turns one annotated C++ member declaration into an editable variable with type, default, limits
 * and perhaps a nested set, then checks, saves and restores its value and carries it to and from
 * the database file. Parsing takes the name first and then the annotations, which may build a
 * nested UsrInterface whose own variables are parsed the same way. An empty value stands for "use
 * the default" when a value is shown or synchronised. Operations on a structured variable are
 * handed down to its nested set, while touch reports a change upwards to the owning class and its
 * set. The functions write and read must keep the same field order, with read also branching on
 * the file's version.
 */
#include "dbobj/interface_variable.h"

#include "core/kernel_flavour.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/code_text.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "dbobj/base.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"

namespace {

// The interfaces being built from INTF tags, outermost first (each level parses the
// declarations of the interface it names). A name met again, or a chain deeper than the
// limit, means that the declarations refer back to themselves.
constexpr int kMaxNesting = 16;
// Shared by every variable being parsed: parseAnnotations pushes a name before it fills a nested
// set and pops it afterwards. A return added between the two would leave the name behind, and
// later uses of that interface would be left unfilled.
std::vector<std::string> interfacesBeingBuilt;

bool isBeingBuilt(const char* intf) {
  for (const std::string& n : interfacesBeingBuilt)
    if (n == intf) return true;
  return false;
}

// Messages of checkValue are cut to this many characters.
constexpr size_t kMessageWidth = 149;
constexpr size_t kItemRoom = 512;   // a field of strExplode (at most 511 characters) and its end

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A message of checkValue made in place: what goes beyond its width is cut.
struct CutMessage {
  // Holds kMessageWidth characters and the terminator; the operator ends the text after each part,
  // so it is a valid string at every stage.
  char text[kMessageWidth + 1] = "";
  size_t length = 0;
  CutMessage& operator<<(const char* part) {
    for (; *part != '\0' && length < kMessageWidth; part++) text[length++] = *part;
    text[length] = '\0';
    return *this;
  }
};

// The first line of a text, without its line end.
std::string firstLine(const char* text) {
  if (text == nullptr) return std::string();
  size_t n = std::strcspn(text, "\n");
  std::string line(text, n);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Made with malloc because the result goes into a field that freeHeapParts releases with
// std::free. The size + 1 bytes copied include the terminator of the string; null when memory runs
// out.
char* heapCopy(const std::string& s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, s.data(), s.size() + 1);
  return out;
}

// "max_speed" -> "Max Speed": trimmed, '_' as spaces, every word capitalised.
std::string nameInWords(const char* name) {
  std::string t = trimBlanks(name);
  for (char& c : t)
    if (c == '_') c = ' ';
  const char* cap = strCapitalizeWords(t.c_str());
  return cap ? cap : "";
}

std::string withoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Takes four pointers whatever the format asks for: fscanf ignores arguments beyond its
// conversions, so the unused ones may be null. The count must equal the number of conversions,
// otherwise a good line is reported as malformed.
int readInts(FILE* f, const char* format, int count, int* a, int* b, int* c, int* d) {
  return fscanf(f, format, a, b, c, d) == count;
}

// Takes the pointer by reference and nulls it, so the variable is not left pointing to a deleted
// set and a second call does nothing.
void deleteNested(UsrInterface*& nested) {
  if (nested == nullptr) return;
  nested->clear(ALL);
  delete nested;
  nested = nullptr;
}

struct KindWord {
  const char* word;
  int kind;
};
// The words must be in lower case, because variableKindOf lowers its input before comparing.
// Several spellings may share one kind.
const KindWord kKindWords[] = {
    {"color", 1},           {"curve", 2},           {"curves", 2},
    {"ent-x", 3},           {"ent_x", 3},           {"ent-y", 4},
    {"ent_y", 4},           {"ent-z", 5},           {"ent_z", 5},
    {"ent-speed", 6},       {"ent_speed", 6},       {"ent-heading", 7},
    {"ent_heading", 7},     {"trajectory", 8},      {"path", 9},
    {"point", 10},          {"road", 11},           {"zone", 12},
    {"zones", 12},          {"entity", 13},         {"ent-logics", 14},
    {"ent_logics", 14},     {"ent-knowledge", 15},  {"ent_knowledge", 15},
    {"ent-components", 16}, {"ent_components", 16}, {"text", 17},
    {"string", 17},         {"formation", 18},      {"null", 19},
    {"chart", 20},          {"ent-datamodels", 21}, {"ent_datamodels", 21},
    {"flight-plan", 22},    {"fplan", 22},          {"search-pattern", 23},
    {"orbit", 24},          {"file", 25},           {"bool", 26},
    {"boolean", 26},        {"number", 27},         {"value", 27},
    {"filedef", 28},        {"mesh", 30},           {"catalog", 31},
};

}  // namespace

// Only spaces and tabs are trimmed, not line ends. For a text made of blanks the first scan stops
// at the terminator and the result is empty, as it is for null.
std::string trimBlanks(const char* text) {
  if (text == nullptr) return std::string();
  const char* b = text;
  while (isBlank(*b)) b++;
  const char* e = b + std::strlen(b);
  while (e > b && isBlank(e[-1])) e--;
  return std::string(b, (size_t)(e - b));
}

// Cuts to size - 1 characters and ends the field in each case; null counts as "". With a size of
// 80, 79 characters are kept. The move allows text to lie inside the field itself, but bytes after
// the terminator keep their old content.
void copyField(char* field, int size, const char* text) {
  if (field == nullptr || size <= 0) return;
  if (text == nullptr) text = "";
  size_t n = strnlen(text, (size_t)size - 1);
  std::memmove(field, text, n);
  field[n] = '\0';
}

// Gives 0 when there is no word and -1 for a word that is not in the table, so the two cases stay
// distinct. "Ent-X" is lowered to "ent-x" and gives 3.
int variableKindOf(const char* word) {
  if (word == nullptr || word[0] == '\0') return 0;
  std::string lower = word;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  for (const KindWord& k : kKindWords)
    if (lower == k.word) return k.kind;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Declaration parsing

const char* declMemberName(const char* line) {
  // The name is the last word before the first ';' or '['. For "float speed[3];" the scan stops at
  // '[' and walks back over "speed". A line that reaches its end without either mark gives "".
  const char* s = strStripComments(line, 0);
  if (s == nullptr) return strDup("");
  const char* end = s;
  while (*end && *end != '\n' && *end != ';' && *end != '[') end++;
  if (*end != ';' && *end != '[') return strDup("");
  const char* p = end;
  while (p > s && isBlank(p[-1])) p--;
  // Stopping at '*' and '&' as well as at blanks leaves those marks to the type: "char *title;"
  // gives "title".
  const char* stop = p;
  while (p > s && !isBlank(p[-1]) && p[-1] != '*' && p[-1] != '&' && p[-1] != '\n') p--;
  return strDupN(p, (int)(stop - p));
}

// The type is what stands before the member name, without its trailing blanks. With no member name
// found, the last word serves instead, so "int speed" without a semicolon still gives "int". The
// text "--error--" is returned when the name cannot be located in the line.
const char* declTypeName(const char* line) {
  const char* stripped = strStripComments(line, 0);
  std::string text = firstLine(stripped);
  std::string member = declMemberName(line);
  if (member.empty()) {
    const char* last = strLastWord(text.c_str());
    if (last == nullptr || last[0] == '\0') return strDup("");
    member = last;
  }
  const char* s = text.c_str();
  const char* start = s;
  while (isBlank(*start)) start++;
  const char* at = strFindWord(member.c_str(), s, 1);
  if (at == nullptr || at < start) return strDup("--error--");
  std::string type(start, (size_t)(at - start));
  while (!type.empty() && isBlank(type.back())) type.pop_back();
  const char* after = at + member.size();
  const char* semi = std::strchr(after, ';');
  const char* bracket = std::strchr(after, '[');
  // An array is recorded as a pointer: "float speed[3];" becomes "float*", which isPointer then
  // recognises by its last character. A bracket after the semicolon belongs to the annotations and
  // does not count.
  if (bracket != nullptr && (semi == nullptr || bracket < semi)) type += '*';
  return strDup(type.c_str());
}

// Returns a position inside path, not a copy: "set:class:speed" gives "class:speed". Without a
// colon it is the empty end of the path, and null only for a null path.
const char* pathTail(const char* path) {
  if (path == nullptr) return nullptr;
  const char* colon = std::strchr(path, ':');
  return colon ? colon + 1 : path + std::strlen(path);
}

// A path without a colon comes back whole and name is not compared, so a caller that needs the
// match must test for the colon first, as findPath does.
const char* pathBelow(const char* path, const char* name) {
  if (path == nullptr || name == nullptr) return nullptr;
  const char* colon = std::strchr(path, ':');
  if (colon == nullptr) return path;
  size_t n = (size_t)(colon - path);
  // Both tests are needed for an exact match: with the path "pos:x" the first three characters of
  // "position" agree, but name[3] is 'i' and the name is refused.
  if (std::strncmp(name, path, n) != 0 || name[n] != '\0') return nullptr;
  return colon + 1;
}

// ---------------------------------------------------------------------------------------------
// Construction, copy, destruction

Variable::Variable() = default;

Variable::Variable(const char* varName, const char* varValue) {
  copyField(name, sizeof(name), varName);
  copyField(label, sizeof(label), varName);
  copyField(value, sizeof(value), varValue);
}

// The cast is needed because copyTo is not const; it does not modify its source. Since copyTo
// first destroys the target, the owned pointers of the new object must already be null when this
// body runs.
Variable::Variable(const Variable& source) { const_cast<Variable&>(source).copyTo(this); }

Variable::~Variable() { destroy(); }

Variable* Variable::duplicate() { return new Variable(*this); }

// The four texts must come from malloc, calloc or an allocator that matches std::free. Nulling
// them lets this run again on the same object, as happens when a variable is read or copied into
// and later deleted.
void Variable::freeHeapParts() {
  std::free(allowed);
  std::free(comment);
  std::free(filePath);
  std::free(savedValue);
  allowed = comment = filePath = savedValue = nullptr;
}

// Releases only what the variable owns. The fixed fields and the link to the owner stay, so copyTo
// and read can use it to empty an object that lives on.
void Variable::destroy() {
  deleteNested(nested);
  freeHeapParts();
}

// Deep copy: the target's own heap texts and nested set are released first, then replaced by new
// ones. The owner link is copied as it stands, so the target refers to the source's class until
// the caller sets another.
void Variable::copyTo(Variable* target) {
  if (target == nullptr || target == this) return;
  target->destroy();
  target->index = -1;
  target->parseCount = parseCount;
  target->kind = kind;
  target->noSetter = noSetter;
  target->userSetter = userSetter;
  target->displayed = displayed;
  target->changed = changed;
  target->enabled = enabled;
  target->readOnly = readOnly;
  std::memcpy(target->name, name, sizeof(name));
  std::memcpy(target->cType, cType, sizeof(cType));
  std::memcpy(target->hint, hint, sizeof(hint));
  std::memcpy(target->unit, unit, sizeof(unit));
  std::memcpy(target->enumeration, enumeration, sizeof(enumeration));
  std::memcpy(target->label, label, sizeof(label));
  std::memcpy(target->value, value, sizeof(value));
  std::memcpy(target->defaultValue, defaultValue, sizeof(defaultValue));
  std::memcpy(target->setter, setter, sizeof(setter));
  std::memcpy(target->range, range, sizeof(range));
  target->owner = owner;
  target->allowed = allowed ? strAlloc(allowed) : nullptr;
  target->comment = comment ? strAlloc(comment) : nullptr;
  target->filePath = filePath ? strAlloc(filePath) : nullptr;
  // The saved value is an image of the whole value field, hence the copy of kValueSize bytes
  // instead of a string copy. If the allocation fails, the target simply has no saved value.
  if (savedValue != nullptr) {
    target->savedValue = static_cast<char*>(std::malloc(kValueSize));
    if (target->savedValue) std::memcpy(target->savedValue, savedValue, kValueSize);
  }
  if (nested != nullptr) {
    target->nested = new UsrInterface(nested->ownerObject, nested->name);
    nested->copyTo(target->nested);
    // Must follow the copy, because UsrInterface::copyTo gives the new set the owning variable of
    // the source set.
    target->nested->owningVariable = target;
  }
}

// ---------------------------------------------------------------------------------------------
// Parsing

const char* Variable::getTag(const char* tag, const char* text) {
  // Takes the text from the first occurrence of the tag up to the next ']': "DEF[" in "//&&
  // DEF[10] UNIT[m]" gives "10". A value therefore cannot contain ']', and an unclosed tag takes
  // the rest of the text. The tag is passed with its '[', and an absent one gives "", the same as
  // an empty one.
  if (tag == nullptr || text == nullptr) return strDup("");
  const char* at = std::strstr(text, tag);
  if (at == nullptr) return strDup("");
  at += std::strlen(tag);
  const char* close = std::strchr(at, ']');
  size_t n = close ? (size_t)(close - at) : std::strlen(at);
  return strDupN(at, (int)n);
}

bool Variable::hasTag(const char* tag, const char* text) {
  return tag != nullptr && text != nullptr && std::strstr(text, tag) != nullptr;
}

void Variable::parseDeclaration(const char* text) {
  const char* stripped = strStripBlockComments(text, 0);
  std::string decl = stripped ? stripped : "";
  // The name has to be set before the annotations are parsed, since the default setter name and
  // the default label are derived from it.
  copyField(name, sizeof(name), declMemberName(firstLine(decl.c_str()).c_str()));
  parseAnnotations(decl.c_str(), 1);
  changed = 0;
}

// Only the first line is used. With neither marker present the tag text is empty, so the flags,
// default, kind, range, unit and hint are reset, while the name and an existing label are kept.
void Variable::parseAnnotations(const char* text, int buildNested) {
  const std::string line = firstLine(text);
  copyField(cType, sizeof(cType), declTypeName(line.c_str()));
  const char* marker = std::strstr(line.c_str(), "//&&");
  if (marker == nullptr) marker = std::strstr(line.c_str(), "[!#");
  const std::string tags = marker ? marker : "";
  const char* t = tags.c_str();

  std::string set = getTag("SET[", t);
  // The member max_speed becomes "Max Speed" and then "setMaxSpeed". This runs before KEY[ can
  // replace the name, so the setter follows the declared member and not the key.
  if (set.empty() && !noSetter)
    set = "set" + withoutSpaces(nameInWords(name));
  copyField(setter, sizeof(setter), set.c_str());

  noSetter = hasTag("NOSET", t);
  userSetter = hasTag("USRSET", t) || hasTag("USERSET", t);
  displayed = hasTag("DSPL", t) || hasTag("DISPLAY", t);
  enabled = !hasTag("DISABLED", t);
  readOnly = hasTag("READONLY", t);

  setDefault(getTag("DEF[", t));

  std::string lbl = getTag("LBL[", t);
  if (!lbl.empty()) copyField(label, sizeof(label), lbl.c_str());
  std::string key = getTag("KEY[", t);
  if (!key.empty()) copyField(name, sizeof(name), key.c_str());
  // Comes after KEY[, so a missing label is made from the key when there is one. A label that is
  // already set survives a new parse.
  if (label[0] == '\0') copyField(label, sizeof(label), nameInWords(name).c_str());

  kind = variableKindOf(getTag("TYPE[", t));
  copyField(range, sizeof(range), getTag("MMX[", t));
  copyField(unit, sizeof(unit), getTag("UNIT[", t));
  copyField(hint, sizeof(hint), getTag("HINT[", t));

  std::string list = getTag("LIST[", t);
  // The old list is released before it is replaced. Null, not an empty text, marks a variable
  // without a list, and checkValue relies on this to go on to the range.
  std::free(allowed);
  allowed = list.empty() ? nullptr : heapCopy(list);
  copyField(enumeration, sizeof(enumeration), getTag("ENUM[", t));

  if (kind == VK_FILE || kind == VK_FILEDEF) {
    std::string folder = getTag("PATH[", t);
    if (folder.empty()) folder = getTag("DIR[", t);
    std::string file = getTag("FILE[", t);
    if (kind == VK_FILE) {
      std::string ext = getTag("EXT[", t);
      // For this kind the unit field holds the file extension without leading blanks and dots:
      // "EXT[.txt]" stores "txt". It replaces what UNIT[ gave, and is empty without an extension.
      size_t skip = ext.find_first_not_of(" .");
      copyField(unit, sizeof(unit), skip == std::string::npos ? "" : ext.c_str() + skip);
    }
    // The declared path is only a starting value: a path already set is kept. Folder "data" with
    // file "a.txt" gives "data/a.txt"; the folder alone gives "data/".
    if (filePath == nullptr && !(folder.empty() && file.empty()))
      setFilePath(folder.empty() ? file.c_str() : (folder + "/" + file).c_str());
  }

  char intf[80];
  std::string intfTag = getTag("INTF[", t);
  if (intfTag.empty()) intfTag = getTag("INTFC[", t);
  copyField(intf, sizeof(intf), intfTag.c_str());
  // A set built for another interface is dropped, also when the tag has gone. The tag was cut to
  // 79 characters like the name of the set, so long names still compare equal. An unnamed set
  // matches an absent tag and stays for the coordinate step below.
  if (nested != nullptr && std::strcmp(nested->name, intf) != 0) deleteNested(nested);
  if (intf[0] != '\0' && buildNested) {
    if (strEqualNoCase(intf, "coords") && std::strcmp(cType, "WCoord") != 0) return;
    if (nested == nullptr) {
      nested = new UsrInterface(nullptr, intf);
      nested->owningVariable = this;
    }
    if (isBeingBuilt(intf) || (int)interfacesBeingBuilt.size() >= kMaxNesting) {
      // Declarations that name their own interface (directly or through others) would
      // nest without end: the set is left unfilled.
      kernelReport("interface %s of %s refers back to itself (or nests more than %d levels); "
                   "nested set left unfilled\n", intf, name, kMaxNesting);
    } else {
      interfacesBeingBuilt.push_back(intf);
      BaseObj* model = interfaceServices()->findModelObject(ALL, intf);
      if (model != nullptr) {
        nested->addFromObject(model);
        // The same DEF[ text that was stored as this variable's default is read here as a
        // "name(value)" list for the members of the nested set.
        if (strFind("DEF[", t, 0) != nullptr) nested->applyDefaults(getTag("DEF[", t));
      } else {
        nested->addClassHeader(intf, cType);
      }
      interfacesBeingBuilt.pop_back();
    }
  }

  if (strEqualNoCase(cType, "Coord2D") || strEqualNoCase(cType, "Coord3D")) {
    if (nested == nullptr) {
      nested = new UsrInterface(nullptr, nullptr);
      nested->owningVariable = this;
    }
    // A nested set of the coordinate type (unnamed) is refreshed; a named one came from INTF.
    if (nested->name[0] == '\0') nested->addPredefined(strEqualNoCase(cType, "Coord2D")
                                                           ? "Coord2D" : "Coord3D");
  }
  parseCount++;
}

// ---------------------------------------------------------------------------------------------
// Values

int Variable::setValue(const char* text) {
  // Returns 1 only when the text was stored. Outside an engine a boolean holding "true" is left
  // alone when the new text means the same. An empty boolean skips that test, so that a first
  // "false" is stored and not taken for "no value".
  std::string t = trimBlanks(text);
  // An engine treats every value as plain text: "1" and "true" differ.
  if (isBool() && value[0] != '\0' && !kernelIsEngine()) {
    if (strSameTruth(value, t.c_str()) || t == value) return 0;
  } else if (t == value) {
    return 0;
  }
  copyField(value, sizeof(value), t.c_str());
  bumpDesignRevision();
  return 1;
}

int Variable::setDefault(const char* text) {
  // Unlike setValue it does not compare first: each call raises the design revision and returns 1,
  // even for the same text.
  copyField(defaultValue, sizeof(defaultValue), trimBlanks(text).c_str());
  bumpDesignRevision();
  return 1;
}

void Variable::writeValue(FILE* f) {
  // Outside an engine booleans are written in one form, so a stored "1" goes to the file as
  // "true". An empty value stays empty, which keeps it distinct from false.
  if (isBool() && value[0] != '\0' && !kernelIsEngine())
    fileWriteString(f, strMeansTrue(value) ? "true" : "false");
  else
    fileWriteString(f, value);
}

// Checks the given text, not the stored value, and returns null when it is acceptable; blank text
// is accepted. A list of allowed values decides alone: the range is looked at only when there is
// no list.
const char* Variable::checkValue(const char* text) {
  // The text without its blanks, copied only when long (the entities' checks run with every
  // frame of the map view).
  const char* b = text != nullptr ? text : "";
  while (isBlank(*b)) b++;
  const char* e = b + std::strlen(b);
  while (e > b && isBlank(e[-1])) e--;
  if (e == b) return nullptr;
  char shortText[256];
  std::string longText;
  // This local hides the member of the same name for the rest of the method.
  const char* value = shortText;
  if (size_t(e - b) < sizeof shortText) {
    std::memcpy(shortText, b, size_t(e - b));
    shortText[e - b] = '\0';
  } else {
    longText.assign(b, size_t(e - b));
    value = longText.c_str();
  }
  if (allowed != nullptr) {
    // Each item of the list, "value" or "name=value", compared in place: the fields
    // strExplode(allowed, ',', 1) gives.
    bool found = false;
    char field[kItemRoom];
    size_t length = 0;
    // Either side of an item is accepted: for "Red=1" both "Red" and "1" match. An item without
    // '=' is compared whole. Blanks around the item and before '=' are dropped, but those just
    // after '=' remain. Once a match is found, later fields are skipped.
    auto compare = [&]() {
      if (found || length == 0) return;
      const char* b = field;
      const char* e = field + length;
      while (b < e && isBlank(*b)) b++;
      while (e > b && isBlank(e[-1])) e--;
      char item[kItemRoom];
      const size_t n = static_cast<size_t>(e - b);
      std::memcpy(item, b, n);
      item[n] = '\0';
      char* eq = std::strchr(item, '=');
      const char* after = eq ? eq + 1 : item;
      char before[kItemRoom];
      const char* be = eq ? eq : item + n;
      while (be > item && isBlank(be[-1])) be--;
      std::memcpy(before, item, static_cast<size_t>(be - item));
      before[be - item] = '\0';
      found = strEqual(after, value) || strEqual(before, value) || strSameTruth(value, after);
    };
    for (const char* p = allowed; *p != '\0' && length < kItemRoom - 1; p++) {
      const char c = *p;
      if (c == ',' || c == '\t') {   // a field ends; runs of commas make no empty fields
        compare();
        length = 0;
        continue;
      }
      if (c == '\n' || (c == ' ' && length == 0)) continue;
      field[length++] = c;
    }
    compare();   // the last field (or one cut at 511 characters, the rest ignored)
    if (found) return nullptr;
    // The message is made in place, cut to its width (a design whose value is refused is
    // checked again with every change of the design).
    CutMessage message;
    message << label << ": " << value << " not in ";
    // A list longer than 100 characters is replaced by the type name, which leaves room for the
    // label and the refused value within the message width.
    if (std::strlen(allowed) <= 100)
      message << "[" << allowed << "]";
    else
      message << cType;
    return strDup(message.text);
  }
  if (range[0] != '\0') {
    // With the range "0,100" lo starts at "0" and hi at "100". The text "150" is greater than 100
    // and is refused, while 0 and 100 themselves pass. Types other than the five named below are
    // not checked.
    const char* comma = std::strrchr(range, ',');
    if (comma == nullptr) return nullptr;  // no "min,max": nothing to check against
    // The bounds are read in place: a number's scan stops at the comma.
    const char* lo = range;
    const char* hi = comma + 1;
    bool outside = false;
    if (strEqual(cType, "short") || strEqual(cType, "int") || strEqual(cType, "long")) {
      long v = std::atol(value);
      outside = v < std::atol(lo) || v > std::atol(hi);
    } else if (strEqual(cType, "float") || strEqual(cType, "double")) {
      double v = std::atof(value);
      // Written as "not inside" instead of "below or above", so that a NaN, for which both
      // comparisons are false, counts as outside.
      outside = !(std::atof(lo) <= v && v <= std::atof(hi));
    }
    if (outside) {
      CutMessage message;
      message << label << "(" << value << ") is outbound [" << range << "]";
      return strDup(message.text);
    }
  }
  return nullptr;
}

const char* Variable::describe() {
  return strDup((std::string("default= ") + cType + " " + unit + " {" + defaultValue + "} [" +
              range + "]").c_str());
}

const char* Variable::getHint() {
  return strDup((std::string(hint) + " default= " + defaultValue).c_str());
}

// A structured variable shows the values of its first class only. Otherwise the result points into
// this object, so it changes with the next change of that field.
const char* Variable::getDisplayValue() {
  if (nested != nullptr) {
    CInterface* first = nested->get(nullptr);
    return first ? first->getValuesText() : "";
  }
  return value[0] != '\0' ? value : defaultValue;
}

const char* Variable::getFullName() {
  if (owner == nullptr) return strDup(name);
  return strDup((std::string(owner->getFullName()) + "::" + name).c_str());
}

// Changes defaults, not values. If the other variable has an empty value and the default "5", this
// default becomes "5". A structured variable facing a plain one is left as it is.
void Variable::syncWith(Variable* other) {
  if (other == nullptr || other == this) return;
  if (nested != nullptr) {
    if (other->nested != nullptr) nested->syncWith(other->nested);
    return;
  }
  // The other variable's effective value (its value, else its default) becomes the default.
  const char* wanted = other->value[0] != '\0' ? other->value : other->defaultValue;
  if (!strEqual(wanted, defaultValue)) setDefault(wanted);
}

// The plain value is taken only when the names are equal, and an empty one is taken too. Nested
// sets are matched without regard to the names of the two variables.
void Variable::copyValueFrom(Variable* other) {
  if (other == nullptr || other == this) return;
  if (std::strcmp(name, other->name) == 0) setValue(other->value);
  if (nested != nullptr && other->nested != nullptr) nested->copyValuesFrom(other->nested);
}

void Variable::updateFromEntity(BaseItem* entity) {
  // The test needs the entity kinds to be consecutive, from x (3) to heading (7), which the
  // default case covers. When no runtime state is available the value stays as it was.
  if (kind >= VK_ENT_X && kind <= VK_ENT_HEADING) {
    EntityRuntimeState state;
    if (interfaceServices()->entityRuntimeState(entity, &state)) {
      double v = 0.0;
      switch (kind) {
        case 3: v = state.x; break;
        case 4: v = state.y; break;
        case 5: v = state.z; break;
        case 6: v = state.speed; break;
        default: v = state.heading; break;
      }
      setValue(convFloatToStr(v, -1));
    }
  }
  if (nested != nullptr) nested->updateFromEntity(entity);
}

void Variable::ensureLabel() {
  if (label[0] == '\0') copyField(label, sizeof(label), name);
}

// Records an edit on the variable, its class and the set holding that class, and goes no further:
// an enclosing set is not counted here. Since setValue raises only the design revision, a caller
// that wants the edit counted must call this as well.
void Variable::touch() {
  changed++;
  bumpDesignRevision();
  if (owner == nullptr) return;
  owner->changeCount++;
  if (owner->owner != nullptr) {
    owner->owner->changeCount++;
    owner->owner->lastChanged = this;
  }
}

// Keeps one level: a second save overwrites the first. An empty value is saved like any other, so
// restoring can bring back "no value".
void Variable::saveValue() {
  if (savedValue == nullptr) savedValue = static_cast<char*>(std::calloc(kValueSize, 1));
  if (savedValue != nullptr) std::memcpy(savedValue, value, kValueSize);
  if (nested != nullptr) nested->saveValues();
}

void Variable::restoreValue() {
  if (savedValue != nullptr) {
    // Goes through setValue, so outside an engine a boolean whose current text has the same truth
    // as the saved one keeps its current text. The copy is then freed, and a second restore
    // changes nothing.
    setValue(savedValue);
    std::free(savedValue);
    savedValue = nullptr;
  }
  if (nested != nullptr) nested->restoreValues();
}

void Variable::setFilePath(const char* path) {
  // Returning here also protects a call made with filePath itself, whose text would otherwise be
  // freed before it is copied.
  if (path != nullptr && filePath != nullptr && strEqual(path, filePath)) return;
  std::free(filePath);
  filePath = path ? strAlloc(path) : nullptr;
}

bool Variable::hasInterface(const char* setName) {
  return nested != nullptr && setName != nullptr && std::strcmp(nested->name, setName) == 0;
}

CInterface* Variable::firstNested() {
  return nested != nullptr && nested->classes.nbElem() > 0 ? nested->classes[0] : nullptr;
}

// For the variable "pos", the path "pos:x" looks up "x" in the nested set. A path without a colon
// must be the exact name of this variable; nested members are not searched for it.
Variable* Variable::findPath(const char* path) {
  if (path == nullptr) return nullptr;
  if (std::strchr(path, ':') == nullptr) return std::strcmp(name, path) == 0 ? this : nullptr;
  const char* rest = pathBelow(path, name);
  return rest != nullptr && nested != nullptr ? nested->findPath(rest) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Type tests

bool Variable::typeHasWord(const char* word) {
  // The declared type is tested first, then the C++ type the HLA service maps it to. The pointer
  // comparison avoids testing the same text twice.
  if (strIsWordOf(cType, word)) return true;
  const char* mapped = interfaceServices()->hlaCppType(cType);
  return mapped != nullptr && mapped != cType && strIsWordOf(mapped, word);
}

bool Variable::isInteger() {
  if (strIsWordOf(cType, "_int32") || strIsWordOf(cType, "_int64")) return true;
  return typeHasWord("byte") || typeHasWord("short") || typeHasWord("int") ||
         typeHasWord("long");
}
// The declared kind is enough: TYPE[bool] makes a variable boolean whatever its C++ type, and this
// decides how values are compared and written.
bool Variable::isBool() { return kind == VK_BOOL || typeHasWord("bool"); }
bool Variable::isChar() { return typeHasWord("char"); }
bool Variable::isReal() { return typeHasWord("float") || typeHasWord("double"); }
bool Variable::isString() { return typeHasWord("string") || typeHasWord("std::string"); }
bool Variable::isCharPointer() { return kind == VK_TEXT || typeHasWord("char*"); }
bool Variable::isWString() { return typeHasWord("wstring"); }
bool Variable::isPointer() {
  // The test for an empty type keeps the index from falling before the start of the field.
  return kind == VK_NULL || (cType[0] != '\0' && cType[std::strlen(cType) - 1] == '*');
}

// ---------------------------------------------------------------------------------------------
// Text form

int Variable::write(FILE* f) {
  // The order is name, value, default, flags line, then the nested set, comment and file path as
  // far as they exist. This is the order read expects, so a new part needs its own flag and a
  // version step there.
  if (f == nullptr) return 0;
  fileWriteString(f, name);
  if (omitCode && nested != nullptr) {
    writeValue(f);
    fileWriteString(f, "");
  } else if (omitCode && value[0] == '\0' && owner != nullptr && owner->userDefined) {
    fileWriteString(f, defaultValue);
    fileWriteString(f, defaultValue);
  } else {
    writeValue(f);
    fileWriteString(f, defaultValue);
  }
  fprintf(f, "%d\t%d\t%d\t%d\n", kind, nested ? 1 : 0, comment ? 1 : 0, filePath ? 1 : 0);
  if (nested != nullptr) nested->write(f);
  if (comment != nullptr) fileWriteString(f, comment);
  if (filePath != nullptr) fileWriteString(f, filePath);
  return ferror(f) ? 0 : 1;
}

// Stops at the first missing part and returns 0, with the fields read so far left in place. The
// old owned parts are released first, so a reused object does not mix two records.
int Variable::read(FILE* f, int version) {
  destroy();
  std::string token;
  if (!dbReadToken(f, token)) {
    kernelReport("cannot read interface variable: name missing (file cut short)\n");
    return 0;
  }
  copyField(name, sizeof(name), token.c_str());
  if (!dbReadToken(f, token)) {
    kernelReport("cannot read interface variable %s: value missing (file cut short)\n", name);
    return 0;
  }
  setValue(token.c_str());
  if (version >= 114) {
    if (!dbReadToken(f, token)) {
      kernelReport("cannot read interface variable %s: default missing (file cut short)\n",
                   name);
      return 0;
    }
    setDefault(token.c_str());
  }
  if (version >= 57) {
    kind = 0;
    int k = 0, hasNested = 0, hasComment = 0, hasFile = 0;
    bool ok;
    // The flags line grew with the file version: the nested flag alone, then the kind before it,
    // then the comment and file flags. At version 540, "27 0 1" (tab-separated) means kind 27, no
    // nested set and a comment that follows. Flags that are not read stay 0.
    if (version < 120)
      ok = readInts(f, "%d\n", 1, &hasNested, nullptr, nullptr, nullptr);
    else if (version < 535)
      ok = readInts(f, "%d\t%d\n", 2, &k, &hasNested, nullptr, nullptr);
    else if (version < 542)
      ok = readInts(f, "%d\t%d\t%d\n", 3, &k, &hasNested, &hasComment, nullptr);
    else
      ok = readInts(f, "%d\t%d\t%d\t%d\n", 4, &k, &hasNested, &hasComment, &hasFile);
    if (!ok) {
      kernelReport("cannot read interface variable %s: flags line missing or malformed\n", name);
      return 0;
    }
    kind = k;
    if (hasNested) {
      // The set is attached before it is read, so when reading fails it still belongs to this
      // variable and is deleted with it.
      nested = new UsrInterface(nullptr, nullptr);
      nested->owningVariable = this;
      if (!nested->read(f, version)) {
        kernelReport("cannot read interface variable %s: nested interface cut short\n", name);
        return 0;
      }
    }
    if (hasComment) {
      if (!dbReadToken(f, token)) {
        kernelReport("cannot read interface variable %s: comment missing\n", name);
        return 0;
      }
      comment = strAlloc(token.c_str());
    }
    if (hasFile) {
      if (!dbReadToken(f, token)) {
        kernelReport("cannot read interface variable %s: file path missing\n", name);
        return 0;
      }
      setFilePath(token.c_str());
    }
    if (version < 546 && value[0] != '\0' && defaultValue[0] != '\0') {
      // An engine compares the texts alone, ignoring case, whatever the type.
      bool same = isBool() && !kernelIsEngine() ? strSameTruth(value, defaultValue)
                                                 : strEqual(value, defaultValue);
      // In these older files a value that only repeats the default is cleared: value "5" with
      // default "5" becomes "", so the variable follows later changes of its default.
      if (same) value[0] = '\0';
    }
  }
  if (version < 547 && strEqual(value, "Adaptative")) copyField(value, sizeof(value), "Adaptive");
  return 1;
}
