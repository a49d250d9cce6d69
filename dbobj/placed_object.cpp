/*
 * Stores, edits, picks and saves a short normalised label and the positioned object that carries
 * it. Reading takes two steps: readBlock and readPlacedFields parse into a plain struct, and
 * applyBlock and applyPlacedFields change the object once the whole record has been read. Text set
 * on an embedded label goes from PlacedLabel::setText to labelChanged, which stores it through
 * setOwnText and so does not come back to the virtual. An empty text there also zeroes the type
 * code that pick and select test, so type and label have to be set in a fixed order.
 */
#include "dbobj/placed_object.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/strings.h"
#include "core/text_io.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

namespace {

// Empty and null text both give null, so longText is either null or a non-empty heap string, and
// write stores length 0 for the null.
char* heapCopyOrNull(const char* text) {
  return text != nullptr && text[0] != '\0' ? strAlloc(text) : nullptr;
}

std::string replaced(const char* pattern, const char* replacement, const std::string& text) {
  const char* out = strReplaceAll(pattern, replacement, text.c_str());
  return out != nullptr ? std::string(out) : text;
}

bool readInts(FILE* f, const char* format, int count, int* a, int* b = nullptr,
              short* c = nullptr) {
  int got;
  // The count picks the call, because fscanf needs a matching pointer for each conversion in the
  // format. A line cut short gives a smaller count and so false, though the first outputs may
  // already be set by then.
  if (count == 1)
    got = fscanf(f, format, a);
  else if (count == 2)
    got = fscanf(f, format, a, b);
  else
    got = fscanf(f, format, a, b, c);
  return got == count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LabelText

LabelText::LabelText() = default;

LabelText::LabelText(const char* initial) { LabelText::setText(initial); }

LabelText::~LabelText() {
  free(longText);
  longText = nullptr;
}

void LabelText::setText(const char* newText) {
  if (newText == nullptr) {
    text[0] = '\0';
    return;
  }
  std::string s = newText;   // a copy: the caller's text (or our own field) stays as it is
  // Semicolons have to become commas before ", " is shortened, so that both separators end up
  // alike: " go; stop " becomes " go, stop ", then " go,stop ", and the trim leaves "go,stop".
  for (char& c : s)
    if (c == ';') c = ',';
  s = replaced(", ", ",", s);
  s = replaced("  ", " ", s);
  size_t first = s.find_first_not_of(" \t");
  size_t last = s.find_last_not_of(" \t");
  // A text of blanks alone has no character to start from, and substr would throw on npos, so it
  // becomes the empty string.
  s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  snprintf(text, sizeof text, "%s", s.c_str());
  text[kTextSize - 1] = '\0';
}

void LabelText::setLongText(int newScope, const char* newText) {
  scope = newScope;
  // Copied before the free, so newText may be the label's own longText.
  char* copy = heapCopyOrNull(newText);
  free(longText);
  longText = copy;
}

void LabelText::copyTo(LabelText* target) {
  if (target == nullptr || target == this) return;
  // Copied as bytes and not through the virtual setText: the text is already normalised, and a
  // placed target's labelChanged does not run.
  memcpy(target->text, text, sizeof text);
  target->flags = flags;
  target->scope = scope;
  char* copy = heapCopyOrNull(longText);
  free(target->longText);
  target->longText = copy;
}

int LabelText::write(FILE* f) {
  if (f == nullptr) return 0;
  int length = longText != nullptr ? (int)strlen(longText) : 0;
  fprintf(f, "%d\t%d\t%d\n", scope, length, flags);
  if (length > 0) fileWriteString(f, longText);
  fileWriteString(f, text);
  return ferror(f) ? 0 : 1;
}

int LabelText::writeValued(FILE* f) {
  if (!write(f)) return 0;
  fprintf(f, "%d\n", value);
  // The text goes out a second time after the value; readPlacedFields expects it there as
  // secondText.
  fileWriteString(f, text);
  return ferror(f) ? 0 : 1;
}

// Label block forms by file version: from 538 "%d\t%d\t%hd\n" (scope, long-text length,
// flags); 68 to 537 "%d\t%d\n" (scope, length; the flags keep their value); before 68 "%d\n"
// (the scope alone, no long text). The long text token line follows when its length is not 0,
// then the text token line. Before version 65 scope codes from 2 up move up by one.
int LabelText::readBlock(FILE* f, int version, Block& out) {
  if (f == nullptr) return 0;
  int length = 0;
  bool ok;
  if (version >= 538) {
    ok = readInts(f, "%d\t%d\t%hd\n", 3, &out.scope, &length, &out.flags);
    out.hasFlags = true;
  } else if (version >= 68) {
    ok = readInts(f, "%d\t%d\n", 2, &out.scope, &length);
  } else {
    ok = readInts(f, "%d\n", 1, &out.scope);
  }
  if (!ok) {
    kernelReport("cannot read label: scope line missing or cut short; label unchanged\n");
    return 0;
  }
  // From version 68 a length of 0 means that there is no long text, and applyBlock drops the old
  // one. With older forms the label keeps the long text it has.
  out.hasLongText = version >= 68;
  if (length != 0 && !dbReadToken(f, out.longText)) {
    kernelReport("cannot read label: file ends before its long text; label unchanged\n");
    return 0;
  }
  if (version < 65 && out.scope > 1) out.scope++;
  if (!dbReadToken(f, out.text)) {
    kernelReport("cannot read label: file ends before its text; label unchanged\n");
    return 0;
  }
  return 1;
}

void LabelText::applyBlock(Block& in) {
  scope = in.scope;
  if (in.hasFlags) flags = in.flags;
  if (in.hasLongText) {
    char* copy = heapCopyOrNull(in.longText.c_str());
    free(longText);
    longText = copy;
  }
  // The text comes last: on a placed label an empty text runs labelChanged, which has to clear the
  // flags set above.
  setText(in.text.c_str());
}

int LabelText::read(FILE* f, int version) {
  Block block;
  if (!readBlock(f, version, block)) return 0;
  applyBlock(block);
  return 1;
}

void PlacedLabel::setText(const char* newText) {
  if (placed != nullptr)
    placed->labelChanged(newText);
  else
    LabelText::setText(newText);
}

// ---------------------------------------------------------------------------------------------
// PlacedObject

PlacedObject::PlacedObject() : PlacedObject(0) {}

PlacedObject::PlacedObject(int typeCode) : Base(typeCode, nullptr), label(this) {}

PlacedObject::PlacedObject(int typeCode, const char* labelText)
    : Base(typeCode, nullptr), label(this) {
  // setOwnText does not pass through labelChanged, so an empty labelText leaves the given type
  // code in place.
  label.setOwnText(labelText);
}

PlacedObject::PlacedObject(PlacedObject* source)
    : Base(source != nullptr ? source->type : 0, nullptr), label(this) {
  if (source != nullptr) source->copyTo(this);
}

PlacedObject::~PlacedObject() = default;

void PlacedObject::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void PlacedObject::moveTo(int nx, int ny) {
  x = nx;
  y = ny;
}

void PlacedObject::getPos(int spot, int out[2]) {
  (void)spot;
  out[0] = x;
  out[1] = y;
}

int PlacedObject::isInside(int x1, int y1, int x2, int y2) {
  return x1 < x && x < x2 && y1 < y && y < y2 ? 1 : 0;
}

Base* PlacedObject::pick(int mx, int my, int mode) {
  (void)mode;
  if (type == 0) return nullptr;
  // A scale of 0 counts as 1, which avoids a division by zero. The mouse position is divided to
  // reach unscaled units: at scale 2 an mx of 100 gives px 50, and an x from 46 to 54 is hit.
  float s = scale != 0.0f ? scale : 1.0f;
  float px = (float)mx / s;
  float py = (float)my / s;
  bool hitX = px - 4 <= (float)x && (float)x <= px + 4;
  bool hitY = py - 4 <= (float)y && (float)y <= py + 4;
  return hitX && hitY ? this : nullptr;
}

Base* PlacedObject::duplicate() { return new (std::nothrow) PlacedObject(this); }

int PlacedObject::select(int n) {
  if (type == 0) n = 0;
  return Base::select(n);
}

const char* PlacedObject::check() {
  return label.text[0] != '\0' && label.scope == 0 ? "Invalid Scope!" : nullptr;
}

const char* PlacedObject::getCode() { return nullptr; }

void PlacedObject::labelChanged(const char* newText) {
  label.setOwnText(newText);
  if (newText == nullptr || newText[0] == '\0') {
    label.flags = 0;
    type = 0;
  }
}

void PlacedObject::copyTo(PlacedObject* target) {
  if (target == nullptr || target == this) return;
  target->label.value = label.value;
  label.copyTo(&target->label);
  Base::copyTo(static_cast<Base*>(target));
  // Set after Base::copyTo, so the target ends with id -1 whatever the Base copy wrote.
  target->id = -1;
  target->x = x;
  target->y = y;
  target->holder = nullptr;
}

int PlacedObject::searchCode(const char* pattern, const char* replacement, int replace,
                             int nameOnly, GfxObjList* hits) {
  int count = Base::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (pattern != nullptr && strcmp(label.text, pattern) == 0) count++;
  return count;
}

int PlacedObject::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", x, y);
  int ok = Base::write(f);
  ok &= label.writeValued(f);
  return ok && !ferror(f) ? 1 : 0;
}

int PlacedObject::readPlacedFields(FILE* f, int version, PlacedFields& out) {
  if (f == nullptr) return 0;
  if (version >= 26) {
    if (fscanf(f, "%d\t%d\n", &out.x, &out.y) != 2) {
      kernelReport("cannot read placed object: position line missing; object unchanged\n");
      return 0;
    }
    out.hasBase = true;
    if (!readBaseFields(f, version, out.base)) return 0;
  } else if (fscanf(f, "%d\n", &out.oldType) != 1) {
    kernelReport("cannot read placed object: type line missing; object unchanged\n");
    return 0;
  }
  if (!LabelText::readBlock(f, version, out.label)) return 0;
  if (fscanf(f, "%d\n", &out.value) != 1) {
    kernelReport("cannot read placed object: label value line missing; object unchanged\n");
    return 0;
  }
  if (!dbReadToken(f, out.secondText)) {
    kernelReport("cannot read placed object: file ends before its label text; "
                 "object unchanged\n");
    return 0;
  }
  return 1;
}

void PlacedObject::applyPlacedFields(PlacedFields& in) {
  // The type code must be in place before the label is applied, because an empty label text zeroes
  // it. Files before version 26 hold no position, so x and y stay as they are.
  if (in.hasBase) {
    x = in.x;
    y = in.y;
    applyBaseFields(in.base);
  } else {
    type = in.oldType;
    label.flags = 0;
  }
  label.applyBlock(in.label);
  label.value = in.value;
  labelChanged(in.secondText.c_str());
  // labelChanged tests the text as given, so a text of blanks stores an empty label but keeps the
  // type. The second call passes the normalised text, now empty, and clears flags and type too.
  std::string own = label.text;
  labelChanged(own.c_str());
}

int PlacedObject::read(FILE* f, int version) {
  PlacedFields fields;
  if (!readPlacedFields(f, version, fields)) return 0;
  applyPlacedFields(fields);
  return 1;
}
