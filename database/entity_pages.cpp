// The entity's four behaviour pages: attachments put on a page with unique names, groups and
// the shown group of each page, notes, removal of attachments and of the attachments of a
// removed target, look-ups, and selection and picking over the pages. What an attachment is
// (its group, its target) is asked of the installed attachment hooks.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/entity.h"
#include "database/object_seams.h"
#include "dbobj/arrow.h"
#include "dbobj/arrow_node.h"
#include "dbobj/base_obj.h"
#include "dbobj/point_rep.h"
#include "dbobj/text_note.h"

namespace {

const int kPageKinds[4] = {TT_EntLogk, TT_EntKnow, TT_EntModl, 136};

}  // namespace

std::string EntRep::uniqueAttachmentName(const char* text, int kind) {
  std::string given = text != nullptr ? text : "";
  GfxObjList* page = attachmentList(kind);
  // The base is the text without its trailing digits; a text without one stays as it is.
  size_t cut = given.find_last_not_of("0123456789");
  if (cut == std::string::npos || page == nullptr) return given;
  std::string stem = given.substr(0, cut + 1);
  std::string digits = given.substr(cut + 1);
  long n = digits.empty() ? 1 : strtol(digits.c_str(), nullptr, 10);
  for (int tries = 0; tries < page->count() + 1; tries++) {
    n++;
    std::string candidate = stem + std::to_string(n);
    if (page->findByName(candidate.c_str()) == nullptr) return candidate;
  }
  return given;
}

Base* EntRep::insertAttachment(Base* attachment) {
  GfxObjList* page = attachment != nullptr ? attachmentList(attachment->type) : nullptr;
  if (page == nullptr) return nullptr;
  AttachmentHooks* hooks = attachmentHooks();
  hooks->setEntity(attachment, this);
  if (attachment->id == -1) attachment->newId();
  hooks->rebindByName(attachment);
  if (!page->hasElem(attachment) && attachment->name != nullptr &&
      page->findByName(attachment->name) != nullptr)
    attachment->changeName(uniqueAttachmentName(attachment->name, attachment->type).c_str());
  Base* shown = shownGroup(attachment->type);
  if (shown != nullptr && shown != attachment && hooks->groupOf(attachment) == nullptr)
    hooks->joinGroup(shown, attachment);
  page->addElem(attachment, UNIQ);
  GfxObjList members("EntRep::insertAttachment");
  hooks->addGroupMembers(attachment, &members);
  for (int i = 0; i < members.nbElem(); i++)
    if (members.get(i) != nullptr && !page->hasElem(members.get(i)))
      insertAttachment(members.get(i));
  update();
  return attachment;
}

Base* EntRep::makeGroupOf(Base* attachment) {
  GfxObjList* page = attachment != nullptr ? attachmentList(attachment->type) : nullptr;
  if (page == nullptr) return nullptr;
  AttachmentHooks* hooks = attachmentHooks();
  // The notes find their owner again by id.
  if (attachment->id == -1) attachment->newId();
  hooks->makeGroup(attachment);
  for (int i = 0; i < page->nbElem(); i++) {
    Base* other = page->get(i);
    if (other != nullptr && other != attachment && other->selCount > 0)
      hooks->joinGroup(attachment, other);
  }
  GfxObjList* notes = noteList(attachment->type);
  for (int i = 0; i < notes->nbElem(); i++)
    if (Info* note = dynamic_cast<Info*>(notes->get(i)); note != nullptr && note->selCount > 0)
      note->setOwner(attachment);
  return insertAttachment(attachment);
}

GfxObjList* EntRep::noteList(int kind) {
  switch (kind) {
    case TT_EntLogk: return &logicNotes;
    case TT_EntKnow: return &knowledgeNotes;
    case TT_EntModl: return &modelNotes;
    case 136: return &btreeNotes;
    default: return nullptr;
  }
}

void EntRep::addNote(Info* note, int kind) {
  if (note == nullptr) return;
  GfxObjList* notes = noteList(kind);
  Base* group = notes != nullptr ? shownGroup(kind) : shownGroup(ALL);
  note->setOwner(group != nullptr ? group : this);
  if (notes != nullptr) notes->addElem(note, UNIQ);
}

Info* EntRep::newNote(int x, int y, int kind) {
  Info* note = new Info(x, y);
  addNote(note, kind);
  return note;
}

void EntRep::noteGroupRemoved(Base* group) {
  if (group == nullptr) return;
  Base* parent = attachmentHooks()->groupOf(group);
  for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes})
    for (int i = 0; i < l->nbElem(); i++)
      if (Info* note = dynamic_cast<Info*>(l->get(i)); note != nullptr && note->owner == group)
        note->setOwner(parent != nullptr ? parent : this);
}

int EntRep::removeNote(Base* note) {
  if (note == nullptr) return 0;
  for (GfxObjList* l : {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes})
    if (l->hasElem(note)) {
      l->removeObj(note, MDELETE);
      return 1;
    }
  return 0;
}

void EntRep::removeAttachment(Base* attachment, int deleteIt) {
  GfxObjList* page = attachment != nullptr ? attachmentList(attachment->type) : nullptr;
  if (page == nullptr || !page->hasElem(attachment)) {
    update();
    return;
  }
  AttachmentHooks* hooks = attachmentHooks();
  if (!deleteIt) {
    hooks->unbind(attachment);
    update();
    return;
  }
  // The group links are read before the unlink cuts them.
  if (shownGroup(attachment->type) == attachment) showParentGroup(attachment->type);
  // A shown group nested inside the removed one goes too: the page shows the top level.
  for (Base* g = shownGroup(attachment->type); g != nullptr; g = hooks->groupOf(g))
    if (g == attachment) {
      setShownGroup(attachment->type, nullptr);
      break;
    }
  if (BaseObj* coded = dynamic_cast<BaseObj*>(attachment))
    if (Base* entry = coded->getPoint(2)) unlink(entry);
  noteGroupRemoved(attachment);
  unlink(attachment);
  if (attachment->type == TT_EntModl) hooks->registerValidation(attachment, this, 0);
  page->removeObj(attachment, MDELETE);
  update();
}

void EntRep::dropTarget(int kind, Base* object, int deleteIt) {
  GfxObjList* page = attachmentList(kind);
  if (page == nullptr || object == nullptr) return;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = page->nbElem() - 1; i >= 0; i--) {
    Base* att = page->get(i);
    if (att == nullptr || hooks->target(att) != object) continue;
    if (deleteIt) {
      removeAttachment(att, 1);
      i = page->nbElem();   // removal may have changed the list beyond this slot
    } else {
      hooks->unbind(att);
    }
  }
  update();
}

int EntRep::hasAttachmentNamed(int kind, const char* wanted) {
  GfxObjList* page = attachmentList(kind);
  return page != nullptr && wanted != nullptr && page->findByName(wanted) != nullptr;
}

int EntRep::listHasTarget(GfxObjList* list, Base* object) {
  if (list == nullptr || object == nullptr) return 0;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < list->nbElem(); i++)
    if (list->get(i) != nullptr && hooks->target(list->get(i)) == object) return 1;
  return 0;
}

Base* EntRep::findModelAttachment(Base* object) {
  if (object == nullptr) return nullptr;
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < models.nbElem(); i++)
    if (models.get(i) != nullptr && hooks->target(models.get(i)) == object) return models.get(i);
  return nullptr;
}

std::string EntRep::groupPath(Base* attachment) {
  std::string path;
  AttachmentHooks* hooks = attachmentHooks();
  // Bounded: a damaged chain of groups cannot loop for ever.
  int depth = 0;
  for (Base* a = attachment; a != nullptr && depth < 256; a = hooks->groupOf(a), depth++)
    path = std::string("::") + (a->name != nullptr ? a->name : "") + path;
  return path;
}

Base* EntRep::shownGroup(int kind) {
  switch (kind) {
    case TT_EntLogk: return shownLogicGroup;
    case TT_EntKnow: return shownKnowledgeGroup;
    case TT_EntModl: return shownModelGroup;
    case 136: return shownBtreeGroup;
    case ALL:
      for (int k : kPageKinds)
        if (Base* g = shownGroup(k)) return g;
      return nullptr;
    default: return nullptr;
  }
}

int EntRep::isShownGroup(int kind, Base* group) {
  return group != nullptr && shownGroup(kind) == group;
}

void EntRep::setShownGroup(int kind, Base* group) {
  switch (kind) {
    case TT_EntLogk: shownLogicGroup = group; break;
    case TT_EntKnow: shownKnowledgeGroup = group; break;
    case TT_EntModl: shownModelGroup = group; break;
    case 136: shownBtreeGroup = group; break;
    default: break;
  }
}

void EntRep::showGroup(Base* attachment) {
  if (attachment == nullptr || attachmentList(attachment->type) == nullptr) return;
  setShownGroup(attachment->type, attachment);
  attachment->select(0);
}

void EntRep::showParentGroup(int kind) {
  if (attachmentList(kind) == nullptr) return;
  deselectPages();
  Base* current = shownGroup(kind);
  Base* parent = current != nullptr ? attachmentHooks()->groupOf(current) : nullptr;
  setShownGroup(kind, parent);
  if (current != nullptr) current->select(1);
}

Base* EntRep::pickOnPages(int x, int y, int type, int mode) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* hit = l->pickType(x, y, mode, type)) return hit;
  return nullptr;
}

Base* EntRep::pickExcept(int x, int y, int mode, Base* except) {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    if (Base* hit = l->pickExcept(x, y, mode, except)) return hit;
  return nullptr;
}

Base* EntRep::getSelected2(int type) { return getSelectedOf(type); }

int EntRep::countSelected(int type) {
  int n = 0;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    n += l->countSelected(type);
  return n;
}

void EntRep::deselectPages() {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees, &logicNotes, &knowledgeNotes,
                        &modelNotes, &btreeNotes})
    l->deselectAll();
}

// --- per-kind removes, look-ups and lists ----------------------------------------------------

void EntRep::removeOfKind(int kind, Base* attachment, int deleteIt) {
  if (attachment == nullptr || attachment->type != kind) {
    update();
    return;
  }
  removeAttachment(attachment, deleteIt);
}

int EntRep::isArrowTarget(Base* attachment) {
  if (attachment == nullptr) return 0;
  for (GfxObjList* l : {&logics, &knowledges, &btrees})
    for (int i = 0; i < l->nbElem(); i++) {
      ArrowNodeObj* node = dynamic_cast<ArrowNodeObj*>(l->get(i));
      if (node != nullptr && node != attachment && node->arrow != nullptr &&
          node->arrow->link.to == attachment)
        return 1;
    }
  return 0;
}

void EntRep::collectUsers(int type, Base* object, GfxObjList* list) {
  if (object == nullptr || list == nullptr) return;
  GfxObjList* page = nullptr;
  switch (type) {
    case TT_Logic: page = &logics; break;
    case TT_Component:
    case TT_DataModel: page = &models; break;
    case TT_Knowledge: page = &knowledges; break;
    case TT_BehaveTree: page = &btrees; break;
    default: return;
  }
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < page->nbElem(); i++)
    if (page->get(i) != nullptr && hooks->target(page->get(i)) == object)
      list->addElem(page->get(i), UNIQ);
}

namespace {

int flagWord(Base* attachment) {
  BaseObj* coded = dynamic_cast<BaseObj*>(attachment);
  return coded != nullptr ? coded->word3 : 0;
}

}  // namespace

GfxObjList* EntRep::listHighlighted(int kind) {
  GfxObjList* out = new GfxObjList("EntRep::listHighlighted");
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++) {
      Base* a = l->get(i);
      if (a != nullptr && (kind == 0 || a->type == kind) && a->highlight > 0 && flagWord(a) == 0)
        out->addElem(a);
    }
  return out;
}

GfxObjList* EntRep::listNotHighlighted(int kind) {
  GfxObjList* out = new GfxObjList("EntRep::listNotHighlighted");
  GfxObjList* page = attachmentList(kind);
  for (int i = 0; page != nullptr && i < page->nbElem(); i++) {
    Base* a = page->get(i);
    if (a != nullptr && (a->highlight == 0 || flagWord(a) != 0)) out->addElem(a);
  }
  return out;
}

Array<char>* EntRep::collectWatchLists(int kind) {
  Array<char>* out = new Array<char>("EntRep::collectWatchLists");
  out->mode = MFREE;
  for (GfxObjList* l : {&logics, &knowledges, &btrees}) {
    if (kind != 0 && attachmentList(kind) != l) continue;
    for (int i = 0; i < l->nbElem(); i++) {
      NodeObj* node = dynamic_cast<NodeObj*>(l->get(i));
      if (node == nullptr) continue;
      for (PointRep* point : {node->entryPoint, node->exitPoint}) {
        Array<char>* names = point != nullptr ? point->getWatchList() : nullptr;
        if (names == nullptr) continue;
        while (names->nbElem() > 0) {
          char* n = names->take(0);
          bool known = false;
          for (int k = 0; k < out->nbElem() && !known; k++) known = std::strcmp(out->get(k), n) == 0;
          if (known || !out->addElem(n)) std::free(n);
        }
        delete names;
      }
    }
  }
  return out;
}

int EntRep::averagePosition(int which, int* outX, int* outY) {
  long long sx = 0, sy = 0;
  int n = 0;
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees})
    for (int i = 0; i < l->nbElem(); i++) {
      NodeObj* node = dynamic_cast<NodeObj*>(l->get(i));
      if (node == nullptr || (which == 1111 && node->selCount <= 0)) continue;
      sx += node->x;
      sy += node->y;
      n++;
    }
  if (n > 0) {
    if (outX != nullptr) *outX = (int)(sx / n);
    if (outY != nullptr) *outY = (int)(sy / n);
  }
  return n;
}

void EntRep::markModelTargets() {
  AttachmentHooks* hooks = attachmentHooks();
  for (int i = 0; i < models.nbElem(); i++) {
    Base* a = models.get(i);
    BaseObj* coded = dynamic_cast<BaseObj*>(a);
    if (coded == nullptr || coded->isOff()) continue;
    if (Base* target = hooks->target(a)) target->mark = 1;
  }
}

GfxObjList* EntRep::shownGroups(int kind) {
  static GfxObjList shown("EntRep::shownGroups");
  shown.clear();
  GfxObjList* page = attachmentList(kind);
  AttachmentHooks* hooks = attachmentHooks();
  Base* current = shownGroup(kind);
  for (int i = 0; page != nullptr && i < page->nbElem(); i++) {
    Base* a = page->get(i);
    if (a != nullptr && hooks->isGroup(a) && hooks->groupOf(a) == current) shown.addElem(a);
  }
  return &shown;
}
