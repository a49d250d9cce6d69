/*
 * Ties a component to a GL Studio design file and keeps its record, six code blocks and a second,
 * owned interface set for the panel. The design path leads: setDesignFile derives the component's
 * name and, if blank, the source folder from it. Two parsers then fill the rest: readGeneratedMain
 * cuts the builder's blocks out of a generated main program, and parseDesign walks the design text
 * and the component files it names to collect callbacks, live components and properties. The panel
 * set can be null after clear, so the methods that use it test for that or make a new one.
 */
#include "models/glstudio.h"

#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/folders.h"
#include "core/identifiers.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "models/member_rules.h"
#include "models/member_text.h"
#include "core/whole_file.h"

using namespace member_text;

namespace {

const char* const kUserInit =
    "// Initialize here local variables.\n// O: gives access to graphical object\n\n";
const char* const kUserRuntime =
    "// Runtime part called at specified frequency.\n// O: gives access to graphical object\n\n";
const char* const kUserClean =
    "// Clean here local variables.\n// O: gives access to graphical object\n\n";
const char* const kVariables =
    "// Data & Interface Section:\n\npublic:\n\nprotected:\n\nprivate:\n\n";
// The order must match block(), since write and read pair the two by index.
const char* const kSuffixes[6] = {"default.init",    "user.init",      "default.runtime",
                                  "user.runtime",    "default.clean",  "user.clean"};

// Characters that could make a line of the builder's batch file more than the builder call.
const char* const kCommandCharacters = "\"'\r\n&|<>^%";

void setText(CodeItem& item, const std::string& text) {
  setCodeText(&item, text.empty() ? nullptr : text.c_str());
}

// A short or missing user block takes its default.
void defaultIfShort(CodeItem& item, const char* text) {
  // The limit is five characters, so a user block holding just "x=1;" counts as short and is
  // replaced by the default too.
  if (item.text == nullptr || std::strlen(item.text) < 5) setCodeText(&item, text);
}

}  // namespace

GlStRep::GlStRep(int px, int py, const char* objName) : CompRep(px, py, objName) {
  type = TT_GlStudio;
  // A given name is kept; without one the member is called by its tag until its list names it.
  changeName(objName != nullptr && objName[0] != '\0' ? objName : getTypeTag(TT_GlStudio));
  if (interfaces != nullptr) putField(interfaces->name, sizeof interfaces->name, name);
  const bool box = memberRules()->keepsBoxes();
  width = box ? kBoxWidth : 0;
  height = box ? kBoxHeight : 0;
  // The screen box follows from the size, so it is computed only after width and height are set.
  computeScreenBox(scale);
  setDefaultUserBlocks();
  panelInterfaces = new UsrInterface(this, objName != nullptr ? objName : name);
}

// The base is built from a null source and then filled by copyTo, which copies base and own fields
// in one go. The cast picks the copying constructor of the base. The panel set is made here only
// when copyTo has not supplied one, as with a null source.
GlStRep::GlStRep(GlStRep* source) : CompRep(static_cast<CompRep*>(nullptr)) {
  type = TT_GlStudio;
  if (source != nullptr) source->copyTo(this);
  if (panelInterfaces == nullptr) panelInterfaces = new UsrInterface(this, name);
}

GlStRep::~GlStRep() {
  delete panelInterfaces;
  panelInterfaces = nullptr;
}

// Even indexes are the builder's blocks, odd ones the user's. The record is written and read in
// this order, so changing it would put stored code into the wrong blocks. An index outside 0 to 5
// gives null.
CodeItem* GlStRep::block(int i) {
  CodeItem* blocks[6] = {&builderInit,    &userInit,     &builderRuntime,
                         &userRuntime,    &builderClean, &userClean};
  return i >= 0 && i < 6 ? blocks[i] : nullptr;
}

const char* GlStRep::defaultUserInit() { return kUserInit; }
const char* GlStRep::defaultUserRuntime() { return kUserRuntime; }
const char* GlStRep::defaultUserClean() { return kUserClean; }
const char* GlStRep::defaultVariables() { return strDupTemp(kVariables); }

void GlStRep::setDefaultUserBlocks() {
  defaultIfShort(userInit, kUserInit);
  defaultIfShort(userRuntime, kUserRuntime);
  defaultIfShort(userClean, kUserClean);
}

void GlStRep::copyTo(GlStRep* target) {
  // A copy onto itself must stop here, because the target's panel set is deleted below before the
  // source's is duplicated.
  if (target == nullptr || target == this) return;
  CompRep::copyTo(static_cast<CompRep*>(target));
  putField(target->designFile, sizeof target->designFile, designFile);
  putField(target->sourceFolder, sizeof target->sourceFolder, sourceFolder);
  putField(target->designName, sizeof target->designName, designName);
  target->buildDesign = buildDesign;
  for (int i = 0; i < 6; i++) block(i)->copyTo(target->block(i));
  // The copy must not answer to the source's id. The lists filled by parseDesign are not copied
  // here; a parse of the copy's own design rebuilds them.
  target->id = -1;
  delete target->panelInterfaces;
  target->panelInterfaces = panelInterfaces != nullptr ? panelInterfaces->duplicate()
                                                       : new UsrInterface(target, target->name);
  // Set for both cases above, so the panel set's owner is the target and not the object it was
  // duplicated from.
  target->panelInterfaces->ownerObject = target;
}

Base* GlStRep::duplicate() { return new GlStRep(this); }

// An alias keeps its code texts, while the parsed lists and the panel set go in either case.
// Afterwards getInterface returns null until a read or write makes a new set.
void GlStRep::clear() {
  CompRep::clear();
  if (!isAlias)
    for (int i = 0; i < 6; i++) block(i)->freeText();
  properties.clean(MDELETE);
  callbacks.clean(MDELETE);
  liveComponents.clean(MDELETE);
  if (panelInterfaces != nullptr) panelInterfaces->clear(ALL);
  delete panelInterfaces;
  panelInterfaces = nullptr;
}

// A failing part does not stop the writing; its result is gathered in ok and the rest of the
// record still follows. The order of the fields must stay in step with read.
int GlStRep::write(FILE* f) {
  if (f == nullptr) return 0;
  int ok = CompRep::write(f);
  fileWriteString(f, designFile);
  fileWriteString(f, sourceFolder);
  for (int i = 0; i < 6; i++) {
    // Owner, number and suffix are set again before each write: block 0 gets 20 and
    // "default.init", block 5 gets 25 and "user.clean".
    block(i)->attachTo(this, 20 + i, kSuffixes[i], 0);
    ok &= block(i)->write(f);
  }
  fprintf(f, "%d\n", buildDesign);
  if (panelInterfaces == nullptr) panelInterfaces = new UsrInterface(this, name);
  // Writing also brings the panel set up to date from this object, so a write can change it.
  panelInterfaces->addFromObject(this);
  ok &= panelInterfaces->write(f);
  return ok && !ferror(f) ? 1 : 0;
}

// The whole record is parsed into locals before anything is applied, so a short or malformed one
// returns 0 with the object unchanged. Single results are not tested, because the reader is asked
// once through ok() before the values are used.
int GlStRep::read(FILE* f, int v) {
  CompFields fields;
  if (!readCompFields(f, v, fields)) return 0;
  const std::string readName = fields.dmod.obj.base.item.name;
  std::string what = "GL Studio component <" + readName + ">";
  RecordIn in(f, what.c_str());
  std::string design, folder;
  in.token(&design, "design file", sizeof designFile);
  in.token(&folder, "source folder", sizeof sourceFolder);
  CodeItem read[6];
  for (int i = 0; i < 6 && in.ok(); i++) in.code(&read[i], v, kSuffixes[i]);
  int build = 1;
  in.num(&build, "build switch");
  if (!in.ok()) return 0;
  UsrInterface* set = nullptr;
  // Records below version 195 hold no panel set; for them the present set is kept, or an empty one
  // made further down.
  if (v >= 195) {
    set = new UsrInterface(nullptr, readName.c_str());
    if (!set->read(f, v)) {
      delete set;
      return in.fail("panel interface set");
    }
  }
  applyCompFields(fields, v);
  // This may rename the component after its design and derive a source folder. The folder from the
  // record is therefore stored after it and wins, even when it is empty.
  setDesignFile(design.c_str());
  putField(sourceFolder, sizeof sourceFolder, folder.c_str());
  for (int i = 0; i < 6; i++) block(i)->takeFrom(read[i]);
  buildDesign = build;
  if (set != nullptr) {
    delete panelInterfaces;
    panelInterfaces = set;
  } else if (panelInterfaces == nullptr) {
    panelInterfaces = new UsrInterface(this, name);
  }
  panelInterfaces->ownerObject = this;
  // The current name is used rather than the one read, since setDesignFile may have changed it.
  putField(panelInterfaces->name, sizeof panelInterfaces->name, name);
  setDefaultUserBlocks();
  return 1;
}

// The new name is first turned into an identifier. The old name is copied before the base rename
// changes it, because the panel set needs both to rename its entries. The set takes the name the
// object ended up with, not the one asked for.
int GlStRep::rename(const char* newName, int checkName) {
  if (newName == nullptr) return 0;
  const char* ident = strToIdentifier(newName, nullptr);
  std::string n = ident != nullptr ? ident : "";
  std::string old = name != nullptr ? name : "";
  // The panel interface follows only a rename that took place.
  int r = CompRep::rename(n.c_str(), checkName);
  if (panelInterfaces != nullptr && r && name != nullptr) {
    if (n != old && !n.empty()) panelInterfaces->renameInterface(old.c_str(), name);
    putField(panelInterfaces->name, sizeof panelInterfaces->name, name);
  }
  return r;
}

// The source folder is derived only while blank, so a later change of design keeps the earlier
// folder: a design in "/d/" gives "/d/source". An empty path blanks the design name but leaves the
// folder and the component's name alone.
void GlStRep::setDesignFile(const char* path) {
  putField(designFile, sizeof designFile, path);
  putField(designName, sizeof designName, path != nullptr && path[0] ? pathGetBase(path) : "");
  if (sourceFolder[0] == '\0' && designFile[0] != '\0') {
    std::string folder = folderOf(designFile) + "source";
    putField(sourceFolder, sizeof sourceFolder, folder.c_str());
  }
  if (designName[0] != '\0') {
    std::string n = designName;
    // Called with a copy, so the text handed to rename does not depend on the designName field.
    rename(n.c_str(), 1);
  }
}

int GlStRep::relink() {
  int r = CompRep::relink();
  setDefaultUserBlocks();
  return r;
}

void GlStRep::afterLoad() {
  CompRep::afterLoad();
  if (panelInterfaces == nullptr) return;
  panelInterfaces->removeDuplicates();
  panelInterfaces->syncNames(this);
}

// Reports the first problem only, in the order design path, source folder, design file on disk. A
// component switched off is not checked, and the folder is only tested for being given, not for
// existing.
const char* GlStRep::check() {
  if (off) return nullptr;
  if (designFile[0] == '\0') return strAdd("Specify a Design file for\nGL-Studio: ", name);
  if (sourceFolder[0] == '\0') return strAdd("Specify a Directory for\nGL-Studio: ", name);
  if (fileExists(designFile)) return nullptr;
  return strAdd("Design file not found for\nGL-Studio: ", name);
}

UsrInterface* GlStRep::getInterface() { return panelInterfaces; }

// Of the six blocks only the user's three are searched here; the builder's are replaced by the
// next readGeneratedMain. The hit is added as unique because the base search may already have
// listed this object.
int GlStRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int n = CompRep::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (nameOnly || pattern == nullptr) return n;
  int r = 0;
  for (CodeItem* item : {&userInit, &userRuntime, &userClean})
    r += item->searchReplace(pattern, replacement, replace);
  if (r > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return n + r;
}

void GlStRep::fitSize() {
  width = kBoxWidth;
  height = kBoxHeight;
  computeScreenBox(scale);
}

int GlStRep::hasComponentFile(const char* file) {
  if (file == nullptr) return 0;
  for (int i = 0; i < liveComponents.count(); i++)
    if (strEqualNoCase(liveComponents.get(i)->componentFile, file)) return 1;
  return 0;
}

// Writes a batch file in the install folder and does not run it, so 1 means only that the file was
// written.
int GlStRep::buildWithBuilder() {
  if (!buildDesign) return 0;
  // Folder and file name go unquoted into the batch lines below, so one character from the list
  // refuses the whole path.
  if (designFile[0] == '\0' || std::strpbrk(designFile, kCommandCharacters) != nullptr) {
    kernelReport("GL Studio <%s>: the design path is empty or holds a character that a command "
                 "line would interpret; no builder file written\n", name);
    return 0;
  }
  const char* install = getCorvaneDir();
  if (install == nullptr || install[0] == '\0') {
    kernelReport("GL Studio <%s>: no install folder (CORVANE_DIR unset); no builder file "
                 "written\n", name);
    return 0;
  }
  std::string path = std::string(install) + "/gbuild.bat";
  FILE* f = wholeFileCreate(path.c_str());
  if (f == nullptr) {
    kernelReport("cannot write %s\n", path.c_str());
    return 0;
  }
  size_t len = std::strlen(designFile);
  // A design "C:\d\p" gives the drive line "C:" and the folder "C:\d"; without a drive the line is
  // left blank. The size test keeps a lone root separator from being stripped.
  std::string drive = len > 2 && designFile[1] == ':' ? std::string(designFile, 2) : "";
  std::string folder = folderOf(designFile);
  if (folder.size() > 1) folder.pop_back();
  fprintf(f, "%s\n", drive.c_str());
  fprintf(f, "cd %s\n", folder.c_str());
  fprintf(f, "glstudio -m standalone -g %s 1> io1.err 2> io2.err\n", pathGetName(designFile));
  int ok = wholeFileCommit(f);
  if (!ok) return 0;
  kernelReport("GL Studio <%s>: %s written; the GL Studio builder is not run on this platform\n",
               name, path.c_str());
  return 1;
}

// The three blocks are cut from one pass over the stream, each loop going on where the last one
// stopped, so their order is fixed. After "Timer frameTimer;", the lines "do", "{", "a();", "}",
// "while(x);", "b();", "}" give "a();" as runtime and "b();" as clean. Copied lines lose their
// indentation, and comment lines are dropped.
void GlStRep::readGeneratedMain(FILE* f) {
  if (f == nullptr) return;
  std::string line;
  bool inMain = false, found = false;
  while (!found && readLine(f, line)) {
    if (!inMain && !startsWith(line, "int main(int argc")) continue;
    inMain = true;
    found = strFind("glsCommandLine::Instance", line.c_str(), 0) != nullptr;
  }
  // Without the command line instance in main, the three blocks keep their earlier text.
  if (!found) return;
  // The init block runs up to the frame timer or the main loop's "do".
  std::string text;
  while (readLine(f, line)) {
    if (isCommentLine(line.c_str())) continue;
    std::string s = trimLeft(line);
    if (startsWith(s, "Timer frameTimer;") || startsWith(s, "do")) break;
    text += s + "\n";
  }
  setText(builderInit, text);
  // The runtime block is the body of the loop.
  text.clear();
  bool body = false;
  while (readLine(f, line)) {
    if (isCommentLine(line.c_str())) continue;
    std::string s = trimLeft(line);
    // The loop's "do" is still ahead when the init part ended at the frame timer.
    if (startsWith(s, "do")) continue;
    if (!body) {
      body = startsWith(s, "{");
      continue;
    }
    if (startsWith(s, "}")) break;
    text += s + "\n";
  }
  setText(builderRuntime, text);
  // The clean block follows the loop's "while(".
  text.clear();
  body = false;
  while (readLine(f, line)) {
    if (isCommentLine(line.c_str())) continue;
    std::string s = trimLeft(line);
    if (!body) {
      body = startsWith(s, "while(");
      continue;
    }
    if (startsWith(s, "}")) break;
    text += s + "\n";
  }
  setText(builderClean, text);
}

// The depth is passed on through objects, components and component files alike, so the limit
// bounds the recursion of all three parsers together.
bool GlStRep::tooDeep(int depth) {
  if (depth < kMaxNesting) return false;
  kernelReport("GL Studio <%s>: design objects nested deeper than %d; object ended\n", name,
               kMaxNesting);
  return true;
}

int GlStRep::parseDesign() {
  // The lists are emptied before the file is opened, so a design that cannot be read leaves them
  // empty rather than stale.
  properties.clean(MDELETE);
  callbacks.clean(MDELETE);
  liveComponents.clean(MDELETE);
  FILE* f = designFile[0] != '\0' ? fileOpen(designFile, "r") : nullptr;
  if (f == nullptr) return 0;
  std::string line;
  while (readLine(f, line))
    if (startsWith(line, "ObjectClass:")) parseObject(f, colonValue(line).c_str(), 0);
  fclose(f);
  return 1;
}

// Reads on from the shared stream up to the end marker bearing this object's name, so the caller
// continues with the next sibling. A marker with another name is reported on stdout and passed
// over. A callback takes the last name seen, so the name line must come before it.
void GlStRep::parseObject(FILE* f, const char* className, int depth) {
  if (f == nullptr || tooDeep(depth)) return;
  if (strEqualNoCase(className, "Component")) {
    parseComponent(f, depth);
    return;
  }
  std::string current, line;
  while (readLine(f, line)) {
    if (startsWith(line, "Name:")) {
      current = colonValue(line);
    } else if (startsWith(line, "ObjectCallbackCode:")) {
      GlsCallback* c = new GlsCallback;
      putField(c->objectName, sizeof c->objectName, current.c_str());
      putField(c->className, sizeof c->className, className);
      callbacks.addElem(c);
    } else if (startsWith(line, "EndMarker:")) {
      if (strEqualNoCase(colonValue(line).c_str(), current.c_str())) return;
      fputs("???\n", stdout);
    } else if (startsWith(line, "ObjectClass:")) {
      parseObject(f, colonValue(line).c_str(), depth + 1);
    }
  }
}

void GlStRep::parseComponent(FILE* f, int depth) {
  if (f == nullptr || tooDeep(depth)) return;
  std::string componentName, componentFile, line;
  bool known = false;
  while (readLine(f, line)) {
    if (startsWith(line, "Name:")) {
      componentName = colonValue(line);
    } else if (startsWith(line, "ComponentFileName:")) {
      componentFile = colonValue(line);
      // Tested against the entries listed so far, ignoring case; a file listed by an earlier
      // component is neither recorded nor parsed again.
      if (hasComponentFile(componentFile.c_str())) known = true;
    } else if (startsWith(line, "LiveComponentObjectName:")) {
      if (known) continue;
      GlsLiveComponent* c = new GlsLiveComponent;
      putField(c->name, sizeof c->name, componentName.c_str());
      putField(c->componentFile, sizeof c->componentFile, componentFile.c_str());
      putField(c->liveObjectName, sizeof c->liveObjectName, colonValue(line).c_str());
      // Listed before its file is parsed, so a component file that names itself finds its own
      // entry and is not entered again.
      liveComponents.addElem(c);
      // The component file is taken by its file name only, in the design's folder.
      std::string file = pathGetName(componentFile.c_str());
      // An entry whose file has no usable name or cannot be opened stays in the list and just adds
      // no properties.
      if (file.empty() || file == "." || file == "..") continue;
      std::string path = folderOf(designFile) + file;
      FILE* cf = fileOpen(path.c_str(), "r");
      if (cf == nullptr) continue;
      parseComponentFile(cf, depth + 1);
      fclose(cf);
    } else if (startsWith(line, "EndMarker:")) {
      if (strEqualNoCase(colonValue(line).c_str(), componentName.c_str())) return;
    } else if (startsWith(line, "ObjectClass:")) {
      parseObject(f, colonValue(line).c_str(), depth + 1);
    }
  }
}

// A property is built in steps: an item line, its name, then its type, which completes it and
// hands it to the list. Until then pending is owned here, so a name that never gets a type is
// deleted at the next name or at the end of the file.
void GlStRep::parseComponentFile(FILE* f, int depth) {
  if (f == nullptr || tooDeep(depth)) return;
  bool inProperties = false, inItem = false;
  GlsProperty* pending = nullptr;
  std::string line;
  while (readLine(f, line)) {
    if (startsWith(line, "Properties:")) {
      inProperties = true;
    } else if (inProperties && startsWith(line, "Item:")) {
      inItem = true;
    } else if (inProperties && inItem && startsWith(line, "Name:")) {
      delete pending;
      pending = new GlsProperty;
      putField(pending->name, sizeof pending->name, colonValue(line).c_str());
    } else if (inProperties && inItem && pending != nullptr && startsWith(line, "Type:")) {
      putField(pending->type, sizeof pending->type, colonValue(line).c_str());
      properties.addElem(pending);
      pending = nullptr;
      inItem = false;
    } else if (startsWith(line, "ObjectClass:")) {
      parseObject(f, colonValue(line).c_str(), depth + 1);
    }
  }
  delete pending;
}

int GlStRep::exportFile(const char* path) { return exportAs(path, ".slk", TT_GlStudio, nullptr); }

int GlStRep::importFile(const char* path) {
  if (!importAs(path, ".slk", TT_GlStudio, nullptr)) return 0;
  // Run only after a successful import, to remove duplicates from the panel set and bring its
  // names in line with this object.
  afterLoad();
  return 1;
}
