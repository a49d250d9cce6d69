#include "models/data_model.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/folders.h"
#include "core/identifiers.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/record_io.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "models/header_markers.h"
#include "models/member_rules.h"
#include "models/model.h"
#include "models/model_list.h"
#include "core/whole_file.h"

int dmodDragInProgress = 0;

namespace {

const char* const kInit =
    "// General Object Interface.\n// Put here code to init DataModel attributes.\n\nswitch "
    "(_phase) {\n\n  case INIT: {    // at first start\n  } break;\n\n  case RESET: { \n  } "
    "break;\n\n  case UPDATE: { \n  } break;\n}\n";
const char* const kSource = "// Implement here all your DataModel methods\n// void %s::method(...\n\n";
const char* const kVariables =
    "/* Declare here your DataModel variables and methods\n   Do not forget to define "
    "Constructors and Destructor!!!\n   Use //&& after any data for automatic user-interface: \n"
    "   LBL[label] DEF[default] MMX[min-max] HINT[] LIST[] TYPE[]\n   SET[function] INTF[class] "
    "UNIT[unit]\n*/\n\n// Method Section:\npublic:\n\n    %s() {};\n   ~%s() {};\n\nprotected:"
    "\n\nprivate:\n\n\n// Data & Interface Section:\npublic:\n\nprotected:\n\nprivate:\n\n";
const char* const kInline =
    "// Declare here all DataModel inline functions\n// inline void %s::function(...\n\n";
const char* const kReact =
    "// General reaction part.\n// Put here code to react to Event/Packet data.\n\nswitch "
    "(_type) {\n\n  case EVENT: {\n     Event* _event = (Event*) _mdata;\n     (void) _event;\n     // user code "
    "here...\n  } break;\n\n  case PACKET: { \n     Packet* _packet = (Packet*) _mdata;\n     "
    "// user code here...\n  } break;\n\n}\n";

// Widest name a "uses" line may hold (the stored field is 80 bytes).
constexpr int kUsesWidth = 79;

bool isEmpty(const char* s) { return s == nullptr || s[0] == '\0'; }

// Every occurrence of old followed by suffix, standing as a token, becomes new + suffix.
void replaceCall(CodeItem& item, const char* oldName, const char* newName, const char* suffix) {
  if (item.text == nullptr) return;
  std::string text = item.text;
  std::string from = std::string(oldName) + suffix;
  std::string to = std::string(newName) + suffix;
  codeReplaceTokens(text, from.c_str(), to.c_str());
  if (text != item.text) setCodeText(&item, text.c_str());
}

// The word at the start of s ("NULL" and the like), blanks after it skipped.
int readWordField(FILE* f, std::string& out, int width, bool* cut) {
  int got = dbReadWord(f, out, width);
  if (got < 0 && cut) *cut = true;
  return got != 0;
}

}  // namespace

std::string modelSharedPath(const char* sub, const char* base, const char* ext) {
  const char* data = getCorvaneData();
  if (isEmpty(data)) return std::string();
  std::string path = std::string(data) + "/shared/";
  if (!isEmpty(sub)) path += std::string(sub) + "/";
  return path + base + ext;
}

// ---------------------------------------------------------------------------------------------

DModRep::DModFields::DModFields() { uses.mode = MFREE; }
DModRep::DModFields::~DModFields() {
  uses.clean(MFREE);
  delete interfaces;
}

DModRep::DModRep(int px, int py, const char* objName) : PointlessObj(TT_DataModel, objName) {
  x = px;
  y = py;
  colour = -1;
  uses.mode = MFREE;
  interfaces = new UsrInterface(this, name);
  // Without default boxes a member's box comes from its record alone: no screen geometry.
  if (!memberRules()->keepsBoxes()) {
    width = 0;
    height = 0;
    return;
  }
  computeScreenBox(scale);
}

DModRep::DModRep(DModRep* source) : PointlessObj(TT_DataModel, source ? source->name : nullptr) {
  uses.mode = MFREE;
  colour = -1;
  if (source != nullptr) {
    source->copyTo(this);
  } else {
    interfaces = new UsrInterface(this, name);
  }
}

DModRep::~DModRep() {
  delete interfaces;
  interfaces = nullptr;
  users.clear();
  emptyUses();
}

void DModRep::copyText(char* field, const char* text) {
  std::string copy = text ? text : "";
  std::strncpy(field, copy.c_str(), kTextField - 1);
  field[kTextField - 1] = '\0';
}

void DModRep::emptyUses() { uses.clean(MFREE); }

ModelList* DModRep::manager() {
  ModelRep* m = dynamic_cast<ModelRep*>(model);
  return m != nullptr ? m->manager() : currentModelList();
}

// --- code texts -------------------------------------------------------------------------------

const char* DModRep::defaultInit() { return strDupTemp(kInit); }
const char* DModRep::defaultSource() { return strReplaceAll("%s", name, kSource); }
const char* DModRep::defaultVariables() { return strReplaceAll("%s", name, kVariables); }
const char* DModRep::defaultInline() { return strReplaceAll("%s", name, kInline); }
const char* DModRep::defaultReact() { return headerBound ? strDupTemp("") : strDupTemp(kReact); }

// --- copy, clear, ids -------------------------------------------------------------------------

void DModRep::copyTo(DModRep* target) {
  if (target == nullptr || target == this) return;
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->x = x;
  target->y = y;
  target->width = width;
  target->height = height;
  target->off = off;
  target->shown = shown;
  target->reactAccept1 = reactAccept1;
  target->reactAccept2 = reactAccept2;
  target->omtItem = omtItem;
  target->depth = depth;
  target->genMark = genMark;
  target->parent = parent;
  target->headerBound = headerBound;
  copyText(target->header, header);
  copyText(target->library, library);
  target->modelOnly = modelOnly;
  target->instanciate = instanciate;
  copyText(target->inherit, inherit);
  std::memcpy(target->screenBox, screenBox, sizeof screenBox);
  target->headerMissing = headerMissing;
  target->omtKind = omtKind;
  copyText(target->omtName, omtName);
  target->id = -1;
  target->users.clear();
  reactCode.copyTo(&target->reactCode);
  target->emptyUses();
  for (int i = 0; i < uses.count(); i++) target->uses.addElem(strAlloc(uses.get(i)));
  delete target->interfaces;
  target->interfaces = interfaces != nullptr ? interfaces->duplicate()
                                             : new UsrInterface(target, target->name);
  target->interfaces->ownerObject = target;
}

Base* DModRep::duplicate() { return new DModRep(this); }

void DModRep::clear() {
  if (!isAlias) reactCode.freeText();
  users.clear();
  emptyUses();
  delete interfaces;
  interfaces = nullptr;
  BaseObj::clear();
}

int DModRep::newId() {
  int r = BaseObj::newId();
  if (headerBound) {
    std::string n = name, h = header, l = library;
    bindHeader(n.c_str(), h.c_str(), l.c_str());
  }
  return r;
}

// --- reading and writing ----------------------------------------------------------------------

int DModRep::write(FILE* f) {
  if (f == nullptr) return 0;
  int ok = BaseObj::write(f);
  fileWriteString(f, inherit);
  fileWriteString(f, header);
  fileWriteString(f, library);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", x, y, width, height, headerBound, off,
          modelOnly, instanciate);
  fprintf(f, "%d\n", uses.count());
  for (int i = 0; i < uses.count(); i++) fprintf(f, "%s\n", uses.get(i));
  if (interfaces == nullptr) interfaces = new UsrInterface(this, name);
  interfaces->addFromObject(this);
  ok &= interfaces->write(f);
  // An item not found again (its object model not loaded) keeps its stored key; so does an
  // item found by that key, whose own object name need not be the name it is found by (OMT
  // items are found by their OMT name).
  const bool keyed = !isEmpty(omtName) && std::strcmp(omtName, "NULL") != 0;
  if (omtItem != nullptr && !keyed)
    fprintf(f, "%d\t%s\n", omtItem->type, isEmpty(omtItem->name) ? "NULL" : omtItem->name);
  else
    fprintf(f, "%d\t%s\n", omtKind, isEmpty(omtName) ? "NULL" : omtName);
  reactCode.attachTo(this, 8, "react", 0);
  ok &= reactCode.write(f);
  fprintf(f, "%d\t%d\n", reactAccept1, reactAccept2);
  return ok && !ferror(f) ? 1 : 0;
}

int DModRep::readDModFields(FILE* f, int v, DModFields& out) {
  if (f == nullptr) return 0;
  if (!readObjFields(f, v, out.obj)) return 0;
  std::string what = "data model <" + out.obj.base.item.name + ">";
  RecordIn in(f, what.c_str());
  in.token(&out.inherit, "inherit", kTextField);
  in.token(&out.header, "header", kTextField);
  in.token(&out.library, "library", kTextField);
  in.num(&out.x, "x");
  in.num(&out.y, "y");
  in.num(&out.width, "width");
  in.num(&out.height, "height");
  in.num(&out.bound, "header bound");
  in.num(&out.off, "off");
  if (v >= 61) in.num(&out.modelOnly, "model only");
  if (v >= 269) in.num(&out.instanciate, "instanciate");
  int n = 0;
  in.num(&n, "uses count");
  if (!in.ok()) return 0;
  if (n < 0) return in.fail("uses count below 0");
  for (int i = 0; i < n; i++) {
    std::string word;
    bool cut = false;
    if (!readWordField(f, word, kUsesWidth, &cut)) return in.fail("uses name");
    if (cut)
      kernelReport("%s: used class name longer than %d characters cut\n", what.c_str(),
                   kUsesWidth);
    // A name ends at a NUL byte (kept whole, a name of only NUL would be written as an empty
    // line, which the next read skips).
    word.resize(std::strlen(word.c_str()));
    if (v < 253 && strEqualNoCase(word.c_str(), "HiYawCtrl")) word = "HiHdgCtrl";
    if (word.empty()) continue;
    bool present = false;
    for (int k = 0; k < out.uses.count() && !present; k++)
      present = word == out.uses.get(k);
    if (!present) out.uses.addElem(strAlloc(word.c_str()));
  }
  if (v >= 57) {
    out.interfaces = new UsrInterface(nullptr, out.obj.base.item.name.c_str());
    if (!out.interfaces->read(f, v)) return in.fail("interface set");
  }
  if (v > 155) {
    in.num(&out.omtKind, "object-model item kind");
    std::string word;
    if (in.ok() && !readWordField(f, word, kTextField - 1, nullptr))
      return in.fail("object-model item name");
    out.hasOmt = true;
    out.omtName = word;
  }
  if (v > 416) {
    in.code(&out.react, v, "reaction code");
    in.num(&out.accept1, "react switch 1");
    in.num(&out.accept2, "react switch 2");
    out.hasReact = true;
  }
  return in.ok();
}

void DModRep::applyDModFields(DModFields& in, int v) {
  applyObjFields(in.obj);
  std::string h = in.header;
  if (v < 396 && !h.empty() && memberRules()->consultsHeaders()) {
    const char* folder = preferences()->modelFolder;
    std::string plain = std::string(folder) + "/include/" + h;
    std::string military = std::string(folder) + "/include/military/" + h;
    if (!isEmpty(folder) && !fileExists(plain.c_str()) && fileExists(military.c_str()))
      h = "military\\" + h;
  }
  if (v < 253 && strEqualNoCase(h.c_str(), "HiYawCtrl")) h = "HiHdgCtrl";
  copyText(header, h.c_str());
  copyText(library, in.library.c_str());
  x = in.x;
  y = in.y;
  width = in.width;
  height = in.height;
  headerBound = in.bound;
  off = in.off;
  modelOnly = in.modelOnly;
  instanciate = in.instanciate;
  emptyUses();
  uses.moveFrom(in.uses);
  if (in.interfaces != nullptr) {
    delete interfaces;
    interfaces = in.interfaces;
    in.interfaces = nullptr;
  } else if (interfaces == nullptr) {
    interfaces = new UsrInterface(this, name);
  }
  interfaces->ownerObject = this;
  copyText(interfaces->name, name);
  const bool boxes = memberRules()->keepsBoxes();   // else the box stays as read
  if (v < 89 && width == 120 && boxes) fitSize();
  if (in.hasOmt) {
    omtKind = in.omtKind;
    copyText(omtName, in.omtName.c_str());
  }
  omtItem = nullptr;
  if (v < 410) colour = -1;
  if (in.hasReact) {
    reactCode.takeFrom(in.react);
    reactAccept1 = in.accept1;
    reactAccept2 = in.accept2;
  }
  setInherit(in.inherit.c_str());
  if (boxes) computeScreenBox(scale);
}

int DModRep::read(FILE* f, int version) {
  DModFields fields;
  if (!readDModFields(f, version, fields)) return 0;
  applyDModFields(fields, version);
  return 1;
}

// --- names and classes --------------------------------------------------------------------------

int DModRep::rename(const char* newName, int check) {
  if (newName == nullptr) return 0;
  // Without edits no name held elsewhere is refused and the code parts stay as they are.
  const bool edits = memberRules()->edits();
  if (check && edits) {
    ModelList* m = manager();
    Base* other = m != nullptr ? m->findObject(ALL, newName) : nullptr;
    if (other != nullptr && other != this) return 0;
  }
  const char* ident = strToIdentifier(newName, nullptr);
  std::string n = ident ? ident : "";
  std::string old = name ? name : "";
  if (interfaces == nullptr) interfaces = new UsrInterface(this, name);
  if (!n.empty() && n != old) {
    interfaces->renameInterface(old.c_str(), n.c_str());
    // The set is named after its object.
    if (std::strcmp(interfaces->name, old.c_str()) == 0) copyText(interfaces->name, n.c_str());
    if (edits)
      for (CodeItem* part : {&include, &init, &source, &variables, &inlineCode}) {
        replaceCall(*part, old.c_str(), n.c_str(), "()");
        replaceCall(*part, old.c_str(), n.c_str(), "::");
      }
  } else if (edits) {
    copyText(interfaces->name, n.c_str());
  }
  return Base::rename(n.c_str(), check);
}

void DModRep::setInherit(const char* parentName) {
  std::string n = parentName ? parentName : "";
  if (n.empty()) {
    parent = nullptr;
    inherit[0] = '\0';
    return;
  }
  memberRules()->linkParent(this, n.c_str());
  copyText(inherit, n.c_str());
}

void DModRep::bindHeader(const char* newName, const char* newHeader, const char* newLibrary) {
  std::string n = newName ? newName : "", h = newHeader ? newHeader : "",
              l = newLibrary ? newLibrary : "";
  changeName(n.c_str());
  headerBound = 1;
  copyText(header, h.c_str());
  copyText(library, l.c_str());
  // Without headers what the object holds stays.
  if (!memberRules()->consultsHeaders()) return;
  const char* value = headerGetKey("INHERIT", header);
  std::string parentName = value ? value : "";
  setInherit(parentName.c_str());
  modelOnly = (int16_t)headerGetBool("MODEL_ONLY", header, 0);
  instanciate = (int16_t)headerGetBool("INSTANCIATE", header, 1);
  if (interfaces == nullptr) interfaces = new UsrInterface(this, name);
  interfaces->addFromObject(this);
  emptyUses();
  value = headerGetKey("USES", header);
  std::string usesText = value ? value : "";
  Array<char>* fields = strExplode(usesText.c_str(), ',', 1);
  for (int i = 0; fields && i < fields->count(); i++) {
    const char* field = fields->get(i);
    while (*field == ' ' || *field == '\t') field++;
    addUses(field);
  }
  if (fields) {
    fields->clean(MFREE);
    delete fields;
  }
  if (Database* db = currentDatabase()) db->refreshAttachments();
}

void DModRep::rebindHeader() {
  if (headerBound != 1) return;
  std::string n = name, h = header, l = library;
  bindHeader(n.c_str(), h.c_str(), l.c_str());
}

void DModRep::addUses(const char* useName) {
  if (isEmpty(useName) || hasUses(useName)) return;
  uses.addElem(strAlloc(useName));
}

void DModRep::removeUses(const char* useName) {
  if (useName == nullptr) return;
  for (int i = 0; i < uses.count(); i++) {
    if (std::strcmp(uses.get(i), useName) == 0) {
      uses.delElem(i, MFREE);
      return;
    }
  }
}

int DModRep::hasUses(const char* useName) {
  if (useName == nullptr) return 0;
  for (int i = 0; i < uses.count(); i++)
    if (std::strcmp(uses.get(i), useName) == 0) return 1;
  return 0;
}

int DModRep::inheritsFrom(const char* ancestor) {
  if (ancestor == nullptr) return 0;
  // A parent chain that loops ends after a bounded walk.
  int steps = 0;
  for (BaseObj* o = this; o != nullptr && steps < 1000; steps++) {
    if (o->name != nullptr && std::strcmp(o->name, ancestor) == 0) return 1;
    DModRep* d = dynamic_cast<DModRep*>(o);
    o = d != nullptr ? d->parent : nullptr;
  }
  return 0;
}

int DModRep::update() {
  headerMissing = 0;
  if (!headerBound || !memberRules()->consultsHeaders()) return 1;
  if (!headerFilePath(header).empty()) return 1;
  headerMissing = 1;
  return 0;
}

void DModRep::upgradeInitCode() {
  std::string t = init.text ? init.text : defaultInit();
  if (strFind("RESET:", t.c_str(), 1) != nullptr || strFind("RESET:", t.c_str(), 0) != nullptr)
    return;
  std::string d = defaultInit();
  if (strFind("RESET:", d.c_str(), 1) != nullptr) {
    // The old text goes on the line after the one holding "RESET: {".
    size_t at = d.find("RESET: {");
    size_t eol = at == std::string::npos ? std::string::npos : d.find('\n', at);
    std::string text = eol == std::string::npos ? d + t
                                                : d.substr(0, eol + 1) + t + "\n" + d.substr(eol + 1);
    setCodeText(&init, text.c_str());
  } else {
    setCodeText(&init, d.c_str());
  }
}

int DModRep::relink() {
  needsRelink = 0;
  std::string p = inherit;
  setInherit(p.c_str());
  update();
  // Without headers the header texts, flags and object-model link stay as they were read.
  if (!memberRules()->consultsHeaders()) return 0;
  ModelList* m = manager();
  if ((headerMissing || headerBound) && m != nullptr) {
    ModelTypeRecord* rec = m->findType(type, name);
    if (rec != nullptr) {
      copyText(header, rec->header);
      copyText(library, rec->library);
      update();
    }
  }
  omtItem = nullptr;
  if (std::strcmp(omtName, "NULL") != 0 && omtName[0] != '\0') {
    BaseList* items = networksServices()->definitionManager(networks, TT_OmtItem);
    if (items != nullptr) omtItem = items->find(omtName, nullptr);
  }
  if (headerBound) {
    modelOnly = (int16_t)headerGetBool("MODEL_ONLY", header, 0);
    instanciate = (int16_t)headerGetBool("INSTANCIATE", header, 1);
  }
  upgradeInitCode();
  return 0;
}

void DModRep::afterLoad() {
  if (interfaces == nullptr) return;
  interfaces->removeDuplicates();
  interfaces->syncNames(this);
}

void DModRep::unlink(Base* obj) {
  BaseObj::unlink(obj);
  if (parent == obj) parent = nullptr;
  if (omtItem == obj) omtItem = nullptr;
}

const char* DModRep::check() {
  if (off) return nullptr;
  if (headerMissing) return strAdd("Object:", name, "\nCannot find Header file!");
  if (inherit[0] == '\0' || parent != nullptr) return nullptr;
  std::string p = inherit;
  setInherit(p.c_str());
  if (parent != nullptr) return nullptr;
  return strAdd("Cannot find: ", inherit);
}

const char* DModRep::getCode() { return nullptr; }

const char* DModRep::getDescription() {
  if (!headerBound) return Base::getDescription();
  const char* help = headerGetKey("HELP", header);
  std::string text = help ? help : "";
  for (const char* mark : {"\\code", "\\endcode", "\\brief", "/**", "/*!", "*/"}) {
    size_t at;
    while ((at = text.find(mark)) != std::string::npos) text.erase(at, std::strlen(mark));
  }
  return strDupTemp(text.c_str());
}

void DModRep::syncClasses(int mode) {
  // Pushing a change on through a parent chain that loops stops at a bounded depth.
  static int nesting = 0;
  if (interfaces != nullptr) interfaces->syncWithClasses();
  if (mode != 1115 || nesting > 64) return;
  nesting++;
  ModelList* m = manager();
  if (m != nullptr) {
    Array<Base> list;
    m->collectUsers(this, &list);
    for (int i = 0; i < list.count(); i++)
      if (DModRep* d = dynamic_cast<DModRep*>(list.get(i))) d->syncClasses(1115);
  }
  getUsers(&users);
  InterfaceServices* services = interfaceServices();
  for (int i = 0; i < users.count(); i++) {
    BaseItem* user = users.get(i);
    if (user == nullptr || (user->type != TT_Entity && user->type != TT_Catalog)) continue;
    for (int k = 0; k < services->attachmentCount(user); k++) {
      BaseObj* attachment = services->attachment(user, k);
      UsrInterface* set = attachment ? attachment->getInterface() : nullptr;
      if (set != nullptr) set->syncWithClasses();
    }
  }
  users.clear();
  nesting--;
}

// --- code search --------------------------------------------------------------------------------

int DModRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int n = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (nameOnly || pattern == nullptr) return n;
  int r = reactCode.searchReplace(pattern, replacement, replace);
  if (r > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return n + r;
}

// --- box editing --------------------------------------------------------------------------------

void DModRep::computeScreenBox(float viewScale) {
  screenBox[0] = (int32_t)((x - width / 2.0) * viewScale);
  screenBox[1] = (int32_t)((y - height / 2.0) * viewScale);
  screenBox[2] = (int32_t)((x + width / 2.0) * viewScale);
  screenBox[3] = (int32_t)((y + height / 2.0) * viewScale);
}

void DModRep::fitSize() {
  width = 110;
  height = 60;
  computeScreenBox(scale);
}

void DModRep::getPos(int spot, int out[2]) {
  if (out == nullptr) return;
  int hw = width / 2, hh = height / 2;
  static const int dx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  static const int dy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  if (spot < 0 || spot > 8) spot = 0;
  out[0] = x + dx[spot] * hw;
  out[1] = y + dy[spot] * hh;
}

int DModRep::hitSide(int px, int py) {
  for (int spot = 0; spot <= 8; spot++) {
    int p[2];
    getPos(spot, p);
    if (std::abs(px - p[0]) <= 10 && std::abs(py - p[1]) <= 10) return spot;
  }
  return -1;
}

Base* DModRep::pick(int px, int py, int mode) {
  (void)mode;
  if (!memberRules()->edits()) return nullptr;
  if (!dmodDragInProgress) activeSpot = -1;
  if (isDetached() || !shown) return nullptr;
  activeSpot = (int16_t)hitSide(px, py);
  if (activeSpot == 1 || activeSpot == 3 || activeSpot == 5 || activeSpot == 7) return this;
  if (px > screenBox[0] && px < screenBox[2] && py > screenBox[1] && py < screenBox[3]) {
    activeSpot = 0;
    return this;
  }
  return nullptr;
}

void DModRep::moveTo(int px, int py) {
  float s = scale != 0.0f ? scale : 1.0f;
  int a = (int)(px / s), b = (int)(py / s);
  dragDx = a - x;
  dragDy = b - y;
  if (activeSpot <= 0) {
    x = a;
    y = b;
    computeScreenBox(scale);
    return;
  }
  if (locked || (activeSpot % 2) == 0) return;
  bool rightSide = activeSpot == 3 || activeSpot == 5;
  bool bottomSide = activeSpot == 5 || activeSpot == 7;
  int left = x - width / 2, right = x + width / 2;
  int top = y - height / 2, bottom = y + height / 2;
  int dw = rightSide ? a - right : left - a;
  int dh = bottomSide ? b - bottom : top - b;
  if (width + dw < 5) dw = 5 - width;
  if (height + dh < 5) dh = 5 - height;
  width += dw;
  height += dh;
  x += rightSide ? dw / 2 : -dw / 2;
  y += bottomSide ? dh / 2 : -dh / 2;
  computeScreenBox(scale);
}

void DModRep::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

int DModRep::isInside(int x1, int y1, int x2, int y2) {
  if (!shown || isDetached()) return 0;
  if (screenBox[0] > x1 && screenBox[2] < x2 && screenBox[1] > y1 && screenBox[3] < y2) {
    select(1);
    return 1;
  }
  return 0;
}

// --- the rest of the slots ------------------------------------------------------------------------

void DModRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }
UsrInterface* DModRep::getInterface() { return interfaces; }
int DModRep::isOn() { return off == 0 ? 1 : 0; }
int DModRep::isOff() { return off; }
void DModRep::classHook(int a, int b) {
  (void)a;
  (void)b;
}
int DModRep::isForeign() { return 0; }

// --- import and export ----------------------------------------------------------------------------

std::string DModRep::sharedFolderFile(const char* path, const char* ext, const char* sharedSub,
                                      bool keepExt) {
  if (isEmpty(path)) return std::string();
  std::string base = pathGetBase(path);
  bool hasExt = keepExt && pathHasExt(pathGetName(path));
  std::string file = hasExt ? std::string(pathGetName(path)) : base + ext;
  if (pathHasDir(path)) return std::string(pathGetDir(path)) + file;
  const char* data = getCorvaneData();
  if (isEmpty(data)) {
    kernelReport("no data folder (CORVANE_DATA / CORVANE_DIR unset) for %s\n", file.c_str());
    return std::string();
  }
  std::string dir = std::string(data) + "/shared/";
  if (!isEmpty(sharedSub)) dir += std::string(sharedSub) + "/";
  return dir + file;
}

int DModRep::exportAs(const char* path, const char* ext, int typeCode, const char* sharedSub) {
  std::string file = sharedFolderFile(path, ext, sharedSub, false);
  if (file.empty()) return 0;
  FILE* f = wholeFileCreate(file.c_str());
  if (f == nullptr) {
    kernelReport("cannot write %s\n", file.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", typeCode, DB_FILE_VERSION);
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

int DModRep::importAs(const char* path, const char* ext, int typeCode, const char* sharedSub) {
  std::string file = sharedFolderFile(path, ext, sharedSub, typeCode == TT_DataModel);
  if (file.empty()) return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot open %s\n", file.c_str());
    return 0;
  }
  int fileType = 0, version = 0;
  if (fscanf(f, "%d %d", &fileType, &version) != 2 || fileType != typeCode) {
    fclose(f);
    kernelReport("%s is not a %s file; nothing imported\n", file.c_str(), getTypeName(typeCode));
    return 0;
  }
  int ok = read(f, version);
  fclose(f);
  if (!ok) {
    kernelReport("%s is cut short or malformed; nothing imported\n", file.c_str());
    return 0;
  }
  relink();
  newId();
  const std::string asRead = name ? name : "";
  setName(name, 1);
  ModelRep* m = dynamic_cast<ModelRep*>(model);
  if (m != nullptr && m->countNamed(ALL, name) > 1) {
    std::string unique = m->uniqueMemberName(this);
    changeName(unique.c_str());
  }
  // The interface set and its own class are named after the object, under the name it now has
  // (as a load names them).
  if (interfaces != nullptr && name != nullptr && asRead != name) {
    interfaces->renameInterface(asRead.c_str(), name);
    copyText(interfaces->name, name);
  }
  return 1;
}

int DModRep::exportFile(const char* path) { return exportAs(path, ".dml", TT_DataModel, nullptr); }

int DModRep::importFile(const char* path) {
  if (!importAs(path, ".dml", TT_DataModel, nullptr)) return 0;
  afterLoad();
  return 1;
}

// --- rules ----------------------------------------------------------------------------------

void MemberRules::linkParent(DModRep* m, const char* n) {
  m->parent = nullptr;
  Base* found = m->model != nullptr ? m->model->findByTypeName(ALL, n) : nullptr;
  if (found == nullptr) {
    ModelList* list = m->manager();
    if (list != nullptr) found = list->findObject(ALL, n);
  }
  if (found != m) m->parent = dynamic_cast<BaseObj*>(found);
}

namespace {
MemberRules g_designRules;
MemberRules* g_rules = &g_designRules;
}  // namespace

MemberRules* memberRules() { return g_rules; }
void setMemberRules(MemberRules* r) { g_rules = r != nullptr ? r : &g_designRules; }
