/*
 * Models a component whose stored settings are a model file, a folder of generated code and a
 * solver number. The source list, the model name and the root ports are derived from those:
 * gatherSources lists the folder and then has parseModelFile scan the model file. relink runs this
 * after loading, and copying runs it where the member rules consult headers. check judges the
 * derived model name, so its answer depends on the last scan. Reading goes through temporary
 * fields, so a bad record changes nothing in the component.
 */
#include "models/simulink.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"
#include "models/member_rules.h"
#include "models/member_text.h"

using namespace member_text;

namespace {

// Both templates take two texts in this order: a port name, then a parameter name.
const char* const kSource = "// Inputs: %s = 17 or E:dyn->getSpeed() or...\n// Parameters: %s = ...\n\n";
const char* const kVariables = "// ie. E:dyn->setSpeed(%s) or...\n// Parameters: %s = ...\n\n";

// Solver numbers and their source files.
const char* const kSolvers[] = {nullptr, "ode5.c", "ode4.c", "ode3.c", "ode2.c", "ode1.c", "ode14x.c"};

// The first number on the line after its keyword (0 when there is none).
int numberAfter(const std::string& line, const char* keyword) {
  // The line must start with the keyword once leading blanks are gone, as the callers test
  // beforehand; substr throws if the text is shorter than the keyword. "NumRootInports 3" gives 3.
  std::string rest = trimLeft(line).substr(std::strlen(keyword));
  return std::atoi(strFirstNumber(rest.c_str()));
}

SlkPort* makePort(const std::string& name) {
  SlkPort* p = new SlkPort;
  putField(p->name, sizeof p->name, name.c_str());
  putField(p->type, sizeof p->type, "double");
  return p;
}

}  // namespace

SFilRep::SFilRep(int px, int py, const char* objName) : CompRep(px, py, objName) {
  // The base constructor has run by now, so the type is set here, before the name is chosen.
  type = TT_Simulink;
  // A given name is kept; without one the member is called by its tag until its list names it.
  changeName(objName != nullptr && objName[0] != '\0' ? objName : getTypeTag(TT_Simulink));
  if (interfaces != nullptr) putField(interfaces->name, sizeof interfaces->name, name);
  // The entries are plain strings made by strAlloc, so they are freed rather than deleted.
  sources.mode = MFREE;
  const bool box = memberRules()->keepsBoxes();
  width = box ? kBoxWidth : 0;
  height = box ? kBoxHeight : 0;
  computeScreenBox(scale);
}

SFilRep::SFilRep(SFilRep* source) : CompRep(static_cast<CompRep*>(nullptr)) {
  type = TT_Simulink;
  sources.mode = MFREE;
  // The base was built empty on purpose: copyTo fills the component part and the fields of this
  // class together. A null source leaves an empty component.
  if (source != nullptr) source->copyTo(this);
}

SFilRep::~SFilRep() { sources.clean(MFREE); }

void SFilRep::copyTo(SFilRep* target) {
  if (target == nullptr || target == this) return;
  CompRep::copyTo(static_cast<CompRep*>(target));
  putField(target->modelFile, sizeof target->modelFile, modelFile);
  putField(target->rtwFolder, sizeof target->rtwFolder, rtwFolder);
  putField(target->modelName, sizeof target->modelName, modelName);
  target->solver = solver;
  target->id = -1;
  // Sources and ports are not copied from this object; they are found again on disk from the
  // copied paths.
  if (memberRules()->consultsHeaders()) target->gatherSources();
}

Base* SFilRep::duplicate() { return new SFilRep(this); }

void SFilRep::clear() {
  sources.clean(MFREE);
  inputs.clean(MDELETE);
  outputs.clean(MDELETE);
  CompRep::clear();
}

const char* SFilRep::defaultSource() {
  char buf[256];
  snprintf(buf, sizeof buf, kSource, "I:inp0", "$$param");
  // buf ends with this call, so the text is handed out as a temporary duplicate.
  return strDupTemp(buf);
}

const char* SFilRep::defaultVariables() {
  char buf[256];
  snprintf(buf, sizeof buf, kVariables, "O:out0", "$$param");
  return strDupTemp(buf);
}

int SFilRep::write(FILE* f) {
  if (f == nullptr) return 0;
  // The remaining lines are written even if the component record failed; the failure still shows
  // in the result.
  int ok = CompRep::write(f);
  fileWriteString(f, modelFile);
  fileWriteString(f, rtwFolder);
  fprintf(f, "%d\n", solver);
  return ok && !ferror(f) ? 1 : 0;
}

int SFilRep::read(FILE* f, int v) {
  CompFields fields;
  if (!readCompFields(f, v, fields)) return 0;
  std::string what = "Simulink component <" + fields.dmod.obj.base.item.name + ">";
  RecordIn in(f, what.c_str());
  std::string file, folder;
  in.token(&file, "model file", sizeof modelFile);
  in.token(&folder, "code folder", sizeof rtwFolder);
  // Records before version 188 hold no solver and get 2, "ode4.c". A stored 1 in version 200
  // becomes 2 as well, while a stored 2 in version 256 stays 2.
  int s = 2;
  if (v >= 188) {
    in.num(&s, "solver");
    if (v < 256) s += 1;   // older files number the solvers from one lower
  }
  // The reads above are not tested one by one; this single test covers them, and nothing has been
  // applied to the component yet.
  if (!in.ok()) return 0;
  applyCompFields(fields, v);
  putField(modelFile, sizeof modelFile, file.c_str());
  putField(rtwFolder, sizeof rtwFolder, folder.c_str());
  solver = s;
  return 1;
}

int SFilRep::relink() {
  int r = CompRep::relink();
  gatherSources();
  return r;
}

const char* SFilRep::check() {
  // A component switched off is not checked. Otherwise the first finding is returned, and null
  // means none.
  if (off) return nullptr;
  if (modelName[0] == '\0') return strAdd("Model Name missing for\nSimulink: ", name);
  if (modelFile[0] == '\0') return strAdd("Specify a Model for\nSimulink: ", name);
  if (rtwFolder[0] == '\0') return strAdd("Specify a Directory for\nSimulink RTW code: ", name);
  if (fileExists(modelFile)) return nullptr;
  return strAdd("Model not found for\nSimulink: ", name);
}

void SFilRep::fitSize() {
  width = kBoxWidth;
  height = kBoxHeight;
  computeScreenBox(scale);
}

int SFilRep::hasSource(const char* file) {
  if (file == nullptr) return 0;
  for (int i = 0; i < sources.count(); i++)
    if (sources.get(i) != nullptr && std::strcmp(sources.get(i), file) == 0) return 1;
  return 0;
}

void SFilRep::gatherSources() {
  sources.clean(MFREE);
  if (rtwFolder[0] != '\0') {
    // The two listings may overlap, and hasSource keeps a name from entering twice. Names
    // containing '~' are skipped.
    for (const char* pattern : {".cpp", ".c"}) {
      Array<char>* names = dirList(rtwFolder, pattern, 0);
      if (names == nullptr) continue;
      for (int i = 0; i < names->count(); i++) {
        const char* n = names->get(i);
        if (n == nullptr || std::strchr(n, '~') != nullptr || hasSource(n)) continue;
        // The listing is freed below, so the name needs a copy of its own.
        sources.addElem(strAlloc(n));
      }
      names->clean(MFREE);
      delete names;
    }
  }
  parseModelFile();
}

void SFilRep::parseModelFile() {
  // Old results go first, so a missing or unreadable model file leaves no name and no ports.
  modelName[0] = '\0';
  inputs.clean(MDELETE);
  outputs.clean(MDELETE);
  if (modelFile[0] == '\0') return;
  FILE* f = fileOpen(modelFile, "r");
  if (f == nullptr) return;
  // The flags tell which section the current line belongs to. An interface takes precedence over a
  // block, and a block over the model, so a Name line counts as the model's only outside the other
  // two.
  bool interface = false, block = false, model = false, input = false, output = false;
  // -1 means that the count has not been seen yet, which is different from a model with 0 ports.
  int nIn = -1, nOut = -1;
  std::string line;
  while (readLine(f, line)) {
    if (startsWith(line, "GraphicalInterface")) {
      interface = true;
    } else if (startsWith(line, "Block")) {
      block = true;
    } else if (startsWith(line, "Model")) {
      model = true;
    } else if (interface) {
      if (startsWith(line, "}")) {
        input = false;
        // Closing braces of single ports also arrive here, so the section ends only when both
        // counts are known and reached. With one input and one output, the brace after the input
        // leaves it open and the one after the output closes it.
        if (nIn >= 0 && inputs.count() >= nIn && nOut >= 0 && outputs.count() >= nOut)
          interface = false;
        output = false;
      } else if (startsWith(line, "NumRootInports")) {
        nIn = numberAfter(line, "NumRootInports");
      } else if (startsWith(line, "NumRootOutports")) {
        nOut = numberAfter(line, "NumRootOutports");
      } else if (startsWith(line, "Inport")) {
        input = true;
      } else if (startsWith(line, "Outport")) {
        output = true;
      } else if (startsWith(line, "Name")) {
        std::string n = quotedValue(line);
        if (input)
          inputs.addElem(makePort(n));
        else if (output)
          outputs.addElem(makePort(n));
      }
    } else if (block) {
      if (startsWith(line, "}")) block = input = output = false;
    } else if (model) {
      // The first name wins; later Name lines at this level are ignored.
      if (startsWith(line, "Name") && modelName[0] == '\0')
        putField(modelName, sizeof modelName, quotedValue(line).c_str());
    }
  }
  fclose(f);
}

Array<char>* SFilRep::readDefines() {
  Array<char>* list = new Array<char>("SFilRep::defines");
  list->mode = MFREE;
  std::string path = std::string(rtwFolder) + "/defines.txt";
  FILE* f = rtwFolder[0] != '\0' ? fileOpen(path.c_str(), "r") : nullptr;
  if (f == nullptr) return list;
  // fscanf takes at most 511 characters at a time, so a longer word is split into several entries.
  char word[512];
  while (fscanf(f, "%511s", word) == 1) list->addElem(strAlloc(word));
  fclose(f);
  return list;
}

const char* SFilRep::solverSource() {
  // Slot 0 is unused and numbers outside 1 to 6 give null, so the caller must test the result.
  return solver >= 1 && solver <= 6 ? kSolvers[solver] : nullptr;
}

int SFilRep::exportFile(const char* path) { return exportAs(path, ".slk", TT_Simulink, nullptr); }

int SFilRep::importFile(const char* path) {
  if (!importAs(path, ".slk", TT_Simulink, nullptr)) return 0;
  // Runs only after a successful import; a failed one returns before it.
  afterLoad();
  return 1;
}
