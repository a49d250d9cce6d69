// CutPaste: the process-wide clipboard of diagram editing. Copying puts duplicates of the
// selected objects on it (each a ClipEntry that owns its copy until disowned); pasting places
// them and records them in the pasted list; `relink` reconnects the loose arrows of the copies
// to the copies under their ends. One instance per process (`cutPaste`), emptied at exit.
#pragma once

#include <cstdint>

#include "core/array.h"

class Base;
class GfxObjList;

class ClipEntry {
 public:
  ClipEntry() = default;
  explicit ClipEntry(Base* obj) { set(obj); }
  ClipEntry(const ClipEntry&) = delete;
  ClipEntry& operator=(const ClipEntry&) = delete;

  // copy = obj's duplicate, source = obj, owned; null obj: all fields zero.
  void set(Base* obj);
  // With an owned copy and deleteCopy: the copy cleared and deleted. Then all fields zero.
  void release(int deleteCopy);
  void unlink(Base* obj);   // the owned copy forgets obj

  int32_t owned = 0;        // 1 while the entry owns its copy
  Base* copy = nullptr;     // the duplicate
  Base* source = nullptr;   // the object copied (link)
};

class CutPaste {
 public:
  CutPaste();
  ~CutPaste();   // forgets the entries and objects without deleting them
  CutPaste(const CutPaste&) = delete;
  CutPaste& operator=(const CutPaste&) = delete;

  void add(Base* obj);                  // a new entry with obj's duplicate; null: nothing
  void addAll(GfxObjList* list);        // an entry for every non-null member
  int hasType(int type);                // 1 when a copy has that type code
  void disownAll();                     // the copies pass to whoever pastes them
  void forgetSources();
  // Entries zeroed and deleted (not their copies); the pasted list forgotten.
  void reset();
  // Drops every entry whose copy has the type code (with deleteCopies: owned copies cleared
  // and deleted, entry records deleted), then removePasted(type).
  void removeType(int type, int deleteCopies);
  // Forgets pasted objects of that type code and every pasted alias.
  void removePasted(int type);
  void addPasted(Base* obj);
  void clearPasted();
  void selectAll();                     // select(1) on every pasted object
  void unlinkAll(Base* obj);            // owned copies and pasted objects forget obj
  // Every copy is asked connectArrow with the list of all copies.
  void relink();
  // 1 for the type codes of objects that can be copied on a diagram.
  static int canCopy(Base* obj);

  int32_t word0 = 0;
  Array<ClipEntry> entries;   // mode MDELETE
  Array<Base> pasted;         // mode MDELETE (cleaned with MKEEP)
};

// The process's clipboard.
extern CutPaste cutPaste;
