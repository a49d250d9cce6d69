// The knowledge object: contexts and notes, copies, relinking, picks, runtime highlighting,
// its record and its kind (the ".knw" files are the diagram base's).
#include "behaviour/knowledge.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/knowledge_manager.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "dbobj/interface_set.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"
#include "link/ring_records.h"

namespace {

FILE* openKnowledgeFile(const std::string& file, int* version) {
  return openDiagramFile(file, version, kKnowledgeKind);
}

}  // namespace

const DiagramKind kKnowledgeKind = {TT_Knowledge, "knowledge", "Knowledge", ".knw", "Know_",
                                    "_Knw", "K", openKnowledgeFile, true};

KnowRep::KnowRep(const char* knowledgeName) : DiagramRep(kKnowledgeKind, knowledgeName, 0) {
  interface = new UsrInterface(this, knowledgeName);
  setOwnerAll();
}

KnowRep::KnowRep(KnowRep* source)
    : DiagramRep(kKnowledgeKind, source ? source->name : nullptr, 0) {
  interface = new UsrInterface(this, name);
  if (source != nullptr) source->copyTo(this);
  setOwnerAll();
}

KnowRep::~KnowRep() {
  mark = 0;
  clear();
}

void KnowRep::copyTo(KnowRep* target) {
  copyCommonTo(target);
  target->contexts.copyFrom(&contexts);
  if (interface != nullptr) {
    delete target->interface;
    target->interface = interface->duplicate();
  }
}

int KnowRep::newId() {
  int result = BaseItem::newId();
  for (int i = 0; i < contexts.count(); i++) contexts.at(i)->newId();
  texts.newIds();
  scope.newId();
  return result;
}

void KnowRep::clear() {
  if (mark != 0) return;
  destroying = 1;
  contexts.deleteAll();
  deleteTexts();
  tmpList.clear();
  BaseObj::clear();
  destroying = 0;
}

CntxtRep* KnowRep::getOpenContext(int t) {
  if (t != TT_Context && t != ALL) return nullptr;
  for (int i = 0; i < contexts.count(); i++)
    if (contexts.at(i)->open) return contexts.at(i);
  return nullptr;
}

Base* KnowRep::getSelectedOf(int t) {
  if (t == TT_Knowledge && selCount > 0) return this;
  if (Base* hit = contexts.contexts.getSelectedOf(t)) return hit;
  if (Base* hit = texts.getSelectedOf(t)) return hit;
  if (Base* hit = scope.getSelectedOf(t)) return hit;
  if (t == ALL && selCount > 0) return this;
  return nullptr;
}

Base* KnowRep::getSelected() {
  if (Base* hit = contexts.contexts.getSelected()) return hit;
  if (Base* hit = texts.getSelected()) return hit;
  return scope.getSelected();
}

GfxObjList* KnowRep::getAllSelected(int t) {
  GfxObjList* out = new GfxObjList("KnowRep::getAllSelected");
  auto take = [&](Base* b) {
    if (b != nullptr && b->selCount > 0 && (t == ALL || b->type == t)) out->addElem(b, UNIQ);
  };
  for (int i = 0; i < contexts.count(); i++) take(contexts.at(i));
  for (int i = 0; i < texts.count(); i++) take(texts.get(i));
  take(&scope);
  if (out->count() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

int KnowRep::relink() {
  BaseObj::relink();
  contexts.contexts.relinkAll();
  contexts.contexts.sortByName();
  texts.relinkAll();
  return 0;
}

void KnowRep::unlink(Base* obj) {
  if (destroying) return;
  BaseObj::unlink(obj);
  contexts.contexts.unlinkAll(obj);
}

const char* KnowRep::check() {
  return kernelIsEngine() ? scope.check() : DiagramRep::check();
}

int KnowRep::searchCode(const char* pattern, const char* replacement, int replace,
                        int nameOnly, GfxObjList* hits) {
  int n = 0;
  if (!nameOnly) {
    n = CodeParts::searchReplace(pattern, replacement, replace);
    if (n > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  }
  n += contexts.searchCode(pattern, replacement, replace, nameOnly, hits);
  n += scope.searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

void KnowRep::unselect() {
  scope.select(0);
  contexts.unselectAll();
  texts.deselectAll();
}

int KnowRep::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  switch (msg->type) {
    case TT_Knowledge:
      if (highlight != 0) highlight--;
      return 0;
    case 2:
    case 3:
      contexts.contexts.onRuntimeMsg(msg);
      return msg->value;
    case TT_Context:
    case TT_Rule:
      return contexts.contexts.onRuntimeMsg(msg);
    default:
      return 0;
  }
}

int KnowRep::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr) return 0;
  highlight = (int16_t)databaseServices()->highlightLength();
  switch (msg->type) {
    case 2:
    case 3:
      contexts.contexts.onRuntimeMsgTyped(msg);
      return msg->value;
    case TT_Context:
    case TT_Rule:
      return contexts.contexts.onRuntimeMsgTyped(msg);
    default:
      return 0;
  }
}

Base* KnowRep::findByTypeName(int t, const char* wanted) {
  if (t == TT_Context) return contexts.find(wanted);
  if (t == TT_Text) return texts.findByName(wanted);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Elements

Base* KnowRep::createElement(int kind, int cx, int cy, const char* elementName) {
  if (kind == TT_Context) return contexts.create(this, cx, cy, elementName);
  if (kind == TT_Text) return addText(new Info(cx, cy));
  return nullptr;
}

Base* KnowRep::addElement(Base* element) {
  if (element == nullptr) return nullptr;
  if (element->type == TT_Context) {
    CntxtRep* c = dynamic_cast<CntxtRep*>(element);
    if (c == nullptr) return nullptr;
    c->setKnowledge(this);
    return contexts.add(c);
  }
  if (element->type == TT_Text) {
    Info* note = dynamic_cast<Info*>(element);
    return note != nullptr ? addText(note) : nullptr;
  }
  return nullptr;
}

Info* KnowRep::addText(Info* note) {
  if (note == nullptr) return nullptr;
  note->setKnowledge(this);
  texts.addElem(note, UNIQ);
  return note;
}

void KnowRep::removeElement(Base* element) {
  if (element == nullptr) return;
  contexts.contexts.unlinkAll(element);
  if (element->type == 2 || element->type == 3) {
    for (int i = 0; i < contexts.count(); i++) {
      CntxtRep* c = contexts.at(i);
      if (c->entryPoint == element) c->deletePoint(2);
      else if (c->exitPoint == element) c->deletePoint(3);
    }
    return;
  }
  if (element->type == TT_Context && contexts.contexts.hasElem(element)) {
    contexts.contexts.delItem(element, MKEEP, 0);
    delete element;
  } else if (element->type == TT_Text && texts.hasElem(element)) {
    texts.delItem(element, MKEEP, 0);
    delete element;
  }
}

GfxObjList* KnowRep::getListOf(int kind, int which) {
  (void)which;
  tmpList.clear();
  if (kind == TT_Context || kind == ALL)
    for (int i = 0; i < contexts.count(); i++) tmpList.addElem(contexts.at(i));
  if (kind == TT_Text || kind == ALL)
    for (int i = 0; i < texts.count(); i++) tmpList.addElem(texts.get(i));
  tmpList.sortByName();
  return &tmpList;
}

void KnowRep::setOwnerAll() {
  setKnowledge(this);
  contexts.setKnowledgeAll(this);
  texts.setKnowledge(this);
}

void KnowRep::fixRuleBoxes() {
  for (int i = 0; i < contexts.count(); i++) contexts.at(i)->fixRuleBoxes();
}

void KnowRep::detachAll() {
  contexts.contexts.clear();
  tmpList.clear();
}

int KnowRep::countElements(int kind) {
  int n = 0;
  if (kind == TT_Context || kind == ALL) n += contexts.count();
  if (kind == TT_Text || kind == ALL) n += texts.count();
  return n;
}

int KnowRep::countSelected(int kind) {
  return contexts.contexts.countSelected(kind) + texts.countSelected(kind);
}

void KnowRep::unselectKind(int kind) {
  contexts.contexts.deselectType(kind);
  texts.deselectType(kind);
}

int KnowRep::getCentre(int out[2]) {
  int n = contexts.count();
  if (n == 0) return 0;
  long sx = 0, sy = 0;
  for (int i = 0; i < n; i++) {
    sx += contexts.at(i)->x;
    sy += contexts.at(i)->y + contexts.at(i)->height / 2;
  }
  out[0] = (int)(sx / n);
  out[1] = (int)(sy / n);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Record

int KnowRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", headWord, off);
  fprintf(f, "%d\t%d\n", x, y);
  if (!scope.write(f)) return 0;
  if (!BaseObj::write(f)) return 0;
  if (!contexts.write(f)) return 0;
  if (!writeInterface(f)) return 0;
  if (!writeTexts(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int KnowRep::readBody(FILE* f, int version) {
  if (!readHeadWords(f, version)) return cut("first line");
  if (version >= 39 && fscanf(f, "%d %d", &x, &y) != 2) return cut("icon position");
  if (!scope.read(f, version)) return cut("scope label");
  scope.holder = this;
  if (!BaseObj::read(f, version)) return cut("object part");
  if (!contexts.read(f, version)) return cut("context list");
  if (!readInterface(f, version)) return 0;
  if (!readTexts(f, version)) return 0;
  settleReadName();
  setOwnerAll();
  return 1;
}

// An engine reads the notes but keeps none.
bool KnowRep::keepReadNote(Info*) { return !kernelIsEngine(); }

// ---------------------------------------------------------------------------------------------
// ".knw" files

std::string KnowRep::singleFilePath(const char* path) {
  return DiagramRep::singleFilePath(path, kKnowledgeKind.extension);
}

void KnowRep::nameUniquely() {
  if (KnowledgeMgr* manager = databaseKnowledgeMgr()) manager->keepUnique(this);
}
