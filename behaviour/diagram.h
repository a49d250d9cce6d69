// DiagramRep: what a logic diagram (LogkRep, logic.h) and a knowledge object (KnowRep,
// knowledge.h) share: the scope label, the icon in the manager's view, the free text notes,
// the data interface (owned), the rename that carries the interface along, the record's
// versioned head and tail readers and the single-diagram exchange file (".lgk", ".knw"), and
// the walks over the element lists (each kind names its lists, in the order of each walk) that
// move, count, pick, check, find and fade the highlights of the elements with the notes.
// DiagramKind names the kind in diagnostics and files. Only what differs stays in the kinds.
// Not thread-safe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "dbobj/pointless_obj.h"
#include "dbobj/obj_list.h"
#include "dbobj/placed_object.h"

class Info;
class UsrInterface;

// One kind of diagram, as its records, files and diagnostics name it.
struct DiagramKind {
  int type;                     // type code in a file header (TT_Logic, TT_Knowledge)
  const char* word;             // "logic", inside diagnostics
  const char* title;            // "Logic", at the head of a message line
  const char* extension;        // ".lgk"
  const char* fallbackPrefix;   // "Logk_": a unique name made from the id
  const char* classSuffix;      // "_Lgk": the generated class is <name><suffix>
  const char* letter;           // "L": how the user's code reaches the diagram's data
  // Opens an exchange file and reads its header (openDiagramFile with this kind).
  FILE* (*open)(const std::string& file, int* version);
  // An import renumbers before it names the diagram uniquely (else after afterLoad).
  bool renumberBeforeNaming;
};

// Opens an exchange file of the kind: the file positioned at its record and the file
// version, or null with "cannot import <kind> file <file>: ..." in the process log.
FILE* openDiagramFile(const std::string& file, int* version, const DiagramKind& kind);

class DiagramRep : public PointlessObj {
 public:
  // The walks over the element lists, each in an order of its own kind gives.
  enum class Walk {
    Hit,     // a pick at a point (after the scope label, before the notes)
    Typed,   // a pick by type or past an element (before the notes)
    Found,   // checks, ids and finds by type and id
    Own,     // the lists as the diagram holds them: moves, counts, highlights
  };
  // The element lists of a walk, in order.
  struct Parts {
    GfxObjList* const* first;
    int count;
    GfxObjList* const* begin() const { return first; }
    GfxObjList* const* end() const { return first + count; }
  };

  DiagramRep(const DiagramKind& kind, const char* name, int scopeType);
  ~DiagramRep() override;

  const DiagramKind& kind() const { return *kind_; }

  // The name becomes an identifier; the interface of the old name follows it.
  int rename(const char* name, int check) override;
  void moveTo(int, int) override {}
  void moveBy(int dx, int dy) override { moveAll(dx, dy, ALL); }
  // The elements and notes of the selection (which) moved by (dx, dy).
  void moveAll(int dx, int dy, int which);
  // How many elements and notes lie inside the rectangle.
  int isInside(int x1, int y1, int x2, int y2) override;
  // While a view has an element open, every pick is that element's; else the scope label (at
  // a point), the elements and then the notes.
  Base* pick(int x, int y, int mode) override;
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except) override;
  Base* pickType(int x, int y, int mode, int type) override;
  Base* pickExcept(int x, int y, int mode, Base* except) override;
  // The first fault of the elements, the notes, then the scope label; null when none.
  const char* check() override;
  // The elements' and notes' answer (not the diagram's own).
  Base* findByTypeId(int type, int id) override;
  // The diagram's and its elements' highlights one shorter; the diagram's highlight.
  int decHighlight() override;
  void getPos(int spot, int out[2]) override;
  const char* checkData() override { return nullptr; }
  UsrInterface* getInterface() override { return interface; }
  int isOn() override { return off == 0 ? 1 : 0; }
  int isOff() override { return off; }
  int isDetached() override { return 1; }
  void afterLoad() override;
  GfxObjList* getAllSelected() override { return getAllSelected(ALL); }
  using PointlessObj::getAllSelected;
  void describe(std::ostream& report) override;
  void generate(FILE* f, int section) override;
  // The user's code of a new diagram: the kind's comments (and empty sections for the data).
  const char* defaultInclude() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;
  // The record of that version. 1 done; 0 with a diagnostic when cut short or damaged: the
  // diagram is then left empty (its name kept when it was read).
  int read(FILE* f, int version) override;

  // Exchange files: 1 done; 0 when the file cannot be opened or made, or (import) holds
  // another type or a damaged record (the diagram then as it was).
  int importFile(const char* path);
  int exportFile(const char* path);
  // The exchange file of a path: "<folder>/<base name><extension>", or for a bare name
  // "<data folder>/shared/<name><extension>". "" when the data folder is unknown.
  static std::string singleFilePath(const char* path, const char* extension);

  PlacedObject scope;           // scope label; holder is the diagram
  int32_t off = 0;
  int32_t x = 100, y = 100;     // icon in the manager's view
  int32_t headWord = 0;
  int32_t destroying = 0;
  GfxObjList tmpList;           // scratch answers of the list queries
  GfxObjList texts;             // notes (type 71), owned
  UsrInterface* interface = nullptr;   // owned
  BaseItem* owner = nullptr;    // the manager (link)
  // 1 when the diagram's own file could not be read at the last load: the diagram is empty,
  // and a save keeps its name in the list but does not rewrite the file.
  int32_t fileUnread = 0;

 protected:
  // The element lists of the walk, in its order.
  virtual Parts parts(Walk walk) = 0;
  // The element a view has opened, which takes every pick; null when none.
  virtual BaseObj* openPart() { return nullptr; }
  // The record after clear(): 1 done, 0 after a diagnostic (cut()).
  virtual int readBody(FILE* f, int version) = 0;
  // A scratch diagram of the kind that an import reads a file into first.
  virtual DiagramRep* makeProbe() = 0;
  // Gives the diagram a name no other diagram of the current database's manager has.
  virtual void nameUniquely() = 0;
  // A note read from the record: true when the diagram keeps it (false: it is deleted).
  virtual bool keepReadNote(Info* note) = 0;

  // "cannot read <kind> <name>: <what> missing, cut short or damaged; <kind> left empty"; 0.
  int cut(const char* what);
  // The first line: the head word (and from version 26 the off flag). 1 read, else 0.
  int readHeadWords(FILE* f, int version);
  // The interface record (from version 58). 1 read or absent, else 0 after cut().
  int readInterface(FILE* f, int version);
  int writeInterface(FILE* f);
  // The notes' count and records. readTexts reads them from version 66.
  int writeTexts(FILE* f);
  int readTexts(FILE* f, int version);
  // A name read with folder parts becomes an identifier (reported); the interface takes the
  // name read.
  void settleReadName();
  void deleteTexts();
  // Copies the plain fields, the scope label and the notes; the copy's id is -1.
  void copyCommonTo(DiagramRep* target);

 private:
  const DiagramKind* kind_;
};
