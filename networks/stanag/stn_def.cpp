#include "networks/stanag/stn_def.h"

#include <cstdlib>
#include <cstring>

#include "networks/net_manager.h"
#include "core/id_counter.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/stanag/stn_msg.h"


// --- StnDef ------------------------------------------------------------------------------------

StnDef::StnDef(StnDefList* list, int px, int py, const char* defName)
    : CopiedItem(TT_StnDef, defName), x(px), y(py), owner(list) {
  if (!defName || !defName[0]) changeName("");  // named by the list it joins
  if (!netBuild().laysOutBoxes()) {
    width = height = 0;   // the engine build: no box
    return;
  }
  updateBox();
}

StnDef::StnDef(StnDef* source) : CopiedItem(TT_StnDef, nullptr) {
  if (source) source->copyInto(this);
  id = -1;
}

StnDef::~StnDef() { dropModelLinks(); }

void StnDef::describe(std::ostream& report) { report << "4586 <" << (name ? name : "") << ">: \n"; }

void StnDef::clear() {
  BaseObj::clear();
  fields.clear();
  descriptionText.clear();
}

void StnDef::copyInto(StnDef* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->number = number;
  target->sender = sender;
  target->maxLatency = maxLatency;
  target->pushPull = pushPull;
  target->defMark = defMark;
  for (int i = 0; i < 4; i++) target->loi[i] = loi[i];
  target->fields = fields;  // each definition owns its fields
  target->descriptionText = descriptionText;
  target->x = x, target->y = y, target->width = width, target->height = height;
  target->owner = owner;
  target->updateBox();
  target->id = -1;
}

StnField StnDef::newField() {
  StnField f;
  f.name = fieldCut("Param~" + std::to_string(fields.size() + 1), 80);
  return f;
}

void StnDef::setDescription(const char* text) { descriptionText = text ? text : ""; }

int StnDef::sortFields(int mode) {
  if (mode == 0 || mode == 1) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (size_t i = 0; i + 1 < fields.size(); i++) {
        bool after = mode == 0 ? fields[i].name > fields[i + 1].name
                               : fields[i].typeCode > fields[i + 1].typeCode;
        if (after) {
          std::swap(fields[i], fields[i + 1]);
          swapped = true;
        }
      }
    }
  }
  return (int)fields.size() - 1;
}

const char* StnDef::check() { return defMark ? name : nullptr; }

void StnDef::dropModelLinks() { dropModelLinksTo(this); }

int StnDef::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  fileWriteString(f, descriptionText.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\n", x, y, width, height);
  fprintf(f, "%d\n", number);
  fileWriteString(f, sender.c_str());
  fprintf(f, "%d\t%d\t%d\n", maxLatency, pushPull, defMark);
  fprintf(f, "%d\t%d\t%d\t%d\n", loi[0], loi[1], loi[2], loi[3]);
  fprintf(f, "%d\n", (int)fields.size());
  for (const StnField& p : fields) {
    fileWriteString(f, p.name.c_str());
    fprintf(f, "%d\t%d\t%d\n", p.typeCode, p.size, p.isUnsigned);
    fileWriteString(f, p.comment.c_str());
    fileWriteString(f, p.defaultValue.c_str());
    fprintf(f, "%d\t%f\t%f\t%f\n", p.problem, (double)p.minimum, (double)p.maximum,
            (double)p.scale);
  }
  return !ferror(f);
}

int StnDef::read(FILE* f, int v) {
  clear();
  if (!BaseObj::read(f, v)) return 0;
  RecordIn in(f, "STANAG 4586 definition");
  std::string description;
  int n = 0;
  if (!in.token(&description, "description") || !in.num(&x, "box") || !in.num(&y, "box") ||
      !in.num(&width, "box") || !in.num(&height, "box") || !in.num(&number, "message number"))
    return 0;
  descriptionText = description;
  if (v >= 340) {
    if (!readField(in, &sender, 8, false, "source") || !in.num(&maxLatency, "latency") ||
        !in.num(&pushPull, "push/pull") || !in.num(&defMark, "mark"))
      return 0;
    for (int16_t& l : loi)
      if (!in.num(&l, "LOI line")) return 0;
  }
  if (!readCount(in, &n, 6, "fields")) return 0;
  for (int i = 0; i < n; i++) {
    StnField p;
    if (!readField(in, &p.name, 80, false, "field name") || !in.num(&p.typeCode, "field type") ||
        !in.num(&p.size, "field size") || !in.num(&p.isUnsigned, "field unsigned flag") ||
        !in.token(&p.comment, "field comment"))
      return 0;
    if (v >= 340 && (!readField(in, &p.defaultValue, 21, false, "default value") ||
                     !in.num(&p.problem, "problem flag") || !in.real(&p.minimum, "minimum") ||
                     !in.real(&p.maximum, "maximum") || !in.real(&p.scale, "scale")))
      return 0;
    fields.push_back(p);
  }
  if (netBuild().laysOutBoxes()) updateBox();
  return 1;
}

void StnDef::updateBox() {
  const float s = scale;
  x0 = (int)((x - width / 2) * s);
  y0 = (int)((y - height / 2) * s);
  x1 = (int)((x + width / 2) * s);
  y1 = (int)((y + height / 2) * s);
}

void StnDef::fitSize() {
  width = 100;
  height = 50;
  updateBox();
}

void StnDef::getPos(int h, int out[2]) {
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  static const int px[9] = {1, 0, 1, 2, 2, 2, 1, 0, 0};  // 0 left, 1 middle, 2 right
  static const int py[9] = {1, 0, 0, 0, 1, 2, 2, 2, 1};
  if (h < 0 || h > 8) h = 0;
  out[0] = px[h] == 0 ? x0 : px[h] == 1 ? cx : x1;
  out[1] = py[h] == 0 ? y0 : py[h] == 1 ? cy : y1;
}

int StnDef::hitSide(int px, int py) { return hitHandle(this, px, py, 0, 8); }

Base* StnDef::pick(int px, int py, int) {
  handle = -1;
  int h = hitSide(px, py);
  if (isCorner(h)) {
    handle = h;
    return this;
  }
  if (px > x0 && px < x1 && py > y0 && py < y1) {
    handle = 0;
    return this;
  }
  return nullptr;
}

void StnDef::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  updateBox();
}

void StnDef::moveTo(int px, int py) {
  const float s = scale > 0 ? scale : 1.0f;
  px = (int)(px / s);
  py = (int)(py / s);
  word3 = px - x;
  word4 = py - y;
  if (locked) return;
  if (handle <= 0) {
    x = px;
    y = py;
  } else if (isCorner(handle)) {
    int p[2];
    getPos(handle, p);
    const int dx = px - (int)(p[0] / s), dy = py - (int)(p[1] / s);
    const int sx = (handle == 3 || handle == 5) ? 1 : -1;  // right corners grow with dx
    const int sy = (handle == 5 || handle == 7) ? 1 : -1;  // bottom corners grow with dy
    int w = width + sx * dx, h = height + sy * dy;
    if (w >= 5) {
      width = w;
      x += dx / 2;
    }
    if (h >= 5) {
      height = h;
      y += dy / 2;
    }
  }
  updateBox();
}

int StnDef::isInside(int ax, int ay, int bx, int by) {
  if (x0 > ax && x1 < bx && y0 > ay && y1 < by) {
    select(1);
    return 1;
  }
  return 0;
}

// --- StnDefList --------------------------------------------------------------------------------

StnDefList::StnDefList() : BaseItem(TT_Stn4586, "STANAG-4586-DEF") {
  typeNames = {"char/byte", "short", "int",   "float", "double", "int8",
               "int16",     "int24", "int32", "int40", "int64",  "array"};
  nameFolderTree(folders, TT_Stn4586, name, "folders");
}

StnDefList::~StnDefList() { clear(); }

int StnDefList::newId() {
  list.newIds();
  folders.renumber();
  return 0;
}

void StnDefList::clear() {
  for (int i = 0; i < list.count(); i++) list.get(i)->clear();
  list.clean(MDELETE);
  messageNames.clear();
  vehicleNames.clear();
  countryNames.clear();
  typeNames.clear();
  folders.clear();
}

int StnDefList::write(FILE* f) {
  if (omitCode) {
    fprintf(f, "%d\n", 0);
  } else {
    fprintf(f, "%d\n", list.count());
    for (int i = 0; i < list.count(); i++)
      if (!list.get(i)->write(f)) return 0;
  }
  fprintf(f, "%d\n", reserved);
  return folders.write(f);
}

int StnDefList::read(FILE* f, int v) {
  clear();
  RecordIn in(f, "STANAG 4586 definitions");
  int n = 0;
  if (!readCount(in, &n, 8, "STANAG 4586 definitions")) return 0;
  for (int i = 0; i < n; i++) {
    StnDef* def = new StnDef(this, 0, 0, "");
    if (!def->read(f, v)) {
      delete def;
      return in.fail("STANAG 4586 definition");
    }
    list.addElem(def);
  }
  if (!in.num(&reserved, "reserved word")) return 0;
  if (v > 526 && !folders.read(f, v)) return in.fail("definition folders");
  return 1;
}

StnDef* StnDefList::add(StnDef* def) {
  if (!def) return nullptr;
  if (def->id < 0) def->BaseItem::newId();
  if (list.hasElem(def)) return def;
  // The engine build: no unique name, no networks container, no folder.
  const bool files = netBuild().filesObjects();
  if (files && (!def->name || !def->name[0] || findByName(def->name))) {
    const char* base = def->name && def->name[0] ? def->name : getTypeTag(TT_StnDef);
    std::string n = makeUniqueName(base, nullptr);
    if (findByName(n.c_str())) n = std::string(getTypeTag(TT_StnDef)) + "_" + std::to_string(def->id);
    if (findByName(n.c_str()) || !def->rename(n.c_str(), 0))
      n = std::string(def->name ? def->name : "") + "_" + std::to_string(def->id);
    def->rename(n.c_str(), 0);
  }
  def->owner = this;
  if (files) linkNetworks(def, networksLink(messages ? messages->owner : nullptr));
  list.addElem(def);
  if (files && folders.current) folders.current->add(def);
  return def;
}

StnDef* StnDefList::createDef(int x, int y, const char* n) { return add(new StnDef(this, x, y, n)); }

StnDef* StnDefList::findByName(const char* n, const char* baseClass) {
  if (!n) return nullptr;
  for (int i = 0; i < list.count(); i++) {
    StnDef* d = static_cast<StnDef*>(list.get(i));
    if (d->name && strcmp(d->name, n) == 0 &&
        (!baseClass || !baseClass[0] || d->hasBaseClassName(baseClass)))
      return d;
  }
  return nullptr;
}

Base* StnDefList::findByTypeName(int type, const char* n) {
  if (type == TT_Folder) return folders.findFolder(n);
  return type == TT_StnDef ? findByName(n) : nullptr;
}

Base* StnDefList::findByTypeId(int type, int id) {
  if (type == TT_Folder) return folders.findFolderId(id);
  return type == TT_StnDef ? findById(id) : nullptr;
}

Base* StnDefList::findById(int id) {
  for (int i = 0; i < list.count(); i++)
    if (list.get(i)->id == id) return list.get(i);
  return nullptr;
}

StnDef* StnDefList::findByNumber(int number) {
  for (int i = 0; i < list.count(); i++)
    if (static_cast<StnDef*>(list.get(i))->number == number) return static_cast<StnDef*>(list.get(i));
  return nullptr;
}

const StnNameRecord* StnDefList::findNameRecord(int number,
                                                const std::vector<StnNameRecord>& table) {
  for (const StnNameRecord& r : table)
    if (r.number == number) return &r;
  return nullptr;
}

int StnDefList::renameObject(const char* oldName, const char* newName) {
  if (findByName(newName)) return 0;
  if (StnDef* d = findByName(oldName)) d->rename(newName, 0);
  return 1;
}

int StnDefList::remove(StnDef* def) {
  if (!def || !list.hasElem(def)) return 0;
  if (messages && messages->countUsers(def) > 0) {
    def->unselect();
    return 0;
  }
  def->dropModelLinks();
  if (messages) messages->unlinkAll(def);
  folders.removeMember(def);
  return list.removeObj(def, MDELETE) > 0;
}

int StnDefList::removeAt(int index) {
  if (index < 0 || index >= list.count()) return 0;
  return remove(static_cast<StnDef*>(list.get(index)));
}

void StnDefList::removeAll(int type) {
  // The engine build has no removal of all definitions.
  if (type != ALL || !netBuild().filesObjects()) return;
  for (int i = list.count() - 1; i >= 0; i--) removeAt(i);
}

namespace {

Base* findInDefinitions(void* context, int type, const char* name) {
  return static_cast<StnDefList*>(context)->findByTypeName(type, name);
}

}  // namespace

void StnDefList::relinkAll() {
  loadNameTables();
  list.relinkAll();
  relinkFolderTree(folders, findInDefinitions, this);
  for (int i = 0; i < list.count(); i++) {
    StnDef* d = static_cast<StnDef*>(list.get(i));
    d->owner = this;
    linkNetworks(d, networksLink(messages ? messages->owner : nullptr));
    std::string own = d->name ? d->name : "";
    d->rename(own.c_str(), 0);
    if (d->id < 0) d->id = nextId();
  }
}

const char* StnDefList::check() {
  for (int i = 0; i < list.count(); i++) static_cast<StnDef*>(list.get(i))->defMark = 0;
  const char* message = list.check();
  // The engine build checks the definitions only (no folders).
  if (message || !netBuild().checksAll()) return message;
  return folders.check();
}

void StnDefList::copyTo(StnDefList* other) {
  if (!other || other == this) return;
  other->list.clean(MDELETE);
  for (int i = 0; i < list.count(); i++) {
    StnDef* copy = new StnDef(static_cast<StnDef*>(list.get(i)));
    copy->owner = other;
    other->list.addElem(copy);
  }
}

void StnDefList::layout(int reset) {
  int px = 100, py = 100;
  bool first = true;
  for (int i = 0; i < list.count(); i++) {
    StnDef* d = static_cast<StnDef*>(list.get(i));
    if (reset) d->x = d->y = 0;
    if (d->x != 0 || d->y != 0) continue;
    if (!first) {
      py += 80;
      if (py > 2000) {
        py = 80;
        px += 250;
      }
    }
    first = false;
    d->x = px;
    d->y = py;
  }
  for (int i = 0; i < list.count(); i++) static_cast<StnDef*>(list.get(i))->updateBox();
}

GfxObjList* StnDefList::getAll(int sort) {
  GfxObjList* all = new GfxObjList();
  for (int i = 0; i < list.count(); i++) all->addElem(list.get(i));
  if (sort && all->count() > 2) all->sortByName();
  return all;
}

void StnDefList::deselectAll() {
  list.deselectAll();
  folders.deselect(ALL);
}
