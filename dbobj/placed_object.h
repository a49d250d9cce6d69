// Labels and placed objects. LabelText: a short normalised name (at most 31 characters, may be
// a comma-separated list), a scope code, 16 bits of flags, an optional long text and an
// integer value; fact definitions are labels. PlacedObject: a database object at an integer
// position (unscaled diagram or map pixels) that carries a label; diagram elements embed one
// for the event they send. A label owns its long text; a placed object owns its label.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "dbobj/base.h"

class PlacedObject;

class LabelText {
 public:
  static constexpr int kTextSize = 32;   // text field, terminator included

  LabelText();
  explicit LabelText(const char* text);
  virtual ~LabelText();
  LabelText(const LabelText&) = delete;
  LabelText& operator=(const LabelText&) = delete;

  // Virtual 0: stores the normalised text (';' to ',', ", " to ",", two spaces to one, ends
  // trimmed of spaces and tabs, cut to 31 characters); null empties it. The caller's text is
  // not changed.
  virtual void setText(const char* text);

  // Sets the scope and replaces the long text (null or empty: none).
  void setLongText(int scope, const char* text);
  // Text, flags, scope and a copy of the long text (not the value).
  void copyTo(LabelText* target);
  // "%d\t%d\t%d\n" scope, long-text length, flags; the long text token line when there is
  // one; the text token line.
  int write(FILE* f);
  // Reads a label block of a file of that version (see placed_object.cpp for the forms); the
  // text goes through the virtual setText. 1 done; 0 when the block is cut short (then the
  // label is unchanged).
  int read(FILE* f, int version);
  // The valued label block: the label block, "%d\n" value, the text token line again.
  int writeValued(FILE* f);

  // Fields, in order.
  char text[kTextSize] = {0};   // always terminated
  int16_t flags = 0;            // saved, not interpreted here
  int32_t scope = 6;            // 0 is invalid for a label with text
  char* longText = nullptr;     // owned; null when empty
  int32_t value = 0;

  // A label block parsed but not yet applied, for readers that check a whole record before
  // they change anything.
  struct Block {
    int32_t scope = 0;
    int16_t flags = 0;
    bool hasFlags = false;
    bool hasLongText = false;
    std::string longText;
    std::string text;
  };
  static int readBlock(FILE* f, int version, Block& out);
  void applyBlock(Block& in);    // the text through the virtual setText
};

// The label of a placed object: its text changes go through the object's labelChanged.
class PlacedLabel : public LabelText {
 public:
  explicit PlacedLabel(PlacedObject* object) : placed(object) {}
  void setText(const char* text) override;
  void setOwnText(const char* text) { LabelText::setText(text); }

  PlacedObject* placed;
};

class PlacedObject : public Base {
 public:
  PlacedObject();
  explicit PlacedObject(int type);
  PlacedObject(int type, const char* labelText);
  explicit PlacedObject(PlacedObject* source);   // a copy (through copyTo)
  ~PlacedObject() override;

  // Base slots replaced (the others keep Base's behaviour).
  int write(FILE* f) override;                   // position, Base form, valued label block
  int read(FILE* f, int version) override;       // 1 done; 0 cut short (object unchanged)
  void moveBy(int dx, int dy) override;
  void moveTo(int nx, int ny) override;
  int isInside(int x1, int y1, int x2, int y2) override;   // strictly inside
  Base* pick(int mx, int my, int mode) override;   // within 4 scaled pixels; type 0 never
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;     // x, y
  int select(int n) override;                     // type code 0 takes n as 0
  const char* check() override;                   // "Invalid Scope!" or null
  const char* getCode() override;                 // null

  // Label virtual 0 of a placed object: the text is set; an empty text clears the flags and
  // the type code (the object is then no longer picked and sends no event).
  void labelChanged(const char* text);
  // Value, label, Base part (id -1), position; the target's holder link is cleared.
  void copyTo(PlacedObject* target);
  // Base::searchCode plus 1 when the label text equals the pattern exactly.
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);

  // Fields, in order.
  PlacedLabel label;
  Base* holder = nullptr;      // the object that embeds this one (an arrow, a point); not owned
  int32_t word2b = 1;          // kept for the embedding object
  int32_t x = 0, y = 0;

 protected:
  struct PlacedFields {
    bool hasBase = false;
    int32_t x = 0, y = 0;
    int32_t oldType = 0;       // files before version 26: the type code alone
    BaseFields base;
    LabelText::Block label;
    int32_t value = 0;
    std::string secondText;
  };
  static int readPlacedFields(FILE* f, int version, PlacedFields& out);
  void applyPlacedFields(PlacedFields& in);
  friend class PointRep;
};
