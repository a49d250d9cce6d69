// BaseObj: the coded database object. A Base (first base) with user code parts (second base)
// and the links to the owner it belongs to (logic, knowledge, behaviour tree, model, graph,
// pattern: links only, never owned), the name of the base class (group path) it inherits
// from, its own file, its colour (0xRRGGBB, 0xFFFFFF by default) and the runtime highlight.
// 78 virtual operations in a fixed slot order: the 39 of Base, then 39 appended here (several
// abstract); classes derived from it append theirs after slot 78. The object owns its
// base-class name and path. Not thread-safe, like every database object.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "dbobj/base.h"
#include "dbobj/code_item.h"

class BaseObj;
class UsrInterface;
struct MonRecord;

// The code parts of a coded object, with the coded object's default texts. Only BaseObj
// derives from it (it reaches the object's type code through that).
class CodedObjectParts : public CodeParts {
 public:
  const char* defaultInit() override;       // instance template for 32/64, else the callback
  const char* defaultSource() override;
  const char* defaultVariables() override;

 private:
  friend class BaseObj;
  CodedObjectParts() = default;
  ~CodedObjectParts() = default;
};

// Default texts of a coded object's code parts.
extern const char* const BASEOBJ_DEFAULT_SOURCE;
extern const char* const BASEOBJ_DEFAULT_VARIABLES;
// (The init part's: objectInstanceTemplate and objectCallbackTemplate, code_item.h.)

class BaseObj : public Base, public CodedObjectParts {
 public:
  BaseObj(int type, const char* name);
  ~BaseObj() override;

  // --- slots 1-39 (Base), those replaced here --------------------------------------------
  using Base::copyTo;
  // Frees the base-class name (unless an alias), the code parts and the description.
  void clear() override;
  // Base-class name line, Base form, code parts (tagged with the object), colour.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the form is cut short or malformed (object unchanged).
  int read(FILE* f, int version) override;
  // Identifier of the name; with check the name must be free (isNameFree and checkRename).
  int rename(const char* name, int check) override;
  int select(int n) override;            // count as in Base; selectMark n (0 while live)
  int relink() override;                 // needsRelink = 0; returns 0
  void resetOwners() override;           // scenario, logic, knowledge, behaviour tree cleared
  int toggleLock() override;             // through the file-lock layer (needs a path)
  void unlink(Base* obj) override;       // forgets every owner link to obj
  const char* getCode() override;        // source part from its first code character; null

  // --- slots 40-78 ------------------------------------------------------------------------
  virtual void runtimeRefresh(int a, float b) = 0;
  virtual Base* pickTypeExcept(int x, int y, int mode, int type, Base* except);
  virtual Base* pickType(int x, int y, int mode, int type);   // ALL is not accepted
  virtual Base* pickExcept(int x, int y, int mode, Base* except);
  virtual int getPointLink(int kind, int x, int y);            // -1
  virtual int hitSide(int x, int y) = 0;                       // connection spot, -1 none
  // The object's part of a generated section, written by the code generator (codeGenServices).
  virtual void generate(FILE* f, int section);
  virtual Base* getPoint(int kind) = 0;                        // entry 2, exit 3
  virtual Base* setPoint(Base* point) = 0;
  virtual int isPointFree(int kind) = 0;
  virtual void deletePoint(int kind) = 0;
  virtual UsrInterface* getInterface();                        // null
  // Code parts and description searched (and replaced); with nameOnly the name only.
  virtual int searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, GfxObjList* hits);
  // Null or empty clears it; otherwise a heap copy with every space replaced by '_'.
  virtual void setBaseClass(const char* name);
  // "<first owner>::<name>" (temporary) or the name itself.
  virtual const char* getFullName();
  virtual void saveValues();
  virtual void restoreValues();
  virtual void unselect();                                     // selCount and selectMark 0
  virtual int decHighlight();
  // A runtime message naming this object (base class and name): a non-zero highlight goes
  // down by one; the message value is returned (0 when it is not for this object).
  virtual int onRuntimeMsg(MonRecord* msg);
  // The same with the type code too; the highlight becomes the database's highlight length.
  virtual int onRuntimeMsgTyped(MonRecord* msg);
  // target becomes a copy (no base class, no file, id -1; sourceId the first original's id).
  virtual void copyTo(BaseObj* target);
  virtual void connectArrow(GfxObjList* list);
  virtual void fitSize();
  virtual int isOn();                                          // 1
  virtual int isOff();                                         // 0
  virtual void setLogic(BaseObj* owner);
  virtual void setKnowledge(BaseObj* owner);
  virtual void setBehaviorTree(BaseObj* owner);
  virtual void setModel(BaseObj* owner);
  virtual void setGraph(BaseObj* owner);
  virtual void setOwnerLink7(BaseObj* owner);
  virtual void setOwnerLink8(BaseObj* owner);
  virtual void setPattern(BaseObj* owner);
  virtual Base* findById(int id);
  virtual Base* findByTypeName(int type, const char* name);    // byte comparison
  virtual Base* findByTypeId(int type, int id);
  // 1 when the object lies outside its logic's current group view (attachments never).
  virtual int isDetached();
  virtual int hasBaseClass();

  // --- other operations -------------------------------------------------------------------
  // 1 when baseClass equals name (a missing or empty name equals a missing or empty one).
  int hasBaseClassName(const char* name);
  // The base-class name up to, not including, the character before its last ':' ("A::B::C"
  // gives "A::B"); "" when there is none. Temporary string (at most 255 characters).
  const char* getBaseClassScope();
  // 1 when part stands in baseClass at its start or after a ':' and ends at its end or a ':'.
  int baseClassHasPart(const char* part);
  // Base::assign, the code parts and the coded fields of src (own copies of the strings).
  void copyFrom(BaseObj* src);
  void setSelectMark(int n);             // 0 while a run is live
  int isMarked();                        // 0 while a run is live
  int hasDefaultColour();
  // Opens "<folder>/<name or own name>.<ext>" with the mode (path kept, lock state taken from
  // the lock layer). Null without a folder, for a path of more than 255 characters or when
  // the file cannot be opened.
  FILE* openFile(const char* mode, const char* folder, const char* ext, const char* name);
  void releaseFile();
  // The elements of the owning logic's group view that lead into this object, or (output)
  // the transitions that leave it. Lists shared by all calls, valid until the next call.
  GfxObjList* inputList();
  GfxObjList* outputList();
  // 1 when no sibling of the object bears the name (see the owner kinds in base_obj.cpp).
  int checkRename(const char* name);
  // Corners of an arrow head on the line (x1, y1) -> (x2, y2): out = A, tip, B (six ints),
  // tip at the end (where 0), the middle (1) or the start (2), scaled. 0 for equal points.
  static int arrowHead(int x1, int y1, int x2, int y2, int out[6], float scale, int size,
                       int where);

  // Fields, in order.
  int32_t sourceId = 0;            // id of the object this one was first copied from
  char* baseClass = nullptr;       // base-class name (group path), owned; null when none
  char* path = nullptr;            // own file, owned
  int32_t lockInfo = 0;            // lock owner from the lock layer
  int32_t word3 = 0;
  int32_t word4 = 0;
  int32_t selectMark = 0;          // editors' selection mark
  int32_t colour = 0xFFFFFF;       // 0xRRGGBB
  BaseObj* logic = nullptr;
  BaseObj* knowledge = nullptr;
  BaseObj* behaviorTree = nullptr;
  BaseObj* model = nullptr;
  BaseObj* graph = nullptr;
  BaseObj* ownerLink7 = nullptr;
  BaseObj* ownerLink8 = nullptr;
  BaseObj* pattern = nullptr;

 protected:
  // The BaseObj text form parsed but not yet applied, so that a reader (this one, or a
  // derived class's) can check a whole record before it changes the object.
  struct ObjFields {
    bool hasBaseClass = false;
    std::string baseClass;
    BaseFields base;
    CodeParts code;                // the parts read
    bool withInline = true;        // the file holds an inline part (version 20 on)
    bool hasColour = false;
    int32_t colour = 0xFFFFFF;
  };
  static int readObjFields(FILE* f, int version, ObjFields& out);
  void applyObjFields(ObjFields& in);
};

// A database object without connection points, run-time display or generated code of its
// own (a holder of a list, a record kept for its data): those operations answer nothing.
class PlainObj : public BaseObj {
 public:
  using BaseObj::BaseObj;
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  void generate(FILE*, int) override {}
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base*) override { return nullptr; }
  int isPointFree(int) override { return 0; }
  void deletePoint(int) override {}
};
