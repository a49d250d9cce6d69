// Mapping-text filters and the rewriter of mapping lines.
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/driver/gen_context.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "core/code_text.h"
#include "networks/hla/fed_item.h"

namespace {

// The lines of the text without comments, each with its leading spaces and tabs removed;
// blank lines and lines that start with "//" are left out.
std::vector<std::string> keptLines(const char* text) {
  std::vector<std::string> lines;
  if (!text) return lines;
  const char* stripped = strStripComments(text, 0);
  if (!stripped) return lines;
  const char* p = stripped;
  while (*p) {
    const char* end = std::strchr(p, '\n');
    std::string line = end ? std::string(p, end - p) : std::string(p);
    // A last line without LF moves p onto the terminating NUL, and a text that ends in LF adds no
    // empty line, so the loop stops in both cases.
    p = end ? end + 1 : p + line.size();
    size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) start++;
    line.erase(0, start);
    if (line.empty() || line.compare(0, 2, "//") == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

bool isHla13(int kind) { return kind == 2 || kind == 5 || kind == 7; }

bool equalNoCase(const std::string& a, const char* b) {
  // Equal lengths are settled first, so indexing b with a's positions stays in range.
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

// Only the text is lowered, so the word has to be passed in lower case.
bool containsNoCase(const std::string& text, const char* word) {
  std::string lower = text;
  for (char& c : lower) c = (char)std::tolower((unsigned char)c);
  return lower.find(word) != std::string::npos;
}

// The head of the container call up to its argument list, or "" for a kind without one.
std::string containerHead(const char* className, bool published, int kind, HlaContainer c,
                          const std::string& quoted) {
  const bool attributes = c == HC_Attributes;
  const std::string member = hlaHolderMember(published ? 'p' : 's', attributes, className);
  const std::string id = hlaMemberId(quoted.c_str());
  const char* container = attributes ? "attributes" : "parameters";
  // For kind 2, a published interaction "Fire" and the name "speed" this gives
  // "parameters->add(cv_amb->_pIfire.SpeedId, "; the blank at the end matters, because the caller
  // may remove it.
  if (isHla13(kind)) return std::string(container) + "->add(cv_amb->" + member + "." + id + ", ";
  const char* value = nullptr;
  if (kind == 1) value = attributes ? "AttributeValue(" : "ParameterValue(";
  else if (kind == 3 || kind == 4) value = "VariableLengthData(";
  if (!value) return "";
  // For kind 3 and the same names: "parameters[cv_amb->_pIfire.SpeedId] = VariableLengthData(".
  // The bracket stays open for the caller to close.
  return std::string(container) + "[cv_amb->" + member + "." + id + "] = " + value;
}

}  // namespace

bool isMappingLine(const char* line) {
  if (!line) return false;
  while (*line == ' ' || *line == '\t') line++;
  // The test is on text alone: "foo" = (float) &foo; counts by its leading quote, while foo = 1;
  // does not count.
  return *line == '"' || std::strstr(line, "<-") != nullptr;
}

// Scans for "<-" or '=', takes the quoted name before it, and replaces everything from that name
// on with the container call. One line may hold several mappings; copy marks how far the input is
// used up, and text between mappings is carried over.
std::string codeRewriteAssignment(const char* text, const char* className, bool published,
                                  int rtiKind, HlaContainer container, bool* unfinished) {
  if (unfinished) *unfinished = false;
  const std::string line = text ? text : "";
  const size_t n = line.size();
  std::string out;
  size_t copy = 0;  // the input before copy is in out (or consumed)
  size_t i = 0;
  while (i < n) {
    const bool arrow = line[i] == '<' && i + 1 < n && line[i + 1] == '-';
    if (!arrow && line[i] != '=') {
      i++;
      continue;
    }
    // The quoted name: the two double quotes closest before the trigger, both after the text
    // already consumed (a trigger whose name lies in consumed text stays as written).
    size_t close = std::string::npos, open = std::string::npos;
    // Walking back finds the closing quote first and the opening one second; stopping at copy
    // keeps an already rewritten name from being used again.
    for (size_t k = i; k > copy; k--) {
      if (line[k - 1] != '"') continue;
      if (close == std::string::npos) {
        close = k - 1;
      } else {
        open = k - 1;
        break;
      }
    }
    if (open == std::string::npos) {
      i++;
      continue;
    }
    const std::string quoted = line.substr(open + 1, close - open - 1);
    const std::string head = containerHead(className, published, rtiKind, container, quoted);
    // A kind without a container form returns the whole input, dropping whatever out holds, so a
    // line is never half rewritten.
    if (head.empty()) return line;
    const size_t paren = line.find('(', close + 1);
    if (paren == std::string::npos) {
      // Nothing says how the value is encoded: the caller keeps the line out of the code.
      if (unfinished) *unfinished = true;
      return line;
    }
    // Keeps the text between the previous mapping and the opening quote; the name, the arrow and
    // the blanks after it are dropped.
    out.append(line, copy, open - copy);
    out += head;
    size_t semi = line.find(';', paren);
    if (semi == std::string::npos) semi = n;
    const size_t comma = line.find(',', paren);
    // A comma between the '(' and the ';' selects the argument form: (&foo, sizeof(float)); has
    // one, (float) &foo; has none.
    if (comma != std::string::npos && comma < semi) {
      // Argument form: the user's list supplies both arguments and closes the call.
      size_t p = paren + 1;
      while (p < n && (line[p] == ' ' || line[p] == '\t')) p++;
      if (p < n) {
        const char c = line[p];
        if (std::isalnum((unsigned char)c) || c == '_') {
        } else if (c == '"') {
          if (line.find("strlen", p) == std::string::npos) p++;
        } else if (c == '&') {
          // The HLA 1.3 call gets a char* cast before an address, so "FooId, " followed by &foo
          // becomes "FooId,(char*)&foo".
          if (isHla13(rtiKind)) {
            out.pop_back();  // the blank that ends the head
            out += "(char*)";
          }
        } else {
          p++;
        }
      }
      size_t end = line.find('\n', p);
      if (end == std::string::npos) end = n;
      if (p < end) out.append(line, p, end - p);
      // The rest of the line was taken over as it stands, so the input counts as used up and the
      // copy after the loop adds nothing.
      copy = i = n;
      break;
    }
    // Cast form: the type between the parentheses, the value up to the ';'.
    size_t closeParen = line.find(')', paren + 1);
    if (closeParen == std::string::npos) closeParen = n;
    std::string type;
    for (size_t p = paren + 1; p < closeParen; p++)
      if (std::isalnum((unsigned char)line[p]) || line[p] == '*') type += line[p];
    std::string value;
    size_t valueEnd = closeParen < n ? line.find(';', closeParen) : n;
    if (valueEnd == std::string::npos) valueEnd = n;
    int depth = 0;
    for (size_t p = closeParen + 1; p < valueEnd; p++) {
      const char c = line[p];
      if (std::isalnum((unsigned char)c) || c == '.' || c == '_' || c == '"' || c == '&') {
        value += c;
      } else if (c == '(') {
        value += c;
        depth++;
      } else if (c == ')' && depth > 0) {
        value += c;
        depth--;
      } else if (c == '-' && p + 1 < valueEnd && line[p + 1] == '>') {
        value += "->";
        p++;
      }
    }
    // HLAASCIIstring has to be tested before the general "string" test, which it would also pass;
    // it is measured with strlen, whereas the next branch calls c_str() and size(). Both add 1 for
    // the terminating NUL.
    if (equalNoCase(type, "char*") || equalNoCase(type, "HLAASCIIstring")) {
      out += value + ", strlen(" + value + ")+1);";
    } else if (equalNoCase(type, "HLAunicodeString") || containsNoCase(type, "string")) {
      out += value + ".c_str(), " + value + ".size()+1);";
    } else {
      // The container takes an address: foo becomes &foo, and a value already written as &foo is
      // not given a second '&'. With type float the text is "&foo, sizeof(float));".
      if (value.empty() || value[0] != '&') out += "&";
      out += value + ", sizeof(" + type + "));";
    }
    copy = i = valueEnd;
  }
  if (copy < n) out.append(line, copy, n - copy);
  return out;
}

std::string codeRewriteAssignment(const char* line, const SomEntry* classEntry, int rtiKind,
                                  bool* unfinished) {
  // A null class entry is treated as an unpublished class with an empty name, and the parameter
  // container is always the one filled.
  return codeRewriteAssignment(line, classEntry ? classEntry->name : "",
                               classEntry && classEntry->publish, rtiKind, HC_Parameters,
                               unfinished);
}

std::string codeStripComments(const char* text) {
  std::string out;
  for (const std::string& line : keptLines(text)) out += line + '\n';
  return out;
}

std::string codeReplaceAssignments(const char* text) {
  std::string out;
  for (const std::string& line : keptLines(text)) {
    if (!isMappingLine(line.c_str())) out += line;
    // The LF is written for a mapping line too, so the result has as many lines as were kept.
    out += '\n';
  }
  return out;
}

std::string codeMapAssignments(const char* text, const SomEntry* classEntry,
                               const SomEntry* member, int rtiKind) {
  std::string out;
  for (const std::string& line : keptLines(text)) {
    if (!isMappingLine(line.c_str())) {
      out += line + '\n';
      continue;
    }
    bool unfinished = false;
    const std::string rewritten = codeRewriteAssignment(line.c_str(), classEntry, rtiKind, &unfinished);
    if (!unfinished) {
      out += rewritten + '\n';
      continue;
    }
    // As a comment the mapping stays visible in the generated source without being compiled.
    out += "// " + line + '\n';
    const FedItem* item = classEntry ? classEntry->owner : nullptr;
    // Null entries are reported as "?" and a null member as id -1, so the note can be built
    // whichever pointer is absent.
    genNote(std::string("HLA mapping left as a comment: FedItem ") + (item ? item->name : "?") +
            ", entry " + (classEntry ? classEntry->name : "?") + "." +
            (member ? member->name : "?") + " (id " + std::to_string(member ? member->id : -1) +
            "): no '(' follows the quoted name in: " + line);
  }
  return out;
}
