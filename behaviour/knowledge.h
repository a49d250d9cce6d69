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
  Base* duplicate() override { return new KnowRep(this); }
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  GfxObjList* getAllSelected(int type) override;
  using DiagramRep::getAllSelected;
  int relink() override;
  void unlink(Base* obj) override;
  // An engine checks the exit definition (the scope label) only.
  const char* check() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  Base* findByTypeName(int type, const char* name) override;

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
  // Every walk visits the contexts; an open context takes the picks.
  Parts parts(Walk) override { return {parts_, 1}; }
  BaseObj* openPart() override { return getOpenContext(ALL); }
  int readBody(FILE* f, int version) override;
  DiagramRep* makeProbe() override { return new KnowRep("probe"); }
  void nameUniquely() override;
  bool keepReadNote(Info* note) override;

 private:
  void copyTo(KnowRep* target);

  GfxObjList* const parts_[1] = {&contexts.contexts};
};
