// Variable: one published data member of an interface class (dbobj/interface_class.h). Name
// and C type come from a member declaration; label, default, range, allowed values, setter,
// unit, editor kind, flags and nested interface from the annotation tags written after
// "//&&" (or "[!#") behind it, e.g.
//     float max_speed;  //&& LBL[Max] DEF[ 10 ] MMX[0,50] UNIT[m/s]
// The current value is a text of at most 127 characters; an empty value means that the
// default applies. Database files keep only name, value, default, kind, nested set, comment
// and file path; the other fields come back when the declarations are parsed again.
// Text fields are fixed arrays, always terminated: longer texts are cut to their width.
// A variable owns its nested set and its heap strings; its owner class is a link.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class BaseItem;
class CInterface;
class UsrInterface;

// Editor kinds of the TYPE tag that the code reads.
constexpr int VK_ENT_X = 3;
constexpr int VK_ENT_HEADING = 7;
constexpr int VK_TEXT = 17;
constexpr int VK_NULL = 19;
constexpr int VK_FILE = 25;
constexpr int VK_BOOL = 26;
constexpr int VK_FILEDEF = 28;

// Kind of a TYPE tag word (compared in lower case): 0 for empty, -1 for an unknown word.
int variableKindOf(const char* word);

class Variable {
 public:
  static constexpr int kValueSize = 128;  // value and default: at most 127 characters

  Variable();
  Variable(const char* name, const char* value);  // name and label = name; either may be null
  Variable(const Variable& source);               // filled by copyTo
  Variable& operator=(const Variable&) = delete;
  ~Variable();                                    // destroy

  Variable* duplicate();
  // The whole record into target (whose own heap parts are released first), then: index -1,
  // heap strings duplicated, the nested set duplicated and owned by target.
  void copyTo(Variable* target);
  // Deletes the nested set and frees the four heap strings.
  void destroy();

  // Builds the variable from a declaration (block comments removed, first line used);
  // the changed counter becomes 0.
  void parseDeclaration(const char* text);
  // Takes C type and tag values from the first line of an annotated declaration.
  void parseAnnotations(const char* line, int buildNested);

  // Trimmed text into the value (127 characters). 1 when it changed, 0 when equal (by truth
  // meaning for a bool variable holding a value).
  int setValue(const char* text);
  // Trimmed text into the default (127 characters). Returns 1.
  int setDefault(const char* text);
  void writeValue(FILE* f);
  // Error message (temporary string, at most 149 characters) or null when the text is valid.
  const char* checkValue(const char* text);
  const char* describe();        // "default= <C type> <unit> {<default>} [<range>]"
  const char* getHint();         // "<hint> default= <default>"
  const char* getDisplayValue(); // value, else default; a nested set's first class summary
  const char* getFullName();     // "<owner class full name>::<name>"
  void syncWith(Variable* other);
  void copyValueFrom(Variable* other);
  // Kinds 3 to 7 take the entity's runtime x, y, altitude, speed or heading as "%f" text.
  void updateFromEntity(BaseItem* entity);
  void ensureLabel();
  void touch();
  void saveValue();
  void restoreValue();
  void setFilePath(const char* path);
  bool hasInterface(const char* setName);
  CInterface* firstNested();
  // "name" is this variable; "name:rest" is rest in the nested set. Null when not found.
  Variable* findPath(const char* path);

  bool isInteger();
  bool isBool();
  bool isChar();
  bool isReal();
  bool isString();
  bool isCharPointer();
  bool isWString();
  bool isPointer();

  // Temporary copy of the text between the tag ("DEF[") and the next ']' (or the end); ""
  // when the tag is absent. Case-sensitive.
  static const char* getTag(const char* tag, const char* text);
  static bool hasTag(const char* tag, const char* text);

  // 1 done; 0 with a diagnostic when the form is cut short or malformed.
  int read(FILE* f, int version);
  int write(FILE* f);

  // Fields, in order.
  int16_t index = -1;        // position among the annotated lines of its class, from 1
  int16_t parseCount = 1;    // parses of the declaration since the class parse began
  int32_t kind = 0;          // editor kind of the TYPE tag
  int16_t noSetter = 0;      // NOSET
  int16_t userSetter = 0;    // USRSET or USERSET
  int16_t displayed = 0;     // DSPL or DISPLAY: shown in value summaries
  int16_t changed = 0;       // change counter (touch)
  int16_t enabled = 1;       // not DISABLED
  int16_t readOnly = 0;      // READONLY
  char name[80] = "";
  char cType[80] = "";       // "char*" for a character array
  char hint[200] = "";
  char unit[32] = "";        // for kind 25 the file extension
  char enumeration[512] = "";
  char label[80] = "";
  char value[kValueSize] = "";
  char defaultValue[kValueSize] = "";
  char setter[512] = "";
  char range[80] = "";       // "min,max"
  CInterface* owner = nullptr;   // link
  UsrInterface* nested = nullptr;  // owned
  char* allowed = nullptr;   // LIST tag: "a,b=2"
  char* comment = nullptr;
  char* filePath = nullptr;
  char* savedValue = nullptr;  // 128 bytes once allocated

 private:
  bool typeHasWord(const char* word);
  void freeHeapParts();
};

// Declaration parsing (temporary strings).
const char* declMemberName(const char* line);
const char* declTypeName(const char* line);
// The text after the first ':' of a path, or the empty end of the path without one.
const char* pathTail(const char* path);
// What a holder (class or set) named name looks up of a path: the whole path when it holds no
// ':'; after "<name>:" the rest (pathTail); null when the part before the first ':' is not
// name (byte comparison).
const char* pathBelow(const char* path, const char* name);

// Copies text into a fixed field of size bytes, cut to size - 1 characters (null gives "").
void copyField(char* field, int size, const char* text);
// text without the spaces and tabs at its two ends (null gives "").
std::string trimBlanks(const char* text);
