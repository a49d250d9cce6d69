// KnowRep: one knowledge object (type code 28): a rule base made of contexts (each an ordered
// set of rules), on the diagram base (diagram.h: scope label, notes, interface, icon at (x, y)
// in the manager's view, 100, 100 when made). Owns its contexts. The record (".knw" files and
// inline list records) holds, unlike the logic's, the icon position before the scope label.
// KnowledgeMgr (knowledge_manager.h) holds a database's knowledge objects. Not thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "behaviour/context.h"
#include "behaviour/diagram.h"
#include "dbobj/obj_list.h"

class Info;

extern const DiagramKind kKnowledgeKind;

class KnowRep : public DiagramRep {
 public:
  explicit KnowRep(const char* name);
  explicit KnowRep(KnowRep* source);   // a copy (copyTo)
  ~KnowRep() override;

  // --- Base / BaseObj slots ---------------------------------------------------------------
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  void moveBy(int dx, int dy) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override { return new KnowRep(this); }
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  GfxObjList* getAllSelected(int type) override;
  using DiagramRep::getAllSelected;
  int relink() override;
  void unlink(Base* obj) override;
  const char* check() override;
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;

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

  // The ".knw" file of a path (DiagramRep::singleFilePath).
  static std::string singleFilePath(const char* path);

  CntxtList contexts;

 protected:
  int readBody(FILE* f, int version) override;
  DiagramRep* makeProbe() override { return new KnowRep("probe"); }
  void nameUniquely() override;
  bool keepReadNote(Info* note) override;

 private:
  void copyTo(KnowRep* target);
};
