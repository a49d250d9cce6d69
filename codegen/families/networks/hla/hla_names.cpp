// The generated federate's identifiers of the federation's names.
#include "codegen/families/networks/hla/hla_names.h"

#include <cctype>

#include "core/identifiers.h"
#include "networks/hla/fed_item.h"

// Turns federation names into the identifiers of the generated federate. The holder, member and
// item names are all built on hlaIdentifier, with null giving "", so generators that use these
// functions agree on spelling.
std::string hlaIdentifier(const char* name) {
  const char* id = strToIdentifier(name ? name : "", ".");
  return id ? id : "";
}

std::string hlaCapitalised(const std::string& text) {
  std::string out = text;
  if (!out.empty()) out[0] = (char)std::toupper((unsigned char)out[0]);
  return out;
}

char hlaHolderLetter(const SomEntry* entry) { return entry && entry->publish ? 'p' : 's'; }

std::string hlaHolderType(char letter, bool object, const char* className) {
  return std::string(1, letter) + (object ? "OHandle" : "IHandle") +
         hlaCapitalised(hlaIdentifier(className));
}

// Lowers the whole name, unlike the holder type: "AirCraft" gives _pOaircraft but
// pOHandleAirCraft, and class names differing only in case share one member.
std::string hlaHolderMember(char letter, bool object, const char* className) {
  std::string lower = hlaIdentifier(className);
  for (char& c : lower) c = (char)std::tolower((unsigned char)c);
  return std::string("_") + letter + (object ? "O" : "I") + lower;
}

// "speed" and "Speed" both give "SpeedId".
std::string hlaMemberId(const char* memberName) {
  return hlaCapitalised(hlaIdentifier(memberName)) + "Id";
}

std::string hlaItemClass(const FedItem* item) {
  // The item must not be null.
  return std::string("Fed") + (item->direction == 1 ? 'S' : 'P') + "_" + hlaIdentifier(item->name);
}

bool hlaPrintsValues(const FedItem* item) { return item && item->userFlag != 0; }

bool hlaPrefixesNames(const FedItem*) { return false; }
