// A small federation for the generator tests: an HLA manager of a chosen RTI kind with items
// whose entries are built in order (a class entry, then its members), each with its flags and
// code sections.
#pragma once

#include <string>

#include "networks/fed_item.h"
#include "networks/fed_list.h"

namespace hlatest {

inline void setSection(SomEntry* e, int section, const char* text) {
  std::string copy = text;
  e->sections[section].setText(&copy[0], nullptr);
}

// An entry appended to the item: kind, name, id; active, published by the item's direction,
// the automatic-value flag clear unless asked.
inline SomEntry* addEntry(FedItem* item, int kind, const char* name, int id, int active = 1,
                          const char* dataType = "HLAfloat64BE", int automatic = 0) {
  auto* e = new SomEntry(item);
  e->setName(name, 0);
  e->kind = kind;
  e->id = id;
  e->active = active;
  e->publish = item->direction == 0;
  e->subscribe = item->direction == 1;
  e->flagB = automatic;
  e->dataType = dataType;
  if (kind == SOM_Attribute || kind == SOM_Parameter) {
    for (int i = item->entryCount() - 1; i >= 0; i--)
      if (item->entry(i)->isClass()) {
        e->scope = item->entry(i)->name;
        break;
      }
  }
  item->entries.emplace_back(e);
  return e;
}

// An item of the manager: name, id, direction (0 publisher, 1 subscriber), kind (0 object
// item, 1 interaction item).
inline FedItem* addItem(FedList& fed, const char* name, int id, int direction, int kind) {
  auto* item = new FedItem(0, 0, name);
  item->direction = direction;
  item->kind = kind;
  item->id = id;
  item->owner = &fed;
  fed.items.addElem(item);
  return item;
}

}  // namespace hlatest
