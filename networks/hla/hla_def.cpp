/*
 * Keeps one HLA federation setup: federate settings saved in a record, and an object model held in
 * lists of classes and data types. Loading runs read(), which takes the settings through
 * readSettings(), hands the path to setFomFile() and then has loadFom() rebuild the model, so the
 * model itself is not part of what write() puts out. Emptying the path empties the model too.
 * Class lookups work on the loaded lists, and MOM names come from a text file that is read on
 * first need and kept for the whole process.
 */
#include "networks/hla/hla_def.h"

#include <algorithm>
#include <cstring>

#include "core/ctypes.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "networks/hla/omt_def.h"
#include "networks/net_box.h"

const char* const kHlaSwitchNames[11] = {
    "autoProvide",          "conveyRegionDesignatorSets",   "conveyProducingFederate",
    "attributeScopeAdvisory", "attributeRelevanceAdvisory", "objectClassRelevanceAdvisory",
    "interactionRelevanceAdvisory", "serviceReporting",     "exceptionReporting",
    "delaySubscriptionEvaluation",  "automaticResignAction"};

// --- MOM names ---------------------------------------------------------------------------------

namespace {

std::vector<std::string> g_momNames;

// Fills the shared list with one name per line, dropping leading blanks and empty lines. If the
// file can't be opened the list stays empty, so the next lookup that needs it tries again and logs
// again.
void loadMomNames() {
  const char* data = getCorvaneData();
  std::string path = std::string(data ? data : "") + "/Resource/mom.txt";
  FILE* f = fopen(path.c_str(), "r");
  if (!f) {
    if (logFile) fprintf(logFile, "Cannot open resource file: %s!\n", path.c_str());
    return;
  }
  char line[512];
  while (fgets(line, sizeof line, f)) {
    char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    // Cutting at either character gives the same name for CRLF and LF files; on a last line
    // without a line end it just rewrites the terminator.
    p[strcspn(p, "\r\n")] = '\0';
    if (*p) g_momNames.emplace_back(p);
  }
  fclose(f);
}

}  // namespace

bool isMomName(const char* name) {
  if (!name) return false;
  const char* p = name;
  while (*p == ' ' || *p == '\t') p++;
  // The prefix alone decides, in any case of letters, so "HLAobjectRoot" passes without the
  // resource file being opened.
  if (strCompareNoCase(p, "hla", 3) == 0) return true;
  if (g_momNames.empty()) loadMomNames();
  for (const std::string& m : g_momNames)
    if (strEqualNoCase(m.c_str(), name)) return true;
  return false;
}

// The next isMomName() call that gets past the prefix test reads the file again.
void resetMomNames() { g_momNames.clear(); }

bool isHlaStringType(const char* name) {
  if (!name) return false;
  return strFind("string", name, 0) != nullptr || strEqualNoCase(name, "char*") ||
         strEqualNoCase(name, "HLAstring") || strEqualNoCase(name, "HLAASCIIstring");
}

// --- HlaDef ------------------------------------------------------------------------------------

HlaDef::HlaDef() {
  // reset() sets the period but not the mode, so the mode has to be given here.
  rate.mode = 1;
  reset();
}

void HlaDef::reset() {
  // The name goes first; the empty path then derives no new one and makes setFomFile() clear the
  // model as well.
  fomName.clear();
  setFomFile("");
  static_cast<HlaFederateSettings&>(*this) = HlaFederateSettings();
  rate.setPeriod(2);
}

// Empties the model and the parent stack but leaves the federate settings as they are.
void HlaDef::clear() {
  objectClasses.clear();
  interactionClasses.clear();
  spaces.clear();
  basicData.clear();
  simpleData.clear();
  enumData.clear();
  arrayData.clear();
  fixedRecords.clear();
  variantRecords.clear();
  syncPoints.clear();
  transportations.clear();
  notes.clear();
  for (std::string& s : switches) s.clear();
  for (std::string& s : tagTypes) s.clear();
  parentStack.clear();
  // Document items keep pointers into the model, which must not outlive the records dropped above.
  if (document)
    for (int i = 0; i < document->count(); i++) document->item(i)->fomRecord = nullptr;
}

namespace {

std::string forwardSlashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace

// The order of fields here is the file format: readSettings() takes them back in the same
// sequence, so a field added here needs a matching read behind a version test.
void HlaDef::write(FILE* f) {
  fprintf(f, "%d\t%d\t%d\t%f\n", timeRegulating, timeConstrained, asynchronous,
          (double)lookahead);
  for (const std::string* s : {&fomName, &fomPath, &rtiHost, &federationName})
    fileWriteString(f, s->c_str());
  fprintf(f, "%d\t%d\t%d\t%d\n", rtiPort, rtiKind, useCrc, fomByFile);
  fprintf(f, "%f\t%f\n", (double)tickMin, (double)tickMax);
  fileWriteString(f, crcName.c_str());
  for (const std::string& s : sources) fileWriteString(f, s.c_str());
  fileWriteString(f, ambHeader.c_str());
  fileWriteString(f, ambSource.c_str());
  rate.write(f);
}

// Reads what write() puts out, with v telling which fields the record holds. A field too new for v
// is not read and keeps its present value: with v = 100 the federation name, CRC fields and tick
// limits are skipped, while the ambassador paths and the rate are read. Returns 0 as soon as a
// field fails, leaving the earlier ones already changed.
int HlaDef::readSettings(RecordIn& in, int v) {
  if (!in.num(&timeRegulating, "time regulating") ||
      !in.num(&timeConstrained, "time constrained") ||
      !in.num(&asynchronous, "asynchronous delivery") || !in.real(&lookahead, "lookahead") ||
      !in.token(&fomName, "FOM name", 80) || !in.token(&fomPath, "FOM path", 256) ||
      !in.token(&rtiHost, "RTI host"))
    return 0;
  // The engine build reads the object-model path and drops it (no name derived from it).
  const bool engine = !netBuild().editsObjectModel();
  // Must come before the next line, which would otherwise derive a name from the path.
  if (engine) fomPath.clear();
  if (fomName.empty() && !fomPath.empty()) fomName = fieldCut(pathGetBase(fomPath.c_str()), 80);
  // Blanks are removed before the cut, so they don't use up the 20 characters: " my host " becomes
  // "myhost".
  std::string host;
  for (char c : rtiHost)
    if (c != ' ') host += c;
  rtiHost = fieldCut(host, 20);
  if (v >= 230 && !in.token(&federationName, "federation name", 80)) return 0;
  if (!in.num(&rtiPort, "RTI port") || !in.num(&rtiKind, "RTI kind")) return 0;
  if (v >= 230 && !in.num(&useCrc, "use CRC name")) return 0;
  if (v >= 231 && !in.num(&fomByFile, "FOM by file name")) return 0;
  if (v > 261 && (!in.real(&tickMin, "tick minimum") || !in.real(&tickMax, "tick maximum")))
    return 0;
  // Zero, negative or vanishingly small limits are replaced, so a stored 0 and 0 become 0.001 and
  // 0.01.
  if (tickMin <= 1e-7f) tickMin = 0.001f;
  if (tickMax <= 1e-7f) tickMax = 0.01f;
  if (v > 608 && !in.token(&crcName, "CRC name", 52)) return 0;
  for (std::string& s : sources)
    if (!in.token(&s, "extra source", 512)) return 0;
  // Records before 53 hold no ambassador paths, so they are chosen from the RTI kind, and for some
  // kinds the first extra source just read is overridden.
  if (v < 53) {
    // The engine build keeps the ambassador settings as read (none in such a file).
    if (!engine) {
      setDefaultAmbassador();
      if (rtiKind == 2 || rtiKind == 3 || rtiKind == 5 || rtiKind == 7) sources[0].clear();
      if (rtiKind == 1) sources[0] = "$(CORVANE_DIR)/src/Hla1516/LogicalTimeDouble.cpp";
    }
  } else {
    if (!in.token(&ambHeader, "ambassador header", 256) ||
        !in.token(&ambSource, "ambassador source", 256))
      return 0;
    ambHeader = forwardSlashes(ambHeader);
    ambSource = forwardSlashes(ambSource);
    // Records from 53 to 142 that name the base ambassador get the default pair for their RTI kind
    // instead.
    if (!engine && v < 143 && ambHeader.find("BaseFederateAmbassador") != std::string::npos)
      setDefaultAmbassador();
  }
  // The rate reads straight from the file, past the record reader, so earlier errors are checked
  // first.
  if (v >= 54 && in.ok() && !rate.read(in.file(), v)) return in.fail("rate");
  // Comes after the rate is read so that it overrides any mode found in an older record.
  if (v < 428) rate.mode = 1;
  return in.ok();
}

int HlaDef::read(RecordIn& in, int v) {
  if (!readSettings(in, v)) return 0;
  setFomFile(fomPath.c_str());
  // The model comes again from the FOM file; a file that is missing or refused leaves it
  // empty and the database loads on (the HLA manager's relink brings the OMT document up to
  // date from it).
  loadFom();
  return 1;
}

// Picks the ambassador pair by rtiKind, which must be set beforehand. A kind not in the table,
// such as 0 or 6, leaves both paths empty.
void HlaDef::setDefaultAmbassador() {
  static const struct {
    int kind;
    const char* header;
    const char* source;
  } files[] = {
      {1, "/include/Hla1516/PitchFederateAmbassador.h", "/src/Hla1516/PitchFederateAmbassador.cpp"},
      {2, "/include/Hla13/PitchFederateAmbassador.h", "/src/Hla13/PitchFederateAmbassador.cpp"},
      {3, "/include/HlaEvolved/PitchFederateAmbassador.h",
       "/src/HlaEvolved/PitchFederateAmbassador.cpp"},
      {4, "/include/Hla1516/MakFederateAmbassador.h", "/src/Hla1516/MakFederateAmbassador.cxx"},
      {5, "/include/Hla13/MakFederateAmbassador.h", "/src/Hla13/MakFederateAmbassador.cxx"},
      {7, "/include/Hla13/KdFederateAmbassador.h", "/src/Hla13/KdFederateAmbassador.cpp"},
  };
  ambHeader.clear();
  ambSource.clear();
  const char* install = getCorvaneDir();
  for (const auto& e : files)
    if (e.kind == rtiKind) {
      std::string base = install ? install : "";
      ambHeader = fieldCut(forwardSlashes(base + e.header), 256);
      ambSource = fieldCut(forwardSlashes(base + e.source), 256);
    }
}

// Sets the path and forgets the detected format, but loads nothing; loadFom() is a separate step.
// A name already set is kept, and a null path counts as empty.
void HlaDef::setFomFile(const char* path) {
  fomFormat = 0;
  fomPath = fieldCut(path ? path : "", 256);
  if (fomName.empty() && !fomPath.empty()) fomName = fieldCut(pathGetBase(fomPath.c_str()), 80);
  if (fomPath.empty()) clear();
}

// Returns the top-level classes of one kind, those whose parent is a MOM name, sorted by name. The
// caller must delete the vector but not the classes, which stay owned by the model and are gone
// after clear(). Kinds other than 0 and 2 give null, whereas no match gives an empty vector.
std::vector<HlaClass*>* HlaDef::getListOf(int kind) {
  if (kind != 0 && kind != 2) return nullptr;
  auto* out = new std::vector<HlaClass*>;
  if (!netBuild().editsObjectModel()) return out;   // the engine build's lists are empty
  for (auto& c : kind == 0 ? objectClasses : interactionClasses)
    if (c->mom == 0 && c->name != "HLAobjectRoot" && c->kind == kind &&
        isMomName(c->parent.c_str()))
      out->push_back(c.get());
  // The comparison is case-sensitive, so "Zebra" comes before "apple"; equal names keep their
  // model order.
  std::stable_sort(out->begin(), out->end(),
                   [](HlaClass* a, HlaClass* b) { return a->name < b->name; });
  return out;
}

HlaClass* HlaDef::findClass(int kind, const char* name) {
  if ((kind != 0 && kind != 2) || !name) return nullptr;
  for (auto& c : kind == 0 ? objectClasses : interactionClasses)
    if (c->name == name) return c.get();
  return nullptr;
}

// Finds the nearest earlier class bearing the parent's name, so list order matters. With A, B, A,
// C in the list and A as the parent of C, the second A is returned. A record that is first, or not
// in the list, gives null.
HlaClass* HlaDef::findParentClass(HlaClass* record) {
  if (!record || (record->kind != 0 && record->kind != 2)) return nullptr;
  auto& list = record->kind == 0 ? objectClasses : interactionClasses;
  int at = -1;
  for (size_t i = 0; i < list.size(); i++)
    if (list[i].get() == record) at = (int)i;
  for (int i = at - 1; i >= 0; i--)
    if (list[i]->kind == record->kind && list[i]->name == record->parent) return list[i].get();
  return nullptr;
}

// Counts by kind rather than by list size, so entries of another kind in the list are left out.
int HlaDef::countObjectClasses() {
  int n = 0;
  for (auto& c : objectClasses) n += c->kind == 0;
  return n;
}

int HlaDef::countInteractionClasses() {
  int n = 0;
  for (auto& c : interactionClasses) n += c->kind == 2;
  return n;
}

// A simple type is converted by way of its representation, one step deep; other names are
// converted directly.
const char* HlaDef::getCppType(const char* name) {
  if (!name) return nullptr;
  for (auto& s : simpleData)
    if (s->name == name) return convHlaTypeToC(strDupTemp(s->representation.c_str()));
  return convHlaTypeToC(name);
}

void HlaDef::pushParent(const char* name) { parentStack.emplace_back(name ? name : ""); }

const char* HlaDef::popParent() {
  if (parentStack.empty()) {
    if (logFile) fprintf(logFile, "Warning: popParent() called outside nest!\n");
    return strDupTemp("");
  }
  // The copy must be made before pop_back() destroys the string.
  const char* top = strDupTemp(parentStack.back().c_str());
  parentStack.pop_back();
  return top;
}

// Unlike popParent(), an empty stack gives "" here without a warning, and nothing is removed.
const char* HlaDef::currentParent() {
  return strDupTemp(parentStack.empty() ? "" : parentStack.back().c_str());
}
