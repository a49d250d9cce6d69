// Small text helpers of the IEEE 1516 federate generators: formatted lines, names as they may
// stand in string literals, printf formats and line comments, and the RTI kind's vocabulary
// (namespace, tag type, exception base, a handle's number) in one place.
#pragma once

#include <cstdio>
#include <string>

class FedItem;
class FedList;
class SomEntry;

namespace hlatext {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A name inside a string literal ("\\", '"' and control characters escaped).
std::string lit(const char* text);
std::string lit(const std::string& text);
// The same inside a printf format ('%' doubled too).
std::string pct(const char* text);
// A name inside a line comment (line ends become blanks).
std::string cmt(const char* text);
// A section text through the code shortcuts.
std::string expand(const std::string& text);

// The vocabulary of the three IEEE 1516 kinds (1 Pitch, 3 Pitch 1516-2010, 4 MAK).
struct Vocabulary {
  int kind;
  const char* tag;            // "VariableLengthData" or "UserSuppliedTag"
  const char* ns;             // "rti1516e::", "RTI::", ""
  const char* exceptionBase;  // "rti1516e::Exception", "RTI::exception", "exception"
  const char* localTime;      // "HLAinteger64Time", "LogicalTimeDouble" or "LogicalTimeImpl"
};
const Vocabulary& vocabulary(int rtiKind);

// The number of a handle expression as an int: the published interface's operation of the
// kind ("(int)h.hash()" for kinds 3 and 4, "h.getImplementation()" for kind 1).
std::string handleNumber(int rtiKind, const std::string& handle);

// A top-level entry: no parent name, or a MOM name.
bool topLevel(const SomEntry* entry);

// The "standard RTI" dialect switch of the generation under way (GenOptions::standardRti).
void setStandardRti(bool on);
bool standardRti();
// A class name as the standard API takes it: with its root ("HLAobjectRoot." or
// "HLAinteractionRoot.") in the standard dialect, as it is otherwise.
std::string rootedName(const std::string& dotted, bool interaction);

}  // namespace hlatext
