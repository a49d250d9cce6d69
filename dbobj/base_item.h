// The root of every database item: ItemRoot (a scratch mark and one virtual operation) and
// BaseItem (type code, id, heap name, time stamp in seconds since 1970 UTC), with the item's
// text form and the header line "type\tversion" with which every database file begins.
// The item owns its name (never null after construction). Virtual operation order is fixed:
// derived classes append their own after these (generated code and plug-ins rely on it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/array.h"

// The file version every writer writes.
constexpr int DB_FILE_VERSION = 610;

class ItemRoot {
 public:
  ItemRoot() = default;
  ~ItemRoot() { mark = 0; }

  // Slot 1: sets the target's mark to 0 and returns the target. Nothing else is copied.
  virtual ItemRoot* copyTo(ItemRoot* target);

  int32_t mark = 0;  // scratch mark; 0 after construction, copy and destruction
};

class BaseItem : public ItemRoot {
 public:
  BaseItem();                              // type 0
  BaseItem(int type, const char* name);    // name: the type's tag when null or empty
  BaseItem(const BaseItem&) = delete;
  BaseItem& operator=(const BaseItem&) = delete;

  // Virtual operations, slots 2-9 (slot 1 is ItemRoot::copyTo).
  virtual ~BaseItem();
  // Takes the next id of the identifier counter; returns it (-1 when the counter fails).
  // In an engine only an item without id takes one; one that has an id keeps it (result 0).
  virtual int newId();
  virtual void clear();                    // mark 0; derived classes free their contents
  virtual void copyItem(BaseItem* target); // item fields into target: id -1, fresh stamp
  virtual void copy(BaseItem* target);     // copyItem through the virtual table
  virtual int write(FILE* f);              // name token line, "%d\t%d\t%d\n" id, type, stamp
  // Reads the item's text form. 1 done; 0 on a form cut short (item unchanged).
  virtual int read(FILE* f, int version);
  virtual int rename(const char* name, int check);  // base item: always renames, returns 1

  // Name handling. Both return 0.
  int setName(const char* name, int makeIdentifier);
  int changeName(const char* name);
  int isValidName();     // 0 when empty or holding ? * ( ) ^ &
  int labelWidth();      // 6 pixels per character, also cached

  int isKindOf(int type);
  int isNodeType();
  void reset();          // flags 0, id -1, name = type tag, stamp = now
  void touch();          // stamp = now
  // Empties list and fills it with the loaded database's objects that refer to this item.
  Array<BaseItem>* getUsers(Array<BaseItem>* list);
  // Name of the generated class or variable of this item (temporary string, at most 99
  // characters); "" for type codes without one.
  const char* genClassName(const char* scope, const char* prefix);

  // Fields, in order.
  int16_t isAlias = 0;           // owned parts are shared with another item
  int16_t labelWidthCache = 0;   // cached label width in pixels; 0 when the name changes
  int32_t word1 = 0;             // mark word for derived classes and their lists
  int32_t stamp = 0;             // seconds since 1970-01-01 UTC (low 32 bits)
  int32_t id = -1;               // -1: no id yet
  int32_t type = 0;              // type code (MainType)
  char* name = nullptr;          // heap string, owned
  int32_t word2 = 0;             // word for derived classes

 protected:
  // The item's text form parsed but not yet applied, so that a reader can check a whole
  // record before it changes the object.
  struct ItemFields {
    std::string name;
    int id = -1;
    int type = 0;
    int stamp = 0;
  };
  // 1 when the form was complete (with a diagnostic naming the missing part otherwise).
  static int readItemFields(FILE* f, int version, ItemFields& out);
  void applyItemFields(const ItemFields& in);
  void replaceName(const char* text);  // frees the old name, stores a heap copy, cache 0
};

// Current time as stored in stamps: the low 32 bits of the seconds since 1970.
int32_t itemStampNow();

// Database file header "%d\t%d\n" (type code, version).
int dbWriteHeader(FILE* f, int type);
// Reads the header. 1 when the type code is expectedType (version stored); 0 with a
// diagnostic when the header is missing or names another type.
int dbReadHeader(FILE* f, int expectedType, int* version, const char* what);

// Writes one object as a whole file (header with the object's type and version 610, then its
// text form). 1 written, 0 when the file cannot be created or written.
int dbSaveItem(const char* path, BaseItem* item);
// Reads a file written by dbSaveItem into item: refused (0, item untouched) when the file is
// missing or its header names another type code; otherwise the item's read with the file's
// version, whose result is returned.
int dbLoadItem(const char* path, BaseItem* item);

// Token-line reading with an end-of-file check, for readers that must tell a file cut short
// from an empty string: 1 and the string (decoded) in out, or 0 at the end of the file.
int dbReadToken(FILE* f, std::string& out);
// 1 when only whitespace remains before the end of the file (nothing is consumed but it).
int dbAtEnd(FILE* f);
// Reads one whitespace-delimited word and the whitespace after it, as "%s\n" does, for the
// plain words of the file forms ("NULL", section keywords, old names): 1 with the word in out;
// 0 at the end of the file; -1 when the word is longer than width characters (the whole word
// is consumed and out holds its first width characters).
int dbReadWord(FILE* f, std::string& out, int width);
// Reads one line of any length into out, without its line end (LF or CR LF). false at the
// end of the file with nothing read.
bool dbReadLine(FILE* f, std::string& out);
