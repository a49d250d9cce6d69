// Search paths: a box on the pattern's canvas naming a reference file (".spn") inside the
// database folder.
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "models/graph.h"
#include "models/pattern.h"
#include "platform/file_copy.h"

namespace {

constexpr int kBoxSize = 60;

// The file name of a path written with either separator ("" for none).
std::string fileNameOf(const char* text) {
  // Example: "a/b\C:x.spn" is cut after the last separator to "C:x.spn", and the drive part then
  // goes, leaving "x.spn". "." and ".." name folders, so they give "".
  std::string s = text != nullptr ? text : "";
  size_t cut = s.find_last_of("/\\");
  if (cut != std::string::npos) s = s.substr(cut + 1);
  // A drive letter without a separator ("C:x.spn") is a folder part too.
  if (s.size() > 1 && s[1] == ':') s = s.substr(2);
  if (s == "." || s == "..") s.clear();
  return s;
}

// The bound is the size of the member field, not of the argument, so out must be a buffer of at
// least that size. Longer text is cut and still terminated.
void storeReference(char* out, const std::string& text) {
  std::snprintf(out, sizeof(SearchPathRep::reference), "%s", text.c_str());
}

Database* databaseOf(const BaseObj* owner) {
  // The cast gives null for a null owner too, so an object without a pattern falls back to the
  // current database.
  const PatternRep* p = dynamic_cast<const PatternRep*>(owner);
  if (p != nullptr && p->database != nullptr) return p->database;
  return currentDatabase();
}

}  // namespace

SearchPathRep::SearchPathRep(int px, int py, const char* objName)
    : PlainObj(TT_SearchPath, objName) {
  x = (int16_t)px;
  y = (int16_t)py;
}

SearchPathRep::SearchPathRep(const SearchPathRep& source) : PlainObj(TT_SearchPath, source.name) {
  SearchPathRep& src = const_cast<SearchPathRep&>(source);
  x = source.x;
  y = source.y;
  width = source.width;
  height = source.height;
  std::memcpy(reference, source.reference, sizeof reference);
  // The cast away from const is needed because this base copy is not a const method.
  src.BaseObj::copyTo(static_cast<BaseObj*>(this));
  pattern = source.pattern;
  // The new id must come after the base copy and before the file name is built, since the id is
  // what sets the copy's file apart from its source's. Pattern "P", name "box" and id 7 give
  // "P_box_7.spn".
  newId();
  // The copy gets a reference file of its own: "<pattern>_<search path>_<id>.spn".
  if (pattern == nullptr || pattern->name == nullptr) return;
  std::string own = std::string(pattern->name) + "_" + name + "_" + std::to_string(id) + ".spn";
  // Names may contain separators; a pattern called "a/b" would otherwise put a folder part into
  // the reference.
  own = fileNameOf(own.c_str());
  if (own.empty()) return;
  std::string from = source.referencePath();
  storeReference(reference, own);
  // referencePath reads the reference field and finds the folder through pattern, so both must be
  // set by now.
  std::string to = referencePath();
  // An existing file of that name is kept; a copy that fails is reported by check.
  if (!from.empty() && !to.empty()) fsCopyToNew(from.c_str(), to.c_str());
}

void SearchPathRep::setReference(const char* refName) {
  std::string file = fileNameOf(refName);
  // Null, an empty text or a bare folder such as "dir/" clears the reference; check then reports
  // it as not found.
  if (file.empty()) {
    reference[0] = '\0';
    return;
  }
  storeReference(reference, pathSetExt(file.c_str(), ".spn"));
}

std::string SearchPathRep::referencePath() const {
  // An empty result means that no path can be formed: no reference, no database folder, or a
  // reference without a file name. The callers test for it before touching the disk.
  if (reference[0] == '\0') return std::string();
  Database* db = databaseOf(pattern);
  // The database's folder (its parent folder followed by its name).
  if (db == nullptr || db->folder[0] == '\0') return std::string();
  std::string file = fileNameOf(reference);
  if (file.empty()) return std::string();
  return std::string(db->folder) + "/" + file;
}

int SearchPathRep::write(FILE* f) {
  if (f == nullptr || !BaseObj::write(f)) return 0;
  fileWriteString(f, reference);
  // Width and height are not in the record. Outside an engine, relink sets them again through
  // fitSize.
  fprintf(f, "%d\t%d\n", x, y);
  return !ferror(f);
}

int SearchPathRep::read(FILE* f, int version) {
  if (f == nullptr || !BaseObj::read(f, version)) return 0;
  RecordIn in(f, "search path");
  std::string ref;
  // The values go into locals first, so a record cut short here leaves the old reference and
  // position in place, though the base part has already been read.
  int16_t px = 0, py = 0;
  if (!in.token(&ref, "reference", sizeof reference) || !in.num(&px, "search path x") ||
      !in.num(&py, "search path y"))
    return 0;
  // Only the file name counts: a stored folder part never leads out of the database folder.
  std::string file = fileNameOf(ref.c_str());
  if (file != ref)
    kernelReport("search path <%s>: reference \"%s\" kept as \"%s\" in the database folder\n",
                 name, ref.c_str(), file.c_str());
  storeReference(reference, file);
  x = px;
  y = py;
  return 1;
}

int SearchPathRep::rename(const char* newName, int check) {
  return renameInPattern(this, TT_SearchPath, newName, check);
}

void SearchPathRep::moveBy(int dx, int dy) {
  x = (int16_t)(x + dx);
  y = (int16_t)(y + dy);
}

void SearchPathRep::moveTo(int px, int py) {
  if (locked) return;
  // Without a corner in hand the point is the new centre: with a 60 by 60 box, moving to 100, 100
  // puts the top left corner at 70, 70.
  if (!isCornerSpot(activeSpot)) {
    x = (int16_t)(px - width / 2);
    y = (int16_t)(py - height / 2);
    return;
  }
  // cornerResize works on plain integers, so the 16-bit fields pass through this array and are
  // narrowed again afterwards.
  int box[4] = {x, y, width, height};
  cornerResize(activeSpot, px, py, box);
  x = (int16_t)box[0];
  y = (int16_t)box[1];
  width = (int16_t)box[2];
  height = (int16_t)box[3];
}

int SearchPathRep::isInside(int x1, int y1, int x2, int y2) {
  const float s = scale;
  // The box is stored unscaled and the selection rectangle is in scaled units. The comparisons are
  // strict, so a box touching the rectangle's edge is not selected.
  if ((float)x * s > (float)x1 && (float)y * s > (float)y1 && (float)(x + width) * s < (float)x2 &&
      (float)(y + height) * s < (float)y2) {
    select(1);
    return 1;
  }
  return 0;
}

Base* SearchPathRep::pick(int px, int py, int mode) {
  (void)mode;
  if (isDetached()) return nullptr;
  const float s = scale;
  const float fx = (float)px, fy = (float)py;
  // Reset before the hit test, so a miss also drops a corner remembered from earlier; moveTo then
  // moves the box instead of resizing it.
  activeSpot = 0;
  if (fx > (float)x * s && fx < (float)(x + width) * s && fy > (float)y * s &&
      fy < (float)(y + height) * s) {
    pickPart = 0;
    return this;
  }
  // hitSide answers 0: no corner is ever picked.
  return nullptr;
}

int SearchPathRep::relink() {
  BaseObj::relink();
  fitSize();
  return 0;
}

int SearchPathRep::update() {
  activeSpot = -1;
  return 1;
}

const char* SearchPathRep::check() {
  std::string path = referencePath();
  if (!path.empty() && fileExists(path.c_str())) return nullptr;
  // The message is kept in a member, so the returned pointer holds until the next failing check of
  // this object.
  checkText = std::string("SearchPath ") + name + "::" +
              (pattern != nullptr && pattern->name != nullptr ? pattern->name : "") +
              ":\nCannot find reference: " + reference;
  return checkText.c_str();
}

void SearchPathRep::fitSize() {
  // An engine keeps the size it has.
  if (kernelIsEngine()) return;
  width = kBoxSize;
  height = kBoxSize;
}
