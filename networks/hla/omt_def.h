// The OMT document of a database (OmtDef): the object model in Object Model Template form, a
// list of OMT items owned in document order with the model's identification, kept by the HLA
// manager and stored in its block of the database file. It adds the standard HLA types and
// the HLA 1.3 root classes at relink and links the items (simple types to their basic types,
// users to the types they reference, classes and interactions to their superclasses).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "dbobj/obj_list.h"
#include "networks/hla/omt_items.h"

class ModelRep;
class NetOwner;

class OmtDef : public BaseList {
 public:
  OmtDef();
  ~OmtDef();

  // BaseList: the first item of that OMT name (OMT items have no base-class name).
  Base* find(const char* n, const char* baseClass) override { return findByName(n, baseClass); }
  GfxObjList* getList() override { return &items; }

  void clear();
  // Removes every item of the kind (every item for ALL); ALL and 4 also reset the
  // identification.
  void removeKind(int kind);
  OmtRep* add(OmtRep* item);
  OmtRep* newItem(int kind, int x, int y, const char* name);
  void remove(OmtRep* item);
  void removeAt(int index);
  int renameItem(const char* oldName, const char* newName);
  void copyTo(OmtDef* other);

  OmtRep* findByName(const char* n, const char* baseClass = nullptr);
  OmtRep* find(int kind, const char* n);
  bool hasItem(int kind, const char* n) { return find(kind, n) != nullptr; }
  OmtRep* findItem(int kind, const char* n, const char* scope);
  OmtRep* findByIdent(int kind, int ident);
  // The first basic, simple, enumeration, complex, variant or array item of that name.
  OmtRep* findType(const char* n);
  const char* arrayElementType(const char* n);
  int typeCategory(const char* n);
  int countOf(int kind);
  int countWithScope(OmtRep* item);
  int maxIndex(int kind);
  int minIndex(int kind);
  void shiftIndices(int kind, int delta);
  bool isClassIdFree(OmtRep* item);

  // New lists the caller deletes (not their items).
  std::vector<OmtRep*>* newListOf(int kind, int sorted);
  void sortItems(std::vector<OmtRep*>& list);
  void sortByIndex(int kind, std::vector<OmtRep*>& list);
  void sortByDepth(int kind, std::vector<OmtRep*>& list);

  const char* check();
  void uniqueClassIds();
  void uniqueInteractionIds();

  void draw(int mode, int flag);
  OmtRep* pick(int x, int y, int mode);
  OmtRep* pickType(int x, int y, int mode, int type);
  OmtRep* pickTypeExcept(int x, int y, int mode, int type, Base* except);
  OmtRep* pickExcept(int x, int y, int mode, Base* except);
  void clearHighlights();
  void highlightAncestors(OmtRep* item);
  void highlightDescendants(OmtRep* item);
  int selectNonMom();
  void layout(int reset);
  void describeAll(std::ostream& report);
  void clearMarks();
  void raiseLevelOf(const char* n, int lvl);

  // The document block; read refuses (0, with a diagnostic, document emptied) a block that is
  // cut short, announces more than the file holds or names an unknown kind.
  void write(FILE* f);
  int read(FILE* f, int v);
  int read(RecordIn& in, int v);

  void relink();
  // Replaces the items and identification by the object model of an OMT DIF file or (".xml")
  // an IEEE 1516 XML file, completed with the standard types and root classes and laid out.
  // 0 with a diagnostic, the document unchanged, when the file is missing or refused (a DIF
  // block never closed, an XML file the FOM readers refuse).
  int importFile(const char* path);
  // The DIF block readers: each takes the next block of its keyword from pos and appends its
  // item; false (pos unchanged) when that block is not closed.
  bool readClassBlock(const char*& pos);
  bool readInteractionBlock(const char*& pos);
  bool readEnumBlock(const char*& pos);
  bool readComplexBlock(const char*& pos, bool variant);
  // Brings the document up to date from an object model read from a FOM file (null: the
  // current database's): each data type, class and interaction finds its item by kind and
  // name (classes and interactions also by their parent) or gets a new one, whose fields the
  // model's record overwrites; then relinks and lays out the new items.
  void importFom(HlaDef* model);
  // The model written as an HLA 1.3 FED file (classes, interactions and the HLA manager's
  // routing spaces) or as an IEEE 1516 XML file (also the identification, dimensions, time,
  // synchronizations, transportations, switches, data types and notes). 1 when the file was
  // replaced; 0 when the path is empty, a FED word would hold a blank or a parenthesis (the log
  // names it) or the write failed: an existing file then stays as it was.
  int writeFed(const char* path);
  int writeXml(const char* path);
  // Write the item and its subclasses depth first (FED: n spaces before the class line, six
  // more a level), taking each out of the list.
  int writeFedClass(std::string& out, OmtRep* item, std::vector<OmtRep*>& list, int n);
  int writeFedInteraction(std::string& out, OmtRep* item, std::vector<OmtRep*>& list, int n);
  int writeXmlObjectClass(std::string& out, OmtRep* item, std::vector<OmtRep*>& list);
  int writeXmlInteractionClass(std::string& out, OmtRep* item, std::vector<OmtRep*>& list);
  // The data types as C type definitions (section 92; sections 1 to 3 go to every item, which
  // writes nothing). 0, with a "Cannot generate:" line naming both, when two types or two
  // enumerators would get one C name; nothing is then written.
  int generate(FILE* f, int section);
  // The whole text of section 92, ok set to 0 on a name clash (said in clash when given).
  std::string typeDefinitions(int* ok, std::string* clash = nullptr);
  // One type definition each; a basic or simple typedef already written (the process-wide
  // lists, emptied by forgetWrittenTypedefs and by section 92), naming itself or naming a C
  // type gives "". Arrays "[a..b]" take b + 1 elements in the item.
  std::string writeBasicTypedef(OmtBasic* item);
  std::string writeSimpleTypedef(OmtSimple* item);
  std::string writeEnumTypedef(OmtEnum* item, int number);
  std::string writeStructTypedef(OmtComplex* item);
  std::string writeVariantTypedef(OmtVariant* item);
  std::string writeArrayTypedef(OmtArray* item);
  // The list forms for data models: the marked items of the list only.
  std::string writeSimpleTypedefs(std::vector<OmtRep*>& list);
  std::string writeEnumTypedefs(std::vector<OmtRep*>& list);
  std::string writeRecordTypedefs(std::vector<OmtRep*>& list);
  std::string writeArrayTypedefs(std::vector<OmtRep*>& list);
  static void forgetWrittenTypedefs();

  // Data models of the model's diagram made from the marked items, each replacing the data
  // model of its name (see omt_models.cpp): the type models baseName, baseName_basic, _enum,
  // _struct and _array (include texts of the typedefs), one model per fixed record (its
  // name), per object class and per interaction ("hla" + name; MOM classes left out). 1 done;
  // 0 with nothing changed and a "Cannot generate:" line when two generated names would be
  // one C name (naming both) or a name is held by another kind of member; 0 without a model.
  int makeTypeModels(int x, ModelRep* models, const char* baseName);
  int makeRecordModels(int x, int y, ModelRep* models);
  int makeClassModels(int x, int y, ModelRep* models, const char* baseName);
  int makeInteractionModels(int x, int y, ModelRep* models, const char* baseName);
  // Federation items "p<Name>" and "s<Name>" for the marked classes (interactions) that
  // publish and subscribe, replacing items of those names, holding the entries of the
  // definition's record of the class (null networks: the current database's). 0 without a
  // networks container.
  int makeClassFedItems(NetOwner* networks = nullptr);
  int makeInteractionFedItems(NetOwner* networks = nullptr);
  // The diagram place of the n-th federation item of a direction (0 publishing, 1
  // subscribing): x 70 n + 30; y 300 or 400 publishing, 700 or 600 subscribing (odd n the
  // second).
  static void fedItemPlace(int direction, int n, int* x, int* y);
  // The items of the kind (classes or interactions) in index order.
  std::vector<OmtRep*> listByIndex(int kind);
  void addMomRoots();
  void addBasicTypes();
  void addEnumTypes();
  void addSimpleTypes();
  void linkComplexTypes();
  void linkVariantTypes();
  void addArrayTypes();
  void linkClasses();
  void linkInteractions();

  OmtRep* item(int i) { return static_cast<OmtRep*>(items.get(i)); }
  int count() { return items.count(); }

  std::string name;  // 256
  int hideMom = 0;
  // Model name, type, version, date, purpose, application domain, sponsor, POC name,
  // organisation, phone, e-mail, references, tag, DTD version.
  static constexpr int kIdentLines = 14;
  std::string ident[kIdentLines];
  int page = 0;
  GfxObjList items;
  // The federate settings whose RTI kind the standard types follow (the HLA manager's).
  HlaDef* settings = nullptr;

 private:
  // The identification: model name, DTD version, date, texts, sponsor and POC fields empty;
  // type "FOM", version "1.0", tag "HLA".
  void resetIdentification();
  // Its lines (the purpose, application domain and references collapsed in place: tabs to
  // blanks, one blank of a run), and their reading: none before version 118, the tag from 209
  // and the DTD version from 222 (empty when absent); the lines change only once all are read.
  void writeIdentification(FILE* f);
  int readIdentification(RecordIn& in, int v);
  std::string memberLine(const OmtField& f, const char* indent);
  int makeFedItems(int kind, NetOwner* networks);
  bool enumIdTaken(int id);
  template <class Item>
  void linkSupers(int kind, const char* rootName, const char* hlaRootName);
  template <class Item>
  Item* ensure(int kind, const char* n);
};
