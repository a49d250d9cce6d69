// A small federation for the generator tests: an HLA manager of a chosen RTI kind with items
// whose entries are built in order (a class entry, then its members), each with its flags and
// code sections.
#pragma once

#include <cstdio>
#include <string>

#include "database/database.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/networks.h"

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

// The fixture "hla_federate" writes and reads its HLAfloat64BE values through the IEEE 1516-2010
// encoding classes; an API without them (the IEEE 1516 kinds 1 and 4, HLA 1.3) gets the same
// big-endian bytes by hand: the Plane's speed put into its container (HLA 1.3's attribute set
// with hla13), the Watch's speed and the Fire's foo read from their value.
inline void valuesByHand(Database& db, bool hla13) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return;
  FedList& hla = nets->hla;
  FedItem* plane = hla.findItem("Plane");
  FedItem* watch = hla.findItem("Watch");
  FedItem* fire = hla.findItem("Fire");
  SomEntry* out = plane ? plane->findEntryByName("speed") : nullptr;
  SomEntry* in = watch ? watch->findEntryByName("speed") : nullptr;
  SomEntry* foo = fire ? fire->findEntryByName("foo") : nullptr;
  const char* encode =
      "    unsigned char _b[8]; unsigned long long _u; memcpy(&_u, &speed, 8);\n"
      "    for (int _i = 0; _i < 8; _i++) _b[_i] = (unsigned char)(_u >> (56 - 8 * _i));\n";
  const char* decode =
      "      double %s = 0;\n"
      "      if (value.size() == 8) { const unsigned char* _b = (const unsigned char*)value.data(); unsigned long long _u = 0;\n"
      "        for (int _i = 0; _i < 8; _i++) _u = (_u << 8) | _b[_i]; memcpy(&%s, &_u, 8); }\n";
  auto read = [&](const char* name) {
    char text[512];
    snprintf(text, sizeof text, decode, name, name);
    return std::string(text);
  };
  if (out)
    setSection(out, SomEntry::Code,
               (std::string(encode) + (hla13 ? "   attributes->add(_pOaircraft->SpeedId, (char*)_b, 8);\n"
                                              : "    attributes[cv_amb->_pOaircraft.SpeedId] = VariableLengthData(_b, 8);\n"))
                   .c_str());
  if (in)
    setSection(in, SomEntry::Code,
               (read("speed") +
                "      printf(\"Watch %s speed=%.1f\\n\", entity? entity->getName(): \"?\", speed); fflush(stdout);\n")
                   .c_str());
  if (foo)
    setSection(foo, SomEntry::Code,
               (read("foo") + "      printf(\"Fire.Event foo=%.1f\\n\", foo); fflush(stdout);\n").c_str());
}

}  // namespace hlatest

