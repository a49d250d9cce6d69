// The diagram base: rename, the record's shared readers and writers, the exchange files.
#include "behaviour/diagram.h"

#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "behaviour/element_list.h"
#include "behaviour/record_probe.h"
#include "core/folders.h"
#include "core/identifiers.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/whole_file.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "dbobj/text_note.h"

FILE* openDiagramFile(const std::string& file, int* version, const DiagramKind& kind) {
  FILE* f = file.empty() ? nullptr : fileOpen(file.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot import %s file %s: it does not open\n", kind.word, file.c_str());
    return nullptr;
  }
  int type = 0;
  if (fscanf(f, "%d %d", &type, version) != 2 || type != kind.type) {
    kernelReport("cannot import %s file %s: not a %s file (type %d); nothing changed\n",
                 kind.word, file.c_str(), kind.word, type);
    fclose(f);
    return nullptr;
  }
  return f;
}

DiagramRep::DiagramRep(const DiagramKind& kind, const char* diagramName, int scopeType)
    : PointlessObj(kind.type, diagramName), scope(scopeType), kind_(&kind) {
  scope.holder = this;
}

DiagramRep::~DiagramRep() {
  delete interface;
  interface = nullptr;
}

int DiagramRep::rename(const char* newName, int check) {
  char* ident = strToIdentifier(newName, nullptr);
  if (interface != nullptr) {
    if (ident != nullptr && ident[0] != '\0' && name != nullptr && strcmp(ident, name) != 0 &&
        interface->get(name) != nullptr)
      interface->renameInterface(name, ident);
    else if (ident != nullptr)
      snprintf(interface->name, sizeof interface->name, "%s", ident);
  }
  return BaseObj::rename(ident != nullptr ? ident : newName, check);
}

void DiagramRep::getPos(int spot, int out[2]) {
  (void)spot;
  out[0] = 0;
  out[1] = 0;
}

void DiagramRep::afterLoad() {
  if (interface == nullptr) return;
  interface->removeDuplicates();
  interface->syncNames(this);
}

void DiagramRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

void DiagramRep::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

const char* DiagramRep::defaultInclude() {
  return "// Declare here #include, #define and typedef\n\n";
}

const char* DiagramRep::defaultSource() {
  return strDupTemp((std::string("// Declare here all your ") + kind_->word +
                     " methods\n// Do not forget to write " + kind_->title + "|" +
                     (name ? name : "") + kind_->classSuffix + "::method(...\n\n").c_str());
}

const char* DiagramRep::defaultVariables() {
  // One text a kind, kept for the program's life as a literal would be.
  static std::map<const DiagramKind*, std::string> texts;
  std::string& text = texts[kind_];
  if (text.empty())
    text = std::string("// Declare here your ") + kind_->word +
           " data and methods\n// They will be accessible using " + kind_->letter +
           ":\n\n// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
           "// Data & Interface section:\npublic:\n\nprotected:\n\nprivate:\n\n";
  return text.c_str();
}

void DiagramRep::copyCommonTo(DiagramRep* target) {
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->off = off;
  target->headWord = headWord;
  target->x = x + 10;
  target->y = y + 10;
  target->owner = owner;
  target->id = -1;
  scope.copyTo(&target->scope);
  target->scope.holder = target;
  for (int i = 0; i < texts.count(); i++)
    if (Base* copy = texts.get(i)->duplicate()) target->texts.addElem(copy, UNIQ);
}

void DiagramRep::deleteTexts() {
  GfxObjList notes;
  notes.moveFrom(texts);
  for (int i = 0; i < notes.count(); i++) delete notes.get(i);
  notes.clear();
}

// ---------------------------------------------------------------------------------------------
// Record

int DiagramRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  clear();
  if (readBody(f, version)) return 1;
  // A damaged record leaves the diagram empty (its name kept, when it was read).
  clear();
  return 0;
}

int DiagramRep::cut(const char* what) {
  kernelReport("cannot read %s <%s>: %s missing, cut short or damaged; %s left empty\n",
               kind_->word, name ? name : "", what, kind_->word);
  return 0;
}

int DiagramRep::readHeadWords(FILE* f, int version) {
  if (version < 26) {
    if (fscanf(f, "%d", &headWord) != 1) return 0;
    off = 0;
    return 1;
  }
  return fscanf(f, "%d %d", &headWord, &off) == 2 ? 1 : 0;
}

int DiagramRep::writeInterface(FILE* f) {
  if (interface == nullptr) interface = new UsrInterface(this, name);
  interface->addFromObject(this);
  return interface->write(f);
}

int DiagramRep::readInterface(FILE* f, int version) {
  if (version < 58) return 1;
  if (interface == nullptr) interface = new UsrInterface(this, name);
  return interface->read(f, version) ? 1 : cut("interface");
}

int DiagramRep::writeTexts(FILE* f) {
  fprintf(f, "%d\n", texts.count());
  for (int i = 0; i < texts.count(); i++)
    if (!texts.get(i)->write(f)) return 0;
  return 1;
}

int DiagramRep::readTexts(FILE* f, int version) {
  if (version < 66) return 1;
  int n = 0;
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) return cut("text count");
  for (int i = 0; i < n; i++) {
    Info* note = new Info(0, 0);
    if (note->read(f, version) != 1) {
      delete note;
      return cut("text note");
    }
    if (keepReadNote(note))
      texts.addElem(note, UNIQ);
    else
      delete note;
  }
  return 1;
}

void DiagramRep::settleReadName() {
  // The name names the diagram's file in a database folder: a name read with folder parts
  // becomes an identifier like every name given in the editor.
  // An empty name holds no folder part and is left as read.
  if (name != nullptr && name[0] != '\0' && !isPlainName(name)) {
    std::string read = name;
    setName(read.c_str(), 1);
    kernelReport("%s name <%s> holds folder parts; the %s is named <%s>\n", kind_->word,
                 read.c_str(), kind_->word, name);
  }
  if (interface != nullptr) snprintf(interface->name, sizeof interface->name, "%s", name);
}

// ---------------------------------------------------------------------------------------------
// Exchange files

std::string DiagramRep::singleFilePath(const char* path, const char* extension) {
  if (path == nullptr || path[0] == '\0') return "";
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  size_t slash = p.rfind('/');
  std::string folder, base;
  if (slash == std::string::npos) {
    const char* data = getCorvaneData();
    if (data == nullptr || data[0] == '\0') return "";
    folder = std::string(data) + "/shared/";
    base = p;
  } else {
    folder = p.substr(0, slash + 1);
    base = p.substr(slash + 1);
  }
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  if (base.empty()) return "";
  return folder + base + extension;
}

int DiagramRep::importFile(const char* path) {
  const std::string file = singleFilePath(path, kind_->extension);
  {
    std::unique_ptr<DiagramRep> probe(makeProbe());
    if (!recordFileReads(file, kind_->open, *probe, kind_->word)) return 0;
  }
  int version = 0;
  FILE* f = kind_->open(file, &version);
  if (f == nullptr) return 0;
  clear();
  int ok = read(f, version);
  fclose(f);
  if (!ok) return 0;
  relink();
  if (kind_->renumberBeforeNaming) newId();
  nameUniquely();
  afterLoad();
  if (!kind_->renumberBeforeNaming) newId();
  return 1;
}

int DiagramRep::exportFile(const char* path) {
  const std::string file = singleFilePath(path, kind_->extension);
  FILE* f = file.empty() ? nullptr : wholeFileCreate(file.c_str());
  if (f == nullptr) {
    kernelReport("cannot export %s <%s>: file %s cannot be made\n", kind_->word, name,
                 file.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", kind_->type, DB_FILE_VERSION);
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Walks over the element lists

void DiagramRep::moveAll(int dx, int dy, int which) {
  for (GfxObjList* l : parts(Walk::Own)) l->moveBy(dx, dy, which);
  texts.moveBy(dx, dy, which);
}

int DiagramRep::isInside(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (GfxObjList* l : parts(Walk::Own)) n += l->countInside(x1, y1, x2, y2);
  return n + texts.countInside(x1, y1, x2, y2);
}

Base* DiagramRep::pick(int px, int py, int mode) {
  if (BaseObj* open = openPart()) return open->pick(px, py, mode);
  if (scope.type != 0)
    if (Base* hit = scope.pick(px, py, mode)) return hit;
  for (GfxObjList* l : parts(Walk::Hit))
    if (Base* hit = l->pick(px, py, mode)) return hit;
  return texts.pick(px, py, mode);
}

Base* DiagramRep::pickTypeExcept(int px, int py, int mode, int t, Base* except) {
  if (BaseObj* open = openPart()) return open->pick(px, py, mode);
  for (GfxObjList* l : parts(Walk::Typed))
    if (Base* hit = l->pickTypeExcept(px, py, mode, t, except)) return hit;
  return texts.pickTypeExcept(px, py, mode, t, except);
}

Base* DiagramRep::pickType(int px, int py, int mode, int t) {
  if (BaseObj* open = openPart()) return open->pick(px, py, mode);
  for (GfxObjList* l : parts(Walk::Typed))
    if (Base* hit = l->pickType(px, py, mode, t)) return hit;
  return texts.pickType(px, py, mode, t);
}

Base* DiagramRep::pickExcept(int px, int py, int mode, Base* except) {
  if (BaseObj* open = openPart()) return open->pick(px, py, mode);
  for (GfxObjList* l : parts(Walk::Typed))
    if (Base* hit = l->pickExcept(px, py, mode, except)) return hit;
  return texts.pickExcept(px, py, mode, except);
}

const char* DiagramRep::check() {
  for (GfxObjList* l : parts(Walk::Found))
    if (const char* error = l->check()) return error;
  if (const char* error = texts.check()) return error;
  return scope.check();
}

Base* DiagramRep::findByTypeId(int t, int wanted) {
  for (GfxObjList* l : parts(Walk::Found))
    if (Base* hit = l->findByTypeId(t, wanted)) return hit;
  return texts.findByTypeId(t, wanted);
}

int DiagramRep::decHighlight() {
  if (highlight != 0) highlight--;
  for (GfxObjList* l : parts(Walk::Own)) l->decHighlight();
  return highlight;
}
