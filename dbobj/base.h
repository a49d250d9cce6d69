// Base: the database object that can be shown, selected and edited in a diagram or on the
// map, with a free-text description. Adds to BaseItem the editor and runtime-display state
// (selection count, lock, highlight frames, hit-test scale) and links to its scenario,
// context, networks and navigation containers (links only: never deleted by the object).
// 39 virtual operations in a fixed slot order (9 of BaseItem, then 30 here; 7 abstract):
// derived classes, generated code and plug-ins rely on that order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "dbobj/base_item.h"
#include "dbobj/code_item.h"

class Folder;
class GfxObjList;

class Base : public BaseItem {
 public:
  Base(int type, const char* name);

  // --- slots 1-9 (BaseItem) -------------------------------------------------------------
  using ItemRoot::copyTo;                // slot 1: target mark = 0
  ~Base() override;                      // frees the description (unless shared)
  void clear() override;                 // frees the description text unless shared
  int write(FILE* f) override;           // item form, "%d\t%d\n" userFlag, locked, description
  int read(FILE* f, int version) override;  // 1 done; 0 cut short (object unchanged)
  int rename(const char* name, int check) override;

  // --- slots 10-39 ------------------------------------------------------------------------
  virtual void moveBy(int dx, int dy) = 0;
  virtual void moveTo(int x, int y) = 0;
  // True (and the object selected) when it lies inside the rectangle.
  virtual int isInside(int x1, int y1, int x2, int y2) = 0;
  // The object, or a part of it, hit at the mouse position; null when nothing is hit.
  virtual Base* pick(int x, int y, int mode) = 0;
  virtual Base* duplicate() = 0;
  // Position of a connection spot (objects without spots give their own position).
  virtual void getPos(int spot, int out[2]) = 0;
  virtual void attachPoint(Base* point);
  virtual Base* getSelectedOf(int type);          // itself when selected and type matches/ALL
  virtual Base* getSelected();                    // itself when selected
  // A new list (caller deletes; it does not own the object) holding this object when it is
  // selected and of exactly that type code (ALL is not accepted here); else null.
  virtual GfxObjList* getAllSelected(int type);
  virtual GfxObjList* getAllSelected();
  virtual void setScenario(Base* owner);
  virtual void setContext(Base* owner);
  virtual void setNetworks(Base* owner);
  virtual void setNavigation(Base* owner);
  virtual int select(int n);                      // n: selCount += n; 0: selCount = 0
  virtual int writeCode(FILE* f);                 // "%d\t%d\t%d\n" id, type, userFlag + description
  virtual int readCode(FILE* f, int version);
  virtual int relink();                           // needsRelink = 0; returns 0
  virtual void resetOwners();
  virtual int update();                           // returns 1
  virtual int toggleLock();                       // returns the new lock flag
  virtual void afterLoad();
  virtual void unlink(Base* obj);                 // derived classes forget references to obj
  virtual int isOrphan();                         // 0
  virtual const char* check();                    // null: no error
  virtual const char* checkData();                // null: no error
  virtual const char* getCode() = 0;              // the object's source code, null when none
  virtual void describe(std::ostream& report);    // nothing here (code generator's summary)
  virtual const char* getDescription();           // the description or "No Description"

  // --- other operations -------------------------------------------------------------------
  // This object becomes a copy of src (item fields through src's copyItem, then every Base
  // field and the description's text and name).
  void assign(Base* src);
  // target.assign(this), then target gets id -1, a fresh stamp, no lock and needsRelink 1.
  void copyTo(Base* target);
  // As copyTo for the runtime side: no description text, not selected, unlocked, no highlight.
  void copyToRT(Base* target);
  // 1 when no other definition of the same kind in the networks or navigation container
  // bears the name (the object itself counts); 1 for kinds without such a container.
  int isNameFree(const char* name);
  // Counts pattern in the description (and replaces it when replace is set), or with
  // nameOnly tests whether the name starts with it; a hit adds the object to hits (once).
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  // "No Description" as a temporary; in an engine no text (null).
  static const char* defaultDescription();
  int equalName(const char* text);
  void updateName(const char* text);
  // Takes the object out of its folder and moves it to the folder's parent. 0 without a
  // folder, else 1. Defined with the folders (dbobj/folder.cpp), which own the member lists.
  int leaveFolder();

  // Fields, in order.
  int16_t needsRelink = 1;     // references read from a file still to be resolved
  int16_t selCount = 0;        // selected while > 0
  Base* origin = nullptr;      // first object of the copy chain (itself after construction)
  Folder* folder = nullptr;    // folder that lists the object
  float scale = 1.0f;          // zoom of the drawing in which hits are tested
  int16_t pickPart = 0;        // part hit by the last pick; 0 = body
  int16_t locked = 0;          // lock flag (written to files)
  int16_t highlight = 0;       // runtime highlight frames left
  int16_t flagB = 1;           // stored and copied only
  int16_t userFlag = 0;        // written with the lock flag and the code form
  Base* scenario = nullptr;    // owning scenario (link)
  Base* context = nullptr;     // further owner for qualified names (link)
  Base* networks = nullptr;    // the database's networks container (link)
  Base* navigation = nullptr;  // the database's navigation container (link)
  CodeItem description;        // free-text description, owned

 protected:
  // The Base text form parsed but not yet applied (see BaseItem::ItemFields).
  struct BaseFields {
    ItemFields item;
    int16_t userFlag = 0;
    int16_t locked = 0;
    bool oldForm = false;      // below version 138: the name goes through changeName
    CodeItem description;
  };
  // 1 when the whole Base form (description included) was read, with a diagnostic otherwise.
  static int readBaseFields(FILE* f, int version, BaseFields& out);
  void applyBaseFields(BaseFields& in);
};

// A number that grows whenever something an object's check reads may have changed: interface
// values written through their variables, and the program's own actions (rundesk bumps it around
// each of its actions and after each pump that carried engine records). A check result kept with
// the number it was computed under is still the check's answer while the number stays the same.
uint64_t designRevision();
void bumpDesignRevision();

