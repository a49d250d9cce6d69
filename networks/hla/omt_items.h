// The items of the OMT document (type code 90): data types (basic, simple, enumeration, array,
// fixed record "complex", variant record), object classes with attributes and interaction
// classes with parameters, each a box on one page of the OMT diagram. An item owns its texts
// and records, never the items its superclass, basic-item and referenced-type links name.
// Items draw nothing; their boxes, handles, picks and drags are the diagram's geometry. The
// OMT name is always an identifier that the name token of the database file can carry.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "dbobj/base_obj.h"
#include "networks/hla/hla_def.h"

class OmtDef;

enum OmtKind {
  OMT_Enumeration = 0,
  OMT_Complex = 1,
  OMT_Class = 2,
  OMT_Interaction = 3,
  OMT_Infos = 4,
  OMT_Variant = 5,
  OMT_Array = 6,
  OMT_Basic = 7,
  OMT_Simple = 8,
  OMT_Note = 9
};

// The label of a kind code ("Enumeration" ... "Note"), "???" for any other.
const char* omtKindLabel(int kind);

// A field of a complex or variant item (also a variant's discriminant).
struct OmtField {
  std::string name = "Field", dataType = "Type";  // 512, 512
  std::string resolution = "NA";                  // 20
  std::string cardinality = "1";                  // 30
  std::string units = "NA";                       // 10
  std::string accuracy = "perfect";               // 10
  std::string accuracyCondition = "always";       // 40
  std::string nameNotes;                          // 66
  std::string semantics;
};

struct OmtAttribute {
  std::string name = "Attribute", dataType = "String";  // 512, 512
  std::string resolution;                               // 20
  std::string cardinality = "1";                        // 30
  std::string units;                                    // 10
  std::string accuracy = "perfect";                     // 10
  std::string accuracyCondition = "always";             // 40
  std::string updateType = "NA";                        // 15
  std::string updateCondition = "NA";                   // 40
  std::string updateConditionNotes;                     // 67
  int divest = 0, acquire = 0, publish = 1, subscribe = 1;
  std::string nameNotes;                                // 64
  std::string semantics;
  std::string transportation = "best_effort";           // 20
  std::string order = "timestamp";                      // 20
  std::string dimensions = "NA";                        // 32
};

class OmtRep : public PlainObj {
 public:
  OmtRep(int kind, int x, int y, const char* name);
  OmtRep(const OmtRep& other);
  ~OmtRep() override;

  // --- framework operations -----------------------------------------------------------------
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int handle, int out[2]) override;
  const char* check() override;
  void describe(std::ostream& report) override;
  int hitSide(int x, int y) override;
  void fitSize() override;
  void generate(FILE*, int) override {}

  // --- the items' own operations --------------------------------------------------------------
  virtual void drawLinks(int, int) {}
  virtual OmtRep* getSuper() { return nullptr; }
  bool hasSuper() { return getSuper() != nullptr; }
  virtual int getIdent() { return -1; }
  virtual const char* kindName() = 0;
  virtual void setMark(int value) { mark = value; }
  // Raises the level of the item and of the items it references, looked up by name in the
  // document (null: the current database's; see OmtDef::sortItems).
  void crossRef(int level, OmtDef* document = nullptr);
  virtual OmtRep* getParent() { return getSuper(); }
  // The names of the types the item references, in reference order.
  virtual std::vector<std::string> referencedNames() { return {}; }

  const char* kindLabel() { return omtKindLabel(kind); }
  // The OMT name: an identifier of at most 511 characters; an empty name becomes "Omt".
  void setOmtName(const char* name);
  bool isDescendantOf(OmtRep* item);
  bool isVisible();
  bool isNamed(const char* text) { return text && omtName == text; }
  static bool isCornerHandle(int handle) {
    return handle == 1 || handle == 3 || handle == 5 || handle == 7;
  }
  bool isMom();
  void updateBox();

  int kind;
  std::string omtName;          // 512
  std::string nameNotes;        // 64
  std::string mom = "false";    // 10
  int16_t x, y, width = 100, height = 50;
  int16_t level = 0;
  int16_t highlighted = 0;
  HlaClass* fomRecord = nullptr;  // not owned, never stored
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int busy = 0;
  int errorState = 0;  // 1 incorrect ID, 2 missing superclass
  int dragX = 0, dragY = 0;  // offset of the last drag

 protected:
  // The kind's part of the record, after the common part.
  virtual void writeKind(FILE* f) = 0;
  virtual int readKind(RecordIn& in, int v) = 0;
};

class OmtBasic : public OmtRep {
 public:
  OmtBasic() : OmtBasic(0, 0, "???") {}
  OmtBasic(int x, int y, const char* name) : OmtRep(OMT_Basic, x, y, name) {}
  OmtBasic(const OmtBasic& o) = default;
  Base* duplicate() override { return new OmtBasic(*this); }
  void clear() override;
  const char* kindName() override { return "Basic"; }
  void set(const char* name, int bits, const char* interp, const char* end, const char* enc);

  int size = 8;
  std::string endian;  // 20
  std::string encoding, interpretation;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtSimple : public OmtRep {
 public:
  OmtSimple() : OmtSimple(0, 0, "???") {}
  OmtSimple(int x, int y, const char* name) : OmtRep(OMT_Simple, x, y, name) {}
  OmtSimple(const OmtSimple& o) = default;
  Base* duplicate() override { return new OmtSimple(*this); }
  void clear() override;
  const char* kindName() override { return "Simple"; }
  void setMark(int value) override;
  std::vector<std::string> referencedNames() override { return {representation}; }
  void unlink(Base* obj) override;
  void set(const char* name, const char* rep, const char* units, const char* resolution,
           const char* accuracy, const char* semantics);

  std::string representation;  // 512
  std::string unitsNotes;      // 64
  std::string units;           // 50
  std::string resolution;      // 10
  std::string accuracy;        // 50
  std::string semantics;
  OmtBasic* basic = nullptr;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

// The items that keep a list of the types they reference (arrays, records, classes,
// interactions).
class OmtReferrer : public OmtRep {
 public:
  using OmtRep::OmtRep;
  void setMark(int value) override;
  void unlink(Base* obj) override;
  void addReference(OmtRep* item);
  std::vector<OmtRep*> referencedTypes;  // not owned
};

class OmtArray : public OmtReferrer {
 public:
  OmtArray() : OmtArray(0, 0, "???") {}
  OmtArray(int x, int y, const char* name) : OmtReferrer(OMT_Array, x, y, name) {}
  OmtArray(const OmtArray& o) = default;
  Base* duplicate() override { return new OmtArray(*this); }
  void clear() override;
  const char* kindName() override { return "Array"; }
  std::vector<std::string> referencedNames() override { return {dataType}; }
  void set(const char* name, const char* type, const char* card, const char* enc,
           const char* semantics);

  std::string dataType;     // 512
  std::string cardinality;  // 30
  std::string encoding;     // 30
  std::string semantics;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtEnum : public OmtRep {
 public:
  OmtEnum() : OmtEnum(0, 0, "???") {}
  OmtEnum(int x, int y, const char* name) : OmtRep(OMT_Enumeration, x, y, name) {}
  OmtEnum(const OmtEnum& o) = default;
  Base* duplicate() override { return new OmtEnum(*this); }
  void clear() override;
  const char* check() override { return checkDuplicates(); }
  const char* kindName() override { return "Enumeration"; }
  void set(const char* name, const char* rep, const char* semantics);
  void addEnumerator(const char* name, int value);
  HlaEnumerator newEnumerator() { return HlaEnumerator{"Enum", -1}; }
  HlaEnumerator* findEnumerator(const char* name);
  // The item's name with the first repeated enumerator name, else the first repeated value;
  // null when all differ (a temporary string).
  const char* checkDuplicates();
  void sortEnumerators(int mode);  // 0 by name, 1 by value
  const char* cTypeName();
  // The prefix switch of the type definitions: enumerators written "e<n>_<name>" (the
  // record's spare word).
  bool prefixed() const { return spare != 0; }

  int spare = 1;
  int size = 32;
  std::string representation;  // 30
  std::string semantics;
  std::vector<HlaEnumerator> enumerators;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtComplex : public OmtReferrer {
 public:
  OmtComplex(int x, int y, const char* name) : OmtComplex(OMT_Complex, x, y, name) {}
  OmtComplex(const OmtComplex& o) = default;
  Base* duplicate() override { return new OmtComplex(*this); }
  void clear() override;
  const char* kindName() override { return "Complex"; }
  std::vector<std::string> referencedNames() override;
  static OmtField newField() { return OmtField(); }
  OmtField* findField(const char* name);
  void sortFields();

  std::string encoding = "HLAfixedRecord";  // 30
  std::string semantics;
  std::vector<OmtField> fields;

 protected:
  OmtComplex(int kind, int x, int y, const char* name) : OmtReferrer(kind, x, y, name) {}
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtVariant : public OmtComplex {
 public:
  OmtVariant(int x, int y, const char* name) : OmtComplex(OMT_Variant, x, y, name) {}
  OmtVariant(const OmtVariant& o) = default;
  Base* duplicate() override { return new OmtVariant(*this); }
  void clear() override;
  const char* kindName() override { return "Variant"; }
  std::vector<std::string> referencedNames() override;

  OmtField discriminant;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtClass : public OmtReferrer {
 public:
  OmtClass(int x, int y, const char* name) : OmtReferrer(OMT_Class, x, y, name) {}
  OmtClass(const OmtClass& o) = default;
  Base* duplicate() override { return new OmtClass(*this); }
  void clear() override;
  const char* kindName() override { return "Class"; }
  OmtRep* getSuper() override { return superclass; }
  int getIdent() override { return ident; }
  void setMark(int value) override;
  void unlink(Base* obj) override;
  std::vector<std::string> referencedNames() override;
  static OmtAttribute newAttribute() { return OmtAttribute(); }
  OmtAttribute* findAttribute(const char* name);
  void sortAttributes();
  int depth();

  const char* sharingText();
  static const char* attrSharing(const OmtAttribute& a);
  static const char* attrOwnership(const OmtAttribute& a);
  static const char* attrTransportation(const OmtAttribute& a);
  static const char* attrOrder(const OmtAttribute& a);
  static const char* attrDataType(const OmtAttribute& a);
  static const char* attrUpdateType(const OmtAttribute& a);
  static const char* attrUpdateCondition(const OmtAttribute& a);
  static const char* attrDimensions(const OmtAttribute& a);
  const char* hlaName();
  const char* hlaAttributeName(const char* name);

  int ident = -1, publish = 0, subscribe = 0, superId = -1;
  std::string semantics;
  std::vector<OmtAttribute> attributes;
  OmtClass* superclass = nullptr;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

class OmtInteraction : public OmtReferrer {
 public:
  OmtInteraction(int x, int y, const char* name) : OmtReferrer(OMT_Interaction, x, y, name) {}
  OmtInteraction(const OmtInteraction& o) = default;
  Base* duplicate() override { return new OmtInteraction(*this); }
  void clear() override;
  const char* kindName() override { return "Interaction"; }
  OmtRep* getSuper() override { return superclass; }
  int getIdent() override { return ident; }
  void setMark(int value) override;
  void unlink(Base* obj) override;
  std::vector<std::string> referencedNames() override;
  static HlaRecordField newParameter() { return HlaRecordField{"Parameter", "String", "", ""}; }
  HlaRecordField* findParameter(const char* name);
  void sortParameters();
  int depth();

  const char* sharingText();
  const char* transportationText();
  const char* orderText();
  const char* dimensionsText();
  static const char* paramDataType(const HlaRecordField& p);
  const char* hlaName();
  const char* hlaParameterName(const char* name);

  int ident = -1, publish = 1, subscribe = 1, superId = -1;
  std::string semantics;
  std::string transportation = "best_effort";  // 20
  std::string order = "receive";               // 20
  std::string dimensions;                      // 32
  std::vector<HlaRecordField> parameters;
  OmtInteraction* superclass = nullptr;

 protected:
  void writeKind(FILE* f) override;
  int readKind(RecordIn& in, int v) override;
};

// A new item of a kind code at (x, y) with the name; null for 4, 9 and unknown codes.
OmtRep* newOmtItem(int kind, int x, int y, const char* name);
// The display state the items' visibility reads (set by OmtDef::draw).
struct OmtDisplay {
  int hideMom = 0;
  int page = 0;
};
extern OmtDisplay omtDisplay;
// The OMT document the items look up names in (drags, cross-references): the current
// database's, or null.
OmtDef* currentOmtDocument();
