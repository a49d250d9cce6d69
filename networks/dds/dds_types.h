// DDS data types (TopicDef, type 147) and their list (TopicDefList, "DDS-DEF"), held by the DDS
// manager: a plain definition (kind 0), a structured type (TopicType, 148) with fields, an
// enumeration (TopicEnum, 149) with keys or a union (TopicUnion, 150) with members, each a
// detached box of 60 x 35 given by its centre. A record is the definition's coded part, its
// box and kind; a structured type's fields, an enumeration's keys and a union's members follow
// behind a marker line ("TopicFields", "TopicKeys", "TopicMembers"), which older records lack
// (they read with an empty list). The list lives in the DDS manager's section, "icd.db" or an
// ".icd" file; a single definition travels in a ".pkt" file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "networks/net_box.h"
#include "networks/net_def_list.h"

class TopicType;
class TopicEnum;
class TopicUnion;

// One field of a structured type or of a union member.
struct TopicField {
  std::string name;  // 80-byte field
  int kind = 1;      // IDL kind code ("octet"); -1 none
  int attribute = 0;
  int16_t shortAttribute = 0;
  std::string text;
  CodeItem code;
  int word = 0;
  TopicType* owner = nullptr;

  // The kind table: index 0 to 19 of the codes 0 to 12, 50 to 53, 100 to 102; -1 and "???"
  // for any other code.
  static int indexOf(int code);
  static const char* nameOf(int code);
  int kindIndex() const { return indexOf(kind); }
  const char* kindName() const { return nameOf(kind); }
  // The kind of that index; -1 for an index outside 0 to 19.
  void setKindIndex(int index);
  void copyTo(TopicField* target) const;
};

struct TopicKey {
  std::string name;  // 80-byte field
  int position = 0;  // from 0
  TopicEnum* owner = nullptr;
};

struct TopicMember {
  int position = 1;  // from 1
  std::vector<std::unique_ptr<TopicField>> fields;
  TopicUnion* owner = nullptr;
};

class TopicDef : public NetDefItem<PlainObj> {
 public:
  TopicDef(int x, int y, const char* name);
  ~TopicDef() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 read; 0 with a diagnostic when cut short or malformed.
  int read(FILE* f, int version) override;
  // A copy of the same class, its fields, keys or members included.
  Base* duplicate() override;
  int relink() override;
  const char* check() override { return nullptr; }
  void fitSize() override;

  // The BaseObj part, mark, kind, box and outline, and the fields, keys or members.
  virtual void copyInto(TopicDef* target);
  int exportFile(const char* path);
  int importFile(const char* path, const char* ext);

  int16_t mark = 0;
  int kind = 0;
  // The subclass lists (used by the kind that holds them).
  std::vector<std::unique_ptr<TopicField>> fields;
  std::vector<TopicKey> keys;
  std::vector<std::unique_ptr<TopicMember>> members;
  std::string typeText;  // the structured type's 80-byte text

 protected:
  TopicDef(int x, int y, const char* name, int kind, const char* unnamed);
};

class TopicType : public TopicDef {
 public:
  TopicType(int x, int y, const char* name) : TopicDef(x, y, name, 148, "Topic") {}
  // "Field~<n>" with n the number of fields plus one; not yet in the list.
  std::unique_ptr<TopicField> newField();
};

class TopicEnum : public TopicDef {
 public:
  TopicEnum(int x, int y, const char* name) : TopicDef(x, y, name, 149, "Enum") {}
  TopicKey newKey();
};

class TopicUnion : public TopicDef {
 public:
  TopicUnion(int x, int y, const char* name) : TopicDef(x, y, name, 150, "Union") {}
  std::unique_ptr<TopicMember> newMember();
};

// A definition of the class of a kind code (0 or unknown: plain).
TopicDef* makeTopicDef(int kind, int x, int y, const char* name);

class TopicDefList : public NetDefList {
 public:
  TopicDefList();
  BaseObj* makeEmpty() override { return new TopicDef(0, 0, ""); }
  BaseObj* readDefinition(FILE* f, int version) override;
  TopicDef* create(int x, int y, const char* name);
  void clearMarks();
  int searchCode(const char*, const char*, int, int, GfxObjList*) { return 0; }
};
