// KnowRep: one knowledge object (type code 28): a rule base made of contexts (each an ordered
// set of rules) and free text notes, with a scope label and a data interface. Owns its
// contexts, notes and interface. Its icon sits at (x, y) in the manager's view (100, 100 when
// made). The record (".knw" files and inline list records) holds, unlike the logic's, the icon
// position before the scope label. KnowledgeMgr (knowledge_manager.h) holds a database's
// knowledge objects. Not thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "behaviour/context.h"
#include "behaviour/pointless_obj.h"
#include "dbobj/obj_list.h"
#include "dbobj/placed_object.h"

class Info;
class UsrInterface;

class KnowRep : public PointlessObj {
 public:
  explicit KnowRep(const char* name);
  explicit KnowRep(KnowRep* source);   // a copy (copyTo)
  ~KnowRep() override;

  // --- Base / BaseObj slots ---------------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // The record of that version. 1 done; 0 with a diagnostic when cut short or damaged: the
  // knowledge is then left empty (its name kept when it was read).
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override {
    (void)x;
    (void)y;
  }
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override { return new KnowRep(this); }
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  GfxObjList* getAllSelected(int type) override;
  GfxObjList* getAllSelected() override { return getAllSelected(ALL); }
  int relink() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* checkData() override { return nullptr; }
  void describe(std::ostream& report) override;
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  void generate(FILE* f, int section) override;
  UsrInterface* getInterface() override { return interface; }
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  int isOn() override { return off == 0 ? 1 : 0; }
  int isOff() override { return off; }
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;
  int isDetached() override { return 1; }
  const char* defaultInclude() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  // --- elements -------------------------------------------------------------------------------
  // Kind 29: a new context at (x, y); kind 71: a new note; else null.
  Base* createElement(int kind, int x, int y, const char* name);
  Base* addElement(Base* element);
  Info* addText(Info* note);
  void removeElement(Base* element);
  // The scratch list filled with the contexts (29), the notes (71) or both (ALL), by name.
  GfxObjList* getListOf(int kind, int which);
  void setOwnerAll();
  CntxtRep* getOpenContext(int type);
  void fixRuleBoxes();
  void detachAll();
  int countElements(int kind);
  int countSelected(int kind);
  void unselectKind(int kind);
  int getCentre(int out[2]);
  void afterAdd() {}

  // ".knw" files: 1 done; 0 when the file cannot be opened or made, or (import) holds another
  // type or a damaged record (the knowledge then as it was).
  int importFile(const char* path);
  int exportFile(const char* path);
  // "<folder>/<base name>.knw", or for a bare name "<data folder>/shared/<name>.knw"; "" when
  // the data folder is unknown.
  static std::string singleFilePath(const char* path);

  // Fields, in order.
  CntxtList contexts;
  PlacedObject scope;           // scope label; holder is the knowledge
  int32_t off = 0;
  int32_t x = 100, y = 100;
  int32_t headWord = 0;
  int32_t destroying = 0;
  GfxObjList tmpList;           // scratch answers of the list queries
  GfxObjList texts;             // notes (type 71), owned
  UsrInterface* interface = nullptr;   // owned
  BaseItem* owner = nullptr;    // the manager (link)
  // 1 when the knowledge's own file could not be read at the last load (see LogkRep).
  int32_t fileUnread = 0;

 private:
  int readBody(FILE* f, int version);
  void copyTo(KnowRep* target);
  void deleteTexts();
};
