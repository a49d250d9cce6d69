/*
 * Keeps a MATLAB function as a model member and works out from its text the function name, the
 * results and the parameters, with a C++ type for each. The text comes from the M-file or, without
 * one, from the source part; preparedText removes the comments, and parseFunction and typeTemplate
 * read the declaration from what is left. The kinds come from the variables part, which
 * parseFunction fills from typeTemplate when it holds next to nothing. The results and parameters
 * lists are derived data: relink rebuilds them through parseFunction, and the type and name
 * look-ups answer from them, so parse again after the text or the variables change.
 */
#include "models/matlab_function.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/code_text.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/db_options.h"
#include "database/record_io.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "models/member_rules.h"
#include "models/member_text.h"

using namespace member_text;

namespace {

// Heads each generated variables text. The lines need their "//": after strStripComments,
// parseFunction reads the remaining lines as declarations, and a plain sentence would turn into a
// parameter.
const char* const kVariables =
    "// Specify here the type of each parameter:\n// ie: function f = fact(a,b)\n// return f "
    "scalar, vector, matrix, struct or string\n// a scalar, vector, matrix, struct or string\n"
    "// b ...\n\n";

// The whitespace-separated words of a line.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A line feed at the end adds no empty last line, but empty lines in between are kept: "a\nb\n"
// gives two lines, "a\n\nb" three.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t eol = text.find('\n', at);
    if (eol == std::string::npos) {
      if (at < text.size()) out.push_back(text.substr(at));
      break;
    }
    out.push_back(text.substr(at, eol - at));
    at = eol + 1;
  }
  return out;
}

// The lines of a text with each continued line (one that, lower-cased and without trailing
// blanks and tabs, ends with "...") joined with the next, the "..." removed.
std::vector<std::string> joinedLinesOf(const std::string& text) {
  std::vector<std::string> lines = linesOf(text);
  for (size_t i = 0; i < lines.size(); i++) {
    std::string l = lower(lines[i]);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
    // A "..." on the last line has nothing to join with, so that line stays as it is.
    if (l.size() < 3 || l.compare(l.size() - 3, 3, "...") != 0 || i + 1 >= lines.size()) continue;
    std::string kept = lines[i];
    size_t dots = kept.rfind("...");
    lines[i] = kept.substr(0, dots) + lines[i + 1];
    lines.erase(lines.begin() + (long)i + 1);
    // The joined line is looked at again because the next line may be continued too: "function f =
    // ...", "fact(a, ..." and "b)" end as "function f = fact(a, b)". At index 0 the unsigned i
    // wraps round and the loop's i++ brings it back to 0.
    i--;
  }
  return lines;
}

// The comma-separated names between open and close (from the first open at or after from).
std::vector<std::string> namesBetween(const std::string& text, size_t from, char open,
                                      char close) {
  // A missing open or close character gives no names, and empty entries are dropped: "(a, ,b)"
  // gives a and b, "()" nothing.
  std::vector<std::string> out;
  size_t a = text.find(open, from);
  if (a == std::string::npos) return out;
  size_t b = text.find(close, a + 1);
  if (b == std::string::npos) return out;
  std::string inner = text.substr(a + 1, b - a - 1);
  size_t at = 0;
  while (at <= inner.size()) {
    size_t comma = inner.find(',', at);
    std::string n = trim(inner.substr(at, comma == std::string::npos ? std::string::npos
                                                                     : comma - at));
    if (!n.empty()) out.push_back(n);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// The caller gets a new object; parseFunction hands it to results or parameters, which delete it
// in clean(MDELETE).
MatParam* makeParam(const std::string& name, const std::string& kind) {
  MatParam* p = new MatParam;
  putField(p->name, sizeof p->name, name.c_str());
  putField(p->kind, sizeof p->kind, lower(kind).c_str());
  return p;
}

}  // namespace

MFilRep::MFilRep(int px, int py, const char* objName) : DModRep(px, py, objName) {
  type = TT_Matlab;
  // A given name is kept; without one the member is called by its tag until its list names it.
  changeName(objName != nullptr && objName[0] != '\0' ? objName : getTypeTag(TT_Matlab));
  // The interface set carries the member's name, so this has to follow changeName.
  if (interfaces != nullptr) putField(interfaces->name, sizeof interfaces->name, name);
  const bool box = memberRules()->keepsBoxes();
  width = box ? kBoxWidth : 0;
  height = box ? kBoxHeight : 0;
  // Comes last, when the width and height are settled.
  computeScreenBox(scale);
}

// The base is built from a null source and copyTo then does the whole copy, so that duplicating
// and copying onto an existing member take the same path. A null source leaves a member with its
// defaults.
MFilRep::MFilRep(MFilRep* source) : DModRep(static_cast<DModRep*>(nullptr)) {
  type = TT_Matlab;
  if (source != nullptr) source->copyTo(this);
}

MFilRep::~MFilRep() = default;

// The parsed results and parameters are not copied here; parseFunction builds them again from the
// text.
void MFilRep::copyTo(MFilRep* target) {
  if (target == nullptr || target == this) return;
  DModRep::copyTo(static_cast<DModRep*>(target));
  target->optionWord = optionWord;
  putField(target->mFile, sizeof target->mFile, mFile);
  putField(target->functionName, sizeof target->functionName, functionName);
  // An id of -1 means none yet: nameForList gives the copy a new one when it joins a list, so it
  // does not share the id of its source.
  target->id = -1;
}

Base* MFilRep::duplicate() { return new MFilRep(this); }

void MFilRep::clear() {
  results.clean(MDELETE);
  parameters.clean(MDELETE);
  DModRep::clear();
}

// Each text line starts with "%", so preparedText leaves only line feeds of it. The word
// "function" in the example is therefore not taken for a declaration, and check still asks for an
// M-file.
const char* MFilRep::defaultSource() {
  return strDupTemp("% Load an existing MFile or write a matlab function:\n% function f = "
                    "fact(n)\n\n");
}
const char* MFilRep::defaultVariables() { return strDupTemp(kVariables); }

// A null path is stored as an empty one, which makes functionText use the source part.
void MFilRep::setMFile(const char* path) {
  char swapped[sizeof mFile];
  swapVersionFolders(path != nullptr ? path : "", swapped, sizeof swapped);
  putField(mFile, sizeof mFile, swapped);
}

// The order of the fields is the file format: read takes the option word, the M-file and the
// function name in the same order after the base record.
int MFilRep::write(FILE* f) {
  if (f == nullptr) return 0;
  int ok = DModRep::write(f);
  fprintf(f, "%d\n", optionWord);
  fileWriteString(f, mFile);
  fileWriteString(f, functionName);
  // The results of the single writes are not looked at; ferror catches a failure in any of them.
  return ok && !ferror(f) ? 1 : 0;
}

// Everything is read into locals first and applied only once the whole record was good, so a
// failed read leaves the member as it was.
int MFilRep::read(FILE* f, int v) {
  DModFields fields;
  if (!readDModFields(f, v, fields)) return 0;
  std::string what = "MATLAB function <" + fields.obj.base.item.name + ">";
  RecordIn in(f, what.c_str());
  int option = 0;
  std::string file, dropped;
  // Older records are shorter: up to version 180 the option stays 0 and the M-file empty, while
  // 181 and 182 hold these two but no function name.
  if (v > 180) {
    in.num(&option, "option word");
    in.token(&file, "M-file", sizeof mFile);
  }
  // The name has to be consumed to reach the end of the record, but its value is dropped, because
  // parseFunction finds it again from the text.
  if (v > 182) in.token(&dropped, "function name", sizeof functionName);
  if (!in.ok()) return 0;
  applyDModFields(fields, v);
  optionWord = option;
  setMFile(file.c_str());
  return 1;
}

int MFilRep::relink() {
  int r = DModRep::relink();
  // With 0 the declared kinds in the variables part are kept, unless there are too few characters
  // in it to hold any.
  parseFunction(0);
  return r;
}

const char* MFilRep::functionText() {
  if (mFile[0] == '\0') return strDupTemp(getSource());
  char* all = fileReadAll(mFile);
  const char* text = strDupTemp(all);
  // The buffer of fileReadAll belongs to this method, so it is released once the temporary copy is
  // made.
  free(all);
  return text;
}

// Cuts each "%" and the rest of its line. This has to happen before continued lines are joined:
// "f(a, ... % first" becomes "f(a, ... ", which joinedLinesOf then recognises as continued.
const char* MFilRep::preparedText() {
  std::string text = functionText(), out;
  size_t at = 0;
  while (at < text.size()) {
    size_t mark = text.find('%', at);
    if (mark == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, mark - at);
    size_t eol = text.find('\n', mark);
    // A comment on a last line without a line feed ends the text.
    if (eol == std::string::npos) break;
    at = eol;   // the line feed stays
  }
  // Only blanks and tabs go from the two ends; line feeds stay and count in the length that check
  // tests.
  size_t b = 0, e = out.size();
  while (b < e && (out[b] == ' ' || out[b] == '\t')) b++;
  while (e > b && (out[e - 1] == ' ' || out[e - 1] == '\t')) e--;
  return strDupTemp(out.substr(b, e - b).c_str());
}

void MFilRep::parseFunction(int regenerate) {
  // A declaration continued on the next line ("...") is read as one line.
  std::string t;
  for (const std::string& line : joinedLinesOf(preparedText())) t += line + "\n";
  // Emptied first, so that a text without a function does not keep the name from an earlier parse.
  functionName[0] = '\0';
  size_t at = t.find("function");
  if (at != std::string::npos) {
    size_t eol = t.find('\n', at);
    // The 8 is the length of "function". From "function f = fact(a,b)" the rest is " f =
    // fact(a,b)", and the name is looked for behind the "="; without a "=" it is looked for right
    // after the keyword.
    std::string line = t.substr(at + 8, eol == std::string::npos ? std::string::npos : eol - at - 8);
    size_t eq = line.find('=');
    const char* word = strGetWord(1, eq != std::string::npos ? line.c_str() + eq + 1 : line.c_str());
    putField(functionName, sizeof functionName, word);
  }
  const char* stripped = strStripComments(getVariables(), 0);
  std::string d = stripped != nullptr ? stripped : "";
  // Generating writes over the variables part, so with regenerate set the kinds entered there are
  // lost and each name starts again as scalar.
  if (d.size() < 5 || regenerate) {
    std::string tmpl = typeTemplate();
    setCodeText(&variables, tmpl.c_str());
    stripped = strStripComments(getVariables(), 0);
    d = stripped != nullptr ? stripped : "";
  }
  // Without this a second parse would add every entry twice. The old objects are deleted, so
  // pointers from resultName or parameterName do not outlive a parse.
  results.clean(MDELETE);
  parameters.clean(MDELETE);
  for (const std::string& line : linesOf(d)) {
    if (startsWith(line, "...")) continue;
    std::vector<std::string> w = wordsOf(line);
    if (w.empty()) continue;
    // "return f matrix" gives a result f of kind matrix, "return matrix" one called ret, and
    // "return" alone nothing. Any other first word is a parameter: "a vector" gives a of kind
    // vector, and a lone "a" gets an empty kind.
    if (w[0] == "return") {
      if (w.size() == 2)
        results.addElem(makeParam("ret", w[1]));
      else if (w.size() >= 3)
        results.addElem(makeParam(w[1], w[2]));
    } else {
      parameters.addElem(makeParam(w[0], w.size() > 1 ? w[1] : ""));
    }
  }
}

// Writes one declaration for each name, all as scalar: "function [q, r] = divide(a, b)" gives
// "return q scalar", "return r scalar", "a scalar" and "b scalar" below the explaining comment
// lines.
const char* MFilRep::typeTemplate() {
  // Continued lines ("...") are joined with the next.
  std::vector<std::string> lines = joinedLinesOf(preparedText());
  std::string out = kVariables;
  for (const std::string& raw : lines) {
    // The names are cut from the lower-cased line, so they stand in lower case in the template.
    std::string l = lower(raw);
    size_t fn = l.find("function");
    if (fn == std::string::npos) continue;
    size_t eq = l.find('=', fn);
    if (eq != std::string::npos) {
      size_t from = fn + 9, to = eq >= 1 ? eq - 1 : 0;
      std::string outputs = from < to ? l.substr(from, to - from) : "";
      if (outputs.find('[') != std::string::npos && outputs.find(']') != std::string::npos) {
        for (const std::string& n : namesBetween(outputs, 0, '[', ']'))
          out += "return " + n + " scalar\n";
      } else if (!trim(outputs).empty()) {
        out += "return " + trim(outputs) + " scalar\n";
      }
      for (const std::string& n : namesBetween(l, eq, '(', ')')) out += n + " scalar\n";
    } else {
      // Without a "=" the function has no results, so only its parameters are listed.
      for (const std::string& n : namesBetween(l, fn, '(', ')')) out += n + " scalar\n";
    }
    // The first line that holds "function" decides; later ones are not read.
    break;
  }
  return strDupTemp(out.c_str());
}

// The kind tests accept null and answer 0 for it, which kindType needs for an index out of range.
int MFilRep::isMatrix(const MatParam* p) { return p && strEqualNoCase(p->kind, "matrix") ? 1 : 0; }
int MFilRep::isVector(const MatParam* p) { return p && strEqualNoCase(p->kind, "vector") ? 1 : 0; }
int MFilRep::isScalar(const MatParam* p) { return p && strEqualNoCase(p->kind, "scalar") ? 1 : 0; }
int MFilRep::isStruct(const MatParam* p) { return p && strEqualNoCase(p->kind, "struct") ? 1 : 0; }
int MFilRep::isString(const MatParam* p) {
  return p && strFind("string", p->kind, 0) != nullptr ? 1 : 0;
}

// A matrix differs by its role: as a result it is "Table<double>", as a parameter
// "std::vector<double>". byReference makes no difference for strings and numbers, and a null entry
// or a kind that no test matches ends as "double".
const char* MFilRep::kindType(const MatParam* p, bool result, int byReference) {
  if (isVector(p)) return byReference ? "std::vector<double>&" : "std::vector<double>";
  if (isMatrix(p)) {
    if (result) return byReference ? "Table<double>&" : "Table<double>";
    return byReference ? "std::vector<double>&" : "std::vector<double>";
  }
  if (isStruct(p)) return byReference ? "mwArray&" : "mwArray";
  if (isString(p)) return "char*";
  return "double";
}

const char* MFilRep::resultType(int i, int byReference) {
  return kindType(i >= 0 && i < results.count() ? results.get(i) : nullptr, true, byReference);
}
const char* MFilRep::parameterType(int i, int byReference) {
  return kindType(i >= 0 && i < parameters.count() ? parameters.get(i) : nullptr, false,
                  byReference);
}
const char* MFilRep::resultName(int i) {
  return i >= 0 && i < results.count() ? results.get(i)->name : "???";
}
const char* MFilRep::parameterName(int i) {
  return i >= 0 && i < parameters.count() ? parameters.get(i)->name : "???";
}

// Null means the member passes, and one that is switched off is not examined. The tests run in
// order and the first that fails gives the message.
const char* MFilRep::check() {
  if (off) return nullptr;
  // A function may stand in the source part instead of an M-file: then there is no file to
  // look for, and only a source part without a function asks for one.
  const bool inSource = mFile[0] == '\0';
  std::string t = lower(preparedText());
  size_t first = t.find("function");
  if (inSource && first == std::string::npos)
    return strAdd("Specify an M-file for\nMatlab function: ", name);
  if (first == std::string::npos)
    return strAdd("Function term missing for\nMatlab function: ", name);
  if (t.find("function", first + 1) != std::string::npos)
    return strAdd("Only one function per M-File for\nMatlab function: ", name);
  // The length includes line feeds: "function" with one line feed has 9 characters and is refused,
  // "function f" with 10 passes.
  if (t.size() <= 9) return strAdd("Wrong or empty definition for\nMatlab function: ", name);
  if (inSource || fileExists(mFile)) return nullptr;
  return strAdd("M-file not found for\nMatlab function: ", name);
}

// Sets the standard box without asking memberRules, unlike the constructor, which leaves the size
// at 0 when boxes are not kept.
void MFilRep::fitSize() {
  width = kBoxWidth;
  height = kBoxHeight;
  computeScreenBox(scale);
}

int MFilRep::exportFile(const char* path) { return exportAs(path, ".mtl", TT_Matlab, nullptr); }

int MFilRep::importFile(const char* path) {
  if (!importAs(path, ".mtl", TT_Matlab, nullptr)) return 0;
  // Runs only after a successful import; a failed one returns before it.
  afterLoad();
  return 1;
}
