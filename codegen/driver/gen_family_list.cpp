// The list of the generator's families, in the order their names are collected and their checks
// run: every family the generator writes is named here and nowhere else.
#include "codegen/driver/gen_families.h"

#include "codegen/build_files/gen_build_files.h"
#include "codegen/driver/gen_context.h"
#include "codegen/families/behaviour/gen_btrees.h"
#include "codegen/families/behaviour/gen_knowledge.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/families/gen_classes.h"
#include "codegen/families/gen_hmi.h"
#include "codegen/families/gen_models.h"
#include "codegen/families/gen_navigation.h"
#include "codegen/families/gen_osg.h"
#include "codegen/families/gen_patterns.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_sql.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/families/networks/hla/hla_frame.h"

// Keeps the table of families and sends the driver's calls through it, to one family's emitter or
// to the names and checks of them all. It also holds what a formatting gathers beside its text:
// genSources opens a GenFormattingScope on its context, and helpers without a context then reach
// it through genNote and genSideFile.
const std::vector<const GenFamilyEntry*>& genFamilyList() {
  // Only the entries' addresses are stored, so the list does not depend on the order in which
  // other files' objects are initialized.
  static const std::vector<const GenFamilyEntry*> list = {
      &kSqlFamily,         &kNetworksFamily,  &kViewersFamily,    &kUserClassFamily,
      &kHmiTextFamily,     &kBatchFamily,     &kFeaturesFamily,   &kSpriteCatalogFamily,
      &kModelFamily,       &kLogicFamily,     &kKnowledgeFamily,  &kGraphFamily,
      &kPatternFamily,     &kNavigationFamily, &kSpritesFamily,   &kLanSocketsFamily,
      &kHlaManagerFamily,  &kStanagFamily,    &kCigiFamily,       &kScenariosFamily,
      &kOsgMaintenanceFamily, &kMatlabLibraryFamily, &kBehaviourTreeFamily,
      // The federate's names and checks, beside the HLA manager's text.
      &kHlaFederateFamily,
  };
  return list;
}

void emitFamily(GenFamily family, GenContext& g, FILE* f, GenSection section) {
  // The first entry with an emitter ends the search, so a second emitter under the same family
  // would not run. Entries without one are passed over, as kHlaFederateFamily may be.
  for (const GenFamilyEntry* entry : genFamilyList())
    if (entry->family == family && entry->emit) return entry->emit(g, f, section);
}

void emitFamilies(std::initializer_list<GenFamily> families, GenContext& g, FILE* f, GenSection section) {
  for (GenFamily family : families) emitFamily(family, g, f, section);
}

void collectFamilyNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  // No stop at the first match here: several entries of one family all add their names.
  for (const GenFamilyEntry* entry : genFamilyList())
    if (entry->names) entry->names(db, names, codes);
}

void collectFamilyFaults(Database& db, std::vector<std::string>& problems) {
  for (const GenFamilyEntry* entry : genFamilyList())
    if (entry->check) entry->check(db, problems);
}

void GenContext::note(const std::string& line) {
  for (const std::string& n : notes)
    if (n == line) return;
  notes.push_back(line);
}

void GenContext::sideFile(const std::string& path, const std::string& text) {
  for (auto& file : sideFiles)
    if (file.first == path) {
      // The replaced text keeps its place: paths a, b, then a again leave a with the new text,
      // then b.
      file.second = text;
      return;
    }
  sideFiles.emplace_back(path, text);
}

namespace {
GenContext* formatting = nullptr;
}  // namespace

GenContext* genFormatting() { return formatting; }

// The old pointer is saved before the body overwrites it, so an inner scope gives the outer
// context back when it ends. The context has to outlive the scope; genSources declares it first
// for that.
GenFormattingScope::GenFormattingScope(GenContext& g) : previous_(formatting) { formatting = &g; }

GenFormattingScope::~GenFormattingScope() { formatting = previous_; }

void genNote(const std::string& line) {
  if (formatting) formatting->note(line);
}

void genSideFile(const std::string& path, const std::string& text) {
  if (formatting) formatting->sideFile(path, text);
}
