// Info: a free text note on a diagram (type code 71, name "Info"): a rectangle in unscaled
// diagram pixels, a font description (face name of at most 79 characters, size in points)
// and the lines of its text (heap strings owned by the note). Its size follows its text:
// 0.8 x font size pixels per character of the longest line, 1.8 x font size per line.
// A note can be attached to an owner object (not owned), which it finds again by id and
// type code after loading. The text is split at line ends only: tabs, empty lines, leading
// spaces and lines of any length are kept.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "dbobj/base_obj.h"
#include "dbobj/pointless_obj.h"

class Info : public PointlessObj {
 public:
  static constexpr int kFontNameSize = 80;   // face name field, terminator included

  Info(int x, int y);                    // at (x, y), no text, "MS Sans Serif" 8
  explicit Info(Info* source);           // a copy of source (or an empty note for null)
  ~Info() override;

  // --- Base / BaseObj slots replaced ------------------------------------------------------
  void clear() override;                           // frees every line
  int write(FILE* f) override;
  int read(FILE* f, int version) override;         // 1 done; 0 cut short (note unchanged)
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;              // centred on the mouse position
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;      // spot 0: the centre
  int relink() override;                           // an id when none; the owner found again
  void generate(FILE* f, int section) override;    // nothing
  void fitSize() override;                         // fitText
  int isDetached() override;                       // never while in a container
  int hasBaseClass() override;                     // 1 when the note has an owner

  // --- other operations -------------------------------------------------------------------
  // Every field, then the coded part; a new id and own copies of the lines.
  void copyTo(Info* target);
  using BaseObj::copyTo;
  // Replaces the text (null: none) and sizes the note.
  void setText(const char* text);
  // The lines, each followed by a line feed ("" without lines), in a buffer shared by all
  // notes that stays valid until the next call.
  char* getText();
  void fitText();
  void setOwner(Base* object);      // the base-class name becomes the owner's name
  int hasOwner();

  // Fields, in order.
  int32_t wordA = 1;
  int32_t wordB = 0;
  char fontName[kFontNameSize];
  int16_t fontSize = 8;
  int16_t fontWord2 = 0, fontWord3 = 0, fontWord4 = 0;
  Array<char> lines;               // mode MFREE
  int32_t x1 = 0, y1 = 0;
  int32_t x2 = 0, y2 = 0;
  int32_t bufferSize = 0;          // length of the last text set, plus 5
  int32_t longest = 0;             // characters of the longest line
  int32_t ownerId = 0, ownerType = 0;
  void* container = nullptr;       // a container link: the note is then never detached
  Base* owner = nullptr;           // not owned (an object or an entity)
};
