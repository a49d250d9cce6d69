// Text helpers of the IEEE 1516 federate generators.
#include "codegen/families/networks/hla/hla_text.h"

#include <cstdarg>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/text/gen_out.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/hla_def.h"

namespace hlatext {

// Runs vsnprintf twice: the first pass, with a null buffer, only measures. It works on a copy
// because a va_list is spent once read. Empty or failed formatting gives "".
std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out(n > 0 ? (size_t)n : 0, '\0');
  // The extra byte is the terminator, which lands on the string's own closing null, so the size
  // stays n.
  if (n > 0) std::vsnprintf(&out[0], (size_t)n + 1, fmt, args);
  va_end(args);
  return out;
}

std::string lit(const char* text) { return cLiteral(text ? text : ""); }
std::string lit(const std::string& text) { return cLiteral(text.c_str()); }

std::string pct(const char* text) { return genReplace(lit(text).c_str(), "%", "%%"); }

std::string cmt(const char* text) {
  std::string out = text ? text : "";
  // A line end would close the // comment and turn the rest of the name into code.
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

std::string expand(const std::string& text) { return genExpand(text.c_str()); }

const Vocabulary& vocabulary(int rtiKind) {
  static const Vocabulary kinds[] = {
      {3, "VariableLengthData", "rti1516e::", "rti1516e::Exception", "HLAinteger64Time"},
      {1, "UserSuppliedTag", "RTI::", "RTI::exception", "LogicalTimeDouble"},
      {4, "VariableLengthData", "", "exception", "LogicalTimeImpl"},
  };
  for (const Vocabulary& v : kinds)
    if (v.kind == rtiKind) return v;
  // An unlisted kind, such as 2, gets the first row, so the row order matters.
  return kinds[0];
}

std::string handleNumber(int rtiKind, const std::string& handle) {
  if (rtiKind == 1) return handle + ".getImplementation()";
  return "(int)" + handle + ".hash()";
}

bool topLevel(const SomEntry* entry) {
  return entry->scope.empty() || isMomName(entry->scope.c_str());
}

namespace {
// Shared by the whole process and kept until set again, so one generation's choice carries into
// the next.
bool standardDialect = false;
}  // namespace

void setStandardRti(bool on) { standardDialect = on; }
bool standardRti() { return standardDialect; }

std::string rootedName(const std::string& dotted, bool interaction) {
  if (!standardDialect) return dotted;
  const std::string root = interaction ? "HLAinteractionRoot" : "HLAobjectRoot";
  // Comparing with the dot included keeps "HLAobjectRootX" from passing as rooted; "Aircraft"
  // becomes "HLAobjectRoot.Aircraft".
  if (dotted == root || dotted.compare(0, root.size() + 1, root + ".") == 0) return dotted;
  return root + "." + dotted;
}

}  // namespace hlatext
