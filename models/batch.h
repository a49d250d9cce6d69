// Batches: a batch (type 81, tag "Bat") is user code that the generated engine runs as a loop
// of simulation runs; each batch is a box on the batch diagram whose arrow chains it to the
// next batch, and one batch of the database can be the active one, which starts the chain.
// The database keeps its batches in the batch list, stored in "batchs.db" of the database
// folder (inline without a folder).
//
// Batch record: "%d\t%d\t%d\t%d\n" 0, idle, active, word; the linked name as a token line
// (from 287); the arrow-node record (boxes of files below 562 are fitted afterwards).
// List body: "%d\n" lock flag (from 73), "%d\n" count, per batch "%d\n" 81 and the record.
// "batchs.db" and the ".vwr" exchange file begin with "81\t610".
//
// Geometry: the node's x, y are the centre of the box and its width, height the half sizes
// (24 and 25 for a new batch, at least 25 once resized); on screen the box spans the centre
// plus and minus half size x 1.3 x zoom, with the anchors 1 to 4 on the middles of its left,
// top, right and bottom sides.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/batches_db_part.h"
#include "database/record_io.h"
#include "dbobj/arrow_node.h"
#include "dbobj/obj_list.h"

class BatchList;
struct MonRecord;

class BatchRep : public ArrowNodeObj {
 public:
  BatchRep(BatchList* owner, int x, int y, const char* name);
  ~BatchRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the batch then as before).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int anchor, int out[2]) override;
  int relink() override;
  int update() override;
  void unlink(Base* obj) override;
  const char* check() override { return nullptr; }
  int hitSide(int x, int y) override;
  UsrInterface* getInterface() override { return nullptr; }
  void saveValues() override { iteration = 0; }
  void restoreValues() override {}
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOff() override { return idle; }
  int acceptsSpot(int spot) override;
  const char* getCode() override { return BaseObj::getCode(); }
  void runtimeRefresh(int, float) override {}
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;
  const char* defaultInline() override;

  // Slot added after the arrow node's: other becomes a copy of this batch (its own arrow).
  virtual void copyInto(BatchRep* other);

  // The bounds and anchors from the centre, the half sizes and the zoom.
  void updateBox();
  // The batch that its arrow leads to, or null.
  BatchRep* next();

  int32_t idle = 1;
  int32_t active = 0;
  int32_t word = 0;
  char linkedName[80] = "";
  int32_t iteration = 0;
  int32_t state = 0;
  int32_t bounds[4] = {0, 0, 0, 0};   // left, top, right, bottom
  BatchList* list = nullptr;          // the list that holds it (link)
  float anchors[4][2] = {};           // middles of the left, top, right and bottom sides
  int16_t activeSpot = 0;             // handle being dragged (0: the body)
};

class BatchList : public BatchesDbPart, public BaseList, public ListBody {
 public:
  BatchList() = default;
  ~BatchList();

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &batches; }

  // --- the database member --------------------------------------------------------------
  void clear() override { deleteAll(); }
  int write(FILE* f, const char* folder) override { return save(f, folder); }
  int read(FILE* f, int version, const char* folder) override { return load(f, version, folder); }
  void relink() override { relinkAll(); }
  void renewIds() override;
  void arrangeIcons() override { updateActive(); }
  // The run marks of the batches go back (iteration and reported state 0, chain flags from
  // the active batch), and the control block's batch word follows.
  void updateAll() override;
  void resetRuntime() override;
  void saveValues() override;
  int countObjects() override { return count(); }
  Base* findObject(int type, int id) override;
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  void unselectAll() override;
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override;
  const char* check() override { return firstError(); }
  const char* checkData() override { return firstDataError(); }
  int hasActiveBatch() override { return findActive() != nullptr ? 1 : 0; }
  int onRuntimeMsg(MonRecord* msg, int typed) override;

  // --- the list body (ListBody) -----------------------------------------------------------
  void writeBody(FILE* f) override { writeList(f); }
  int readBody(FILE* f, int version) override { return readList(f, version); }

  // --- batches ----------------------------------------------------------------------------
  BatchRep* create(int x, int y, const char* name);
  void add(BatchRep* batch);
  BatchRep* findByName(const char* name);
  int renameBatch(const char* oldName, const char* newName);
  void addAndUpdate(BatchRep* batch);
  void updateActive();
  BatchRep* findActive();
  void setActive(BatchRep* batch);
  void resetChain();
  int allIdle();
  void relinkAll();
  void deleteAll();
  void copyTo(BatchList* other);
  void orderByChain();
  const char* firstError();
  const char* firstDataError();
  void collectIds(GfxObjList* list);
  int count() const { return batches.count(); }
  BatchRep* at(int i) const { return static_cast<BatchRep*>(batches.get(i)); }
  // The list without the file header; reading replaces the batches only when the whole list
  // could be read (0 otherwise, the list unchanged).
  int readList(FILE* f, int version);
  void writeList(FILE* f);
  int load(FILE* f, int version, const char* folder);
  int save(FILE* f, const char* folder);
  // ".vwr" exchange files; a bare name is "<data>/shared/<name>.vwr". 1 done; 0 refused (the
  // list unchanged).
  int exportFile(const char* path);
  int importFile(const char* path);

  GfxObjList batches{"BatchList::batches"};   // owned
  void* spare = nullptr;

 private:
  std::string errorText_;
};
