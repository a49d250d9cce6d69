/*
 * Keeps a diagram note's text as separate heap strings and derives its rectangle from them.
 * setText splits the text, records the longest line and calls fitSize; moveTo ends in the same
 * sizing, so there x2 and y2 follow from x1, y1, the font size and the lines. The owner is held
 * both as a pointer and as an id and type pair: setOwner fills both, read fills the pair and
 * clears the pointer, and relink looks the object up from the pair. getText joins the lines in one
 * buffer common to all notes, and write goes through it too.
 */
#include "dbobj/text_note.h"

#include "core/kernel_flavour.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/text_io.h"
#include "dbobj/services.h"

namespace {

constexpr int kNoteType = 71;
const char kDefaultFont[] = "MS Sans Serif";

// The buffer getText hands out, shared by all notes.
std::string& sharedText() {
  // Made on the first call and kept until the program ends; each getText clears and may reallocate
  // it, which ends the life of pointers handed out before.
  static std::string buffer;
  return buffer;
}

void skipLineEnd(FILE* f) {
  // Takes LF, CR LF or a lone CR. Another character is pushed back, so a field that follows
  // without a line end is not shortened.
  int c = fgetc(f);
  if (c == '\r') c = fgetc(f);
  if (c != '\n' && c != EOF) ungetc(c, f);
}

void copyFontName(char* field, const char* text) {
  strncpy(field, text != nullptr ? text : "", Info::kFontNameSize - 1);
  // strncpy adds no terminator when the name has 79 characters or more, so the last byte is set
  // here.
  field[Info::kFontNameSize - 1] = '\0';
}

}  // namespace

Info::Info(int nx, int ny) : PointlessObj(kNoteType, "Info"), lines("Info::lines") {
  lines.mode = MFREE;
  copyFontName(fontName, kDefaultFont);
  x1 = x2 = nx;
  y1 = y2 = ny;
}

Info::Info(Info* source) : PointlessObj(kNoteType, "Info"), lines("Info::lines") {
  lines.mode = MFREE;
  // Stands when source is null; otherwise copyTo overwrites it.
  copyFontName(fontName, kDefaultFont);
  if (source != nullptr) source->copyTo(this);
}

Info::~Info() { lines.clean(MFREE); }

void Info::clear() { lines.clean(MFREE); }

void Info::setText(const char* text) {
  // The old lines are freed before text is read, so text must not point into one of them. The
  // result of getText is a separate buffer and can be passed.
  clear();
  // For "ab", CR LF, LF, "cd" (7 characters) bufferSize becomes 12, the lines are "ab", "" and
  // "cd", and longest is 2.
  bufferSize = text != nullptr ? (int32_t)strlen(text) + 5 : 0;
  longest = 0;
  if (text != nullptr) {
    // Lines end at LF (a CR before it belongs to the line end); a last line without LF
    // counts, an empty piece after the last LF does not.
    const char* p = text;
    while (*p != '\0') {
      const char* end = strchr(p, '\n');
      size_t len = end != nullptr ? (size_t)(end - p) : strlen(p);
      size_t kept = len;
      if (end != nullptr && kept > 0 && p[kept - 1] == '\r') kept--;
      char* line = (char*)malloc(kept + 1);
      if (line != nullptr) {
        memcpy(line, p, kept);
        line[kept] = '\0';
        // The array owns the line once addElem accepts it; a refused line is freed here and does
        // not count towards longest.
        if (lines.addElem(line)) {
          if ((int32_t)kept > longest) longest = (int32_t)kept;
        } else {
          free(line);
        }
      }
      p += len;
      if (*p == '\n') p++;
    }
  }
  fitSize();
}

char* Info::getText() {
  std::string& buffer = sharedText();
  buffer.clear();
  if (bufferSize > 0) buffer.reserve((size_t)bufferSize);
  for (int i = 0; i < lines.count(); i++) {
    if (lines.get(i) != nullptr) buffer += lines.get(i);
    buffer += '\n';
  }
  return &buffer[0];
}

// Fractions are cut off: 3 lines, the longest of 2 characters, at font size 8 and (0, 0) give x2 =
// 12 (from 12.8) and y2 = 43 (from 43.2).
void Info::fitText() {
  x2 = (int32_t)((double)x1 + (double)longest * ((double)fontSize * 0.8));
  y2 = (int32_t)((double)y1 + (double)lines.count() * ((double)fontSize * 1.8));
}

void Info::fitSize() { fitText(); }

void Info::setOwner(Base* object) {
  owner = object;
  ownerId = object != nullptr ? object->id : 0;
  ownerType = object != nullptr ? object->type : 0;
  setBaseClass(object != nullptr ? object->name : nullptr);
}

int Info::hasOwner() { return owner != nullptr ? 1 : 0; }

int Info::hasBaseClass() { return hasOwner(); }

void Info::copyTo(Info* target) {
  // Copying a note onto itself would free its lines before they are copied.
  if (target == nullptr || target == this) return;
  target->wordA = wordA;
  target->wordB = wordB;
  memcpy(target->fontName, fontName, sizeof fontName);
  target->fontSize = fontSize;
  target->fontWord2 = fontWord2;
  target->fontWord3 = fontWord3;
  target->fontWord4 = fontWord4;
  target->x1 = x1;
  target->y1 = y1;
  target->x2 = x2;
  target->y2 = y2;
  target->bufferSize = bufferSize;
  target->longest = longest;
  target->ownerId = ownerId;
  target->ownerType = ownerType;
  target->container = container;
  target->owner = owner;
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  // Comes after the base copy, so that nothing copied there can replace the new id.
  target->id = nextId();
  target->lines.clean(MFREE);
  for (int i = 0; i < lines.count(); i++) {
    // A null entry becomes an empty string, which keeps the line count and so the height.
    char* copy = strdup(lines.get(i) != nullptr ? lines.get(i) : "");
    if (copy != nullptr && !target->lines.addElem(copy)) free(copy);
  }
}

Base* Info::duplicate() { return new Info(this); }

int Info::write(FILE* f) {
  if (f == nullptr) return 0;
  if (!BaseObj::write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", x1, y1, wordA, wordB);
  fprintf(f, "%d\t%d\t%d\t%d\n", fontSize, fontWord2, fontWord3, fontWord4);
  fileWriteString(f, fontName);
  char* text = getText();
  fileWriteText(f, lines.count() > 0 ? text : nullptr);
  // An owner not found again since reading keeps its reference.
  const int oid = owner != nullptr ? owner->id : ownerId;
  const int otype = owner != nullptr ? owner->type : ownerType;
  fprintf(f, "%d\t%d\n", oid, otype);
  return ferror(f) ? 0 : 1;
}

int Info::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // Everything is parsed into locals first; the note's own fields change only from applyObjFields
  // on, when no step can refuse the file any more.
  ObjFields obj;
  if (!readObjFields(f, version, obj)) return 0;
  int nx = 0, ny = 0, wa = 0, wb = 0;
  short fs = 0, f2 = 0, f3 = 0, f4 = 0;
  if (fscanf(f, "%d %d %d %d", &nx, &ny, &wa, &wb) != 4 ||
      fscanf(f, "%hd %hd %hd %hd", &fs, &f2, &f3, &f4) != 4) {
    kernelReport("cannot read note <%s>: position or font line missing or cut short; note "
                 "unchanged\n", obj.base.item.name.c_str());
    return 0;
  }
  skipLineEnd(f);
  std::string face;
  if (!dbReadToken(f, face)) {
    kernelReport("cannot read note <%s>: font name missing; note unchanged\n",
                 obj.base.item.name.c_str());
    return 0;
  }
  if (dbAtEnd(f)) {
    kernelReport("cannot read note <%s>: text block missing; note unchanged\n",
                 obj.base.item.name.c_str());
    return 0;
  }
  char* text = fileReadText(f);
  int oid = 0, otype = 0;
  // Older files have no owner line: both numbers stay 0 and the note ends up without an owner.
  if (version >= 415 && fscanf(f, "%d %d", &oid, &otype) != 2) {
    free(text);
    kernelReport("cannot read note <%s>: owner line missing or cut short; note unchanged\n",
                 obj.base.item.name.c_str());
    return 0;
  }
  if (version >= 415) skipLineEnd(f);

  applyObjFields(obj);
  x1 = nx;
  y1 = ny;
  wordA = wa;
  wordB = wb;
  fontSize = fs;
  fontWord2 = f2;
  fontWord3 = f3;
  fontWord4 = f4;
  copyFontName(fontName, face.c_str());
  // An engine keeps a note's geometry, colours and font, not its lines.
  if (!kernelIsEngine()) setText(text);
  free(text);
  ownerId = oid;
  ownerType = otype;
  // The former pointer need not match the pair just read. Until relink, hasOwner answers 0 and
  // write saves the pair.
  owner = nullptr;
  return 1;
}

void Info::moveBy(int dx, int dy) {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
}

void Info::moveTo(int mx, int my) {
  // The old width is still needed here, as x2 moves only in fitSize. With x1 = 10, x2 = 110, scale
  // 2 and mx = 200, x1 becomes 100 - 50 = 50.
  x1 = (int32_t)((float)mx / scale) - (x2 - x1) / 2;
  y1 = (int32_t)((float)my / scale) - (y2 - y1) / 2;
  fitSize();
}

void Info::getPos(int spot, int out[2]) {
  if (spot != 0) return;
  out[0] = (x1 + x2) / 2;
  out[1] = (y1 + y2) / 2;
}

int Info::isInside(int a1, int b1, int a2, int b2) {
  if (isDetached()) return 0;
  const float s = scale;
  // The note is scaled up to the given rectangle's coordinates and must lie strictly within it;
  // touching an edge is not enough. A hit also selects the note.
  if ((float)x1 * s > (float)a1 && (float)a2 > (float)x2 * s && (float)y1 * s > (float)b1 &&
      (float)b2 > (float)y2 * s) {
    select(1);
    return 1;
  }
  return 0;
}

Base* Info::pick(int px, int py, int mode) {
  (void)mode;
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (!(x1 < px && px < x2 && y1 < py && py < y2)) return nullptr;
  pickPart = 0;
  return this;
}

int Info::isDetached() {
  if (container != nullptr) return 0;
  return BaseObj::isDetached();
}

int Info::relink() {
  BaseObj::relink();
  if (id < 0) id = nextId();
  owner = nullptr;
  // Id 0 means no owner, so no search is made.
  if (ownerId != 0)
    owner = databaseServices()->findObject(ownerType, ownerId);
  return 0;
}

void Info::generate(FILE* f, int section) {
  (void)f;
  (void)section;
}

