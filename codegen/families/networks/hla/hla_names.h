// The names the generated HLA federate gives to the database's federation: the item classes
// "Fed%c_%s", the handle holders of the used classes ("%cOHandle%s" and "%cIHandle%s" with the
// ambassador members "_%cO%s" and "_%cI%s") and the handle members "%sId" of attributes and
// parameters. Every database name passes through strToIdentifier (with '.' as extra
// character) before it becomes part of an identifier.
#pragma once

#include <string>

class FedItem;
class SomEntry;

// The name made an identifier: blanks, '-', '/', '.', ',', ';' and tabs become '_', '&'
// becomes 'n', '<', '>', '#', CR and LF are dropped ("" for null).
std::string hlaIdentifier(const char* name);
// The first character upper-cased, the rest unchanged.
std::string hlaCapitalised(const std::string& text);
// 'p' for an entry whose publish flag is set, else 's'.
char hlaHolderLetter(const SomEntry* entry);
// "pOHandleAircraft": letter, "OHandle" or "IHandle", the class name capitalised.
std::string hlaHolderType(char letter, bool object, const char* className);
// "_pOaircraft": underscore, letter, "O" or "I", the class name in lower case.
std::string hlaHolderMember(char letter, bool object, const char* className);
// "SpeedId": the member name capitalised, then "Id".
std::string hlaMemberId(const char* memberName);
// "FedP_Radar": 'P' for a publisher item, 'S' for a subscriber item, then the item's name.
std::string hlaItemClass(const FedItem* item);

// The flags of an item the generated federates of every RTI family read the same way:
// - the print flag is the item base's user word (`userFlag`): the generated subscribe prints the
//   name of each value it handles;
// - the name-prefix flag has no stored word: the item's "register entities" word asks for an
//   object per accepted entity, not for a prefix, so instance names carry no item prefix.
bool hlaPrintsValues(const FedItem* item);
bool hlaPrefixesNames(const FedItem* item);
